using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class AssetTableTests : RaceTest
    {
        [SetUp]
        public void Begin()
        {
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            // The start-up step reads the record list too: present, it adds nothing to what these count.
            GameUtility.SetPrefString(RecordListTable.DocumentKey, @"{""records"": []}");
        }

        static NamedAssetTable Load(string document)
        {
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, document);
            NamedAssetTable table = NamedAssetTable.Instance;
            Assert.IsTrue(FoundationFixture.RunToEnd(table.Load()));
            return table;
        }

        [Test]
        public void EntriesListTheirRecordsInDocumentOrder()
        {
            NamedAssetTable table = Load(@"{""entries"": {""classic"": {
                ""primary"": [{""item"": ""rider_a"", ""variant"": ""red"", ""extra"": ""x"", ""amount"": 2.7}],
                ""secondary"": [{""item"": ""s1""}, {""item"": ""s2""}, {""item"": ""s3""}]}}}");
            NamedAssetEntry entry = table.TryGetEntry("classic");
            Assert.AreEqual("rider_a", entry.primaryRecords[0].itemId);
            Assert.AreEqual("red", entry.primaryRecords[0].variantText);
            Assert.AreEqual(2, entry.primaryRecords[0].amount);
            Assert.AreEqual(3, entry.secondaryRecords.Length);
            Assert.IsNull(entry.secondaryRecords[0].variantText);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "more secondary records than two: 3"));
            Assert.IsNull(table.TryGetEntry("other"));
            Assert.IsTrue(table.GetStatus().isLoaded);
            Assert.AreEqual(string.Empty, table.GetStatus().statusText);
        }

        [Test]
        public void AStatsElementWithoutKeysHoldsTheDefaults()
        {
            NamedAssetTable table = Load(@"{""stats"": [{}, {""kindB"": ""Guard"", ""easeOffDistance"": 12.5, ""integerD"": 4.9}]}");
            OpponentStatsRecord empty = table.GetStats(0);
            Assert.AreEqual(0, empty.kindA + empty.amountA + empty.kindB + empty.amountB + empty.kindC + empty.amountC);
            Assert.AreEqual(0f, empty.baseValue + empty.easeOffDistance + empty.catchUpDistance + empty.useCooldown);
            Assert.AreEqual(1, empty.integerD);
            Assert.AreEqual(60.0f, empty.floatG);
            OpponentStatsRecord second = table.GetStats(1);
            Assert.AreEqual(1, second.kindB);
            Assert.AreEqual(0, second.amountB);
            Assert.AreEqual(12.5f, second.easeOffDistance);
            Assert.AreEqual(4, second.integerD);
            Assert.IsNull(table.GetStats(2));
        }

        [Test]
        public void ALevelKeyIsTruncatedToItsLevel()
        {
            NamedAssetTable table = Load(@"{""levels"": {""3.9"": {""one"": ""7.8"", ""two"": 2}}}");
            Assert.AreEqual(7, table.GetLevelValues(3).valueOne);
            Assert.AreEqual(2, table.GetLevelValues(3).valueTwo);
            Assert.IsNull(table.GetLevelValues(4));
        }

        [Test]
        public void ADocumentThatDoesNotParseLogsOneErrorAndLeavesTheTableEmpty()
        {
            NamedAssetTable table = Load("{\"entries\": ");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.IsNull(table.TryGetEntry("classic"));
            Assert.IsNull(table.GetStats(0));
        }

        [Test]
        public void AnElementOfTheWrongKindIsSkippedWithOneError()
        {
            NamedAssetTable table = Load(@"{""entries"": {""bad"": 3, ""good"": {}}, ""stats"": [5, {}]}");
            Assert.IsNull(table.TryGetEntry("bad"));
            Assert.IsNotNull(table.TryGetEntry("good"));
            Assert.IsNotNull(table.GetStats(0));
            Assert.IsNull(table.GetStats(1));
            Assert.AreEqual(2, LogProbe.LogEntryCount());
        }

        [Test]
        public void BeforeTheStoredDataIsReadyNothingIsLoaded()
        {
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, @"{""stats"": [{}]}");
            NamedAssetTable.Instance.LoadNow();
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.IsFalse(NamedAssetTable.Instance.GetStatus().isLoaded);
            Assert.IsNull(NamedAssetTable.Instance.GetStats(0));
        }

        [Test]
        public void TheTableIsAStartUpStepThatReadsTheDocumentAfterTheStoredTexts()
        {
            LoadStepOrder.ResetToDefaults();
            var steps = new System.Collections.Generic.List<ILoadable>();
            LoadStepOrder.Fill(steps);
            int step = steps.IndexOf(NamedAssetTable.Startup);
            Assert.Greater(step, steps.IndexOf(GameUtility.Instance));
            Assert.Less(step, steps.IndexOf(TrackObjectTable.GetInstance()));
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, @"{""stats"": [{""normalMultiplier"": 0.8}]}");
            Assert.IsTrue(FoundationFixture.RunToEnd(NamedAssetTable.Startup.LoadRoutine()));
            Assert.IsTrue(NamedAssetTable.Startup.GetLoadResponse().succeeded);
            Assert.AreEqual(0.8f, NamedAssetTable.Instance.GetStats(0).normalMultiplier);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }

        [Test]
        public void AMissingDocumentIsNamedInOneErrorAndTheStartUpGoesOn()
        {
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, string.Empty);
            Assert.IsTrue(FoundationFixture.RunToEnd(NamedAssetTable.Startup.LoadRoutine()));
            Assert.IsTrue(NamedAssetTable.Startup.GetLoadResponse().succeeded);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no \"asset_table\" document is stored"));
            Assert.IsTrue(NamedAssetTable.Instance.GetStatus().isLoaded);
            Assert.IsNull(NamedAssetTable.Instance.GetStats(0));
        }

        [Test]
        public void ALevelRunWithoutTheStartUpReadsTheDocumentItStored()
        {
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
            GameUtility.SetPrefString(NamedAssetTable.DocumentKey, @"{""entries"": {""classic"": {""primary"": [{""item"": ""rider_bolt"", ""amount"": 1}]}}}");
            NamedAssetTable.Instance.ReadDocument();
            Assert.AreEqual(1, NamedAssetTable.Instance.TryGetEntry("classic").primaryRecords[0].amount);
            Assert.AreEqual(0, LogProbe.LogEntryCount());
        }
    }
}
