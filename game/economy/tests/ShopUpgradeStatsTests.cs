using NUnit.Framework;
using Newtonsoft.Json.Linq;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The race's stats from the upgrades bought: each level adds the item's
    // step to the stat it names; other items add nothing.
    public class ShopUpgradeStatsTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            ShopPurchasableManager.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            ShopPurchasableManager.Reset();
        }

        static ShopPurchasableManager Loaded(string json)
        {
            ShopPurchasableManager shop = ShopPurchasableManager.Instance;
            ShopPurchasableManager.LoadPurchasables(JToken.Parse(json), shop.entries, false);
            return shop;
        }

        [Test]
        public void TheItemsReadTheStatTheirLevelsRaise()
        {
            ShopPurchasableManager shop = Loaded(
                "[{\"id\": \"magnet\", \"group\": \"3\", \"kind\": 1, \"stat\": 2, \"per_level\": 1.5}," +
                " {\"id\": \"boost\", \"stat\": \"2\", \"per_level\": 1}, {\"id\": \"shield\", \"kind\": 1}]");
            Assert.AreEqual(2, shop.entries[0].stat);
            Assert.AreEqual(1.5f, shop.entries[0].perLevel);
            Assert.AreEqual(-1, shop.entries[1].stat, "a stat given as text is none");
            Assert.AreEqual(-1, shop.entries[2].stat);
        }

        [Test]
        public void EachLevelBoughtAddsItsStepToItsStat()
        {
            ShopPurchasableManager shop = Loaded(
                "[{\"id\": \"magnet\", \"kind\": 1, \"stat\": 2, \"per_level\": 1.5}," +
                " {\"id\": \"boost\", \"stat\": 3, \"per_level\": 4}," +
                " {\"id\": \"far\", \"kind\": 1, \"stat\": 9, \"per_level\": 4}," +
                " {\"id\": \"shield\", \"kind\": 1, \"stat\": 4, \"per_level\": 2}]");
            var counted = new CountedItemTable(SaveManager.Data.countedEntries);
            counted.AddCount("magnet", 2);
            // Units of an item sold by units are no level.
            counted.AddCount("boost", 3);
            counted.AddCount("far", 1);
            var values = new float[] { 1f, 1f, 1f, 1f, 1f };
            LogProbe.LogStart();
            shop.AddUpgradeStats(values);
            Assert.AreEqual(new[] { 1f, 1f, 4f, 1f, 1f }, values);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("Shop: magnet level 2 adds 3 to stat 2", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void TheRecomputedRaceStatsCountTheUpgrades()
        {
            Loaded("[{\"id\": \"magnet\", \"kind\": 1, \"stat\": 2, \"per_level\": 2}]");
            new CountedItemTable(SaveManager.Data.countedEntries).AddCount("magnet", 1);
            DefinitionRecord.Reset();
            DefinitionRecord.Instance.RecomputeStats();
            Assert.AreEqual(2f, DefinitionRecord.Instance.GetStatValue(2));
            DefinitionRecord.Reset();
        }
    }
}
