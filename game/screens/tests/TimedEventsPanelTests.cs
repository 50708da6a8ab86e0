using System;
using System.Collections.Generic;
using Newtonsoft.Json;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class TimedEventsPanelTests
    {
        sealed class RecordingRace : ITimedEventServices
        {
            public readonly List<string> calls = new List<string>();
            public string userKey = "player-1";
            public bool held;

            public string BackendUserKey { get { return userKey; } }

            public System.Collections.IEnumerator FadeOut()
            {
                calls.Add("fade");
                yield return null;
            }

            public void PrepareEventRace(EventWindow entry, ContentDefinition definition) { calls.Add("prepare " + entry.Id); }
            public bool Held { get { return held; } }
            public void StartEventRace(EventWindow entry, ContentDefinition definition) { calls.Add("start " + definition.Id); }
        }

        sealed class RecordingBackend : ITimedEventBackend
        {
            public readonly List<string> asked = new List<string>();
            public readonly List<Action> answers = new List<Action>();

            public void RequestServerTime(Action<DateTime> success, Action failure)
            {
            }

            public void RequestEventResults(string windowId, Action<List<EventScore>> success, Action failure)
            {
                asked.Add(windowId);
                answers.Add(() => success(new List<EventScore>()));
            }
        }

        static readonly DateTime Reference = new DateTime(2026, 6, 10, 12, 0, 0, DateTimeKind.Utc);
        readonly TestObjects objects = new TestObjects();
        RecordingBackend backend;
        ITimedEventBackend savedBackend;
        readonly Func<bool> savedReachable = TimedEventCard.NetworkReachable;
        TimedEventsPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            TimedEventCatalog.Reset();
            GameClock.Now = () => Reference;
            savedBackend = BackendTimedEvents.Current;
            backend = new RecordingBackend();
            BackendTimedEvents.Current = backend;
            TimedEventCatalog.Instance.ParseDocument("{\"pairs\":{},\"ranges\":{},\"windows\":{" +
                Window("later", "2026-06-11 00:00:00", "2026-06-20 00:00:00") + "," +
                Window("running", "2026-06-01 00:00:00", "2026-06-12 03:30:00") + "," +
                Window("joined", "2026-05-01 00:00:00", "2026-05-10 00:00:00") + "," +
                Window("unjoined", "2026-05-01 00:00:00", "2026-05-10 00:00:00") + "," +
                Window("collected", "2026-05-01 00:00:00", "2026-05-10 00:00:00") + "}}");
            // As a saved game has it, so that stored lists read back after a save.
            SavedValueScrambler.StoreScheme();
            Store(EventRewardRow.EnteredListKey, "joined", "collected", "later");
            Store(EventRewardRow.CollectedListKey, "collected");
            TimedEventCard.ImageAddressPrefix = "http://127.0.0.1:9/events/";
            TimedEventCard.NetworkReachable = () => true;
            panel = objects.Make("events").AddComponent<TimedEventsPanel>();
            panel.loadingObject = objects.Make("loading");
            panel.listObject = objects.Make("list");
            panel.listObject.SetActive(false);
            panel.cardTemplate = objects.Make("card");
            panel.cardTemplate.SetActive(false);
            panel.cardTemplate.AddComponent<TimedEventCard>();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            BackendTimedEvents.Current = savedBackend;
            TimedEventCatalog.Reset();
            TimedEventCard.imageCache.Clear();
            TimedEventCard.ImageAddressPrefix = null;
            TimedEventCard.NetworkReachable = savedReachable;
            TimedEventServices.Current = null;
            ScreenPopups.Reset();
            ContentCatalog.ResetInstance();
        }

        static string Window(string id, string start, string end)
        {
            return "\"" + id + "\":{\"start\":\"" + start + "\",\"end\":\"" + end + "\",\"detail\":\"\",\"rangeTable\":\"none\"}";
        }

        static void Store(string key, params string[] ids)
        {
            PersistentDataSerialization.SetString(key, JsonConvert.SerializeObject(new List<string>(ids)));
        }

        List<string> CardIds()
        {
            return panel.cards.ConvertAll(card => card.entry.Id);
        }

        [Test]
        public void OnlyEndedJoinedEventsAreSettledAndOnlyRunningOnesListed()
        {
            panel.StartCoroutine(panel.RefreshEvents(Reference));
            CollectionAssert.AreEqual(new[] { "joined" }, backend.asked, "not a later, an unjoined or a collected one");
            Frames.Run(3);
            Assert.IsTrue(panel.loadingObject.activeSelf, "the list waits for the answers");
            CollectionAssert.IsEmpty(panel.cards);

            backend.answers[0]();
            Frames.Run(2);
            Assert.IsFalse(panel.loadingObject.activeSelf);
            Assert.IsTrue(panel.listObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "running" }, CardIds());
        }

        [Test]
        public void ShowingThePanelListsTheEventsRunningNow()
        {
            Store(EventRewardRow.EnteredListKey);
            panel.Show();
            Assert.IsTrue(panel.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "running" }, CardIds());
            panel.Show();
            CollectionAssert.AreEqual(new[] { "running" }, CardIds(), "shown again, the old cards go");
        }

        [Test]
        public void WithNoPrefixSetThePicturesComeFromTheContentHostsEventFolder()
        {
            string savedBase = BundleSettings.ContentBase;
            try
            {
                TimedEventCard.ImageAddressPrefix = null;
                BundleSettings.ContentBase = "https://127.0.0.1:4443/api/bundles/";
                TimedEventCard card = objects.Make("card").AddComponent<TimedEventCard>();
                card.entry = new EventWindow { Id = "winter sprint" };
                Assert.AreEqual("https://127.0.0.1:4443/api/bundles/events/winter%20sprint", card.ImageAddress);
                TimedEventCard.ImageAddressPrefix = "https://pictures.example/";
                Assert.AreEqual("https://pictures.example/winter%20sprint", card.ImageAddress);
            }
            finally
            {
                BundleSettings.ContentBase = savedBase;
            }
        }

        [Test]
        public void WithNothingToSettleTheListIsBuiltAtOnce()
        {
            Store(EventRewardRow.EnteredListKey);
            panel.StartCoroutine(panel.RefreshEvents(Reference));
            CollectionAssert.IsEmpty(backend.asked);
            CollectionAssert.AreEqual(new[] { "running" }, CardIds());
        }

        [Test]
        public void TheCardsStandInTheListNamedInTheCataloguesOrder()
        {
            Store(EventRewardRow.EnteredListKey);
            TimedEventCatalog.Reset();
            TimedEventCatalog.Instance.ParseDocument("{\"pairs\":{},\"ranges\":{},\"windows\":{" +
                Window("zeta", "2026-06-01 00:00:00", "2026-06-12 00:00:00") + "," +
                Window("alpha", "2026-06-02 00:00:00", "2026-06-13 00:00:00") + "}}");
            panel.Show();
            CollectionAssert.AreEqual(new[] { "zeta", "alpha" }, CardIds());
            Transform[] sorted = TransformNameOrder.SortedChildren(panel.listObject.transform, false);
            CollectionAssert.AreEqual(new[] { "card 00", "card 01" }, Array.ConvertAll(sorted, t => t.name));
            Assert.AreSame(panel.cards[0].transform, sorted[0], "a layout by name keeps the catalogue's order");
        }

        // The panel opens as a popup far along the camera's axis; its cards
        // stand where the template stands in it, not in front of the popups
        // stacked over the panel.
        [Test]
        public void TheCardsStandAtTheTemplatesDepthInThePanel()
        {
            Store(EventRewardRow.EnteredListKey);
            panel.listObject.transform.parent = panel.transform;
            panel.listObject.transform.localPosition = new Vector3(0f, 10f, 0f);
            panel.cardTemplate.transform.parent = panel.transform;
            panel.cardTemplate.transform.localPosition = new Vector3(0f, 0f, -1f);
            panel.transform.position = new Vector3(5000f, -5000f, 90f);
            panel.Show();
            Assert.AreEqual(1, panel.cards.Count);
            Assert.AreEqual(89f, panel.cards[0].transform.position.z, 1e-3f);
            panel.transform.position = new Vector3(5000f, -5000f, 120f);
            Assert.AreEqual(119f, panel.cards[0].transform.position.z, 1e-3f, "the card moves with the panel");
        }

        RecordingRace JoinSetUp(string confirmation, int coins)
        {
            var race = new RecordingRace();
            TimedEventServices.Current = race;
            SaveManager.Data.counterA = coins;
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "events" } },
                CatalogFixture.Def("running", "events", "textF", confirmation)), false);
            return race;
        }

        [TestCase(0, "player-1", "You need coins")]
        [TestCase(5, "", "[")]
        public void JoiningWithoutCoinsOrBackendKeyOnlyExplains(int coins, string key, string messageStart)
        {
            var popups = new ScriptedPopups();
            RecordingRace race = JoinSetUp(string.Empty, coins);
            race.userKey = key;
            panel.Join(TimedEventCatalog.Instance.GetWindow("running"));
            Assert.AreEqual(1, popups.Count);
            StringAssert.StartsWith(messageStart, popups.TextOf(0, 0));
            Frames.Run(5);
            CollectionAssert.IsEmpty(race.calls);
            CollectionAssert.DoesNotContain(EventRewardRow.ReadList(EventRewardRow.EnteredListKey), "running");
        }

        // Each card made from the template presses its own join button,
        // which joins the card's event.
        [Test]
        public void ACardsJoinButtonJoinsItsEvent()
        {
            TimedEventCard template = panel.cardTemplate.GetComponent<TimedEventCard>();
            template.joinButton = panel.cardTemplate.AddComponent<MenuButton>();
            RecordingRace race = JoinSetUp(string.Empty, 5);
            Store(EventRewardRow.EnteredListKey);
            panel.Show();
            Assert.AreEqual(1, panel.cards.Count);
            MenuButton pressed = panel.cards[0].joinButton;
            Assert.AreNotSame(template.joinButton, pressed);
            pressed.Fire(SequencePlayer.ReleaseClipName);
            Frames.Run(2);
            CollectionAssert.Contains(EventRewardRow.ReadList(EventRewardRow.EnteredListKey), "running");
            CollectionAssert.AreEqual(new[] { "fade", "prepare running" }, race.calls);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "TimedEventsPanel: join of running pressed"));
        }

        [TestCase("Join the event?", 2, false)]
        [TestCase("Join the event?", 1, true)]
        [TestCase("", 0, true)]
        public void AJoinedEventIsRecordedAndItsRaceStartsOnceTheHoldLifts(string confirmation, int answer, bool joins)
        {
            var popups = new ScriptedPopups();
            RecordingRace race = JoinSetUp(confirmation, 5);
            race.held = true;
            panel.Join(TimedEventCatalog.Instance.GetWindow("running"));
            Assert.AreEqual(confirmation.Length > 0 ? 1 : 0, popups.Count, "asked only with a confirmation text");
            if (answer != 0)
                popups.Answer(answer);
            Frames.Run(30);
            Assert.AreEqual(joins, EventRewardRow.ReadList(EventRewardRow.EnteredListKey).Contains("running"));
            if (!joins)
            {
                CollectionAssert.IsEmpty(race.calls);
                return;
            }
            CollectionAssert.AreEqual(new[] { "fade", "prepare running" }, race.calls, "held back");
            race.held = false;
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "fade", "prepare running", "start running" }, race.calls);
        }

        // The game's own services: without a backend adapter there is no key to
        // join with; the race is set up for the event and launched once no
        // start-up step holds the gate.
        [Test]
        public void TheGamesServicesLaunchTheEventsRaceOnceNoStepHoldsTheGate()
        {
            var popups = new ScriptedPopups();
            JoinSetUp(string.Empty, 5);
            TimedEventServices.Current = null;
            Assert.IsInstanceOf<GameTimedEventServices>(TimedEventServices.Current);
            EventWindow entry = TimedEventCatalog.Instance.GetWindow("running");
            panel.Join(entry);
            Assert.AreEqual(1, popups.Count, "not signed in");
            int launches = 0;
            EventBus.AddListener(RaceLaunchPanel.LaunchRequestEvent, this, payload => ++launches);
            StartupStepGate.Busy = true;
            try
            {
                panel.StartCoroutine(panel.StartEvent(entry, ContentCatalog.Instance.TryGetDefinition("running")));
                Frames.Run(30);
                Assert.AreEqual("running", GameTimedEventServices.CurrentEventId);
                Assert.AreEqual(0, launches, "held while a start-up step holds the gate");
                StartupStepGate.Busy = false;
                Frames.Run(2);
                Assert.AreEqual(1, launches);
            }
            finally
            {
                StartupStepGate.Busy = false;
                GameTimedEventServices.CurrentEventId = string.Empty;
                EventBus.RemoveListenersOf(this);
            }
        }

        [Test]
        public void ACardCountsDownInWholeDaysHoursAndMinutesAndExpires()
        {
            TimedEventCard card = objects.Make("card").AddComponent<TimedEventCard>();
            card.countdownText = objects.Make("text").AddComponent<LocalizedTextMesh>();
            EventWindow running = TimedEventCatalog.Instance.GetWindow("running");
            int expired = 0;
            card.entry = running;
            card.endTime = Reference.AddMinutes(1).AddSeconds(30);
            card.expired = c => ++expired;
            card.StartCoroutine(card.RunCountdown());
            Assert.AreEqual(TimedEventCard.CountdownText(new TimeSpan(0, 0, 1, 30)), card.countdownText.Key);

            GameClock.Now = () => Reference.AddSeconds(100);
            LoopProbe.LoopRunFrames(25, 0.05f);
            Assert.AreEqual(1, expired);
            Assert.AreEqual(TimedEventCard.CountdownText(new TimeSpan(0, 1, 30)), card.countdownText.Key, "not rewritten once ended");
        }

        // The string table names the game's own events in the player's
        // language; another event is named by the backend's detail text.
        [TestCase("running", "de", "Laufendes Rennen")]
        [TestCase("running", "en", "Running race")]
        [TestCase("other", "de", "Harbour dash")]
        public void ACardShowsItsEventsNameInThePlayersLanguage(string id, string language, string shown)
        {
            GameUtility.SetPrefString("strings_en", "{\"timed_event_name_running\": \"Running race\"}");
            GameUtility.SetPrefString("strings_de", "{\"timed_event_name_running\": \"Laufendes Rennen\"}");
            try
            {
                LocalizationStringTable.Instance.LoadLanguage(language);
                TimedEventCatalog.Instance.ParseDocument("{\"pairs\":{},\"ranges\":{},\"windows\":{\"" + id + "\":" +
                    "{\"start\":\"2026-06-01 00:00:00\",\"end\":\"2026-06-12 03:30:00\",\"detail\":\"Harbour dash\"," +
                    "\"rangeTable\":\"none\"}}}");
                TimedEventCard card = panel.cardTemplate.GetComponent<TimedEventCard>();
                GameObject title = objects.Make("title");
                title.transform.parent = panel.cardTemplate.transform;
                card.titleText = title.AddComponent<LocalizedTextMesh>();
                panel.BuildCards(new List<EventWindow> { TimedEventCatalog.Instance.GetWindow(id) }, TimeSpan.Zero);
                Assert.AreEqual(1, panel.cards.Count);
                Assert.IsNotNull(panel.cards[0].titleText);
                Assert.AreNotSame(card.titleText, panel.cards[0].titleText, "each card its own");
                Assert.AreEqual(shown, panel.cards[0].titleText.Key);
                Assert.AreEqual(0, FoundationFixture.Logged(0, "Localization: no text"), "an event without a text is no missing text");
            }
            finally
            {
                LocalizationStringTable.Instance.LoadLanguage("en");
            }
        }

        TimedEventCard PictureCard()
        {
            TimedEventCard card = objects.Make("card").AddComponent<TimedEventCard>();
            card.placeholder = objects.Make("placeholder");
            card.image = objects.Make("image");
            card.image.SetActive(false);
            card.entry = TimedEventCatalog.Instance.GetWindow("running");
            return card;
        }

        [Test]
        public void AFailedPictureKeepsThePlaceholderAndNamesTheEvent()
        {
            TimedEventCard card = PictureCard();
            Assert.IsTrue(FoundationFixture.RunToEnd(card.DownloadImage(true)));
            Assert.IsTrue(card.placeholder.activeSelf);
            Assert.IsFalse(card.image.activeSelf);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "running"));
        }

        [Test]
        public void OfflineACardAsksForNoPictureAndLogsNoError()
        {
            TimedEventCard.NetworkReachable = () => false;
            TimedEventCard card = PictureCard();
            Assert.IsTrue(FoundationFixture.RunToEnd(card.DownloadImage(true)));
            Assert.IsTrue(card.placeholder.activeSelf);
            Assert.IsFalse(card.image.activeSelf);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "running"), "no error");
            Assert.AreEqual(0, FoundationFixture.Logged(3, "127.0.0.1:9"), "no address asked for");
            Assert.AreEqual(1, FoundationFixture.Logged(3, "running"));
        }
    }
}
