using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class GeneralMissionManagerTests : MissionTest
    {
        const string Table = @"{
            'statistics': [ 'coins', 'hits', 'dist', 'laps', 'jumps' ],
            'groups': [ { 'id': 'g1', 'kind': 'Story', 'reward': { 'points': 7 }, 'missions': [
                { 'id': 'coins_any', 'stat': 'coins', 'target': 5 },
                { 'id': 'coins_gold', 'stat': 'coins', 'target': 5, 'qualifier': 'gold' },
                { 'id': 'below', 'stat': 'hits', 'target': 3, 'at_least': false },
                { 'id': 'stepped', 'stat': 'dist', 'target': 50, 'step': 10 },
                { 'id': 'timed', 'stat': 'laps', 'target': 1, 'time_limit': 60 },
                { 'id': 'c1', 'stat': 'jumps', 'target': 1, 'sort': 3 },
                { 'id': 'c2', 'stat': 'jumps', 'target': 1, 'sort': 1 },
                { 'id': 'c3', 'stat': 'jumps', 'target': 1, 'sort': 2 },
                { 'id': 'per_race', 'stat': 'meters', 'target': 100, 'per_race': true } ] } ],
            'daily_slots': {
                '1': [ { 'id': 'd1', 'stat': 'coins', 'category': 'a' }, { 'id': 'd2', 'stat': 'coins', 'category': 'a' } ],
                '2': [ { 'id': 'd3', 'stat': 'coins', 'category': 'a' }, { 'id': 'd4', 'stat': 'coins', 'category': 'b' } ],
                '3': [ { 'id': 'd5', 'stat': 'coins' } ] }
        }";

        GeneralMissionManager manager;
        TestMissionRace race;

        // The share panel's channels (0 Twitter, 1 Facebook, 2 video) earn the
        // table's reward values; past the list, or without a manager, nothing.
        [Test]
        public void TheShareChannelsEarnTheTablesRewardValues()
        {
            Assert.AreEqual(0, ShareServices.RewardValue(1), "no mission manager");
            Load("{ 'extra_values': [ 20, 30, 50 ] }");
            manager = Manager<GeneralMissionManager>();
            var cases = new[] { new[] { 0, 20 }, new[] { 1, 30 }, new[] { 2, 50 }, new[] { 3, 0 }, new[] { -1, 0 } };
            foreach (int[] c in cases)
                Assert.AreEqual(c[1], ShareServices.RewardValue(c[0]), "channel " + c[0]);
        }

        void StartGroup()
        {
            Load(Table);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager = Manager<GeneralMissionManager>();
            manager.StartGroup("g1", "rider_a");
        }

        void StartRace()
        {
            race = new TestMissionRace();
            MissionServices.Race = race;
            EventBus.Broadcast(MissionEvents.RaceStarted);
        }

        double Value(string id, string key)
        {
            return manager.GetRecord(id).GetValue(key);
        }

        [Test]
        public void AGroupStartsEveryMissionOfIt()
        {
            StartGroup();
            Assert.AreEqual(9, manager.ActiveMissionIds.Count);
            Assert.AreEqual("g1", manager.FindCurrentGroup().Id);
            Assert.IsNotNull(manager.FindMissionInCurrentGroup("c2"));
            List<GeneralMissionManager.MissionProgress> progress = manager.GetActiveProgress();
            Assert.AreEqual("c2", progress[6].Mission.Id, "sorted by sort order, stable");
            Assert.AreEqual("coins_any", progress[0].Mission.Id);
        }

        [Test]
        public void StartingAGroupWithAnItemNotOwnedOrAnUnknownGroupChangesNothing()
        {
            Load(Table);
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager = Manager<GeneralMissionManager>();
            manager.StartGroup("g1", "rider_b");
            manager.StartGroup("g9", "rider_a");
            Assert.AreEqual(0, manager.ActiveMissionIds.Count);
            Assert.IsNull(manager.CurrentGroupId);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
        }

        [Test]
        public void AnActiveMissionWithoutRecordEmptiesTheProgressList()
        {
            StartGroup();
            manager.ActiveMissionIds.Add("lost");
            Assert.AreEqual(0, manager.GetActiveProgress().Count);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        // A race's launch may grant a reward: its start makes the next menu
        // show the pending notices, and only that menu.
        [Test]
        public void ARacesStartMakesTheNextMenuShowThePendingNotices()
        {
            StartGroup();
            GeneralMissionManager.RaceSinceMenu = false;
            StartRace();
            Assert.IsTrue(GeneralMissionManager.RaceSinceMenu);
            manager.ShowNoticesAfterRace();
            Assert.IsFalse(GeneralMissionManager.RaceSinceMenu, "the menu after the race has had them");
        }

        [Test]
        public void TheConfiguredPromptIsOfferedOncePerRace()
        {
            StartGroup();
            GameConfig.AddIfAbsent(GeneralMissionManager.PromptConfigKey, "offer");
            var shown = new List<string>();
            MissionServices.SlotPrompt = id => { shown.Add(id); return true; };
            MissionServices.Content = new TestMissionContent { value = 2 };
            StartRace();
            Stat("jumps", 1f, string.Empty);
            CollectionAssert.AreEqual(new[] { "offer" }, shown, "three completions, one offer");
            Assert.IsTrue(manager.PromptShown);
            EventBus.Broadcast(MissionEvents.RaceStarted);
            Assert.IsFalse(manager.PromptShown);
        }

        [Test]
        public void OnlyTheMissionsQualifierCounts()
        {
            StartGroup();
            Stat("coins", 2f, "silver");
            Assert.AreEqual(0.0, Value("coins_any", "coins"));
            Assert.AreEqual(0.0, Value("coins_gold", "coins"));
            Stat("coins", 2f, "gold");
            Stat("coins", 2f, string.Empty);
            Assert.AreEqual(2.0, Value("coins_any", "coins"), "no qualifier: the unqualified announcement");
            Assert.AreEqual(2.0, Value("coins_gold", "coins"));
        }

        [Test]
        public void AStayBelowMissionIsCompleteFromTheStartUntilItReachesItsTarget()
        {
            StartGroup();
            var log = new EventLog(MissionEvents.MissionValueChanged);
            StartRace();
            Assert.Contains("below", manager.CompleteNow);
            Stat("hits", 2f, string.Empty);
            Assert.Contains("below", manager.CompleteNow);
            Assert.IsFalse(log.Of(MissionEvents.MissionValueChanged)[0].Get<bool>(2));
            Stat("hits", 1f, string.Empty);
            Assert.IsFalse(manager.CompleteNow.Contains("below"));
            EventPayload last = log.Of(MissionEvents.MissionValueChanged)[1];
            CollectionAssert.AreEqual(new object[] { "below", 3, true }, Args(last));
        }

        [Test]
        public void StepNoticesComeWhenAStepMarkIsPassed()
        {
            StartGroup();
            var log = new EventLog(MissionEvents.MissionValueChanged);
            Stat("dist", 9f, string.Empty);
            Stat("dist", 2f, string.Empty);
            Stat("dist", 8f, string.Empty);
            List<EventPayload> seen = log.Of(MissionEvents.MissionValueChanged);
            Assert.IsFalse(seen[0].Get<bool>(2), "0 -> 9");
            Assert.IsTrue(seen[1].Get<bool>(2), "9 -> 11");
            Assert.IsFalse(seen[2].Get<bool>(2), "11 -> 19");
            Assert.AreEqual(19, seen[2].Get<int>(1));
        }

        [Test]
        public void ThreeCompletionsInARaceAreAnnouncedAndFinished()
        {
            StartGroup();
            StartRace();
            var log = new EventLog(MissionEvents.MissionCompleted, MissionEvents.MissionListChanged);
            Assert.IsFalse(manager.HasThreeCompletions());
            Stat("jumps", 1f, string.Empty);
            Assert.IsTrue(manager.HasThreeCompletions());
            Assert.IsTrue(GeneralMissionManager.HasThreeCompletionsNow());
            Assert.AreEqual(3, log.Count(MissionEvents.MissionCompleted));
            CollectionAssert.AreEquivalent(new[] { "c1", "c2", "c3" }, Data.unannouncedMissionIds);
            Assert.IsTrue(GeneralMissionManager.RecordedThisRun("c2"), "the menu's banners announce what this run recorded");
            CollectionAssert.IsSubsetOf(new[] { "c1", "c2", "c3" }, Data.finishedMissionIds);
            Assert.AreEqual(1, tracker.FindGroupMission("c1").GetStatus());
            Assert.AreEqual(3, manager.CompletedCount);
            Assert.AreEqual(3, GeneralMissionManager.CountCompletedInGroup("g1"));
            Stat("jumps", 1f, string.Empty);
            Assert.AreEqual(3, log.Count(MissionEvents.MissionCompleted), "announced once");
        }

        [Test]
        public void APerRaceMissionCountsOnItsRaceCopyUntilTheRunStepCommitsIt()
        {
            StartGroup();
            Data.FindMissionRecord("per_race").Values["meters"] = 40.0;
            StartRace();
            Assert.IsTrue(manager.RaceRecords.ContainsKey("per_race"));
            Stat("meters", 30f, string.Empty);
            Assert.AreEqual(70.0, manager.GetRecord("per_race").GetValue("meters"));
            Assert.AreEqual(40.0, Data.FindMissionRecord("per_race").GetValue("meters"), "the saved record waits");
            EventBus.Broadcast(MissionEvents.RunStep);
            Assert.AreEqual(0, manager.RaceRecords.Count);
            Assert.AreEqual(70.0, Data.FindMissionRecord("per_race").GetValue("meters"));
        }

        [TestCase(60f, true)]
        [TestCase(60.5f, false)]
        public void ATimeLimitNeedsTheRaceWithinIt(float elapsed, bool complete)
        {
            StartGroup();
            StartRace();
            race.totalTime = elapsed;
            Stat("laps", 1f, string.Empty);
            Assert.AreEqual(complete, manager.IsComplete(manager.GetRecord("timed")));
            MissionServices.Race = null;
            Assert.IsTrue(manager.IsComplete(manager.GetRecord("timed")), "no race session: no limit");
        }

        [Test]
        public void ARaceSavesOnlyOnceWhenItIsOver()
        {
            StartGroup();
            StartRace();
            PlayerPrefs.DeleteAll();
            Stat("coins", 1f, string.Empty);
            Assert.IsTrue(manager.SavePending);
            Assert.IsTrue(string.IsNullOrEmpty(PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionRecords)));
            EventBus.Broadcast(MissionEvents.RaceAbandoned);
            Assert.IsFalse(manager.SavePending);
            StringAssert.Contains("coins_any", PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionRecords));
            PlayerPrefs.DeleteAll();
            EventBus.Broadcast(MissionEvents.RaceOver);
            Assert.IsTrue(string.IsNullOrEmpty(PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionRecords)),
                          "nothing owed any more");
        }

        [Test]
        public void RecordsOfMissionsNotInTheTableAreKept()
        {
            Data.missionRecords.Add(new SavedMissionRecord("gone") { Collected = true });
            Data.missionRecords[0].Values["coins"] = 4.0;
            StartGroup();
            Stat("coins", 1f, string.Empty);
            manager.EnterFreePlay();
            SavedMissionRecord kept = Data.FindMissionRecord("gone");
            Assert.IsNotNull(kept);
            Assert.AreEqual(4.0, kept.GetValue("coins"));
            Assert.IsTrue(kept.Collected);
        }

        [Test]
        public void CollectingEveryMissionCompletesTheGroupOnce()
        {
            StartGroup();
            var log = new EventLog(MissionEvents.MissionProgress);
            int points = Data.progressPoints;
            foreach (string id in manager.ActiveMissionIds)
                manager.CollectMissionReward(Data.FindMissionRecord(id));
            Assert.IsTrue(manager.CheckGroupCollected());
            Assert.IsTrue(manager.CheckGroupCollected());
            Assert.AreEqual(1, log.Count(MissionEvents.MissionProgress));
            CollectionAssert.AreEqual(new[] { "g1" }, Data.completedGroupIds);
            Assert.AreEqual(points + 7, Data.progressPoints);
        }

        [Test]
        public void ASkippedMissionCompletesBelowItsTargetAndGrantsTheGroupsContent()
        {
            StartGroup();
            var content = new TestMissionContent();
            MissionServices.Content = content;
            Assert.IsTrue(manager.ForceComplete("stepped"));
            Assert.Contains("stepped", Data.unannouncedMissionIds);
            CollectionAssert.AreEqual(new[] { "g1" }, content.granted);
            Assert.IsFalse(manager.ForceComplete("unknown"));
        }

        [Test]
        public void AFinishedMissionCountsAgainOnlyWhileTheCurrentEntrysFlagIsSet()
        {
            StartGroup();
            RaceState.currentContentId = "entry";
            var content = new TestMissionContent();
            content.flags["entry"] = false;
            MissionServices.Content = content;
            Data.finishedMissionIds.Add("coins_any");
            Stat("coins", 1f, string.Empty);
            Assert.AreEqual(0.0, Value("coins_any", "coins"));
            content.flags["entry"] = true;
            Stat("coins", 1f, string.Empty);
            Assert.AreEqual(1.0, Value("coins_any", "coins"));
            content.kind = 5;
            Assert.IsTrue(GeneralMissionManager.IsCurrentEntryKind45());
        }

        [Test]
        public void AfterTheTutorialARaceStartClearsOnlyThePerRaceMissions()
        {
            Tutorial.Current = new Tutorial { stage = Tutorial.FinalStage };
            try
            {
                StartGroup();
                Data.FindMissionRecord("coins_any").Values["coins"] = 3.0;
                Data.FindMissionRecord("per_race").Values["meters"] = 40.0;
                StartRace();
                Assert.AreEqual(3.0, Value("coins_any", "coins"), "progress over several races stays");
                Assert.AreEqual(0.0, Data.FindMissionRecord("per_race").GetValue("meters"));
            }
            finally
            {
                Tutorial.Clear();
            }
        }

        [Test]
        public void TemplateMissionsFinishTheirChain()
        {
            Tutorial.Current = new Tutorial();
            Load(@"{ 'statistics': [ 'coins' ], 'templates': [
                { 'id': 't1', 'stat': 'coins', 'target': 2 },
                { 'id': 't2', 'stat': 'coins', 'target': 9, 'requires_finished': 't1' },
                { 'id': 't3', 'stat': 'coins', 'target': 1, 'requires_unlocked': 't2' } ] }");
            manager = Manager<GeneralMissionManager>();
            var log = new EventLog(MissionEvents.ShowMissionHint, MissionEvents.MissionCompleted);
            manager.EnterFreePlay();
            CollectionAssert.AreEqual(new[] { "t1", "t2", "t3" }, manager.ActiveMissionIds);
            Stat("coins", 1f, string.Empty);
            Assert.AreEqual(0.0, Value("t3", "coins"), "locked until t2 is finished");
            Stat("coins", 1f, string.Empty);
            CollectionAssert.IsEmpty(manager.ActiveMissionIds, "t1, the template waiting on it, then the unlocked t3");
            CollectionAssert.AreEquivalent(new[] { "t1", "t2", "t3" }, Data.finishedMissionIds);
            Assert.AreEqual(0, manager.CompletedCount, "templates are not counted");
            Assert.AreEqual(2, log.Count(MissionEvents.MissionCompleted));
            Assert.AreEqual(2, log.Count(MissionEvents.ShowMissionHint));
            manager.EnterFreePlay();
            Assert.AreEqual(0, manager.ActiveMissionIds.Count, "finished templates are not added again");
        }

        [Test]
        public void ARefreshReplacesTheSlotsAndSetsTheNextTime()
        {
            Load(Table);
            manager = Manager<GeneralMissionManager>();
            manager.FillSlots();
            Assert.AreEqual(3, Data.slotMissionIds.Count);
            Assert.AreEqual("d4", Data.slotMissionIds[1], "slot 1 holds category a");
            Assert.AreEqual("d5", Data.slotMissionIds[2]);
            Data.refreshPeriod = TimeSpan.FromHours(27);
            GameClock.Now = () => new DateTime(2026, 5, 10, 10, 0, 0);
            manager.RefreshSlots();
            Assert.AreEqual(new DateTime(2026, 5, 11, 3, 0, 0), Data.nextRefreshTime);
            Assert.AreEqual(TimeSpan.FromHours(17), manager.GetTimeUntilRefresh());
            Assert.AreEqual(3, manager.ActiveMissionIds.Count);
        }

        // The day's slots filled at 10:00 on a day, for a day: the first
        // slot's record, with some progress; the clock reads dayClock.
        DateTime dayClock;

        SavedMissionRecord FillADaysSlots()
        {
            Load(Table);
            dayClock = new DateTime(2026, 5, 10, 10, 0, 0);
            GameClock.Now = () => dayClock;
            Data.refreshPeriod = TimeSpan.FromDays(1);
            Data.nextRefreshTime = DateTime.MinValue;
            manager = Manager<GeneralMissionManager>();
            manager.FillSlots();
            SavedMissionRecord record = Data.FindMissionRecord(Data.slotMissionIds[0]);
            record.Values["kept"] = 2.0;
            return record;
        }

        [Test]
        public void SlotsFilledTheFirstTimeKeepTheirProgressUntilTheEndOfTheirPeriod()
        {
            SavedMissionRecord record = FillADaysSlots();
            Assert.AreEqual(new DateTime(2026, 5, 11), Data.nextRefreshTime);
            string first = Data.slotMissionIds[0];
            Frames.Run((int)(2 * GeneralMissionManager.RefreshPollSeconds / Frames.Step));
            Assert.AreEqual(first, Data.slotMissionIds[0], "not renewed at the next poll");
            Assert.AreSame(record, Data.FindMissionRecord(first), "the record and its progress stay");

            // A renewal time already set is left as it is.
            Data.nextRefreshTime = new DateTime(2026, 5, 12);
            manager.FillSlots();
            Assert.AreEqual(new DateTime(2026, 5, 12), Data.nextRefreshTime);
        }

        // The menu prepares its session each time it shows: the day's
        // missions and their progress stay until their refresh time has come,
        // and are renewed then without waiting for the next poll.
        [TestCase(-1, false)]
        [TestCase(0, true)]
        [TestCase(1, true)]
        public void TheMenuShownAgainRenewsTheDaysMissionsOnlyOnceTheirTimeHasCome(int minutesPastRefresh, bool renewed)
        {
            SavedMissionRecord record = FillADaysSlots();
            var before = new List<string>(Data.slotMissionIds);
            dayClock = Data.nextRefreshTime.AddMinutes(minutesPastRefresh);

            new GameMainMenuServices().PrepareMenuSession();

            if (renewed)
            {
                Assert.AreEqual(new DateTime(2026, 5, 12), Data.nextRefreshTime);
                Assert.AreNotSame(record, Data.FindMissionRecord(before[0]), "the old day's record goes with its slot");
                return;
            }
            CollectionAssert.AreEqual(before, Data.slotMissionIds, "the day's missions stay");
            Assert.AreSame(record, Data.FindMissionRecord(before[0]), "with their progress");
            Assert.AreEqual(new DateTime(2026, 5, 11), Data.nextRefreshTime);
        }

        [Test]
        public void ARefreshAskedBeforeTheManagerStartedKeepsTheSavedSlotsUntilItStarts()
        {
            Load(Table);
            DateTime now = new DateTime(2026, 5, 10, 10, 0, 0);
            GameClock.Now = () => now;
            Data.slotMissionIds.AddRange(new[] { "old1", "old2", "old3" });
            Data.missionRecords.Add(new SavedMissionRecord("old1"));
            Data.refreshPeriod = TimeSpan.FromDays(1);
            Data.nextRefreshTime = now.AddMinutes(-1);
            manager = objects.Make("early").AddComponent<GeneralMissionManager>();
            manager.RefreshSlots();
            CollectionAssert.AreEqual(new[] { "old1", "old2", "old3" }, Data.slotMissionIds);
            Assert.IsNotNull(Data.FindMissionRecord("old1"), "the saved record stays");
            Assert.AreEqual(now.AddMinutes(-1), Data.nextRefreshTime);
            CollectionAssert.IsEmpty(manager.ActiveMissionIds);
            manager.Initialise();
            CollectionAssert.DoesNotContain(Data.slotMissionIds, "old1");
            Assert.AreEqual(new DateTime(2026, 5, 11), Data.nextRefreshTime, "renewed once started");
        }

        // A race entered the day's missions in an earlier start: they are the
        // day's again, with their progress, and nothing is picked anew; a
        // save that never raced has none.
        [TestCase(new string[0], "", TestName = "ASaveThatNeverRacedStartsWithoutTheDaysMissions")]
        [TestCase(new[] { "d2", "d4", "d5" }, "d2 d4 d5", TestName = "TheDaysSavedSlotsAreEnteredAgainAtTheStart")]
        [TestCase(new[] { "d2", "gone", "d5" }, "d2 d5", TestName = "ASavedSlotTheTableNoLongerOffersStaysOut")]
        public void TheManagerEntersTheSavedDaysSlotsWhenItStarts(string[] saved, string active)
        {
            Load(Table);
            DateTime now = new DateTime(2026, 5, 10, 10, 0, 0);
            GameClock.Now = () => now;
            Data.slotMissionIds.AddRange(saved);
            var progress = new SavedMissionRecord("d2");
            progress.Values["coins"] = 2.0;
            Data.missionRecords.Add(progress);
            Data.nextRefreshTime = now.AddHours(3);
            manager = objects.Make("next start").AddComponent<GeneralMissionManager>();
            manager.Initialise();
            Assert.AreEqual(active, string.Join(" ", manager.ActiveMissionIds.ToArray()));
            CollectionAssert.AreEqual(saved, Data.slotMissionIds, "no slot picked anew");
            Assert.AreSame(progress, Data.FindMissionRecord("d2"), "the progress stays");
            Assert.AreEqual(now.AddHours(3), Data.nextRefreshTime);
        }

        // Their screen opened before any race: the day's missions are
        // entered once; a running group or missions already there stay.
        [TestCase("", 0, true, TestName = "TheDaysScreenEntersTheDaysMissionsOnASaveThatNeverRaced")]
        [TestCase("g1", 0, false, TestName = "TheDaysScreenLeavesARunningGroupAlone")]
        [TestCase("", 1, false, TestName = "TheDaysScreenKeepsMissionsAlreadyThere")]
        public void TheDaysScreenEntersTheDaysMissionsOnlyWhenNoneRun(string group, int running, bool entered)
        {
            Load(Table);
            GameClock.Now = () => new DateTime(2026, 5, 10, 10, 0, 0);
            manager = objects.Make("first start").AddComponent<GeneralMissionManager>();
            manager.Initialise();
            if (group != "")
            {
                Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
                manager.StartGroup(group, "rider_a");
            }
            for (int i = 0; i < running; ++i)
                manager.PickMissionForSlot(1);
            int before = manager.ActiveMissionIds.Count;
            Assert.AreEqual(entered, manager.EnterDaysMissionsIfNone());
            Assert.AreEqual(entered ? 3 : before, manager.ActiveMissionIds.Count);
            Assert.AreEqual(entered ? 3 : running, Data.slotMissionIds.Count);
        }

        [Test]
        public void ARenewalTimeInThePastRenewsWithinTheStartingStepAndLaterOnesEveryFiveSeconds()
        {
            Load(Table);
            DateTime now = new DateTime(2026, 5, 10, 10, 0, 0);
            GameClock.Now = () => now;
            Data.slotMissionIds.AddRange(new[] { "old1", "old2", "old3" });
            Data.refreshPeriod = TimeSpan.FromDays(1);
            Data.nextRefreshTime = now.AddMinutes(-1);
            manager = Manager<GeneralMissionManager>();
            Assert.AreEqual(new DateTime(2026, 5, 11), Data.nextRefreshTime, "renewed before the first wait");
            CollectionAssert.DoesNotContain(Data.slotMissionIds, "old1");

            Data.slotMissionIds[0] = "kept";
            now = new DateTime(2026, 5, 11, 0, 0, 1);
            Frames.Run((int)(GeneralMissionManager.RefreshPollSeconds / Frames.Step) - 10);
            Assert.AreEqual("kept", Data.slotMissionIds[0], "not checked again before five seconds");
            Frames.Run(20);
            Assert.AreNotEqual("kept", Data.slotMissionIds[0]);
            Assert.AreEqual(new DateTime(2026, 5, 12), Data.nextRefreshTime);
        }

        [Test]
        public void ASlotWhoseCandidatesAreFinishedOffersThemAgain()
        {
            Load(Table);
            manager = Manager<GeneralMissionManager>();
            Data.finishedMissionIds.Add("d5");
            Data.finishedMissionHashes.Add(GameUtility.HashString("d5"));
            Assert.AreEqual("d5", manager.PickMissionForSlot(3));
            Assert.AreEqual(0, Data.finishedMissionIds.Count);
            Assert.AreEqual(0, Data.finishedMissionHashes.Count);
        }

        [Test]
        public void ASlotWithoutCandidatesStaysEmpty()
        {
            Load(Table);
            manager = Manager<GeneralMissionManager>();
            Assert.AreEqual(GeneralMissionManager.NoMission, manager.PickMissionForSlot(4));
            Data.slotMissionIds.AddRange(new[] { "d1", "d3" });
            Assert.AreEqual("d1", manager.PickMissionForSlot(1), "a held candidate is kept");
        }
    }
}
