using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The events' dates are universal and the game's clock is local: away
    // from universal time the panel and its cards must still agree with the
    // backend on what runs and how long it has left.
    public class TimedEventZoneTests
    {
        // Summer time there: two hours ahead of universal time.
        const string Zone = "Europe/Berlin";
        static readonly DateTime LocalNoon = new DateTime(2026, 6, 12, 12, 0, 0, DateTimeKind.Local);
        readonly TestObjects objects = new TestObjects();
        readonly Func<bool> savedReachable = TimedEventCard.NetworkReachable;
        string savedZone;
        TimedEventsPanel panel;

        [SetUp]
        public void Begin()
        {
            savedZone = Environment.GetEnvironmentVariable("TZ");
            Environment.SetEnvironmentVariable("TZ", Zone);
            TimeZoneInfo.ClearCachedData();
            Assert.AreEqual(TimeSpan.FromHours(2), TimeZoneInfo.Local.GetUtcOffset(LocalNoon), "the test's zone " + Zone + " is not in force");
            FoundationFixture.Reset();
            LogProbe.LogStart();
            TimedEventCatalog.Reset();
            GameClock.Now = () => LocalNoon;
            // Universal time is 10:00: "closing" runs until 10:30, "opening"
            // starts at 11:00.
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument("{\"pairs\":{},\"ranges\":{},\"windows\":{" +
                Window("closing", "2026-06-01 00:00:00", "2026-06-12 10:30:00") + "," +
                Window("opening", "2026-06-12 11:00:00", "2026-06-20 00:00:00") + "}}"));
            SavedValueScrambler.StoreScheme();
            PersistentDataSerialization.SetString(EventRewardRow.EnteredListKey, "[]");
            TimedEventCard.NetworkReachable = () => false;
            panel = objects.Make("events").AddComponent<TimedEventsPanel>();
            panel.listObject = objects.Make("list");
            panel.cardTemplate = objects.Make("card");
            panel.cardTemplate.SetActive(false);
            panel.cardTemplate.AddComponent<TimedEventCard>().countdownText = objects.Make("text").AddComponent<LocalizedTextMesh>();
            panel.cardTemplate.GetComponent<TimedEventCard>().countdownText.transform.parent = panel.cardTemplate.transform;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            TimedEventCatalog.Reset();
            TimedEventCard.imageCache.Clear();
            TimedEventCard.NetworkReachable = savedReachable;
            ScreenPopups.Reset();
            Environment.SetEnvironmentVariable("TZ", savedZone);
            TimeZoneInfo.ClearCachedData();
        }

        static string Window(string id, string start, string end)
        {
            return "\"" + id + "\":{\"start\":\"" + start + "\",\"end\":\"" + end + "\",\"detail\":\"\",\"rangeTable\":\"none\"}";
        }

        [Test]
        public void ThePanelListsWhatRunsInUniversalTimeAndItsCardCountsDownToTheUniversalEnd()
        {
            panel.Show();
            CollectionAssert.AreEqual(new[] { "closing" }, panel.cards.ConvertAll(card => card.entry.Id),
                                      "not the one to come, and not the running one as ended");
            TimedEventCard shown = panel.cards[0];
            Assert.AreEqual(TimedEventCard.CountdownText(new TimeSpan(0, 0, 30, 0)), shown.countdownText.Key);

            int expired = 0;
            shown.expired = card => ++expired;
            GameClock.Now = () => LocalNoon.AddMinutes(29);
            LoopProbe.LoopRunFrames(25, 0.05f);
            Assert.AreEqual(0, expired, "a minute is left");
            Assert.AreEqual(TimedEventCard.CountdownText(new TimeSpan(0, 0, 1, 0)), shown.countdownText.Key);
            GameClock.Now = () => LocalNoon.AddMinutes(30);
            LoopProbe.LoopRunFrames(25, 0.05f);
            Assert.AreEqual(1, expired, "ended at the universal end");
        }
    }
}
