using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Continue prices, the entry cost and what a race end leaves in the save.
    [TestFixture]
    public class RaceSessionContinueTests : RaceTest
    {
        RaceSession session;

        PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        // The stored continues are the units held of the shop's continue item.
        void SetStoredContinues(int units)
        {
            Data.countedEntries[RaceSession.StoredContinueItem] =
                new CountedItemEntry { key = RaceSession.StoredContinueItem, second = units };
        }

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetContinuePrices(new[] { new Cost(0, 1, "c1"), new Cost(0, 2, "c2"), new Cost(0, 4, "c3") });
            session = RaceSessionTests.MakeSession();
        }

        [TearDown]
        public void End()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        // What each of four continues costs (second amount, 0 for free),
        // with free continues, stored continue items and running effects.
        public static readonly object[] ContinueCases =
        {
            new object[] { "paid only", 0, 0, -1, false, new[] { 2, 4, 4, 4 } },
            new object[] { "one free first", 1, 0, -1, false, new[] { 0, 2, 4, 4 } },
            new object[] { "stored items are free", 0, 2, -1, false, new[] { 0, 0, 2, 4 } },
            new object[] { "effects singleton, one free", 1, 0, 0, false, new[] { 0, 2, 4, 4 } },
            new object[] { "a video continue is not counted as paid", 0, 0, -1, true, new[] { 2, 2, 4, 4 } },
        };

        [TestCaseSource(nameof(ContinueCases))]
        public void EachContinueIsPricedByWhatThePlayerHas(string name, int free, int stored, int effects, bool video, int[] expected)
        {
            session.freeContinues = free;
            SetStoredContinues(stored);
            if (effects >= 0)
                RaceFixture.Make("effects").AddComponent<ActiveEffects>().activeCount = effects;
            for (int i = 0; i < expected.Length; ++i)
            {
                session.ComputeContinueCost();
                Assert.AreEqual(expected[i], session.continueCost.secondAmount, name + ": continue " + i);
                session.CommitStoredContinue();
                if (video && i == 0)
                    session.continuedByVideo = true;
            }
            Assert.AreEqual(4, session.continuesUsed, name);
            Assert.AreEqual(0, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem), name + ": stored items used up");
        }

        [Test]
        public void ARunningEffectLeavesTheContinueUncounted()
        {
            RaceFixture.Make("effects").AddComponent<ActiveEffects>().activeCount = 1;
            session.continueCost = Cost.Free;
            session.ComputeContinueCost();
            Assert.AreEqual(0, session.continuesUsed);
            Assert.AreSame(Cost.Free, session.continueCost);
        }

        [Test]
        public void AStoredContinueIsUsedUpOnlyWhenCommitted()
        {
            SetStoredContinues(1);
            session.ComputeContinueCost();
            Assert.IsTrue(session.pendingRefund);
            Assert.AreEqual(1, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem));
            session.CommitStoredContinue();
            session.CommitStoredContinue();
            Assert.AreEqual(0, ShopPurchasableManager.UnitsHeld(RaceSession.StoredContinueItem), "committed once");
            Assert.AreEqual(1, session.freeContinuesUsed);
        }

        [Test]
        public void StartRaceSpendsTheEntryCostAndResetsTheContinues()
        {
            Data.counterA = 100;
            RaceSession.Settings.entryCost = new Cost(30, 0, "entry");
            session.continuesUsed = 3;
            session.continuedByVideo = true;
            session.StartRace();
            Assert.AreEqual(70, Data.counterA);
            Assert.AreEqual(0, session.continuesUsed);
            Assert.IsFalse(session.continuedByVideo);
            Assert.IsTrue(session.continueCost.IsFree);

            RaceSession.Settings.entryCost = new Cost(80, 0, "entry");
            LogProbe.LogStart();
            session.StartRace();
            Assert.AreEqual(70, Data.counterA, "an entry the wallet does not cover spends nothing");
            // The start's own line, then the warning.
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            StringAssert.Contains("does not cover the entry cost", LogProbe.LogEntryMessage(1));
        }

        [TestCase(false, 0f, 0)]
        [TestCase(true, 0f, 1)]
        [TestCase(true, 2f, 3)]
        public void TheRaceStartsWithTheExtraLifeAndTheDefinitionsFreeContinues(bool extraFlag, float stat, int expected)
        {
            var stats = new float[30];
            stats[27] = stat;
            DefinitionRecord.Instance.Initialise(stats, new float[30]);
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            racer.extraFlag = extraFlag;
            RaceSession.PlayerRacer = racer;
            session.StartRace();
            Assert.AreEqual(expected, session.freeContinues);
        }

        [Test]
        public void RaceEndsCountRacesWithoutACompletedMissionAndDropTheSeed()
        {
            BluetoothRaceLink.RaceSeed = 1234;
            Data.racesWithoutMission = 2;
            session.StartRace();
            session.EndRace("race_scene");
            Assert.AreEqual(-1, BluetoothRaceLink.RaceSeed);
            Assert.AreEqual(3, Data.racesWithoutMission);
        }
    }
}
