using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The run's racer records and its event-driven flow.
    [TestFixture]
    public class RunFlowTests : RaceTest
    {
        AssetSetLoader loader;
        EventLog log;
        readonly List<string> sent = new List<string>();
        System.Action<string, object[]> send;
        int runKind;

        [SetUp]
        public void Begin()
        {
            AssetSetLoader.StageIndex = 0;
            AssetSetLoader.preparedRecords.Clear();
            RaceSession.Settings = new RaceSettings { playMode = new PlayModeRecord() };
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                                      "{\"tables\": [ {\"rider_a\": {\"powerup\": \"sprint\", \"stats\": [0, 0, 0, 0, 7]}, \"rider_b\": {}, \"rider_c\": {}} ]}");
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey,
                                      "{\"entries\": {\"classic\": {\"primary\": [ {\"item\": \"rider_b\", \"variant\": \"blue\", \"extra\": \"board_b\", \"amount\": 2}, " +
                                      "{\"item\": \"rider_x\"}, {\"item\": \"rider_a\"} ]}}}");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            NamedAssetTable.Instance.LoadNow();
            SaveManager.Data.selectedItemIds[0] = "rider_a";
            runKind = AssetSetLoader.runKind;
            send = AssetSetLoader.SendToPeer;
            sent.Clear();
            AssetSetLoader.SendToPeer = (name, values) => sent.Add(name + (values.Length > 0 ? " " + values[0] : string.Empty));
            loader = RaceFixture.Make("run").AddComponent<AssetSetLoader>();
            Frames.Run(1);
            log = new EventLog(RaceSession.StageEndEvent, RaceSession.StageSetupEvent, AssetSetLoader.ShowNoticeEvent,
                               ProgressEvents.RaceCharacter);
        }

        [TearDown]
        public void End()
        {
            AssetSetLoader.SendToPeer = send;
            AssetSetLoader.runKind = runKind;
            AssetSetLoader.preparedRecords.Clear();
            SelectionController.activeCount = SelectionController.defaultActiveCount;
        }

        [Test]
        public void TheLoaderServesTheRaceWhileItLives()
        {
            Assert.AreSame(loader, RaceServices.Loader);
            Object.DestroyImmediate(loader.gameObject);
            Assert.IsNull(RaceServices.Loader);
        }

        [Test]
        public void ANamedSetQueuesItsRecordsWithTheirBoardsAndAnUnknownOneWithoutKinds()
        {
            RaceSession.Settings.playMode.mode = AssetSetLoader.NamedSetMode;
            LogProbe.LogStart();
            AssetSetLoader.PrepareAssets();
            List<RacerLoadRequest> records = AssetSetLoader.preparedRecords;
            CollectionAssert.AreEqual(new[] { "rider_b", "rider_x", "rider_a" }, records.ConvertAll(r => r.itemId));
            CollectionAssert.AreEqual(new[] { "board_b", AssetSetLoader.DefaultBoardVariant }, records[0].texts);
            Assert.AreEqual("blue", records[0].variant);
            Assert.AreEqual(2, records[0].statsIndex);
            Assert.IsEmpty(records[1].kinds, "no definition, no kind");
            Assert.AreEqual(1, LogProbe.LogEntryCount(), "the missing definition is logged");
            Assert.AreEqual(1, loader.GetRaceIndex("rider_x"));

            RaceSession.Settings.playMode.mode = 0;
            AssetSetLoader.PrepareAssets();
            CollectionAssert.DoesNotContain(AssetSetLoader.preparedRecords.ConvertAll(r => r.itemId), "rider_a");
        }

        // A request's loadout is its character, its board and its stats'
        // abilities and slot values; a stats index past the table gives none.
        [Test]
        public void EachRequestCarriesItsLoadoutFromItsStats()
        {
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey,
                                      "{\"entries\": {\"classic\": {\"primary\": [ {\"item\": \"rider_b\", \"extra\": \"board_b\", \"amount\": 1}, " +
                                      "{\"item\": \"rider_c\", \"extra\": \"board_c\", \"amount\": 5} ]}}, " +
                                      "\"stats\": [ {}, {\"kindA\": \"Guard\", \"amountA\": 3, \"kindB\": \"Strike\", \"amountB\": 1, \"kindC\": \"Sprint\", \"amountC\": 4} ]}");
            NamedAssetTable.Instance.LoadNow();
            RaceSession.Settings.playMode.mode = AssetSetLoader.NamedSetMode;
            AssetSetLoader.PrepareAssets();

            LoadoutRecord stated = AssetSetLoader.preparedRecords[0].loadout;
            Assert.AreEqual("rider_b", stated.firstDefinitionId);
            Assert.AreEqual("board_b", stated.secondDefinitionId);
            CollectionAssert.AreEqual(new[] { ClassAbility.AbilityTypes.Guard, ClassAbility.AbilityTypes.Strike, ClassAbility.AbilityTypes.Sprint },
                                      stated.abilityTypes);
            CollectionAssert.AreEqual(new[] { 3, 1, 4 }, stated.slotValues);

            LoadoutRecord bare = AssetSetLoader.preparedRecords[1].loadout;
            Assert.AreEqual("rider_c", bare.firstDefinitionId);
            Assert.AreEqual("board_c", bare.secondDefinitionId);
            Assert.IsEmpty(bare.abilityTypes);
            CollectionAssert.AreEqual(new[] { 0, 0, 0 }, bare.slotValues);
        }

        [Test]
        public void ASelectionOfThePlayersCharacterTakesAnUnusedOne()
        {
            List<AssetRecord> records = AssetSetLoader.ResolveSelection(new[] { "rider_a", "rider_b", "", "rider_q" });
            CollectionAssert.AreEqual(new[] { "rider_c", "rider_b" }, records.ConvertAll(r => r.itemId),
                                      "the player's character replaced; unknown ids dropped");
        }

        [Test]
        public void AScreensChoiceOfRacersIsRacedInsteadOfRandomOnes()
        {
            SelectionController selection = RaceFixture.Make("selection").AddComponent<SelectionController>();
            selection.SetEntries(new List<RacerSettingsEntry>
            {
                new RacerSettingsEntry { id = "rider_a" }, new RacerSettingsEntry(), new RacerSettingsEntry { id = "rider_b" },
            });
            AssetSetLoader.PrepareAssets();
            CollectionAssert.AreEqual(new[] { "rider_c", "rider_b" }, AssetSetLoader.preparedRecords.ConvertAll(r => r.itemId),
                                      "the player's own character replaced by an unused one");

            selection.SetEntries(new List<RacerSettingsEntry>());
            AssetSetLoader.PrepareAssets();
            CollectionAssert.AreEquivalent(new[] { "rider_b", "rider_x" }, AssetSetLoader.preparedRecords.ConvertAll(r => r.itemId),
                                           "no choice: the selection's records without the player's");
        }

        // stage, forced character: the holders taken and their ability levels
        [TestCase(0, false, new[] { 0, 0, 2 }, 2)]
        [TestCase(1, false, new[] { 2, 2, 2 }, 2)]
        [TestCase(3, true, new[] { 5, 5, 5 }, 1)]
        public void HoldersArePlacedWithTheStagesLevels(int stage, bool forced, int[] levels, int placed)
        {
            RaceFixture.Make("tuning").AddComponent<RaceTuning>();
            RaceSessionTests.MakeSession();
            SelectionController selection = RaceFixture.Make("selection").AddComponent<SelectionController>();
            GameObject first = RaceFixture.Make("first");
            RacerCharacter character = first.AddComponent<RacerCharacter>();
            GameObject third = RaceFixture.Make("third");
            first.SetActive(false);
            selection.Slots[0].racer = first;
            selection.Slots[2].racer = third;
            SaveManager.Data.selectedItemIds[1] = null;
            if (forced)
                AssetSetLoader.runKind = 1;
            AssetSetLoader.StageIndex = stage;
            var placedLog = new EventLog(AssetSetLoader.RacerPlacedEvent);

            loader.CreateRacerHolders(loader.transform, stage);

            Assert.AreSame(first, loader.racerHolders[0]);
            Assert.IsTrue(first.activeSelf, "started by the session");
            Assert.AreEqual(0, character.slotIndex);
            CollectionAssert.AreEqual(levels, character.abilityLevels);
            Assert.AreEqual(7f, character.statValue, "the selected character's stat");
            Assert.AreEqual(forced ? null : third, loader.racerHolders[2]);
            Assert.AreEqual(placed, placedLog.Count(AssetSetLoader.RacerPlacedEvent));
            Assert.AreEqual(stage, loader.placementsA[0].stage);
            Assert.AreEqual(forced ? 1 : 3, loader.placementsA[0].slotOffset, "one plus every placed slot index");
        }

        // own run time, peer time, racing: stage ends, first stages, messages
        [TestCase(5f, 8f, true, 0, 0, "")]
        [TestCase(9f, 8f, true, 1, 0, "RestartEvent")]
        [TestCase(9f, 8f, false, 1, 0, "TimeLimitEvent 9")]
        [TestCase(7f, 8f, false, 0, 1, "TimeLimitEvent 7")]
        [TestCase(8f, 8f, false, 0, 0, "TimeLimitEvent 8")]
        public void TwoDeviceTimeChecksEndOrRestartTheRun(float own, float peer, bool racing, int ends, int firsts, string message)
        {
            loader.isRacing = racing;
            loader.startTime = racing ? Time.time - own : 10f;
            loader.endTime = 10f + own;
            EventBus.Broadcast(AssetSetLoader.TimeCheckEvent, peer);
            Assert.AreEqual(ends, log.Count(RaceSession.StageEndEvent), "stage ends");
            Assert.AreEqual(firsts, log.Count(RaceSession.StageSetupEvent), "first stages");
            Assert.AreEqual(message, string.Join(";", sent.ToArray()));
        }

        // the reward's currency, second currency, counter, display: notice
        [TestCase(5, 0, 0, 0, "5 2 4")]
        [TestCase(0, 7, 0, 0, "7 2 6")]
        [TestCase(0, 0, 1, 3, "3 2 5")]
        [TestCase(5, 7, 0, 0, "")]
        public void ADailyRewardShowsOneNoticeByItsKind(int a, int b, int c, int d, string notice)
        {
            DailyClock clock = RaceFixture.Make("clock").AddComponent<DailyClock>();
            var reward = new MissionReward { CurrencyAmount = a, SecondCurrencyAmount = b, CounterAmount = c, DisplayAmount = d };
            var entry = new DailyScheduleEntry();
            entry.Rewards[1] = reward;
            EventBus.Broadcast(DailyClock.RewardEvent, entry, 1);
            Assert.AreEqual(0, log.Count(AssetSetLoader.ShowNoticeEvent), "no pending reward, no notice");
            clock.PendingReward = reward;
            EventBus.Broadcast(DailyClock.RewardEvent, entry, 1);
            Assert.IsNull(clock.PendingReward);
            Assert.IsTrue(loader.resultShown);
            var shown = log.Of(AssetSetLoader.ShowNoticeEvent).ConvertAll(p => p.Get<int>(0) + " " + p.Get<int>(1) + " " + p.Get<int>(2));
            Assert.AreEqual(notice, string.Join(";", shown.ToArray()));
        }

        [Test]
        public void EveryRaceStartSetsUpTheFirstStageAndCountsTheRaceForTheResults()
        {
            loader.racerHolders[0] = RaceFixture.Make("Racer_rider_a");
            loader.StartStage(3, 0);
            int before = AssetSetLoader.runCount;
            var services = new RaceResultsRaceServices();
            for (int race = 1; race <= 3; ++race)
            {
                EventBus.Broadcast(RaceSession.RaceStarted, loader.racerHolders[0], "rider_a", 0);
                Assert.AreEqual(before + race, AssetSetLoader.runCount, "race " + race);
                Assert.AreEqual(before + race, services.RaceCount, "the results read the same count");
                Assert.IsTrue(loader.IsFirstStage);
                Assert.AreEqual(1, loader.StageNumber);
            }
            Assert.AreEqual(3, log.Count(RaceSession.StageSetupEvent));
            Assert.AreEqual(3, log.Count(ProgressEvents.RaceCharacter));
            Assert.IsFalse(loader.RaceRunning, "racing starts at the gate, after the set-up");
        }

        [Test]
        public void StagesCountOnAndAnnounceTheRaceCharacter()
        {
            GameObject racer = RaceFixture.Make("Racer_rider_b");
            loader.racerHolders[0] = racer;
            loader.StartFirstStage();
            Assert.AreEqual(1, AssetSetLoader.StageIndex, "the set-up advances the stage");
            Assert.AreEqual(1, log.Count(ProgressEvents.RaceCharacter));
            Assert.AreEqual(1, log.Count(AssetSetLoader.ShowNoticeEvent));
            loader.StartStage(2, 0);
            Assert.AreEqual(3, AssetSetLoader.StageIndex, "advanced by the stage start and by its own end event");
            Assert.AreEqual(2, loader.StageNumber);
            Assert.IsFalse(loader.IsFirstStage);
            Assert.AreEqual(2, log.Of(RaceSession.StageEndEvent)[0].Get<int>(1));
        }
    }
}
