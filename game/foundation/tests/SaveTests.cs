using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class SaveTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            FoundationServices.DataTables = new TestDataTables()
                .Add(0, "rider_default", false).Add(0, "rider_fast", true).Add(0, "rider_slow", false)
                .Add(1, "board_default", false);
            int startA = 100;
            SavedValueScrambler.UnscrambleIntWithScheme(ref startA, 1); // the configuration keeps it scrambled
            FoundationFixture.Config.values["start_counter_a"] = startA;
            int startB = 5;
            SavedValueScrambler.UnscrambleIntWithScheme(ref startB, 1);
            FoundationFixture.Config.values["start_counter_b"] = startB;
            FoundationFixture.Config.values["start_wallet_a"] = 7;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            FoundationFixture.Reset();
        }

        static void RunSaveLoadStep()
        {
            var step = new SaveLoadStep();
            Assert.IsTrue(FoundationFixture.RunToEnd(step.LoadRoutine()));
            Assert.IsTrue(step.GetLoadResponse().done);
            Assert.IsTrue(step.GetLoadResponse().succeeded);
            Assert.IsTrue(SaveManager.IsLoaded);
        }

        static byte MaskA()
        {
            return unchecked((byte)(FoundationFixture.MaskConfig ^ 0x5A3C96E1));
        }

        static string Hashed(string key)
        {
            return GameUtility.HashString(key).ToString(CultureInfo.InvariantCulture);
        }

        static string StoredSave()
        {
            var text = new StringBuilder();
            foreach (string key in new[] { SaveKeys.CountedEntries, SaveKeys.OwnedItems, SaveKeys.TableV })
                text.Append(PersistentDataSerialization.GetString(key)).Append('|');
            return text.ToString();
        }

        [Test]
        public void TheSerializerSamplesCoverTheSavesRecordsAndChangeNeitherTheDataNorTheStore()
        {
            RunSaveLoadStep();
            SaveManager.Data.countedEntries["coins"] = new CountedItemEntry { key = "coins", count = 3, second = 1 };
            SaveManager.Save();
            string stored = StoredSave();
            string data = Newtonsoft.Json.JsonConvert.SerializeObject(SaveManager.Data.countedEntries) +
                          Newtonsoft.Json.JsonConvert.SerializeObject(SaveManager.Data.missionRecords);

            List<Type> written = SaveSerializerWarmUp.WriteSamples();

            CollectionAssert.Contains(written, typeof(Dictionary<string, CountedItemEntry>));
            CollectionAssert.Contains(written, typeof(List<SavedMissionRecord>));
            CollectionAssert.Contains(written, typeof(HashSet<int>));
            CollectionAssert.DoesNotContain(written, typeof(string));
            Assert.AreEqual(stored, StoredSave());
            Assert.AreEqual(data, Newtonsoft.Json.JsonConvert.SerializeObject(SaveManager.Data.countedEntries) +
                                  Newtonsoft.Json.JsonConvert.SerializeObject(SaveManager.Data.missionRecords));
            Assert.AreEqual(1, SaveManager.Data.countedEntries.Count);
        }

        static string[] StoredCollections()
        {
            var keys = new[] { SaveKeys.CountedEntries, SaveKeys.OwnedItems, SaveKeys.TableV, SaveKeys.IntArrayA,
                               SaveKeys.StringListW };
            var stored = new string[keys.Length];
            for (int i = 0; i < keys.Length; ++i)
                stored[i] = PersistentDataSerialization.GetString(keys[i]);
            return stored;
        }

        static string[] SerializedCollections(PlayerSaveData d)
        {
            return new[] {
                Newtonsoft.Json.JsonConvert.SerializeObject(d.countedEntries),
                Newtonsoft.Json.JsonConvert.SerializeObject(d.ownedItems),
                Newtonsoft.Json.JsonConvert.SerializeObject(d.tableV),
                Newtonsoft.Json.JsonConvert.SerializeObject(d.intArrayA),
                Newtonsoft.Json.JsonConvert.SerializeObject(d.stringListW),
            };
        }

        [Test]
        public void EverySaveStoresEachCollectionAsTheSerializerWritesIt()
        {
            RunSaveLoadStep();
            PlayerSaveData d = SaveManager.Data;
            d.countedEntries["coins"] = new CountedItemEntry { key = "coins", count = 3, second = 1 };
            d.tableV["b\"q"] = 2;
            d.stringListW.Add("\u00e9t\u00e9 \"x\"");
            SaveManager.Save();
            CollectionAssert.AreEqual(SerializedCollections(d), StoredCollections());

            // The next save's texts hold nothing of the last one's.
            d.countedEntries.Clear();
            d.tableV.Clear();
            d.stringListW.Clear();
            SaveManager.Save();
            string[] stored = StoredCollections();
            CollectionAssert.AreEqual(SerializedCollections(d), stored);
            Assert.AreEqual("{}", stored[0]);
            Assert.AreEqual("[]", stored[4]);
        }

        [Test]
        public void AFirstRunGetsTheDefaultsAndAReloadInANewPlayerReadsThemBack()
        {
            RunSaveLoadStep();
            PlayerSaveData d = SaveManager.Data;
            Assert.AreEqual(string.Empty, d.previousDataVersion);
            Assert.AreEqual(100, d.counterA);
            Assert.AreEqual(5, d.counterB);
            Assert.AreEqual(7, d.walletBalanceA);
            Assert.IsTrue(d.HasDefaultVariant(0, "rider_default"));
            Assert.IsTrue(d.HasDefaultVariant(0, "rider_fast"));
            Assert.IsFalse(d.HasDefaultVariant(0, "rider_slow"));
            Assert.IsTrue(d.HasDefaultVariant(1, "board_default"));
            CollectionAssert.AreEqual(new[] { "rider_default", "board_default" }, d.selectedItemIds);
            Assert.IsTrue(SaveManager.Options.optionsStored == false);

            d.SetCounterA(1234);
            d.SetProfileText("Ada \u00e9");
            d.stringListA.Add("goal_one");
            d.AddItemVariant(0, "rider_slow", "gold", true, true, false);
            d.flagP = true;
            d.flagD = true;
            d.SetMultiplier(1.5f);
            d.intArrayA[3] = 9;
            d.dateA = new DateTime(2026, 3, 4, 5, 6, 7);
            d.countedEntries["boost"] = new CountedItemEntry { key = "boost", count = 3, second = 1 };
            d.flagTableA["seen"] = true;
            d.recordI.values["tile"] = "forest";
            d.profileCounter = 4;
            SaveManager.SaveEverything();

            // What a new player process sees: the store written out and read back.
            PrefsProbe.PrefsRestart();
            PlayerSaveData saved = d;
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            PlayerSaveData r = SaveManager.Data;
            Assert.AreEqual(SaveManager.DataVersionText, r.previousDataVersion);
            Assert.AreEqual(1234, r.counterA);
            Assert.AreEqual(5, r.counterB);
            Assert.AreEqual("Ada \u00e9", r.profileText);
            Assert.AreEqual(4, r.profileCounter);
            CollectionAssert.AreEqual(saved.stringListA, r.stringListA);
            Assert.AreEqual("gold", r.FindOwnedItem(0, "rider_slow").selectedVariant);
            Assert.AreEqual(3, r.ownedItems[0].Count);
            Assert.IsTrue(r.flagP);
            Assert.IsTrue(r.flagD);
            Assert.AreEqual(1.5f, r.multiplier);
            Assert.AreEqual(9, r.intArrayA[3]);
            Assert.AreEqual(saved.dateA, r.dateA);
            Assert.AreEqual(3, r.countedEntries["boost"].count);
            Assert.IsTrue(r.flagTableA["seen"]);
            Assert.AreEqual("forest", r.recordI.values["tile"]);
            Assert.AreEqual(7, r.walletBalanceA);
            CollectionAssert.AreEqual(saved.selectedItemIds, r.selectedItemIds);
            Assert.AreEqual(saved.firstRunTime.ToString(), r.firstRunTime.ToString());
            Assert.IsTrue(SaveManager.Options.optionsStored);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "Save"));
        }

        [Test]
        public void TheStoreHoldsHashedKeysScrambledValuesAndThePlainScheme()
        {
            RunSaveLoadStep();
            SaveManager.Data.SetCounterA(1234);
            SaveManager.Data.SetProfileText("Ada");
            SaveManager.Save();
            PrefsProbe.PrefsRestart();

            Assert.AreEqual("1", PlayerPrefs.GetString(SavedValueScrambler.SchemeKey));
            Assert.IsFalse(PlayerPrefs.HasKey(SaveKeys.CounterA));
            int mask = MaskA() * 0x01010101;
            Assert.AreEqual(1234 ^ mask, PlayerPrefs.GetInt(Hashed(SaveKeys.CounterA)));
            byte[] units = Encoding.Unicode.GetBytes("Ada");
            for (int i = 0; i < units.Length; ++i)
                units[i] ^= MaskA();
            Assert.AreEqual(Convert.ToBase64String(units), PlayerPrefs.GetString(Hashed(SaveKeys.ProfileText)));
            // A key whose hash is negative is stored under its signed decimal text.
            Assert.Less(GameUtility.HashString(SaveKeys.StringListAB), 0);
            Assert.IsTrue(PlayerPrefs.HasKey(Hashed(SaveKeys.StringListAB)));
        }

        [TestCase(-1, false)]
        [TestCase(0, false)]
        [TestCase(1, true)]
        [TestCase(2, true)]
        [TestCase(3, false)]
        public void OnlyTheDefinedSchemesAreKnown(int scheme, bool known)
        {
            Assert.AreEqual(known, SavedValueScrambler.IsKnownScheme(scheme));
        }

        [TestCase("")]
        [TestCase("77")]
        public void WithoutAKnownStoredSchemeValuesAreReadPlain(string scheme)
        {
            PlayerPrefs.SetString(SavedValueScrambler.SchemeKey, scheme);
            PlayerPrefs.SetString(SaveKeys.DataVersion, "0.9");
            PlayerPrefs.SetInt(SaveKeys.CounterA, 321);
            PlayerPrefs.SetString(SaveKeys.StringListO, "[\"o\"]");
            SaveManager.Load();
            Assert.AreEqual(321, SaveManager.Data.counterA);
            CollectionAssert.AreEqual(new[] { "o" }, SaveManager.Data.stringListO);
            Assert.AreEqual("0.9", SaveManager.Data.previousDataVersion);
            Assert.AreEqual(0, SaveManager.Data.counterB, "no first-run amounts for an existing save");
        }

        // A damaged scheme text (no number) reads as the scheme the save was
        // written with: plain (the sample content's scheme 0) or scheme 1.
        [TestCase(0, "1e309")]
        [TestCase(0, "2x")]
        [TestCase(1, "x1")]
        [TestCase(1, "1e309")]
        [TestCase(1, "99999999999")]
        public void TheGameKeepsItsCoinsWhenTheStoredSchemeIsUnreadable(int configured, string damaged)
        {
            FoundationFixture.Config.values[SavedValueScrambler.SchemeConfigKey] = configured;
            RunSaveLoadStep();
            SaveManager.Data.SetCounterA(1250);
            SaveManager.Data.SetProfileText("Ada");
            SaveManager.Save();
            PrefsProbe.PrefsRestart();

            PlayerPrefs.SetString(SavedValueScrambler.SchemeKey, damaged);
            PrefsProbe.PrefsRestart();
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(1250, SaveManager.Data.counterA);
            Assert.AreEqual("Ada", SaveManager.Data.profileText);
            Assert.AreEqual(SaveManager.DataVersionText, SaveManager.Data.previousDataVersion, "not a first run");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "\"" + damaged + "\" cannot be read"));

            // The next save stores a readable scheme again.
            SaveManager.Save();
            PrefsProbe.PrefsRestart();
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(1250, SaveManager.Data.counterA);
            Assert.AreEqual(configured.ToString(CultureInfo.InvariantCulture),
                            PlayerPrefs.GetString(SavedValueScrambler.SchemeKey));
        }

        [Test]
        public void AMissingNumberReadsZeroUnderEveryScheme()
        {
            SavedValueScrambler.StoreScheme();
            Assert.IsTrue(SavedValueScrambler.HasValidStoredScheme());
            Assert.AreEqual(0, PersistentDataSerialization.GetInt("absent"));
            Assert.AreEqual(0f, PersistentDataSerialization.GetFloat("absent"));
            Assert.IsNull(PersistentDataSerialization.GetString("absent"));
            PersistentDataSerialization.SetFloat("present", 0.25f);
            Assert.AreEqual(0.25f, PersistentDataSerialization.GetFloat("present"));
        }

        [TestCase("true", true, 0)]
        [TestCase("False", false, 0)]
        [TestCase("yes", false, 1)]
        public void FlagPReadsTrueAndFalseInAnyCaseAndSkipsAnythingElse(string stored, bool expected, int errors)
        {
            PlayerPrefs.SetString(SaveKeys.DataVersion, SaveManager.DataVersionText);
            PlayerPrefs.SetString(SaveKeys.FlagP, stored);
            PlayerPrefs.SetString(SaveKeys.StringListAC, "[\"after\"]");
            PlayerPrefs.SetString(SaveKeys.DateC, "not a date");
            PlayerPrefs.SetString(SaveKeys.StringListE, "[\"later\"]");
            SaveManager.Load();
            Assert.AreEqual(expected, SaveManager.Data.flagP);
            CollectionAssert.AreEqual(new[] { "after" }, SaveManager.Data.stringListAC);
            CollectionAssert.AreEqual(new[] { "later" }, SaveManager.Data.stringListE);
            Assert.AreEqual(errors, FoundationFixture.Logged(0, SaveKeys.FlagP));
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveKeys.DateC));
            Assert.AreEqual(new DateTime(0), SaveManager.Data.dateC);
        }

        // Saved values without a version: a damaged save, read as it is.
        [TestCase(null)]
        [TestCase("")]
        public void ASaveWithoutAVersionIsDamagedNotAFirstStart(string version)
        {
            if (version != null)
                PlayerPrefs.SetString(SaveKeys.DataVersion, version);
            PlayerPrefs.SetInt(SaveKeys.CounterA, 253);
            PlayerPrefs.SetInt(SaveKeys.WalletBalanceA, 4);
            SaveManager.Load();
            Assert.AreEqual(253, SaveManager.Data.counterA, "no starting amount on a loaded balance");
            Assert.AreEqual(0, SaveManager.Data.counterB);
            Assert.AreEqual(4, SaveManager.Data.walletBalanceA);
            Assert.IsFalse(SaveManager.WasFirstStart);
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveKeys.DataVersion));

            // The next start reads the version written back.
            PrefsProbe.PrefsRestart();
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(253, SaveManager.Data.counterA);
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveKeys.DataVersion));
        }

        [TestCase(SaveKeys.CounterA)]
        [TestCase(SaveKeys.CounterB)]
        [TestCase(SaveKeys.WalletBalanceA)]
        [TestCase(SaveKeys.WalletBalanceB)]
        public void ANegativeStoredBalanceIsRefusedAndTheOthersKept(string key)
        {
            PlayerPrefs.SetString(SaveKeys.DataVersion, SaveManager.DataVersionText);
            foreach (string balance in new[] { SaveKeys.CounterA, SaveKeys.CounterB, SaveKeys.WalletBalanceA,
                                               SaveKeys.WalletBalanceB })
                PlayerPrefs.SetInt(balance, balance == key ? -500 : 12);
            SaveManager.Load();
            PlayerSaveData d = SaveManager.Data;
            var read = new Dictionary<string, int> {
                { SaveKeys.CounterA, d.counterA }, { SaveKeys.CounterB, d.counterB },
                { SaveKeys.WalletBalanceA, d.walletBalanceA }, { SaveKeys.WalletBalanceB, d.walletBalanceB },
            };
            foreach (KeyValuePair<string, int> balance in read)
                Assert.AreEqual(balance.Key == key ? 0 : 12, balance.Value, balance.Key);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Save: the stored value of " + key + " "));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Save:"));
        }

        // A value that reads as null keeps the field's default (the menu
        // walks these lists at every start).
        [TestCase("\"\"")]
        [TestCase("null")]
        public void AStoredNullIsSkippedAndTheDefaultKept(string stored)
        {
            PlayerPrefs.SetString(SaveKeys.DataVersion, SaveManager.DataVersionText);
            PlayerPrefs.SetString(SaveManager.ProgressKeys.SlotMissionIds, stored);
            PlayerPrefs.SetString(SaveKeys.StringListO, stored);
            PlayerPrefs.SetString(SaveKeys.CountedEntries, stored);
            PlayerPrefs.SetString(SaveKeys.StringListE, "[\"later\"]");
            SaveManager.Load();
            Assert.IsNotNull(SaveManager.Data.slotMissionIds);
            Assert.IsNotNull(SaveManager.Data.stringListO);
            Assert.IsNotNull(SaveManager.Data.countedEntries);
            CollectionAssert.AreEqual(new[] { "later" }, SaveManager.Data.stringListE);
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveManager.ProgressKeys.SlotMissionIds));
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveKeys.StringListO));
            Assert.AreEqual(1, FoundationFixture.Logged(0, SaveKeys.CountedEntries));
        }

        [Test]
        public void RankAndMultiplierHaveFloors()
        {
            PlayerPrefs.SetString(SaveKeys.DataVersion, SaveManager.DataVersionText);
            PlayerPrefs.SetInt(SaveKeys.Rank, 0);
            PlayerPrefs.SetString(SaveKeys.Multiplier, "0.5");
            SaveManager.Load();
            Assert.AreEqual(1, SaveManager.Data.rank);
            Assert.AreEqual(1.0f, SaveManager.Data.multiplier);
        }

        [Test]
        public void OwnedItemRules()
        {
            PlayerSaveData d = SaveManager.Data;
            Assert.AreEqual("default", d.AddItemVariant(0, "rider_slow", "default", false, true, false));
            Assert.AreEqual("default", d.AddItemVariant(0, "rider_slow", "gold", false, true, false));
            Assert.IsNull(d.CreateOwnedItem(0, "rider_slow", true));
            Assert.IsNull(d.CreateOwnedItem(0, "unknown", true));
            Assert.AreEqual(2, FoundationFixture.Logged(0, "Owned items"));
            d.AddItemCount(1, "board_default", 2);
            d.AddItemCount(1, "board_default", -5);
            Assert.AreEqual(0, d.FindOwnedItem(1, "board_default").count);
            Assert.IsTrue(d.FindOwnedItem(1, "board_default").unlocked);
        }

        [Test]
        public void ClearAllResetsTheKeysItCoversAndKeepsTheOthers()
        {
            PlayerSaveData d = SaveManager.Data;
            d.SetCounterA(77);
            d.stringListA.Add("goal");
            d.SetProfileText("kept");
            d.valueB = 12;
            SaveManager.SaveEverything();
            SaveManager.ClearAll();
            SaveManager.Data = new PlayerSaveData();
            SaveManager.Load();
            Assert.AreEqual(0, SaveManager.Data.counterA);
            Assert.AreEqual(0, SaveManager.Data.stringListA.Count);
            Assert.AreEqual("kept", SaveManager.Data.profileText);
            Assert.AreEqual(12, SaveManager.Data.valueB);
            Assert.IsFalse(SaveManager.Options.optionsStored);
        }

        [Test]
        public void StatisticsOfTheRun()
        {
            Assert.IsFalse(SaveManager.EnsureStat("coins"));
            Assert.IsTrue(SaveManager.EnsureStat("coins"));
            SaveManager.AddToStat("coins", 2.5f);
            Assert.AreEqual(2.5f, SaveManager.GetStat("coins"));
            Assert.AreEqual(0f, SaveManager.GetStat("laps"));
            SaveManager.SetStat("laps", 1f);
            Assert.AreEqual(2, FoundationFixture.Logged(0, "laps"));
        }
    }
}
