using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MissionManagerBaseTests : MissionTest
    {
        sealed class TestOwnables : IOwnableGrants
        {
            public readonly List<string> granted = new List<string>();
            public bool grantWorks = true;

            public bool HasEntry(string id)
            {
                return id != "unknown";
            }

            public bool Grant(string id)
            {
                granted.Add(id);
                return grantWorks;
            }

            public void GrantDefault()
            {
                granted.Add("default");
            }
        }

        static SavedMissionRecord Record(string key, double value)
        {
            var record = new SavedMissionRecord("m");
            if (key != null)
                record.Values[key] = value;
            return record;
        }

        [TestCase(0f, "coins", 3.0, 1.0f)]
        [TestCase(0f, null, 0.0, 0f)]
        [TestCase(10f, "coins", 15.0, 1.5f)]
        [TestCase(10f, "other", 15.0, 0f)]
        public void TheFractionIsTheValueOverTheTarget(float target, string key, double value, float fraction)
        {
            var mission = new MissionData { StatKey = "coins", Target = target };
            Assert.AreEqual(fraction, GeneralMissionManager.CreateProgress(mission, Record(key, value)).Fraction);
        }

        [TestCase(false, 4f, 6f, true)]
        [TestCase(false, 6f, 9f, false)]
        [TestCase(false, 19f, 21f, false)]
        [TestCase(true, 19f, 21f, true)]
        [TestCase(true, 21f, 24.5f, false)]
        [TestCase(true, 24f, 25f, false)]
        public void StepsArePassedBelowTheBound(bool perRace, float from, float to, bool crossed)
        {
            var mission = new MissionData { Step = 5, Target = 20f, PerRace = perRace };
            Assert.AreEqual(crossed, GeneralMissionManager.CrossesStep(mission, from, to));
        }

        [Test]
        public void NoStepNeverNotifies()
        {
            Assert.IsFalse(GeneralMissionManager.CrossesStep(new MissionData { Target = 20f }, 4f, 16f));
        }

        [Test]
        public void AnEmptyRewardAppliesWithoutTouchingTheData()
        {
            var log = new EventLog(PlayerSaveData.ProgressPointsEvent);
            Assert.IsTrue(GeneralMissionManager.ApplyReward(new MissionReward()));
            Assert.AreEqual(0, log.entries.Count);
            Assert.AreEqual(0, Data.progressPoints);
            Assert.IsFalse(GeneralMissionManager.ApplyReward(null));
        }

        [Test]
        public void RankPointsStayWhenTheGrantFails()
        {
            var ownables = new TestOwnables { grantWorks = false };
            MissionServices.Ownables = ownables;
            Assert.IsFalse(GeneralMissionManager.ApplyReward(new MissionReward { ProgressPoints = 4, OwnableId = "box" }));
            Assert.AreEqual(4, Data.progressPoints);
            CollectionAssert.AreEqual(new[] { "box", "default" }, ownables.granted);
            Assert.IsFalse(GeneralMissionManager.ApplyReward(new MissionReward { OwnableId = "unknown" }));
            MissionServices.Ownables = null;
            Assert.IsFalse(GeneralMissionManager.ApplyReward(new MissionReward { OwnableId = "box" }));
            Assert.AreEqual(3, LogProbe.LogEntryCount());
        }

        [Test]
        public void QueuedRewardsAreAppliedAndKeptUntilTheRaceStarts()
        {
            Load("{}");
            Manager<AchievementManager>();
            AchievementManager.QueueReward(new MissionReward { ProgressPoints = 2 });
            Assert.AreEqual(2, Data.progressPoints);
            Assert.AreEqual(1, AchievementManager.PendingRewards.Count);
            EventBus.Broadcast(MissionEvents.RaceStarted);
            Assert.AreEqual(0, AchievementManager.PendingRewards.Count);
        }

        [Test]
        public void TheFirstResetDropsOnlyUnfinishedProgressOfItsMissions()
        {
            Load(@"{ 'groups': [ { 'id': 'g', 'missions': [
                { 'id': 'open', 'stat': 'coins', 'target': 10, 'resets_a': true },
                { 'id': 'done', 'stat': 'coins', 'target': 2, 'resets_a': true },
                { 'id': 'kept', 'stat': 'coins', 'target': 10, 'resets_b': true } ] } ] }");
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            var manager = Manager<GeneralMissionManager>();
            manager.StartGroup("g", "rider_a");
            Stat("coins", 3f, string.Empty);
            manager.ResetUnfinishedProgressA();
            Assert.IsFalse(manager.GetRecord("open").Values.ContainsKey("coins"));
            Assert.AreEqual(3.0, manager.GetRecord("done").GetValue("coins"));
            Assert.AreEqual(3.0, manager.GetRecord("kept").GetValue("coins"));
            manager.ResetUnfinishedProgressB();
            Assert.IsFalse(manager.GetRecord("kept").Values.ContainsKey("coins"));
        }

        [TestCase(null, true, true)]
        [TestCase("mode_a", false, false)]
        [TestCase("mode_a", true, true)]
        [TestCase("mode_b", true, false)]
        public void APlayModeQualifierNeedsThatModesRace(string qualifier, bool racing, bool matches)
        {
            if (racing)
                MissionServices.Race = new TestMissionRace();
            Assert.AreEqual(matches, GeneralMissionManager.QualifierMatchesPlayMode(qualifier));
        }
    }
}
