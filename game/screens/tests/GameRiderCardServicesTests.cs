using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A rider card's prices and popups as the game answers them: the point
    // price from the first price table, the rest from the rider screens.
    public class GameRiderCardServicesTests
    {
        readonly GameRiderCardServices shop = new GameRiderCardServices();
        TestRiderScreenServices riders;
        DefinitionEntry rider;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            PriceCatalogue.Reset();
            PopupKit.FirstTable("'r1': { 'name': 'rider_r1_name', 'variants': { 'default': 'r1.bundle' } }");
            rider = GameDataTables.Instance.TryGetEntry(0, "r1");
            riders = new TestRiderScreenServices();
            riders.prices["r1/" + PlayerSaveData.DefaultVariantId] = new Cost(300, 0, "r1");
            riders.prices["r1/gold"] = new Cost(0, 20, "r1_gold");
            RiderScreenServices.Current = riders;
        }

        [TearDown]
        public void End()
        {
            RiderScreenServices.Current = null;
            PriceCatalogue.Reset();
            GameDataTables.Reset();
        }

        [Test]
        public void ThePointPriceIsTheFirstTablesAmountAndNothingWhenUnlisted()
        {
            PriceCatalogue.Instance.AddToTableA("r1", 450);
            Assert.AreEqual(450, shop.Price("r1"));
            Assert.AreEqual(0, shop.Price("r2"));
            Assert.AreEqual(0, shop.Price(null));
        }

        [Test]
        public void TheCostAndTheUnlockedPopupAreTheRiderScreens()
        {
            Assert.AreEqual("r1_gold", shop.PurchaseCost("r1", "gold").key);
            Assert.IsNull(shop.PurchaseCost("r2", PlayerSaveData.DefaultVariantId), "not sold");
            Assert.AreEqual("Unlocked", ((MenuPopupRequest)shop.UnlockedRequest(rider, "gold", "title", "message")).PrefabName);

            RiderScreenServices.Current = new GameRiderScreenServices();
            var unlocked = (RiderUnlockedPopupRequest)shop.UnlockedRequest(rider, "gold", "title", "message");
            Assert.AreEqual("title", unlocked.titleKey);
            Assert.AreEqual("message", unlocked.messageKey);
            Assert.IsFalse(unlocked.purchaseMode, "shows the outfit, sells nothing");
            Assert.AreEqual("gold", unlocked.characters[0].variantId);
        }

        // The bundle question buys: the rider's price, the rider and both
        // bonus outfits on show.
        [Test]
        public void TheBundleQuestionIsAPurchaseOfTheRiderWithItsBonusOutfits()
        {
            var bundle = (RiderUnlockedPopupRequest)shop.BundleRequest(rider, RiderItemView.PurchaseMessage);
            Assert.IsTrue(bundle.purchaseMode);
            Assert.AreEqual("rider_r1_name", bundle.titleKey);
            Assert.AreEqual(RiderItemView.PurchaseMessage, bundle.messageKey);
            Assert.AreEqual(300, bundle.cost.firstAmount);
            Assert.AreEqual(1 + RiderSelectScreen.BonusVariantIds.Length, bundle.characters.Count);
            Assert.IsNull(shop.BundleRequest(null, RiderItemView.PurchaseMessage));
        }
    }
}
