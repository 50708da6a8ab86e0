using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RecordListTableTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            RecordListTable.Reset();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
        }

        [TearDown]
        public void End()
        {
            RecordListTable.Reset();
        }

        static RecordListTable Load()
        {
            RecordListTable table = RecordListTable.Instance;
            Assert.IsTrue(FoundationFixture.RunToEnd(table.Load()));
            return table;
        }

        // (document, records kept, errors logged)
        [TestCase(@"{""records"": [{""a"": 1}, {""b"": 2}]}", 2, 0)]
        [TestCase(@"{""records"": [{""a"": 1}, 7, ""x""]}", 1, 1)]
        [TestCase(@"{""records"": {""a"": 1}}", 0, 1)]
        [TestCase(@"{""other"": []}", 0, 0)]
        [TestCase(@"not json", 0, 1)]
        public void RecordsAreReadInOrderAndTheTableCountsAsLoaded(string document, int kept, int errors)
        {
            GameUtility.SetPrefString(RecordListTable.DocumentKey, document);
            RecordListTable table = Load();
            Assert.AreEqual(kept, table.records.Count);
            Assert.AreEqual(errors, FoundationFixture.Logged(0, ""));
            Assert.IsTrue(table.GetStatus().isLoaded && table.GetStatus().isReady);
            if (kept == 2)
                Assert.AreEqual(2, (int)table.records[1]["b"]);
        }

        [Test]
        public void AMissingDocumentIsReportedButStillCountsAsLoaded()
        {
            RecordListTable table = Load();
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no \"record_list\" document"));
            Assert.IsTrue(table.GetStatus().isLoaded);
        }

        [Test]
        public void BeforeTheStoredDataIsReadyNothingLoads()
        {
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
            GameUtility.SetPrefString(RecordListTable.DocumentKey, @"{""records"": [{}]}");
            RecordListTable table = Load();
            Assert.IsFalse(table.GetStatus().isLoaded);
            Assert.AreEqual(0, table.records.Count);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "not ready"));
        }

        [Test]
        public void TheTableIsReadAtStartUpInTheAssetTablesStep()
        {
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, "{}");
            GameUtility.SetPrefString(RecordListTable.DocumentKey, @"{""records"": [{""message"": ""hello""}]}");
            Assert.IsTrue(FoundationFixture.RunToEnd(NamedAssetTable.Startup.LoadRoutine()));
            Assert.IsTrue(NamedAssetTable.Startup.GetLoadResponse().succeeded);
            Assert.IsTrue(RecordListTable.Instance.GetStatus().isLoaded);
            Assert.AreEqual("hello", (string)RecordListTable.Instance.records[0]["message"]);
            // A second pass reads the document again rather than adding to what it read.
            Assert.IsTrue(FoundationFixture.RunToEnd(NamedAssetTable.Startup.LoadRoutine()));
            Assert.AreEqual(1, RecordListTable.Instance.records.Count);
            Assert.AreEqual(0, FoundationFixture.Logged(0, ""));
        }

        [Test]
        public void AMembersTextsComeInRecordOrderFromTheRecordsThatHoldThemAsText()
        {
            GameUtility.SetPrefString(RecordListTable.DocumentKey,
                                      @"{""records"": [{""message"": ""b""}, {""other"": ""x""}, {""message"": 3}, {""message"": ""a""}]}");
            CollectionAssert.AreEqual(new[] { "b", "a" }, Load().TextsOf("message"));
            CollectionAssert.IsEmpty(RecordListTable.Instance.TextsOf("missing"));
        }
    }
}
