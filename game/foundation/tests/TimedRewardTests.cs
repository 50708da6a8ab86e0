using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    [TestFixture]
    public class TimedRewardTests
    {
        TimedRewardManager manager;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            manager = new GameObject("rewards").AddComponent<TimedRewardManager>();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            Object.Destroy(manager.gameObject);
            Frames.Run(1);
            FoundationFixture.Reset();
        }

        static TimedReward Reward(int rule, string id = TimedRewardManager.NoCondition)
        {
            return new TimedReward { Id = id, dayRule = rule, timeOfDay = new TimeSpan(12, 0, 0) };
        }

        static void SetNow(DateTime now)
        {
            GameClock.Now = () => now;
        }

        // 2026-12-15 is a Tuesday.
        [TestCase(7, "2026-12-15 09:00", "2026-12-16 12:00")]
        [TestCase(7, "2026-12-15 13:00", "2026-12-16 12:00")]
        [TestCase(9, "2026-12-18 09:00", "2026-12-19 12:00")]
        [TestCase(9, "2026-12-19 09:00", "2026-12-20 12:00")]
        [TestCase(9, "2026-12-20 09:00", "2026-12-26 12:00")]
        [TestCase(3, "2026-12-16 09:00", "2026-12-23 12:00")]
        [TestCase(8, "2026-12-18 09:00", "2026-12-21 12:00")]
        public void ClaimingSchedulesTheNextMatchingDay(int rule, string claimedAt, string expected)
        {
            SetNow(DateTime.Parse(claimedAt));
            TimedReward reward = Reward(rule);
            manager.RegisterReward(reward);
            Assert.IsTrue(manager.Claim(reward, true));
            Assert.AreEqual(DateTime.Parse(expected), reward.nextTime);
            Assert.Contains(reward.Id, SaveManager.Data.ownedCatalogIds);
        }

        [Test]
        public void AvailabilityNeedsTheTimePassedTheConditionAndTheDay()
        {
            DateTime now = DateTime.Parse("2026-12-15 09:00");
            SetNow(now);
            TimedReward reward = Reward(7);
            manager.RegisterReward(reward);
            Assert.IsTrue(reward.IsAvailable());
            reward.nextTime = now;
            Assert.IsFalse(reward.IsAvailable());
            reward.nextTime = now.AddSeconds(-1);
            reward.dayRule = 9;
            Assert.IsFalse(reward.IsAvailable());
            Assert.IsFalse(manager.Claim(reward, false));
            TimedReward social = Reward(7, TimedRewardManager.SocialLoginCondition);
            Assert.IsFalse(social.IsAvailable());
            FoundationServices.SocialLogin = new LoggedIn();
            Assert.IsTrue(social.IsAvailable());
        }

        sealed class LoggedIn : ISocialLogin
        {
            public bool IsLoggedIn { get { return true; } }
        }

        [Test]
        public void UnknownConditionsAndMissingRewardsAreRefused()
        {
            Assert.IsFalse(manager.CanClaim(Reward(7, "mystery")));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "mystery"));
            Assert.IsFalse(manager.CanClaim(null));
            Assert.IsFalse(manager.Claim(null, true));
            Assert.AreEqual(2, FoundationFixture.Logged(0, "Timed rewards"));
        }

        [TestCase("MONDAY", 1)]
        [TestCase("sunday", 0)]
        [TestCase("Weekend", 9)]
        [TestCase("weekdays", 8)]
        [TestCase("someday", 7)]
        public void DayRuleNames(string text, int rule)
        {
            Assert.AreEqual(rule, TimedRewardManager.ParseDayRule(text));
        }

        [TestCase(1, 5, 9, "1:05:09")]
        [TestCase(26, 0, 0, "2:00:00")]
        [TestCase(0, 12, 30, "0:12:30")]
        public void TimeRemainingShowsHoursAndPaddedMinutesAndSeconds(int hours, int minutes, int seconds, string text)
        {
            DateTime now = DateTime.Parse("2026-12-15 09:00");
            SetNow(now);
            TimedReward reward = Reward(7);
            reward.nextTime = now + new TimeSpan(hours, minutes, seconds);
            Assert.AreEqual(text, reward.FormatTimeRemaining());
        }

        [Test]
        public void TheSaveKeepsTheNextTimesAndRestoresThem()
        {
            SetNow(DateTime.Parse("2026-12-15 09:00"));
            TimedReward reward = Reward(7);
            manager.RegisterReward(reward);
            manager.Claim(reward, true);
            reward.nextTime = DateTime.MinValue;
            SaveManager.Load();
            Frames.Run(2);
            Assert.AreEqual(DateTime.Parse("2026-12-16 12:00"), reward.nextTime);
        }

        // A restart: the save is read before the game data registers the
        // rewards, and may be written again before they register.
        void Restart()
        {
            Object.Destroy(manager.gameObject);
            Frames.Run(1);
            manager = new GameObject("rewards").AddComponent<TimedRewardManager>();
            SaveManager.Load();
            Frames.Run(2);
        }

        [Test]
        public void ASavedTimeReachesItsRewardRegisteredAfterTheLoadAndSurvivesASaveBefore()
        {
            SetNow(DateTime.Parse("2026-12-15 09:00"));
            TimedReward claimed = Reward(7);
            manager.RegisterReward(claimed);
            manager.RegisterReward(Reward(7, TimedRewardManager.SocialLoginCondition));
            manager.Claim(claimed, true);

            Restart();
            SaveManager.Save();
            Restart();
            CollectionAssert.AreEqual(new[] { TimedRewardManager.NoCondition, TimedRewardManager.SocialLoginCondition },
                                      manager.GetRewardIds());

            TimedReward social = Reward(7, TimedRewardManager.SocialLoginCondition);
            TimedReward again = Reward(7);
            manager.RegisterReward(social);
            manager.RegisterReward(again);
            Assert.AreEqual(DateTime.Parse("2026-12-16 12:00"), again.nextTime);
            Assert.AreEqual(DateTime.MinValue, social.nextTime);
            Assert.IsFalse(again.IsAvailable());
            CollectionAssert.AreEqual(new[] { TimedRewardManager.SocialLoginCondition, TimedRewardManager.NoCondition },
                                      manager.GetRewardIds());
            CollectionAssert.AreEqual(new[] { DateTime.MinValue, DateTime.Parse("2026-12-16 12:00") }, manager.GetNextTimes());
            string line = "Timed rewards: daily_reward has its saved next time 2026-12-16T12:00:00";
            bool logged = false;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                logged |= LogProbe.LogEntryMessage(i) == line;
            Assert.IsTrue(logged, line);
        }
    }
}
