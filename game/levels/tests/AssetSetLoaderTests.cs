using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class AssetSetLoaderTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            AssetSetLoader.StageIndex = 0;
        }

        [Test]
        public void StageValuesFollowTheTuningTablesAndHoldTheirLastElement()
        {
            RaceTuning tuning = RaceFixture.Make("tuning").AddComponent<RaceTuning>();
            tuning.stageFactors = new[] { 1f, 1.5f, 2f };
            var levels = new List<int>();
            var factors = new List<float>();
            var bonuses = new List<float>();
            for (int stage = 0; stage < 9; ++stage)
            {
                AssetSetLoader.StageIndex = stage;
                levels.Add(AssetSetLoader.GetStageLevel());
                factors.Add(AssetSetLoader.GetStageFactor());
                bonuses.Add(AssetSetLoader.GetStageBonus());
            }
            CollectionAssert.AreEqual(new[] { 0, 2, 4, 5, 5, 5, 5, 5, 5 }, levels);
            CollectionAssert.AreEqual(new[] { 1f, 1.5f, 2f, 2f, 2f, 2f, 2f, 2f, 2f }, factors);
            for (int stage = 0; stage < 9; ++stage)
                Assert.AreEqual(System.Math.Max(0.0, 0.6 - 0.1 * stage), bonuses[stage], 1e-5, "stage " + stage);
        }

        [Test]
        public void RandomRecordsNeverHoldThePlayersCharacterNorMoreThanAsked()
        {
            var entry = new NamedAssetEntry { name = "city" };
            var records = new List<AssetRecord>();
            foreach (string id in new[] { "rider_a", "rider_b", "rider_c", "rider_d", "rider_e" })
                records.Add(new AssetRecord { itemId = id });
            entry.primaryRecords = records.ToArray();
            NamedAssetTable.Instance.entries["city"] = entry;
            SaveManager.Data.selectionName = "city";
            SaveManager.Data.SetSelectedItemId(0, "rider_c");

            foreach (int count in new[] { 0, 2, 4, 9 })
            {
                for (int round = 0; round < 10; ++round)
                {
                    List<AssetRecord> picked = AssetSetLoader.PickRandomRecords(count);
                    Assert.AreEqual(System.Math.Min(count, 4), picked.Count, "count " + count);
                    Assert.IsFalse(picked.Exists(r => r.itemId == "rider_c"));
                    Assert.AreEqual(picked.Count, new HashSet<AssetRecord>(picked).Count, "no record twice");
                }
            }
            SaveManager.Data.selectionName = "nowhere";
            Assert.IsEmpty(AssetSetLoader.PickRandomRecords(3));
        }

        // The computer racers' reaction floor follows the loader's difficulty
        // through the tuning table (its last element past the end), while
        // that loader lives.
        [Test]
        public void TheComputerRacersReadTheDifficultyChanceOfTheLivingLoader()
        {
            OpponentTuning.Instance.difficultyChances = new[] { 40, 55, 70 };
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            var chances = new List<int>();
            foreach (int difficulty in new[] { -1, 0, 1, 2, 3, 5, 9 })
            {
                loader.difficultyIndex = difficulty;
                chances.Add(OpponentServices.GetDifficultyChance());
            }
            CollectionAssert.AreEqual(new[] { 40, 40, 55, 70, 70, 70, 70 }, chances);
            OpponentTuning.Instance.difficultyChances = new int[0];
            Assert.AreEqual(0, loader.GetDifficultyChance());
            Object.DestroyImmediate(loader.gameObject);
            OpponentTuning.Reset();
            Assert.AreEqual(0, OpponentServices.GetDifficultyChance(), "no loader, no floor");
        }

        [Test]
        public void RacingEventsAnnounceOnlyChangesAndAStageAdvanceStopsTheRun()
        {
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            var log = new EventLog(AssetSetLoader.RacingStartedEvent, AssetSetLoader.RacingStoppedEvent);
            loader.stageNumber = 2;
            loader.SetRacing(true);
            loader.SetRacing(true);
            Assert.AreEqual(1, log.Count(AssetSetLoader.RacingStartedEvent));
            loader.Hold();
            loader.AdvanceStage();
            Assert.AreEqual(1, AssetSetLoader.StageIndex);
            Assert.IsFalse(loader.isRacing);
            Assert.IsFalse(loader.IsHeld);
            Assert.AreEqual(2, log.Of(AssetSetLoader.RacingStoppedEvent)[0].Get<int>(0));

            var kinds = new Dictionary<int, int> { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 } };
            foreach (KeyValuePair<int, int> c in kinds)
            {
                AssetSetLoader.SetRunKind(c.Key);
                Assert.AreEqual(c.Value, AssetSetLoader.runKind, "settings mode " + c.Key);
            }
        }

        // An animator outside the intro states, or none, ends the wait after
        // 2.75 s of frame time (frames are 0.02 s), once.
        [TestCase(true)]
        [TestCase(false)]
        public void TheIntroWaitEndsAfterItsLongestTimeWhateverTheAnimatorDoes(bool animator)
        {
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            RacerController player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            if (animator)
                player.riderAnimator = RaceFixture.Make("rider").AddComponent<Animator>();
            RaceSession.PlayerObject = player.gameObject;
            int continued = 0;
            AssetSetLoader.ContinueRaceStart = () => ++continued;
            var log = new EventLog(AssetSetLoader.IntroDoneEvent);
            try
            {
                loader.StartCoroutine(loader.WaitForIntroAnimation());
                Frames.Run(135);
                Assert.AreEqual(0, log.Count(AssetSetLoader.IntroDoneEvent));
                Assert.IsTrue(Frames.RunUntil(() => continued == 1, 10));
                Assert.AreEqual(1, log.Count(AssetSetLoader.IntroDoneEvent));
                Frames.Run(5);
                Assert.AreEqual(1, continued, "once");
            }
            finally
            {
                AssetSetLoader.ContinueRaceStart = AssetSetLoader.DefaultContinueRaceStart;
                RaceSession.PlayerObject = null;
            }
        }

        // The session's set-up hands the race over each time it is queued:
        // the first, once the racers are ready, plays the intro and opens
        // the countdown (or, in a level without one, starts the race at
        // once); a later hand-over (the next tile set's) or one before the
        // racers are ready starts nothing.
        [TestCase(true)]
        [TestCase(false)]
        public void TheFirstHandOverOfTheRaceOpensTheCountdownAfterTheIntro(bool withPanel)
        {
            RaceSession session = RaceSessionTests.MakeSession();
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            CountdownPanel panel = null;
            if (withPanel)
            {
                panel = RaceFixture.Make("countdown").AddComponent<CountdownPanel>();
                panel.gameObject.SetActive(false);
                loader.countdownPanel = panel;
            }
            var log = new EventLog(AssetSetLoader.IntroDoneEvent, CountdownPanel.StartedEvent, RaceSession.RaceLaunchEvent,
                                   RaceSession.RaceStarted);
            Frames.Run(1);
            EventBus.Broadcast(Loader.RaceReadyEventName);
            Frames.Run(200);
            Assert.AreEqual(0, log.Count(AssetSetLoader.IntroDoneEvent), "handed over before the racers were ready");

            session.raceReady = true;
            EventBus.Broadcast(Loader.RaceReadyEventName);
            EventBus.Broadcast(Loader.RaceReadyEventName);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(AssetSetLoader.IntroDoneEvent) > 0, 200));
            Frames.Run(5);
            Assert.AreEqual(1, log.Count(AssetSetLoader.IntroDoneEvent), "one intro");
            if (withPanel)
            {
                Assert.IsTrue(panel.gameObject.activeSelf, "the countdown is on screen");
                Assert.AreEqual(1, log.Count(CountdownPanel.StartedEvent));
                Assert.IsFalse(session.raceBegun, "the race waits for the countdown");
                Assert.IsTrue(Frames.RunUntil(() => session.raceBegun, 400));
            }
            Assert.IsTrue(session.raceBegun, "the race started");
            Assert.AreEqual(1, log.Count(RaceSession.RaceLaunchEvent));
            Assert.AreEqual(1, log.Count(RaceSession.RaceStarted));

            EventBus.Broadcast(Loader.RaceReadyEventName);
            Frames.Run(400);
            Assert.AreEqual(1, log.Count(AssetSetLoader.IntroDoneEvent), "a later set-up plays no intro");
            Assert.AreEqual(1, log.Count(RaceSession.RaceStarted), "nor starts the race again");
        }

        [Test]
        public void TheComputerRacersEaseOffAsTheLoaderSaysWhileItLives()
        {
            OpponentServices.ForceEaseOff = true;
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            Assert.IsFalse(OpponentServices.ForceEaseOff, "a race starts without the last race's forced ease-off");
            Assert.IsFalse(OpponentServices.ProgressEasing, "off unless the level turns it on");

            loader.ProgressEasing = true;
            Assert.IsTrue(OpponentServices.ProgressEasing);
            GameObject racer = RaceFixture.Make("Computer1");
            racer.tag = RacerTags.OpponentTag;
            RaceFixture.Make("zone").AddComponent<OpponentZoneTrigger>().OnTriggerEnter(racer.AddComponent<BoxCollider>());
            Assert.IsTrue(loader.ForceEaseOff, "the zone's ease-off is the loader's");

            Object.DestroyImmediate(loader.gameObject);
            Assert.IsFalse(OpponentServices.ProgressEasing, "gone with its loader");
            Assert.IsFalse(OpponentServices.ForceEaseOff);
        }

        [TestCase(0, 0.6f)]
        [TestCase(4, 0.2f)]
        [TestCase(5, 0.1f)]
        [TestCase(9, 0.1f)]
        public void TheEaseOffProgressLimitFallsWithTheDifficulty(int difficulty, float limit)
        {
            AssetSetLoader loader = RaceFixture.Make("loader").AddComponent<AssetSetLoader>();
            loader.difficultyIndex = difficulty;
            Assert.AreEqual(limit, loader.GetEaseOffProgressLimit(), 1e-5);
            OpponentTuning.Instance.easeOffProgressStep = 0.2f;
            Assert.AreEqual(System.Math.Max(0f, 0.6f - 0.2f * System.Math.Min(difficulty, 5)), loader.GetEaseOffProgressLimit(), 1e-5, "never below 0");
            OpponentTuning.Reset();
        }
    }
}
