using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The definitions as the shop's cards and level displays read them
    // through the foundation: records with a category, stats by level,
    // variants and a saved level, and the per-stat tables.
    [TestFixture]
    public class DefinitionEntryLevelTests : RaceTest
    {
        const string Document = @"{""tables"": [{""rider"": {}}, {""board"": {
            ""name"": ""board_name"", ""category"": ""coupe"", ""levels"": 3,
            ""level_stats"": [[1, 2], [3, ""4.5""], [5]],
            ""variants"": {""default"": ""board_plain"", ""upgrade"": ""board_plain""}}}],
            ""stat_tables"": [{""multiplier"": 2, ""base"": 5, ""base_count"": 3}, {}, null,
                              {}, {}, {}, {}, {}, {}, {}, {}, {}, {""base_count"": 4, ""base"": 1}]}";

        IDefinitionTables tables;

        [SetUp]
        public void Begin()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey, Document);
            tables = new GameDataTableService();
        }

        [TestCase(0, 0, 1f)]
        [TestCase(1, 1, 4.5f)]
        [TestCase(0, 2, 5f)]
        [TestCase(1, 2, 0f)]
        [TestCase(0, 3, 0f)]
        [TestCase(-1, 0, 0f)]
        [TestCase(0, -1, 0f)]
        public void AStatAtALevelComesFromThatLevelsRowAndIsZeroOutsideIt(int stat, int level, float expected)
        {
            Assert.AreEqual(expected, tables.TryGetRecord(1, "board").StatAtLevel(stat, level));
        }

        [Test]
        public void ARecordIsTheTablesDefinitionWithItsNameCategoryLevelsAndVariants()
        {
            IDefinitionRecord board = tables.TryGetRecord(1, "board");
            Assert.AreSame(GameDataTables.Instance.TryGetEntry(1, "board"), board);
            Assert.AreEqual("board", board.Id);
            Assert.AreEqual("board_name", board.NameKey);
            Assert.AreEqual("coupe", board.Category);
            Assert.AreEqual(2, board.LastLevelIndex);
            Assert.AreEqual(0, board.CurrentLevel);
            Assert.IsTrue(board.HasVariant(UpgradeCard.AnimatedVariantId));
            Assert.IsFalse(board.HasVariant("gold"));
            Assert.IsFalse(board.HasVariant(null));

            IDefinitionRecord rider = tables.TryGetRecord(0, "rider");
            Assert.IsNull(rider.NameKey);
            Assert.IsNull(rider.Category);
            Assert.AreEqual(0, rider.LastLevelIndex);
            Assert.AreEqual(0f, rider.StatAtLevel(0, 0));
            Assert.IsNull(tables.TryGetRecord(0, "board"));
            Assert.IsNull(tables.TryGetRecord(1, null));
            Assert.IsNull(tables.TryGetRecord(2, "board"));
        }

        [Test]
        public void ARaisedLevelIsSavedAndAnnouncedALoweredOneOnlySaved()
        {
            var heard = new List<DefinitionEntry>();
            EventBus.AddListener(ProgressEvents.DefinitionLevelChanged, this, p => heard.Add(p.Get<DefinitionEntry>(0)));
            IDefinitionRecord board = tables.TryGetRecord(1, "board");
            board.SetCurrentLevel(2);
            Assert.AreEqual(2, board.CurrentLevel);
            CollectionAssert.AreEqual(new[] { board }, heard);
            board.SetCurrentLevel(1);
            Assert.AreEqual(1, board.CurrentLevel);
            Assert.AreEqual(1, heard.Count, "a lower level is not announced");

            SaveManager.Data = new PlayerSaveData();
            Assert.AreEqual(0, board.CurrentLevel);
            SaveManager.Load();
            Assert.AreEqual(1, board.CurrentLevel, "the level was saved");
        }

        // An ownable's board upgrade, granted through the tables' levels: the
        // saved level rises by the grant's steps, at most to the last level; a
        // definition of one level, or none, is nothing to upgrade.
        [Test]
        public void AnUpgradeGrantRaisesTheSavedLevelUpToTheLastOne()
        {
            var levels = new GameDataTableService();
            int level;
            int last;
            Assert.IsTrue(levels.TryGetLevel(1, "board", out level, out last));
            Assert.AreEqual(new[] { 0, 2 }, new[] { level, last });
            Assert.IsFalse(levels.TryGetLevel(0, "rider", out level, out last), "one level only");
            Assert.IsFalse(levels.TryGetLevel(1, "gone", out level, out last));

            OwnableCatalog.Reset();
            OwnableCatalog.Upgrades = levels;
            IGameDataTables savedTables = FoundationServices.DataTables;
            FoundationServices.DataTables = levels;
            try
            {
                SaveManager.Data.AddItemVariant(1, "board", PlayerSaveData.DefaultVariantId, false, true, false);
                var grant = new OwnableEntry { Id = "board_upgrade" };
                grant.Variants.Add(new OwnableVariant { Kind = OwnableKind.UpgradeItemCategory1, Value = "board", Value2 = "1" });
                Assert.IsTrue(OwnableCatalog.Instance.Grant(grant, false));
                Assert.AreEqual(1, tables.TryGetRecord(1, "board").CurrentLevel);
                grant.Variants[0].Value2 = "5";
                Assert.IsTrue(OwnableCatalog.Instance.Grant(grant, false));
                Assert.AreEqual(2, tables.TryGetRecord(1, "board").CurrentLevel, "held at the last level");
                Assert.IsFalse(OwnableCatalog.Instance.Grant(grant, false), "nothing left to raise");
            }
            finally
            {
                FoundationServices.DataTables = savedTables;
                OwnableCatalog.Upgrades = null;
                OwnableCatalog.Reset();
            }
        }

        // The per-stat tables by stat: scaled, based and counted as the
        // document says; a stat without a table, or an empty one, as it is;
        // stats from 10 on have no base icons whatever the table says.
        [TestCase(0, 6f, 5f, 3)]
        [TestCase(1, 3f, 0f, 0)]
        [TestCase(2, 3f, 0f, 0)]
        [TestCase(12, 3f, 1f, 0)]
        [TestCase(40, 3f, 0f, 0)]
        [TestCase(-1, 3f, 0f, 0)]
        public void TheStatTablesScaleBaseAndCountAStat(int stat, float scaledThree, float baseValue, int baseCount)
        {
            Assert.AreEqual(scaledThree, tables.StatMultiplier(stat, 3f));
            Assert.AreEqual(baseValue, tables.StatBaseValue(stat));
            Assert.AreEqual(baseCount, tables.StatBaseCount(stat));
        }
    }
}
