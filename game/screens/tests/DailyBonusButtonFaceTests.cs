using System;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class DailyBonusButtonFaceTests
    {
        readonly TestObjects made = new TestObjects();
        Func<DateTime> savedClock;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedClock = GameClock.Now;
        }

        [TearDown]
        public void End()
        {
            GameClock.Now = savedClock;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        [Test]
        public void TheDueFaceShowsWhileTodaysBonusWaitsAndComesBackTheNextDay()
        {
            var now = new DateTime(2027, 1, 4, 23, 59, 0);
            GameClock.Now = () => now;
            var button = made.Make("bonus").AddComponent<DailyBonusButtonFace>();
            button.dueFace = made.Make("due");
            button.takenFace = made.Make("taken");
            SaveManager.Data.freeBonusClaimTime = DateTime.MinValue;

            // claimed at, the clock, the due face shown
            var cases = new[]
            {
                new { what = "never claimed", claimed = DateTime.MinValue, clock = now, due = true },
                new { what = "claimed today", claimed = now.AddMinutes(-1), clock = now, due = false },
                new { what = "the next day while the menu is open", claimed = now.AddMinutes(-1), clock = now.AddMinutes(2), due = true },
                new { what = "claimed yesterday", claimed = now.AddDays(-1), clock = now, due = true },
            };
            foreach (var c in cases)
            {
                SaveManager.Data.freeBonusClaimTime = c.claimed;
                now = c.clock;
                button.Update();
                Assert.AreEqual(c.due, button.dueFace.activeSelf, c.what);
                Assert.AreEqual(!c.due, button.takenFace.activeSelf, c.what);
                now = new DateTime(2027, 1, 4, 23, 59, 0);
            }
        }
    }
}
