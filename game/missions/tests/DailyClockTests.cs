using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DailyClockTests : RaceTest
    {
        static readonly DateTime Day = new DateTime(2026, 3, 10);
        DateTime now;
        DailyClock clock;

        static PlayerSaveData Data
        {
            get { return SaveManager.Data; }
        }

        [SetUp]
        public void Begin()
        {
            now = Day.AddHours(21);
            GameClock.Now = () => now;
            clock = RaceFixture.Make("clock").AddComponent<DailyClock>();
            for (int day = 0; day < 4; ++day)
                for (int option = 0; option < 3; ++option)
                    clock.AddScheduleEntry(day, option, new MissionReward { CurrencyAmount = 10 * day + option + 1, CounterAmount = 1 },
                                           new TimeSpan(8, 0, 0));
            Frames.Run(1);
        }

        void StartDay(int dayIndex, int claimedDays)
        {
            Data.dayIndex = dayIndex;
            Data.claimedDays = claimedDays;
            clock.MarkScheduleLoaded();
        }

        [Test]
        public void ARolloverWalksOnAfterAClaimAndRestartsWithout()
        {
            foreach (bool claimed in new[] { true, false })
            {
                now = Day.AddHours(21);
                StartDay(2, 2);
                if (claimed)
                {
                    clock.ClaimAllowed = true;
                    clock.Claim(0);
                    Assert.IsTrue(clock.IsCurrentDayClaimed());
                }
                Assert.AreEqual(Day.AddDays(1).AddHours(8), Data.nextRollover);
                Assert.AreEqual(TimeSpan.FromHours(11), clock.GetTimeUntilRollover());
                now = Day.AddDays(1).AddHours(8).AddMinutes(1);
                Frames.Run(1);
                Assert.AreEqual(claimed ? 3 : 0, Data.dayIndex, "claimed " + claimed);
                Assert.AreEqual(claimed ? 3 : 0, Data.claimedDays, "claimed " + claimed);
                Assert.AreEqual(-1, Data.claimedOption);
                Assert.IsNull(clock.PendingReward);
            }
        }

        [Test]
        public void TheCalendarIsThePopupsCountdownToTheNextDayWhileItLives()
        {
            StartDay(2, 2);
            Assert.AreSame(clock, PopupServices.Countdown);
            Assert.AreEqual(TimeSpan.FromHours(11), PopupServices.Countdown.Remaining);
            var popup = RaceFixture.Make("countdown").AddComponent<CountdownPopup>();
            popup.countdownLabel = RaceFixture.Make("time").AddComponent<LocalizedTextMesh>();
            now = now.AddMinutes(25).AddSeconds(3);
            Frames.Run(1);
            Assert.AreEqual("10:34:57", popup.countdownLabel.key);
            OrvexEngine.Object.DestroyImmediate(clock.gameObject);
            Assert.IsNull(PopupServices.Countdown, "a destroyed calendar counts nothing down");
        }

        [Test]
        public void TheLastDayRollsOverAtItsOwnTimeADayLater()
        {
            StartDay(3, 3);
            Assert.AreEqual(3, clock.ClampDay(4));
            Assert.AreEqual(0, clock.ClampDay(-2));
            Assert.AreEqual(Day.AddDays(1).AddHours(8), Data.nextRollover);
        }

        [Test]
        public void StageEndsClaimTheOptionBeforeTheirStage()
        {
            var cases = new[]
            {
                // stage argument (null: missing), claimed option, currency added
                new object[] { 3, 2, 3 },
                new object[] { 1, 0, 1 },
                new object[] { 4, 3, 0 },
                new object[] { null, -1, 0 },
            };
            foreach (object[] c in cases)
            {
                StartDay(0, 0);
                clock.ClaimAllowed = true;
                int before = Data.walletBalanceA;
                if (c[0] == null)
                    EventBus.Broadcast(RaceSession.StageEndEvent, "mode");
                else
                    EventBus.Broadcast(RaceSession.StageEndEvent, "mode", (int)c[0]);
                Assert.AreEqual((int)c[1], Data.claimedOption, "stage " + c[0]);
                Assert.AreEqual((int)c[1], clock.ClaimedOption);
                Assert.AreEqual((int)c[2], Data.walletBalanceA - before, "stage " + c[0]);
                Assert.IsTrue(clock.IsCurrentDayClaimed(), "the day counts as claimed: stage " + c[0]);
            }
        }

        [Test]
        public void ClaimsNeedABonusRaceAndCountOncePerDay()
        {
            StartDay(1, 1);
            var log = new EventLog(DailyClock.RewardEvent);
            clock.Claim(1);
            Assert.AreEqual(1, Data.claimedDays, "no bonus race started");
            clock.ClaimAllowed = true;
            clock.Claim(1);
            Assert.AreEqual(2, Data.claimedDays);
            Assert.AreEqual(12, Data.walletBalanceA);
            Assert.AreEqual(1, Data.counterB);
            clock.Claim(2);
            EventBus.Broadcast(RaceSession.StageSetupEvent);
            Assert.AreEqual(2, Data.claimedDays);
            Assert.AreEqual(1, Data.claimedOption);
            Assert.AreEqual(12, Data.walletBalanceA, "a second claim changes nothing");
            Assert.AreEqual(1, log.Count(DailyClock.RewardEvent));
            Assert.AreEqual(1, log.Of(DailyClock.RewardEvent)[0].Get<int>(1));
        }

        [Test]
        public void AClaimDuringARaceOwesTheSave()
        {
            RaceSessionTests.MakeSession();
            StartDay(0, 0);
            clock.ClaimAllowed = true;
            clock.Claim(0);
            Assert.IsTrue(clock.SavePending);
        }

        [Test]
        public void TheBonusRaceAllowsAClaimAndPicksALevelFromTheNameDocument()
        {
            GameUtility.SetPrefString(DailyClock.BonusLevelsKey, "{\"names\": [\"dunes\", 7, \"harbour\"]}");
            Func<bool> ready = MissionServices.StartupReady;
            bool loaded = false;
            MissionServices.StartupReady = () => loaded;
            try
            {
                DailyClock later = clock;
                Frames.Run(2);
                CollectionAssert.IsEmpty(later.BonusLevelNames, "read only once the start-up data is ready");
                loaded = true;
                Frames.Run(2);
                CollectionAssert.AreEqual(new[] { "dunes", "harbour" }, later.BonusLevelNames, "texts only, in order");

                RaceSession.Settings = new RaceSettings();
                later.StartBonusRace();
                Assert.IsTrue(later.ClaimAllowed);
                Assert.AreEqual(DailyClock.BonusRaceMode, RaceSession.Settings.playMode.mode);
                Assert.AreEqual(1, RaceSession.Settings.playMode.modeOption);
                CollectionAssert.Contains(later.BonusLevelNames, later.LevelChoice);
            }
            finally
            {
                MissionServices.StartupReady = ready;
            }
        }

        [TestCase("{ \"records\": [ \"a\", { \"day\": 2 } ] }", new[] { "a", "{\"day\":2}" },
                  TestName = "TheRewardRecordsAreReadOncePerDayInOrderWhenTheTextsAreIn")]
        [TestCase("{ \"records\": [] }", new string[0], TestName = "AnEmptyRecordListLeavesNoRecords")]
        [TestCase("not json", new string[0], TestName = "ARecordTextThatDoesNotParseLeavesNoRecords")]
        public void TheRewardRecordsAreReadWhenTheTextsAreIn(string text, string[] expected)
        {
            GameUtility.SetPrefString(DailyClock.RewardRecordsKey, text);
            GameUtility.Instance.SetLoadResponse(false, false, null);
            DailyClock loading = clock;
            loading.rewardRecords = new string[0];
            loading.StartCoroutine(loading.LoadRewardRecords());
            Frames.Run(3);
            CollectionAssert.IsEmpty(loading.rewardRecords, "nothing read before the texts are in");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            try
            {
                Frames.Run(2);
                CollectionAssert.AreEqual(expected, loading.rewardRecords);
            }
            finally
            {
                GameUtility.Instance.SetLoadResponse(false, false, null);
            }
        }

        [Test]
        public void TheSelectedDayFollowsTheDailyScreensEvents()
        {
            Assert.AreEqual(-1, clock.selectedDay);
            EventBus.Broadcast(DailyClock.DaySelectedEvent, 3);
            Assert.AreEqual(2, clock.selectedDay, "day 3 is index 2");
            EventBus.Broadcast(DailyClock.DayClearedEvent);
            Assert.AreEqual(-1, clock.selectedDay);
            EventBus.Broadcast(DailyClock.FirstDaySelectedEvent);
            Assert.AreEqual(0, clock.selectedDay);
        }
    }
}
