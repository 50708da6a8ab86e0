using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The backend as the timed events use it: answers are given by the test.
    public sealed class TestTimedEventBackend : ITimedEventBackend
    {
        public readonly List<Action<DateTime>> timeSuccess = new List<Action<DateTime>>();
        public readonly List<Action> timeFailure = new List<Action>();
        public readonly List<string> resultRequests = new List<string>();
        public readonly Dictionary<string, List<EventScore>> results = new Dictionary<string, List<EventScore>>();

        public void RequestServerTime(Action<DateTime> success, Action failure)
        {
            timeSuccess.Add(success);
            timeFailure.Add(failure);
        }

        public void RequestEventResults(string windowId, Action<List<EventScore>> success, Action failure)
        {
            resultRequests.Add(windowId);
            List<EventScore> scores;
            if (results.TryGetValue(windowId, out scores))
                success(scores);
            else
                failure();
        }
    }

    [TestFixture]
    public class TimedEventTests
    {
        // Single quotes stand for double quotes.
        const string Document = @"{
            'pairs': {
                'w1': { 'items': [ { 'gold': 'reward_gold' }, { 'silver': 'reward_silver' }, { 'gold': 'second_gold' },
                                   { 'none': 'reward_default' } ] } },
            'ranges': {
                'bands': {
                    'min': [ { '1': '1' }, { '2': '2.9' }, { '3': '-2.9' }, { '4': 'x' }, { '9': '0' } ],
                    'max': [ { '1': '10' }, { '2': '5' }, { '3': '100' }, { '4': '1' }, { '9': '5' } ] } },
            'windows': {
                'w1': { 'start': '2026-01-01 00:00:00', 'end': '2026-01-10 00:00:00', 'detail': 'first', 'rangeTable': 'bands' },
                'w2': { 'start': '2026-01-10 00:00:00', 'end': '2026-01-20 00:00:00', 'detail': 'second', 'rangeTable': 'bands' },
                'w1': { 'start': '2027-01-01 00:00:00', 'end': '2027-01-10 00:00:00', 'detail': 'again', 'rangeTable': 'bands' } }
        }";

        static readonly DateTime Jan10 = new DateTime(2026, 1, 10, 0, 0, 0, DateTimeKind.Utc);
        TestTimedEventBackend backend;
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TimedEventCatalog.Reset();
            backend = new TestTimedEventBackend();
            BackendTimedEvents.Current = backend;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            BackendTimedEvents.Current = new BackendTimedEvents();
            TimedEventCatalog.Reset();
        }

        static TimedEventCatalog Parsed()
        {
            TimedEventCatalog catalog = TimedEventCatalog.Instance;
            Assert.IsTrue(catalog.ParseDocument(Document.Replace('\'', '"')));
            return catalog;
        }

        [Test]
        public void TheDocumentGivesWindowsRangesAndPairs()
        {
            TimedEventCatalog catalog = Parsed();
            EventWindow[] windows = catalog.GetAllWindows();
            Assert.AreEqual(2, windows.Length);
            Assert.AreEqual("first", windows[0].Detail, "a repeated window id keeps the first");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "w1 appears twice"));
            Assert.AreEqual("reward_gold", catalog.GetPairTable("w1").Pairs["gold"].Value, "the first pair of a key is kept");
            ValueRange[] ranges = catalog.GetRangeTable("w1");
            Assert.AreEqual(5, ranges.Length);
            Assert.AreEqual(2, ranges[1].Min, "2.9 reads as 2");
            Assert.AreEqual(-2, ranges[2].Min, "-2.9 reads as -2");
            Assert.AreEqual(0, ranges[3].Min, "text reads as 0");
            Assert.IsNull(ranges[4], "a range number outside the table is skipped");
            Assert.AreEqual(1, FoundationFixture.Logged(0, "range 9 of bands has no place"));
        }

        static object[] RangeCases
        {
            get
            {
                return new object[]
                {
                    new object[] { 7, "3" },
                    new object[] { 3, "3" },
                    new object[] { 1, "4" },
                    new object[] { 200, TimedEventCatalog.DefaultRangeName },
                };
            }
        }

        [TestCaseSource("RangeCases")]
        public void TheLastContainingRangeNamesTheValue(int value, string name)
        {
            Parsed();
            Assert.AreEqual(name, TimedEventCatalog.FindRangeName(value, "w1"));
        }

        [Test]
        public void UnknownWindowsAndUnnamedRewardsFallBackToTheDefaults()
        {
            Parsed();
            Assert.AreEqual(TimedEventCatalog.DefaultRangeName, TimedEventCatalog.FindRangeName(3, "nope"));
            CollectionAssert.AreEqual(new[] { "reward_default" }, TimedEventCatalog.GetAssetNames(200, "w1"));
            CollectionAssert.AreEqual(new[] { TimedEventCatalog.DefaultAssetName }, TimedEventCatalog.GetAssetNames(3, "w2"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no reward for 3 in w2"));
        }

        [Test]
        public void ABrokenDocumentKeepsTheCatalogueAsItWas()
        {
            TimedEventCatalog catalog = Parsed();
            var broken = new[] { "{ not json", "{ \"windows\": { \"w9\": {", "[1, 2]", "" };
            foreach (string text in broken)
                Assert.IsFalse(catalog.ParseDocument(text), text);
            Assert.AreEqual(2, catalog.GetAllWindows().Length);
            Assert.AreEqual(broken.Length, FoundationFixture.Logged(0, "does not parse") + FoundationFixture.Logged(0, "is no object"),
                            "one error each");
        }

        [Test]
        public void AWindowIsActiveAfterItsStartUpToItsEnd()
        {
            TimedEventCatalog catalog = Parsed();
            var answers = new List<string>();
            catalog.RequestActiveWindows(w => answers.Add(string.Join(",", Array.ConvertAll(w, x => x.Id))), null);
            catalog.RequestActiveWindows(w => answers.Add("second " + w.Length), () => answers.Add("failed"));
            Assert.AreEqual(2, backend.timeSuccess.Count);
            backend.timeSuccess[0](Jan10);
            CollectionAssert.AreEqual(new[] { "w1", "second 1" }, answers, "w2 starts at that moment, w1 ends at it");
            backend.timeSuccess[1](Jan10);
            Assert.AreEqual(2, answers.Count, "the first answer served both requests");
            backend.timeFailure[0]();
            CollectionAssert.AreEqual(new[] { "w1", "second 1", "failed" }, answers, "failure callbacks stay queued until a failure");
        }

        [Test]
        public void RefreshWhilePendingIsAnsweredByTheFirstAnswer()
        {
            TimedEventCatalog catalog = Parsed();
            var service = objects.Make("service").AddComponent<EventCatalogService>();
            int delivered = 0;
            catalog.RequestActiveWindows(w => ++delivered, null);
            service.RefreshServerTime();
            backend.timeSuccess[0](Jan10);
            Assert.AreEqual(1, delivered);
            Assert.AreEqual(0, catalog.pendingSuccess.Count);
        }

        [Test]
        public void TheServiceLoadsTheCachedDocument()
        {
            var service = objects.Make("service").AddComponent<EventCatalogService>();
            Assert.IsTrue(FoundationFixture.RunToEnd(service.LoadRoutine()));
            Assert.IsTrue(service.Status.Done && service.Status.Succeeded);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no cached document"));
            GameUtility.SetPrefString(EventCatalogService.CachedDocumentKey, Document.Replace('\'', '"'));
            service.LoadCachedCatalogue();
            Assert.AreEqual(2, TimedEventCatalog.Instance.GetAllWindows().Length);
        }

        [Test]
        public void AStorageAnswerWithOneDocumentIsParsedAndWithTwoNone()
        {
            var callback = new EventDocumentCallback();
            string json = Document.Replace('\'', '"');
            callback.OnSuccess(new List<BackendDocument> { new BackendDocument { id = "a", json = json }, new BackendDocument { id = "b", json = json } });
            Assert.IsNull(TimedEventCatalog.Instance.windows);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "holds 2 documents"));
            callback.OnSuccess(new List<BackendDocument>());
            Assert.IsNull(TimedEventCatalog.Instance.windows);
            callback.OnSuccess(new List<BackendDocument> { new BackendDocument { id = "a", json = json } });
            Assert.AreEqual(2, TimedEventCatalog.Instance.GetAllWindows().Length);
            callback.OnException(new Exception("offline"));
            StringAssert.Contains("offline", callback.LastResponse);
        }
        static object[] UnreadableDocuments
        {
            get
            {
                return new object[]
                {
                    new object[] { null, "no timed-event document" },
                    new object[] { " \n ", "timed-event document of the text pack is empty" },
                    new object[] { "{ \"windows\": {", "does not parse" },
                    new object[] { "[1, 2]", "is no object" },
                };
            }
        }

        // Missing, empty or damaged: one error names it, nothing is listed and
        // the events read before stay.
        [TestCaseSource("UnreadableDocuments")]
        public void TheLevelsDocumentUnreadIsNamedInOneError(string text, string error)
        {
            Parsed();
            var reader = objects.Make("events").AddComponent<TimedEventDocument>();
            if (text != null)
                GameUtility.SetPrefString(TimedEventDocument.DocumentId, text);
            LogProbe.LogStop();
            LogProbe.LogStart();
            Assert.IsFalse(reader.Read(Jan10));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "Timed events:"), "one error");
            Assert.AreEqual(1, FoundationFixture.Logged(0, error));
            Assert.AreEqual(0, FoundationFixture.Logged(3, "the race holds"));
            Assert.AreEqual(2, TimedEventCatalog.Instance.GetAllWindows().Length);
        }

        [Test]
        public void TheLevelsDocumentFillsTheCatalogueAndListsItsEvents()
        {
            var reader = objects.Make("events").AddComponent<TimedEventDocument>();
            GameUtility.SetPrefString(TimedEventDocument.DocumentId, Document.Replace('\'', '"'));
            LogProbe.LogStop();
            LogProbe.LogStart();
            Assert.IsTrue(reader.Read(Jan10.AddDays(1)));
            Assert.AreEqual(2, TimedEventCatalog.Instance.GetAllWindows().Length);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Timed events: document timed_events"), "read as a stored document");
            Assert.AreEqual(1, FoundationFixture.Logged(3, "Timed events: the race holds 2 events, from the document of the text pack"));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "event w1 (first) from 2026-01-01 00:00:00 to 2026-01-10 00:00:00, ended"));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "event w2 (second) from 2026-01-10 00:00:00 to 2026-01-20 00:00:00, running"));
            Assert.IsTrue(reader.Read(Jan10.AddDays(-20)));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "event w2 (second) from 2026-01-10 00:00:00 to 2026-01-20 00:00:00, to come"));
        }
    }
}
