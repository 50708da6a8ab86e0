using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The results popup with its row prefab made by the test.
    public class TemplateRowResultsPopup : EventResultsPopup
    {
        public GameObject rowTemplate;

        protected override GameObject LoadRowPrefab()
        {
            return rowTemplate;
        }
    }

    [TestFixture]
    public class EventResultsPopupTests : PopupTest
    {
        const string Document = @"{
            'pairs': { 'ended': { 'items': [ { '1': 'prize' } ] }, 'later': { 'items': [ { '1': 'prize' } ] },
                       'old': { 'items': [ { '1': 'prize' } ] } },
            'ranges': { 'r': { 'min': [ { '1': '0' } ], 'max': [ { '1': '100' } ] } },
            'windows': {
                'ended': { 'start': '2026-01-01 00:00:00', 'end': '2026-01-10 00:00:00', 'detail': '', 'rangeTable': 'r' },
                'later': { 'start': '2026-01-01 00:00:00', 'end': '2026-02-10 00:00:00', 'detail': '', 'rangeTable': 'r' },
                'old': { 'start': '2025-01-01 00:00:00', 'end': '2025-01-10 00:00:00', 'detail': '', 'rangeTable': 'r' } }
        }";

        static readonly DateTime Jan10 = new DateTime(2026, 1, 10, 0, 0, 0, DateTimeKind.Utc);
        TestTimedEventBackend backend;
        TemplateRowResultsPopup popup;

        [SetUp]
        public void BeginResults()
        {
            TimedEventCatalog.Reset();
            OwnableCatalog.Reset();
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "prize" });
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument(Document.Replace('\'', '"')));
            backend = new TestTimedEventBackend();
            BackendTimedEvents.Current = backend;
            GameUtility.NetworkReachable = () => true;
            // Stored lists are written under the scheme a started game has stored.
            SavedValueScrambler.StoreScheme();
            PersistentDataSerialization.SetString(EventRewardRow.EnteredListKey, "[\"ended\",\"later\",\"old\",\"ended\"]");
            PersistentDataSerialization.SetString(EventRewardRow.CollectedListKey, "[\"old\"]");

            GameObject root = objects.Make("results");
            popup = root.AddComponent<TemplateRowResultsPopup>();
            popup.loadingObject = objects.Make("loading");
            popup.messageRoot = objects.Make("message");
            var text = new GameObject("text");
            text.transform.parent = popup.messageRoot.transform;
            text.AddComponent<LocalizedTextMesh>();
            popup.rowParent = objects.Make("rows");
            popup.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            popup.rowTemplate = objects.Make("row");
            popup.rowTemplate.AddComponent<EventRewardRow>();
        }

        [TearDown]
        public void EndResults()
        {
            BackendTimedEvents.Current = new BackendTimedEvents();
            GameUtility.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
            TimedEventCatalog.Reset();
            OwnableCatalog.Reset();
        }

        string Message()
        {
            return popup.messageRoot.activeSelf ? popup.messageRoot.GetComponentInChildren<LocalizedTextMesh>().key : null;
        }

        void Open()
        {
            popup.SetArguments(new EventPayload(new object[0]));
            Assert.IsTrue(Frames.RunUntil(() => backend.timeSuccess.Count > 0 || popup.messageRoot.activeSelf));
        }

        [Test]
        public void OnlyEndedUncollectedEventsAreAskedForAndShownAsRows()
        {
            backend.results["ended"] = new List<EventScore> { new EventScore { WindowId = "ended", Value = 5 } };
            Open();
            Assert.IsTrue(popup.loadingObject.activeSelf);
            backend.timeSuccess[0](Jan10);
            CollectionAssert.AreEqual(new[] { "ended" }, backend.resultRequests, "collected, running and repeated ids are not asked for");
            Assert.AreEqual(1, popup.shownRows);
            Assert.IsFalse(popup.loadingObject.activeSelf);
            Assert.AreEqual(11.0f, popup.scrollArea.ContentLength, 1e-4f);
        }

        [Test]
        public void RowsAreElevenUnitsApart()
        {
            PersistentDataSerialization.SetString(EventRewardRow.CollectedListKey, "[]");
            backend.results["ended"] = new List<EventScore> { new EventScore { WindowId = "ended", Value = 5 } };
            backend.results["old"] = new List<EventScore> { new EventScore { WindowId = "old", Value = 7 } };
            Open();
            backend.timeSuccess[0](Jan10);
            EventRewardRow[] rows = popup.rowParent.GetComponentsInChildren<EventRewardRow>();
            Assert.AreEqual(2, rows.Length);
            Assert.AreEqual(0f, rows[0].transform.localPosition.y, 1e-4f);
            Assert.AreEqual(-11f, rows[1].transform.localPosition.y, 1e-4f);
            Assert.IsTrue(rows[0].Take());
            Assert.IsFalse(rows[0].Take(), "a reward is taken once");
            CollectionAssert.Contains(EventRewardRow.ReadList(EventRewardRow.CollectedListKey), rows[0].windowId);
        }

        // Each row shows its reward's own text and the result; the same
        // reward earned in two events is granted for each, once.
        [Test]
        public void EachEventsRewardIsGrantedOnceWithItsText()
        {
            GameUtility.SetPrefString("strings_en", "{ \"prize_text\": \"A prize\" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
            OwnableCatalog.Reset();
            OwnableCatalog.Instance.Register(new OwnableEntry { Id = "prize", Variants = new List<OwnableVariant> {
                new OwnableVariant { Kind = OwnableKind.AddCounterA, Value = "100", Text3 = "prize_text" } } });
            PersistentDataSerialization.SetString(EventRewardRow.CollectedListKey, "[]");
            backend.results["ended"] = new List<EventScore> { new EventScore { WindowId = "ended", Value = 5 } };
            backend.results["old"] = new List<EventScore> { new EventScore { WindowId = "old", Value = 77 } };
            popup.rowTemplate.GetComponent<EventRewardRow>().rewardLabel = popup.rowTemplate.AddComponent<TextLabel>();
            var value = new GameObject("value");
            value.transform.parent = popup.rowTemplate.transform;
            popup.rowTemplate.GetComponent<EventRewardRow>().valueLabel = value.AddComponent<TextLabel>();
            Open();
            backend.timeSuccess[0](Jan10);
            EventRewardRow[] rows = popup.rowParent.GetComponentsInChildren<EventRewardRow>();
            Assert.AreEqual(2, rows.Length);
            Assert.AreEqual("A prize", rows[0].rewardLabel.Text);
            Assert.AreEqual(PlayerNumbers.Whole(77), rows[1].valueLabel.Text);
            int coins = SaveManager.Data.counterA;
            Assert.IsTrue(rows[0].Take());
            Assert.IsTrue(rows[1].Take(), "an owned reward earned again in another event");
            Assert.IsFalse(rows[1].Take());
            Assert.AreEqual(coins + 200, SaveManager.Data.counterA);
            CollectionAssert.AreEquivalent(new[] { "ended", "old" }, EventRewardRow.ReadList(EventRewardRow.CollectedListKey));
        }

        // Each row names its event as the event's card does: the string
        // table's name in the player's language, else the event's detail.
        [TestCase("en", "Ice run")]
        [TestCase("de", "Eislauf")]
        public void EachRowNamesItsEventInThePlayersLanguage(string language, string endedName)
        {
            GameUtility.SetPrefString("strings_" + language, "{ \"" + EventWindow.NameKeyPrefix + "ended\": \"" + endedName + "\" }");
            LocalizationStringTable.Instance.LoadLanguage(language);
            TimedEventCatalog.Reset();
            string document = Document.Replace("'old': { 'start': '2025-01-01 00:00:00', 'end': '2025-01-10 00:00:00', 'detail': ''",
                                               "'old': { 'start': '2025-01-01 00:00:00', 'end': '2025-01-10 00:00:00', 'detail': 'Old cup'");
            Assert.IsTrue(TimedEventCatalog.Instance.ParseDocument(document.Replace('\'', '"')));
            PersistentDataSerialization.SetString(EventRewardRow.CollectedListKey, "[]");
            backend.results["ended"] = new List<EventScore> { new EventScore { WindowId = "ended", Value = 5 } };
            backend.results["old"] = new List<EventScore> { new EventScore { WindowId = "old", Value = 7 } };
            var name = new GameObject("event");
            name.transform.parent = popup.rowTemplate.transform;
            popup.rowTemplate.GetComponent<EventRewardRow>().eventLabel = name.AddComponent<TextLabel>();
            Open();
            backend.timeSuccess[0](Jan10);
            EventRewardRow[] rows = popup.rowParent.GetComponentsInChildren<EventRewardRow>();
            Assert.AreEqual(2, rows.Length);
            Assert.AreEqual("ended", rows[0].windowId);
            Assert.AreEqual(endedName, rows[0].eventLabel.Text);
            Assert.AreEqual("Old cup", rows[1].eventLabel.Text);
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        static object[] MessageCases
        {
            get
            {
                return new object[]
                {
                    new object[] { "offline", EventResultsPopup.NoConnectionKey },
                    new object[] { "time fails", EventResultsPopup.BackendErrorKey },
                    new object[] { "score fails", EventResultsPopup.NothingNewKey },
                    new object[] { "nothing ended", EventResultsPopup.NothingNewKey },
                };
            }
        }

        [Test]
        public void AMessageTemplateTextShowsTheTextOfTheMessageKey()
        {
            GameUtility.SetPrefString("strings_en", "{ \"" + EventResultsPopup.NoConnectionKey + "\": \"No connection\" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
            var template = new GameObject("template");
            template.transform.parent = popup.messageRoot.transform;
            LocalizedTemplateText shown = template.AddComponent<LocalizedTemplateText>();
            GameUtility.NetworkReachable = () => false;
            Open();
            Assert.AreEqual("No connection", shown.key);
            // The plain text beside it keeps the key it was given.
            Assert.AreEqual(EventResultsPopup.NoConnectionKey, Message());
        }

        [TestCaseSource("MessageCases")]
        public void FailuresAndEmptyResultsShowAMessageNotAList(string situation, string key)
        {
            if (situation == "offline")
                GameUtility.NetworkReachable = () => false;
            Open();
            if (situation == "time fails")
                backend.timeFailure[0]();
            else if (situation == "score fails")
                backend.timeSuccess[0](Jan10);
            else if (situation == "nothing ended")
                backend.timeSuccess[0](Jan10.AddYears(-2));
            Assert.AreEqual(key, Message());
            Assert.IsFalse(popup.loadingObject.activeSelf);
            Assert.AreEqual(0, popup.shownRows);
        }
    }
}
