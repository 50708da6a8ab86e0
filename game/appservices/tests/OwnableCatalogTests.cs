using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class OwnableCatalogTests
    {
        sealed class TestWallet : ICurrencyWallet
        {
            public int balance;
            public int cap = 100;
            public readonly List<string> calls = new List<string>();

            public void Add(int amount, bool ignoreCap)
            {
                calls.Add("add " + amount + " " + ignoreCap);
                balance += amount;
            }

            public int Cap
            {
                get { return cap; }
            }

            public void SetCap(int value, bool refill)
            {
                calls.Add("cap " + value + " " + refill);
                cap = value;
            }
        }

        sealed class TestUpgrades : IUpgradeLevels
        {
            public readonly Dictionary<string, int> levels = new Dictionary<string, int>();
            public int last = 4;

            public bool TryGetLevel(int table, string id, out int level, out int lastLevelIndex)
            {
                lastLevelIndex = last;
                return levels.TryGetValue(table + ":" + id, out level);
            }

            public void SetSavedLevel(int table, string id, int level)
            {
                levels[table + ":" + id] = level;
            }
        }

        OwnableCatalog catalog;
        PlayerSaveData data;
        TestWallet wallet;
        TestUpgrades upgrades;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_fast", false).Add(1, "board_fast", false);
            OwnableCatalog.Reset();
            wallet = new TestWallet();
            upgrades = new TestUpgrades();
            OwnableCatalog.Wallet = wallet;
            OwnableCatalog.Upgrades = upgrades;
            catalog = OwnableCatalog.Instance;
            data = SaveManager.Data;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OwnableCatalog.Reset();
            OwnableCatalog.Wallet = null;
            OwnableCatalog.Upgrades = null;
            FoundationFixture.Reset();
        }

        static OwnableVariant Part(OwnableKind kind, string value, string value2 = null)
        {
            return new OwnableVariant { Kind = kind, Value = value, Value2 = value2 };
        }

        static OwnableEntry Entry(string id, params OwnableVariant[] parts)
        {
            var entry = new OwnableEntry { Id = id };
            entry.Variants.AddRange(parts);
            return entry;
        }

        bool Saved()
        {
            return PlayerPrefs.HasKey(SavedValueScrambler.SchemeKey);
        }

        void ForgetSave()
        {
            PlayerPrefs.DeleteKey(SavedValueScrambler.SchemeKey);
        }

        [Test]
        public void AnOwnedEntryWithTheCheckFailsWithoutEffectButSavesAndWithoutTheCheckAppliesAgain()
        {
            OwnableEntry pack = Entry("pack", Part(OwnableKind.AddCounterB, "5"), Part(OwnableKind.AddCounterC, "2"));
            Assert.IsTrue(catalog.Grant(pack, true));
            Assert.AreEqual(5, data.counterB);
            ForgetSave();

            Assert.IsFalse(catalog.Grant(pack, true));
            Assert.AreEqual(5, data.counterB, "applied although owned");
            Assert.IsTrue(Saved(), "a refused grant still saves");

            Assert.IsTrue(catalog.Grant(pack, false));
            Assert.AreEqual(10, data.counterB);
            Assert.AreEqual(4, data.CounterC);
            CollectionAssert.AreEqual(new[] { "pack" }, data.OwnedEntryIds);
        }

        [Test]
        public void AnEntryWithoutComponentsIsGrantedAndSaved()
        {
            ForgetSave();
            Assert.IsTrue(catalog.Grant(new OwnableEntry { Id = "empty" }, true));
            Assert.IsTrue(catalog.IsOwned(catalog.TryGetEntry("empty") ?? new OwnableEntry { Id = "empty" }));
            Assert.IsTrue(Saved());
            Assert.IsFalse(catalog.Grant(null, false));
        }

        [TestCase("10", false, 10)]
        [TestCase("10", true, 20)]
        [TestCase("7.9", false, 7)]
        [TestCase("-2.9", false, -2)]
        [TestCase("ten", false, 0)]
        public void CounterAGrantsTheTruncatedValueDoubledWhenSet(string value, bool doubled, int added)
        {
            data.counterA = 100;
            data.DoubleCounterA = doubled;
            Assert.IsTrue(catalog.Grant(Entry("coins", Part(OwnableKind.AddCounterA, value)), false));
            Assert.AreEqual(100 + added, data.counterA);
        }

        [Test]
        public void EachKindAppliesItsEffect()
        {
            data.AddItemVariant(0, "rider_fast", PlayerSaveData.DefaultVariantId, false, true, false);
            upgrades.levels["0:rider_fast"] = 2;
            var unlocked = new List<string>();
            EventBus.AddListener(OwnableCatalog.ItemUnlockedEvent, this, p => unlocked.Add("item"));
            EventBus.AddListener(OwnableCatalog.VariantUnlockedEvent, this, p => unlocked.Add("variant"));
            OwnableEntry all = Entry("all", Part(OwnableKind.AddCounterD, "3"), Part(OwnableKind.AddCounterE, "4"),
                                     Part(OwnableKind.AddProgressPoints, "6"),
                                     Part(OwnableKind.UnlockItemCategory1, "board_fast"),
                                     Part(OwnableKind.UnlockItemVariantCategory0, "rider_fast", "gold"),
                                     Part(OwnableKind.UpgradeItemCategory0, "rider_fast", "5"),
                                     Part(OwnableKind.AddWalletAmount, "250"), Part(OwnableKind.RaiseWalletCap, "50"));
            Assert.IsTrue(catalog.Grant(all, true));
            Assert.AreEqual(3, data.CounterD);
            Assert.AreEqual(4, data.CounterE);
            Assert.AreEqual(6, data.progressPoints);
            Assert.IsTrue(data.HasDefaultVariant(1, "board_fast"));
            Assert.IsTrue(data.HasItemVariantInCategory0("rider_fast", "gold"));
            Assert.AreEqual(4, upgrades.levels["0:rider_fast"], "raised by 5 from 2, at most the last level");
            CollectionAssert.AreEqual(new[] { "add 250 True", "cap 150 False" }, wallet.calls);
            CollectionAssert.AreEqual(new[] { "item", "variant" }, unlocked);
            Assert.IsFalse(catalog.Grant(Entry("again", Part(OwnableKind.UpgradeItemCategory0, "rider_fast", "1")), false),
                           "an item at its last level is not raised");
        }

        [Test]
        public void AFailingComponentStopsTheGrantAndKeepsWhatWasApplied()
        {
            data.AddItemVariant(1, "board_fast", PlayerSaveData.DefaultVariantId, false, true, false);
            OwnableEntry bundle = Entry("bundle", Part(OwnableKind.AddCounterB, "5"),
                                        Part(OwnableKind.UnlockItemCategory1, "board_fast"),
                                        Part(OwnableKind.AddCounterC, "1"));
            Assert.IsFalse(catalog.Grant(bundle, false));
            Assert.AreEqual(5, data.counterB, "earlier components stay");
            Assert.AreEqual(0, data.CounterC, "later components are not applied");
            Assert.IsFalse(catalog.IsOwned(bundle));
        }

        [Test]
        public void AKindOutsideTheTableAndAnEmptyFirstComponentFail()
        {
            Assert.IsFalse(catalog.Grant(Entry("odd", Part((OwnableKind)13, "1")), false));
            var entry = new OwnableEntry { Id = "blank" };
            OwnableVariant first = entry.GetFirstVariant();
            Assert.AreEqual(OwnableKind.None, first.Kind);
            Assert.AreEqual(string.Empty, first.Value);
            Assert.IsFalse(catalog.Grant(entry, false));
        }

        [Test]
        public void RegisterKeepsTheFirstEntryOfAnId()
        {
            OwnableEntry first = Entry("pack");
            Assert.IsFalse(catalog.Register(first));
            Assert.IsTrue(catalog.Register(Entry("pack", Part(OwnableKind.AddCounterA, "1"))));
            Assert.AreSame(first, catalog.TryGetEntry("pack"));
            Assert.IsNull(catalog.TryGetEntry(null));
            Assert.IsNull(catalog.TryGetEntry("nothing"));
        }

        [Test]
        public void TheGiftIsGrantedAndShownOnceWhenTheEventFiresTwice()
        {
            new GameObject("scheduler").AddComponent<CoroutineScheduler>();
            try
            {
                GameConfig.Load(JArray.Parse("[{\"key\": \"" + OwnableCatalog.GiftEntryKey + "\", \"value\": \"gift\"}]"));
                catalog.Register(Entry("gift", Part(OwnableKind.AddCounterB, "3")));
                int shown = 0;
                EventBus.AddListener(OwnableCatalog.GiftShownEvent, this, p => ++shown);
                EventBus.Broadcast(OwnableCatalog.GiftTriggerEvent);
                Assert.IsTrue(Frames.RunUntil(() => shown == 1));
                EventBus.Broadcast(OwnableCatalog.GiftTriggerEvent);
                Frames.Run(30);
                Assert.AreEqual(1, shown);
                Assert.AreEqual(3, data.counterB);
            }
            finally
            {
                Object.Destroy(CoroutineScheduler.Instance.gameObject);
                Frames.Run(1);
            }
        }

        [Test]
        public void ACopyGrantedAsDefaultIsRecordedUnderTheDefaultId()
        {
            GameConfig.Load(JArray.Parse("[{\"key\": \"" + OwnableCatalog.DefaultEntryKey + "\", \"value\": \"fallback\"}]"));
            catalog.Register(Entry("fallback"));
            OwnableEntry reward = Entry("level_reward", Part(OwnableKind.AddCounterB, "2"));
            OwnableEntry copy;
            Assert.IsTrue(catalog.GrantAsDefault(reward, out copy));
            Assert.AreEqual("fallback", copy.Id);
            Assert.AreEqual("level_reward", reward.Id);
            Assert.AreNotSame(reward.Variants[0], copy.Variants[0]);
            CollectionAssert.AreEqual(new[] { "fallback" }, data.OwnedEntryIds);
        }
    }
}
