using NUnit.Framework;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class DataTests : RaceTest
    {
        [Test]
        public void ACombinedStatSumsBothDefinitionsAndTheBonusButNeverIndexTen()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider"": {""stats"": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11], ""powerup"": ""RacerKind1""}},
                                {""board"": {""stats"": [10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110]}}],
                   ""bonus"": [0, 0, 0, 0, 0.5]}");
            DefinitionPair pair = GameDataTables.Instance.GetPair("rider", "board");
            Assert.AreEqual(55.5f, GameDataTables.GetCombinedStat(pair, 4));
            Assert.AreEqual(0f, GameDataTables.GetCombinedStat(pair, 10));
            Assert.AreEqual(11f, GameDataTables.GetCombinedStat(pair, 0));
            Assert.AreEqual("RacerKind1", GameDataTables.Instance.TryGetEntry(0, "rider").powerupKind);
            Assert.IsNull(GameDataTables.Instance.TryGetEntry(1, "rider"));
            Assert.IsNull(GameDataTables.Instance.TryGetEntry(0, null));
            Assert.AreEqual(0.5f, GameDataTables.GetCombinedStat(GameDataTables.Instance.GetPair("x", "y"), 4));
        }

        // The save's owned items resolve against the game's own tables once
        // they stand in the foundation's slot.
        [Test]
        public void TheFoundationsTableSlotAnswersFromTheGameDataTables()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {}, ""bob"": {}}, {""board"": {}}]}");
            IGameDataTables tables = new GameDataTableService();
            CollectionAssert.AreEqual(new[] { "ann", "bob" }, tables.GetTableEntries(0));
            Assert.AreEqual("board", tables.TryGetEntryId(1, "board"));
            Assert.IsNull(tables.TryGetEntryId(0, "board"));
            Assert.IsNull(tables.TryGetEntryId(0, null));
            Assert.IsFalse(tables.IsGrantedByDefault(0, "ann"));

            FoundationServices.DataTables = tables;
            Assert.IsNotNull(SaveManager.Data.CreateOwnedItem(0, "bob", true));
            Assert.IsNotNull(SaveManager.Data.FindOwnedItem(0, "bob"));
            Assert.IsNull(SaveManager.Data.CreateOwnedItem(0, "cid", true));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no definition of cid"));
        }

        [TestCase("[1, 2]")]
        [TestCase("{\"tables\": ")]
        public void ATablesDocumentOfTheWrongKindLogsOneErrorAndReadsEmpty(string document)
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, document);
            Assert.IsNull(GameDataTables.Instance.TryGetEntry(0, "rider"));
            Assert.AreEqual(0f, GameDataTables.GetCombinedStat(null, 4));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
        }

        [TestCase("Sprint", 0)]
        [TestCase("guard", 1)]
        [TestCase(" Strike ", 2)]
        [TestCase("Unknown", 0)]
        [TestCase("", 0)]
        [TestCase(null, 0)]
        public void AbilityKindNamesParseToTheirSlot(string name, int slot)
        {
            Assert.AreEqual(slot, KeyedListRegistry.ParseKind(name));
        }

        [Test]
        public void KeyedListsAreReadByIndex()
        {
            GameUtility.SetPrefString(KeyedListRegistry.DocumentKey, "[[1, 2], [], [0.5, \"3\", \"x\"]]");
            Assert.AreEqual(new[] { 0.5f, 3f, 0f }, KeyedListRegistry.Instance.GetList(2).ToArray());
            Assert.AreEqual(0, KeyedListRegistry.Instance.GetList(7).Count);
        }

        [Test]
        public void TheSharedStatsRecordAnswersOnlyOnceInitialised()
        {
            Assert.AreEqual(0f, DefinitionRecord.Instance.GetStatValue(2));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "before the record was initialised"));
            DefinitionRecord.Instance.Initialise(new[] { 1f, 2f, 3f }, new[] { 0f, 0f, 0.5f });
            Assert.AreEqual(3.5f, DefinitionRecord.Instance.GetStatValue(2));
            Assert.AreEqual(0f, DefinitionRecord.Instance.GetStatValue(9));
        }

        [Test]
        public void AFlagSetWithoutKeepFallsBackAfterTenUpdatesExceptWhilePosing()
        {
            var driver = new RiderAnimationDriver();
            driver.SetLaneChange(true);
            for (int i = 0; i < RiderAnimationDriver.FlagUpdates - 1; ++i)
                driver.ApplyParameters();
            Assert.IsTrue(driver.GetFlag(RiderAnimationDriver.LaneLeftFlag));
            driver.posing = true;
            driver.ApplyParameters();
            Assert.IsTrue(driver.GetFlag(RiderAnimationDriver.LaneLeftFlag));
            driver.posing = false;
            driver.ApplyParameters();
            Assert.IsFalse(driver.GetFlag(RiderAnimationDriver.LaneLeftFlag));
            driver.SetJumping(true);
            for (int i = 0; i < 20; ++i)
                driver.ApplyParameters();
            Assert.IsTrue(driver.GetFlag(RiderAnimationDriver.JumpingFlag));
            Assert.AreEqual("Jumping", RiderAnimationDriver.FlagName(RiderAnimationDriver.JumpingFlag));
        }

        [Test]
        public void TheCountedItemCatalogAnswersItemsByIdAndSkipsOthers()
        {
            GameUtility.SetPrefString(CountedItemCatalog.DocumentKey,
                @"{""classic"": {""title"": ""t"", ""level"": ""Forest"", ""music"": ""m""}, ""bad"": 4}");
            Assert.AreEqual("Forest", CountedItemCatalog.TryGetItem("classic").levelName);
            Assert.IsNull(CountedItemCatalog.TryGetItem("bad"));
            Assert.IsNull(CountedItemCatalog.TryGetItem(null));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "item \"bad\" is not an object"));
        }
    }
}
