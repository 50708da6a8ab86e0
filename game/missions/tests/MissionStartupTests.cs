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

        [Test]
        public void TheTableHandsTheDailyScheduleToTheCalendarWhichDatesItsDays()
        {
            System.DateTime now = new System.DateTime(2026, 3, 10, 9, 0, 0);
            GameClock.Now = () => now;
            DailyClock clock = objects.Make("calendar").AddComponent<DailyClock>();
            Data.schedule.Add(new DailyScheduleEntry { Day = 7 });
            Load(@"{ 'daily_schedule': [
                { 'day': 0, 'hours': 8, 'minutes': 30.9, 'rewards': [ { 'currency': 50 }, { 'counter': 2, 'option': 2 } ] },
                { 'day': 1, 'hours': 8, 'minutes': 30, 'seconds': 5, 'milliseconds': 250,
                  'rewards': [ { 'currency': 1 }, { 'currency': 2, 'option': 1 }, { 'currency': 3, 'option': 2 }, { 'currency': 4 } ] } ] }");
            Assert.IsTrue(clock.ScheduleLoaded);
            Assert.AreEqual(2, Data.schedule.Count, "the saved schedule is replaced");
            DailyScheduleEntry first = clock.FindEntryForDay(0);
            Assert.AreEqual(new System.TimeSpan(8, 30, 0), first.TimeOfDay);
            Assert.AreEqual(50, first.Rewards[0].CurrencyAmount);
            Assert.IsNull(first.Rewards[1]);
            Assert.AreEqual(2, first.Rewards[2].CounterAmount, "the option names the slot");
            DailyScheduleEntry second = clock.FindEntryForDay(1);
            Assert.AreEqual(new System.TimeSpan(0, 8, 30, 5, 250), second.TimeOfDay);
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, System.Array.ConvertAll(second.Rewards, r => r.CurrencyAmount),
                                      "three options at most");
            Assert.AreEqual(new System.DateTime(2026, 3, 10, 8, 30, 0), Data.periodStart);
            Assert.AreEqual(new System.DateTime(2026, 3, 11, 8, 30, 5, 250), Data.nextRollover);
            GameClock.Now = () => System.DateTime.Now;
        }

        [Test]
        public void TheTableRegistersItsTimedRewardsOnceEachWithTheirRuleTimeAndVariants()
        {
            const string timed = @"{ 'timed_rewards': [
                { 'ownable': 'video', 'hours': 18, 'minutes': 30.7, 'variants': [ { 'kind': 'AddCounterB', 'value': '5' } ] },
                { 'ownable': 'weekend_gift', 'day': 'Weekend', 'enabled': false }, { 'hours': 3 } ] }";
            TimedRewardManager manager = objects.Make("timed").AddComponent<TimedRewardManager>();
            Load(timed);
            CollectionAssert.AreEqual(new[] { "video", "weekend_gift" }, manager.GetRewardIds());
            int named = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i) == "PlayerProgressTracker: a timed reward of the mission table has no id; it is left out")
                    ++named;
            Assert.AreEqual(1, named, "the reward without an id is named once");
            TimedReward video = manager.rewards[0];
            Assert.AreEqual(new System.TimeSpan(18, 30, 0), video.timeOfDay);
            Assert.AreEqual(7, video.dayRule, "no rule: every day");
            Assert.IsTrue(video.enabled);
            Assert.AreEqual(5f, video.GetFirstVariant().FloatValue);
            Assert.AreEqual(OwnableKind.AddCounterB, video.GetFirstVariant().Kind);
            Assert.AreEqual(9, manager.rewards[1].dayRule);
            Assert.IsFalse(manager.rewards[1].enabled);
            // The menu reads the table again on its next visit: the rewards, and the times they have, stay.
            video.nextTime = new System.DateTime(2026, 3, 11, 18, 30, 0);
            Load(timed);
            Assert.AreEqual(2, manager.rewards.Count);
            Assert.AreSame(video, manager.rewards[0]);
            Assert.AreEqual(new System.DateTime(2026, 3, 11, 18, 30, 0), video.nextTime);
        }

        [Test]
        public void WithoutATimedRewardManagerTheTimedRewardsAreLeftAndTheRestLoads()
        {
            Load(@"{ 'timed_rewards': [ { 'ownable': 'video' } ], 'achievements': [ { 'id': 'a1', 'stat': 'coins', 'target': 5 } ] }");
            Assert.IsTrue(tracker.IsLoaded);
            Assert.IsNotNull(tracker.FindAchievement("a1"));
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void WithoutACalendarOrASchedulePartTheTableLoadsAsBefore()
        {
            Load(@"{ 'daily_schedule': [ { 'day': 0, 'rewards': [ { 'currency': 5 } ] } ] }");
            Assert.IsTrue(tracker.IsLoaded);
            Assert.AreEqual(0, Data.schedule.Count);
            DailyClock clock = objects.Make("calendar").AddComponent<DailyClock>();
            Load(Table);
            Assert.IsFalse(clock.ScheduleLoaded, "no schedule in the table");
        }
    }
}
