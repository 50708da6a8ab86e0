using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class AchievementAndSetTests : MissionTest
    {
        const string Table = @"{
            'ranks': [ 0, 100 ],
            'statistics': [ 'coins', 'jumps' ],
            'achievements': [
                { 'id': 'a1', 'stat': 'coins', 'target': 5, 'reward': { 'points': 1 } },
                { 'id': 'a2', 'stat': 'coins', 'target': 3, 'reward': { 'points': 2 } },
                { 'id': 'a3', 'stat': 'jumps', 'target': 1, 'qualifier': 'high' } ],
            'mission_sets': [
                { 'id': 's1', 'racer': 'rider_a', 'reward': { 'ownable': 'box', 'points': 3 }, 'missions': [
                    { 'id': 'm1', 'stat': 'coins', 'target': 4 },
                    { 'id': 'm2', 'stat': 'coins', 'target': 2 },
                    { 'id': 'm3', 'stat': 'jumps', 'target': 10, 'qualifier': 'high' } ] },
                { 'id': 's2', 'racer': 'rider_a', 'missions': [ { 'id': 'm4', 'stat': 'jumps', 'target': 1 } ] },
                { 'id': 's3', 'racer': 'rider_b', 'missions': [ { 'id': 'm5', 'stat': 'jumps', 'target': 1 } ] } ]
        }";

        AchievementManager Achievements(bool autoClaim)
        {
            Load(Table);
            var manager = objects.Make("achievements").AddComponent<AchievementManager>();
            manager.AutoClaim = autoClaim;
            manager.Initialise();
            return manager;
        }

        MissionSetManager Sets()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, "{ \"tables\": [ { \"rider_a\": {}, \"rider_b\": {} } ] }");
            Data.SetSelectedItemId(0, "rider_a");
            MissionServices.Race = new TestMissionRace { racerId = "rider_a" };
            Load(Table);
            return Manager<MissionSetManager>();
        }

        [Test]
        public void TheFirstRunMakesOneRecordPerAchievement()
        {
            AchievementManager manager = Achievements(false);
            CollectionAssert.AreEqual(new[] { "a1", "a2", "a3" }, Data.achievementRecords.ConvertAll(r => r.Id));
            Assert.IsTrue(manager.SavePending, "the new records are owed to the save");
            manager.SavePending = false;
            Data.achievementRecords.RemoveAt(2);
            manager.OnTablesReloaded();
            Assert.AreEqual(2, Data.achievementRecords.Count, "only on a first run");
            Assert.IsFalse(manager.SavePending, "nothing new, nothing owed");
            Data.achievementRecords.Clear();
            manager.OnTablesReloaded();
            Assert.AreEqual(3, Data.achievementRecords.Count);
        }

        [Test]
        public void OneChangeCompletesTwoAchievementsInRecordOrder()
        {
            AchievementManager manager = Achievements(false);
            var reporter = new TestAchievementReporter();
            MissionServices.Achievements = reporter;
            var log = new EventLog(MissionEvents.AchievementCompleted);
            Stat("coins", 5f, string.Empty);
            CollectionAssert.AreEqual(new[] { "a1", "a2" }, log.Of(MissionEvents.AchievementCompleted).ConvertAll(p => p.Get<string>(0)));
            CollectionAssert.AreEqual(new[] { "a1", "a2" }, Data.completedAchievementIds);
            CollectionAssert.AreEqual(new[] { "a3" }, Data.achievementRecords.ConvertAll(r => r.Id));
            Assert.AreEqual(2, reporter.reports.Count);
            Assert.AreEqual(new KeyValuePair<string, double>("a1", 100.0), reporter.reports[0]);
            CollectionAssert.AreEqual(new[] { false, false }, reporter.banners);
            Assert.AreEqual(2, AchievementManager.PendingCount);
            Assert.IsTrue(manager.SavePending);
        }

        [Test]
        public void AutoClaimClaimsEveryCompletionAtOnce()
        {
            Achievements(true);
            var log = new EventLog(MissionEvents.AchievementClaimed);
            Stat("coins", 5f, string.Empty);
            Assert.AreEqual(0, Data.completedAchievementIds.Count);
            CollectionAssert.AreEqual(new[] { "a1", "a2" }, Data.claimedAchievementIds);
            Assert.AreEqual(2, log.Count(MissionEvents.AchievementClaimed));
            Assert.AreEqual(3, Data.progressPoints);
        }

        [Test]
        public void NoReportWithoutAuthenticationAndUnknownClaimsQueueNothing()
        {
            AchievementManager manager = Achievements(false);
            var reporter = new TestAchievementReporter { authenticated = false };
            MissionServices.Achievements = reporter;
            Stat("jumps", 1f, "low");
            Assert.AreEqual(3, Data.achievementRecords.Count, "another qualifier");
            Stat("jumps", 1f, "high");
            Assert.AreEqual(0, reporter.reports.Count);
            manager.ClaimAchievement("nothing");
            CollectionAssert.Contains(Data.claimedAchievementIds, "nothing");
            Assert.AreEqual(0, AchievementManager.PendingRewards.Count);
        }

        [Test]
        public void RecordsOfAchievementsNotInTheTableAreKept()
        {
            var gone = new SavedMissionRecord("gone");
            gone.Values["coins"] = 50.0;
            Data.achievementRecords.Add(gone);
            AchievementManager manager = Achievements(false);
            Stat("coins", 5f, string.Empty);
            CollectionAssert.AreEqual(new[] { gone }, Data.achievementRecords, "not a first run: no new records");
            Assert.AreEqual(50.0, gone.GetValue("coins"));
            Assert.AreEqual(0, manager.GetActiveProgress().Count);
        }

        [Test]
        public void AnAchievementCompletedDuringARaceSavesAtOnce()
        {
            Achievements(false);
            MissionServices.Race = new TestMissionRace();
            PlayerPrefs.DeleteAll();
            Stat("coins", 5f, string.Empty);
            StringAssert.Contains("a1", PersistentDataSerialization.GetString(SaveManager.ProgressKeys.CompletedAchievementIds));
        }

        [Test]
        public void EveryOwnerGetsItsFirstSet()
        {
            MissionSetManager manager = Sets();
            Assert.AreEqual("s1", Data.missionSetRecords["rider_a"].activeSetId);
            Assert.AreEqual("s3", Data.missionSetRecords["rider_b"].activeSetId);
            SavedMissionSetRecord record = manager.GetCurrentRecord();
            CollectionAssert.AreEqual(new[] { "m1", "m2", "m3" }, record.missionRecords.ConvertAll(r => r.Id));
            Assert.IsNull(record.reward.OwnableId, "the reward copy drops the ownable");
            Assert.AreEqual(3, record.reward.ProgressPoints);
            Assert.AreEqual(3, manager.GetCurrentProgress().Count);
            Assert.AreEqual(4, manager.GetActiveProgress().Count);
        }

        [Test]
        public void MissionsOnOneKeyAdvanceTogetherAndAreCollectedOnce()
        {
            MissionSetManager manager = Sets();
            var log = new EventLog(MissionEvents.MissionSetMissionCollected);
            Stat("coins", 2f, string.Empty);
            Assert.AreEqual(2.0, manager.GetRecord("m1").GetValue("coins"));
            Assert.AreEqual(2.0, manager.GetRecord("m2").GetValue("coins"));
            Assert.IsTrue(manager.GetRecord("m2").Collected);
            Stat("coins", -1f, string.Empty);
            Assert.AreEqual(1.0, manager.GetRecord("m1").GetValue("coins"), "a negative delta lowers progress");
            Stat("coins", 5f, string.Empty);
            CollectionAssert.AreEqual(new[] { "m2", "m1" }, log.Of(MissionEvents.MissionSetMissionCollected).ConvertAll(p => p.Get<string>(0)));
            CollectionAssert.AreEqual(new[] { "m2", "m1" }, manager.GetCurrentRecord().collectedMissionIds);
            Stat("jumps", 3f, "low");
            Assert.AreEqual(0.0, manager.GetRecord("m3").GetValue("jumps"), "another qualifier");
        }

        [Test]
        public void OnlyTheCurrentOwnersRacerEarns()
        {
            MissionSetManager manager = Sets();
            MissionServices.Race = new TestMissionRace { racerId = "rider_b" };
            Stat("coins", 2f, string.Empty);
            Assert.AreEqual(0.0, manager.GetRecord("m1").GetValue("coins"));
        }

        [Test]
        public void ASetCompletesOnceAndTheLastOneStaysActive()
        {
            MissionSetManager manager = Sets();
            var log = new EventLog(MissionEvents.MissionSetCompleted, MissionEvents.MissionSetAdvanced);
            Stat("coins", 4f, string.Empty);
            manager.ForceComplete("m3");
            Assert.IsTrue(manager.GetRecord("m3").Collected, "collected below its target");
            Assert.AreEqual(1, log.Count(MissionEvents.MissionSetCompleted));
            Assert.IsTrue(MissionSetManager.HasPendingSet());
            manager.AdvanceSet();
            Assert.AreEqual("s2", manager.GetActiveSetOfCurrentOwner().Id);
            manager.ForceComplete("m4");
            Assert.AreEqual(2, log.Count(MissionEvents.MissionSetCompleted));
            Assert.IsTrue(MissionSetManager.HasPendingSet(), "the active set counts until it is advanced past");
            manager.AdvanceSet();
            Assert.AreEqual("s2", manager.GetActiveSetOfCurrentOwner().Id, "no further set");
            manager.CheckSetCompleted();
            Assert.AreEqual(2, log.Count(MissionEvents.MissionSetCompleted), "stops at once");
            Assert.AreEqual(2, log.Count(MissionEvents.MissionSetAdvanced));
            CollectionAssert.AreEqual(new[] { "s1", "s2" }, manager.GetCurrentRecord().completedSetIds);
        }

        [Test]
        public void ACompletedSetSavesAtOnceDuringARace()
        {
            MissionSetManager manager = Sets();
            PlayerPrefs.DeleteAll();
            Stat("coins", 4f, string.Empty);
            Assert.IsTrue(manager.SavePending);
            Assert.IsTrue(string.IsNullOrEmpty(PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionSetRecords)));
            manager.ForceComplete("m3");
            StringAssert.Contains("m3", PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionSetRecords));
        }

        [Test]
        public void AReloadSavesOnlyWhenARecordIsMadeOrGivenASet()
        {
            MissionSetManager manager = Sets();
            MissionServices.Race = null;
            PlayerPrefs.DeleteAll();
            manager.OnTablesReloaded();
            Assert.IsTrue(string.IsNullOrEmpty(PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionSetRecords)),
                          "every record as it was: nothing saved");
            Data.missionSetRecords.Remove("rider_b");
            manager.OnTablesReloaded();
            StringAssert.Contains("s3", PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionSetRecords));
            PlayerPrefs.DeleteAll();
            Data.missionSetRecords["rider_a"].activeSetId = null;
            manager.EnsureOwnerRecord("rider_a");
            StringAssert.Contains("s1", PersistentDataSerialization.GetString(SaveManager.ProgressKeys.MissionSetRecords));
        }

        [Test]
        public void AnUnsetOwnerIsAnInvalidOperation()
        {
            MissionSetManager manager = Sets();
            Data.SetSelectedItemId(0, null);
            Assert.Throws<InvalidOperationException>(() => manager.GetCurrentRecord());
        }

        [Test]
        public void SetRecordsOfUnknownSetsAreKept()
        {
            var stale = new SavedMissionSetRecord { activeSetId = "old" };
            stale.missionRecords.Add(new SavedMissionRecord("gone"));
            Data.missionSetRecords["rider_a"] = stale;
            MissionSetManager manager = Sets();
            Assert.AreSame(stale, manager.GetCurrentRecord());
            Assert.AreEqual("old", stale.activeSetId);
            Assert.AreEqual(0, manager.GetCurrentProgress().Count);
            Assert.AreEqual(1, LogProbe.LogEntryCount(), "the unknown mission is named once");
        }
    }
}
