using NUnit.Framework;
using Newtonsoft.Json.Linq;
using OrvexEngine;

namespace Game.Tests
{
    // A level of the coin magnet bought in the shop: the racer's magnet runs
    // longer by the item's step once the race's stats are recomputed.
    public class ShopMagnetRaceTests : RaceTest
    {
        [TearDown]
        public void EndShop()
        {
            ShopPurchasableManager.Reset();
        }

        static float MagnetSeconds(int levels)
        {
            ShopPurchasableManager.Reset();
            ShopPurchasableManager.LoadPurchasables(
                JToken.Parse("[{\"id\": \"magnet\", \"kind\": 1, \"stat\": 2, \"per_level\": 2}]"),
                ShopPurchasableManager.Instance.entries, false);
            SaveManager.Data.countedEntries.Clear();
            if (levels > 0)
                new CountedItemTable(SaveManager.Data.countedEntries).AddCount("magnet", levels);
            DefinitionRecord.Reset();
            DefinitionRecord.Instance.RecomputeStats();
            RacerController racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player " + levels);
            GameObject effect = RaceFixture.Make("magnet " + levels);
            var magnet = effect.AddComponent<TimedEffect>();
            racer.magnetEffect = magnet;
            racer.ActivateMagnet();
            Assert.IsTrue(magnet.isRunning);
            return magnet.duration;
        }

        [Test]
        public void EachLevelBoughtLengthensTheMagnet()
        {
            float none = MagnetSeconds(0);
            Assert.AreEqual(none + 2f, MagnetSeconds(1), 0.0001f);
            Assert.AreEqual(none + 6f, MagnetSeconds(3), 0.0001f);
        }
    }
}
