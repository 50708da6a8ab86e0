using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    sealed class CardStandIn : ICardServices
    {
        public readonly List<ProgressStep> steps = new List<ProgressStep>();
        public DateTime? serverTime;
        public int serverTimeRequests;
        public bool valuesReachable;
        // Set: the server time is answered only through it, later.
        public bool answerLater;
        public Action<DateTime> answer;

        public ProgressStep Step(int index) { return index >= 0 && index < steps.Count ? steps[index] : null; }
        public string TrackStatsKey() { return null; }
        public bool PlayerValuesReachable() { return valuesReachable; }
        public PopupDescriptor TilesetRequest() { return null; }
        public void RequestPlayerValue(string key, Action<int> received, Action failed) { failed(); }

        public void RequestServerTime(Action<DateTime> received, Action failed)
        {
            ++serverTimeRequests;
            if (answerLater)
                answer = received;
            else if (serverTime.HasValue)
                received(serverTime.Value);
            else
                failed();
        }
    }

    public class MenuCardTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> tracked = new List<string>();
        readonly object listener = new object();
        CardStandIn services;
        static readonly Func<bool> reachableBefore = CountdownCard.NetworkReachable;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            tracked.Clear();
            services = new CardStandIn();
            services.steps.Add(new ProgressStep { current = 2, target = 5 });
            services.steps.Add(new ProgressStep { current = 4, target = 4 });
            services.steps.Add(new ProgressStep { current = 7, target = 9 });
            CardServices.Current = services;
            PopupKit.Strings("{ 'countdown_days': 'days', 'countdown_ended': 'Ended', 'countdown_no_answer': 'No answer', 'countdown_unavailable': 'No time', 'countdown_waiting': 'Asking' }");
            EventBus.AddListener(CountdownCard.CountdownTrackingEvent, listener, p => tracked.Add(p.Get<string>(0)));
        }

        [TearDown]
        public void End()
        {
            CardServices.Current = null;
            CountdownCard.NetworkReachable = reachableBefore;
            made.DestroyAll(true);
            EventBus.Clear();
        }

        [TestCase("1", "2/5")]
        [TestCase("2", "2")]
        [TestCase("3", "7/9")]
        [TestCase("4", "4")]
        [TestCase("0", "0")]
        [TestCase("next", "next")]
        public void TheProgressTextSelectsItsStep(string text, string shown)
        {
            var card = made.Make("progress").AddComponent<ProgressCard>();
            card.progressText = made.Make("text").AddComponent<LocalizedTextMesh>();
            card.ShowProgress(text);
            Assert.AreEqual(shown, card.progressText.Key);
        }

        static OwnableEntry EntryOfKind(int kind)
        {
            return new OwnableEntry { Variants = new List<OwnableVariant> { new OwnableVariant { Kind = (OwnableKind)kind } } };
        }

        [TestCase(0, ProgressCard.DefaultFormat)]
        [TestCase(1, ProgressCard.FormatA)]
        [TestCase(4, ProgressCard.FormatA)]
        [TestCase(5, ProgressCard.FormatC)]
        [TestCase(6, ProgressCard.FormatB)]
        [TestCase(7, ProgressCard.DefaultFormat)]
        public void TheFirstVariantsKindChoosesTheIconFormat(int kind, string format)
        {
            Assert.AreEqual(format, ProgressCard.GetIconFormat(EntryOfKind(kind)));
        }

        [Test]
        public void AnEntryWithoutVariantsHasTheDefaultFormatAndNoEntryNone()
        {
            Assert.AreEqual(ProgressCard.DefaultFormat, ProgressCard.GetIconFormat(new OwnableEntry { Variants = new List<OwnableVariant>() }));
            Assert.IsNull(ProgressCard.GetIconFormat(null));
        }

        CountdownCard Countdown()
        {
            var card = made.Make("countdown").AddComponent<CountdownCard>();
            card.countdownText = made.Make("count").AddComponent<LocalizedTextMesh>();
            return card;
        }

        [Test]
        public void ACountdownAlreadyPastShowsTheEndedTextAndBroadcastsIt()
        {
            services.serverTime = new DateTime(2026, 5, 2, 12, 0, 0);
            CountdownCard card = Countdown();
            card.Setup("title", "body", new DateTime(2026, 5, 1));
            Assert.AreEqual("Ended", card.countdownText.Key);
            CollectionAssert.AreEqual(new[] { CountdownCard.EndedValue }, tracked);
        }

        [Test]
        public void ARunningCountdownShowsTheDaysAndTheRestAndCountsOn()
        {
            services.serverTime = new DateTime(2026, 5, 1, 10, 0, 0);
            CountdownCard card = Countdown();
            card.Setup("title", "body", new DateTime(2026, 5, 2, 12, 3, 4));
            Assert.AreEqual("1 days 02:03:04", card.countdownText.Key);
            CollectionAssert.AreEqual(new[] { CountdownCard.RunningValue }, tracked);
            Assert.IsTrue(card.hasServerTime);
        }

        // Offline the card says so; online a failure (an error, the client's
        // timeout) is the server's, not the device's.
        [TestCase(false, "No time")]
        [TestCase(true, "No answer")]
        public void NoServerTimeShowsTheUnavailableTextAndAskingAgainOnReturn(bool reachable, string shown)
        {
            CountdownCard.NetworkReachable = () => reachable;
            CountdownCard card = Countdown();
            card.Setup("title", "body", new DateTime(2026, 5, 2));
            Assert.AreEqual(shown, card.countdownText.Key);
            CollectionAssert.AreEqual(new[] { CountdownCard.UnavailableValue }, tracked);
            card.OnApplicationFocus(false);
            Assert.AreEqual(1, services.serverTimeRequests);
            services.serverTime = new DateTime(2026, 5, 3);
            card.OnApplicationFocus(true);
            Assert.AreEqual(2, services.serverTimeRequests);
            Assert.AreEqual("Ended", card.countdownText.Key);
        }

        [Test]
        public void ACountdownShowsAWaitUntilTheServerAnswers()
        {
            services.answerLater = true;
            CountdownCard card = Countdown();
            card.Setup("title", "body", new DateTime(2026, 5, 2, 12, 3, 4));
            Assert.AreEqual("Asking", card.countdownText.Key);
            CollectionAssert.IsEmpty(tracked);
            services.answer(new DateTime(2026, 5, 1, 10, 0, 0));
            Assert.AreEqual("1 days 02:03:04", card.countdownText.Key);
            // Asked again on return, it counts on meanwhile.
            card.OnApplicationFocus(true);
            Assert.AreEqual("1 days 02:03:04", card.countdownText.Key);
        }

        // Without a key: offline the card says it needs the cloud; signed in
        // there is no open event of the tileset.
        [TestCase(false, TrackStatsCard.UnavailableImage)]
        [TestCase(true, TrackStatsCard.NoEventImage)]
        public void TheTrackStatsCardWithoutAKeyTellsWhy(bool signedIn, string shown)
        {
            services.valuesReachable = signedIn;
            var card = made.Make("stats").AddComponent<TrackStatsCard>();
            card.statsImage = made.Make("image").AddComponent<LocalizedTemplateText>();
            card.Start();
            Assert.AreEqual(shown, card.statsImage.Key);
            card.OnCountReceived(42);
            Assert.AreEqual(TrackStatsCard.CountImage, card.statsImage.Key);
        }

        // The game's services: the key is the current tileset's event open
        // now, the value the player's own in the cloud; without the cloud, or
        // with no readable value, the card keeps its offline text.
        [TestCase("signed in", "{ 'winter_sprint': 7, 'harbour_dash': 2 }", "Event races: 7")]
        [TestCase("signed in", "{ 'harbour_dash': 2 }", "Event races: 0")]
        [TestCase("signed in", "{ 'winter_sprint': 'many' }", "Needs the cloud")]
        [TestCase("signed in", "{ 'winter_sprint': 2.5 }", "Needs the cloud")]
        [TestCase("signed in", null, "Needs the cloud")]
        [TestCase("signed in", "held", "Asking the cloud")]
        [TestCase("offline", "{ 'winter_sprint': 7 }", "Needs the cloud")]
        public void TheTrackStatsCardShowsThePlayersCloudValueOfTheTilesetsOpenEvent(string cloud, string values,
                                                                                       string shown)
        {
            PopupKit.Strings("{ 'track_stats_unavailable': 'Needs the cloud', 'track_stats_count': 'Event races: {value}', " +
                             "'track_stats_waiting': 'Asking the cloud' }");
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(@"{ 'group': [ { 'id': 'events' } ], 'definitions': { 'main': [
                { 'id': 'autumn_cup', 'group': 'events', 'type': 'standard', 'tileset': 'classic' },
                { 'id': 'dusk_run', 'group': 'events', 'type': 'standard', 'tileset': 'dusk' },
                { 'id': 'winter_sprint', 'group': 'events', 'type': 'standard', 'tileset': 'classic' },
                { 'id': 'harbour_dash', 'group': 'events', 'type': 'standard', 'tileset': 'classic' } ] } }".Replace('\'', '"'), false);
            TimedEventCatalog.Reset();
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument(@"{ 'windows': {
                'autumn_cup': { 'start': '2025-09-01 00:00:00', 'end': '2025-10-01 00:00:00' },
                'dusk_run': { 'start': '2026-01-01 00:00:00', 'end': '2030-01-01 00:00:00' },
                'winter_sprint': { 'start': '2026-01-01 00:00:00', 'end': '2030-01-01 00:00:00' },
                'harbour_dash': { 'start': '2026-01-01 00:00:00', 'end': '2030-01-01 00:00:00' } } }".Replace('\'', '"')));
            Func<DateTime> savedNow = GameClock.Now;
            var savedRead = CloudPlayerValues.ReadAll;
            Func<bool> savedSignedIn = CloudPlayerValues.SignedIn;
            int reads = 0;
            try
            {
                GameClock.Now = () => new DateTime(2027, 1, 3, 12, 0, 0, DateTimeKind.Utc);
                CloudPlayerValues.SignedIn = () => cloud == "signed in";
                CloudPlayerValues.ReadAll = (read, failed) =>
                {
                    ++reads;
                    if (values == null)
                        failed();
                    else if (values == "held")
                        return;
                    else
                        read(Newtonsoft.Json.JsonConvert.DeserializeObject<Dictionary<string, object>>(values.Replace('\'', '"')));
                };
                CardServices.Current = new GameCardServices();
                Assert.AreEqual("winter_sprint", CardServices.Current.TrackStatsKey());

                var card = made.Make("stats").AddComponent<TrackStatsCard>();
                card.statsImage = made.Make("image").AddComponent<LocalizedTemplateText>();
                card.Start();
                Assert.AreEqual(shown, ((LocalizedTextMesh)card.statsImage).Key);
                Assert.AreEqual(cloud == "signed in" ? 1 : 0, reads, "the cloud is asked only when signed in");
            }
            finally
            {
                GameClock.Now = savedNow;
                CloudPlayerValues.ReadAll = savedRead;
                CloudPlayerValues.SignedIn = savedSignedIn;
                TimedEventCatalog.Reset();
                ContentCatalog.ResetInstance();
            }
        }
    }
}
