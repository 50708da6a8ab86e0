using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MissionStartupTests : MissionTest
    {
        const string Table = @"{
            'achievements': [ { 'id': 'a1', 'stat': 'coins', 'target': 5 } ],
            'groups': [ { 'id': 'g1', 'missions': [ { 'id': 'm1', 'stat': 'coins' } ] } ]
        }";

        [Test]
        public void TheTrackerWaitsForTheStartupAndTheManagersForTheTracker()
        {
            GameUtility.SetPrefString(PlayerProgressTracker.TableKey, Table.Replace('\'', '"'));
            bool ready = false;
            MissionServices.StartupReady = () => ready;
            objects.Make("achievements").AddComponent<AchievementManager>();
            tracker = objects.Make("tracker").AddComponent<PlayerProgressTracker>();
            Frames.Run(5);
            Assert.IsFalse(tracker.IsLoaded);
            Assert.AreEqual(0, Data.achievementRecords.Count);
            ready = true;
            Assert.IsTrue(Frames.RunUntil(() => Data.achievementRecords.Count == 1));
            Assert.IsTrue(tracker.IsLoaded);
            Assert.AreSame(tracker, FoundationServices.Ranks);
            Frames.Run(3);
            Assert.AreEqual(1, Data.achievementRecords.Count, "initialised once");
            Stat("coins", 5f, string.Empty);
            CollectionAssert.AreEqual(new[] { "a1" }, Data.completedAchievementIds);
        }

        [Test]
        public void ADestroyedManagerHearsNothing()
        {
            Load(Table);
            var achievements = Manager<AchievementManager>();
            Object.DestroyImmediate(achievements.gameObject);
            Stat("coins", 5f, string.Empty);
            Assert.AreEqual(0, Data.completedAchievementIds.Count);
            Assert.IsFalse(AchievementManager.Exists);
        }

        [Test]
        public void ReloadingReplacesOnlyTheGroups()
        {
            Load(Table);
            GameUtility.SetPrefString(PlayerProgressTracker.TableKey,
                "{ \"groups\": [ { \"id\": \"g2\", \"missions\": [ { \"id\": \"m2\" } ] } ] }");
            tracker.ReloadMissionGroups();
            Assert.IsNull(tracker.FindMissionGroup("g1"));
            Assert.IsNotNull(tracker.FindGroupMission("m2"));
            Assert.IsNotNull(tracker.FindAchievement("a1"), "only the groups reload");
            GameUtility.SetPrefString(PlayerProgressTracker.TableKey, "{ \"groups\": [ { \"id\": \"g3\", \"kind\": \"Odd\" } ] }");
            tracker.ReloadMissionGroups();
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }
    }
}
