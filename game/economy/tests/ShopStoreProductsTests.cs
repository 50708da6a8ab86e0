using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // What the store's products give when the store listener grants them.
    [TestFixture]
    public class ShopStoreProductsTests
    {
        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            ShopPurchasableManager.Reset();
            FoundationServices.DataTables = new TestDataTables().Add(0, "ann", false).Add(0, "bob", false);
            GameUtility.SetPrefString(ShopPurchasableManager.StoreProductsKey,
                "[{\"id\":\"coins.pack\",\"first\":500},{\"id\":\"gems\",\"first\":5,\"second\":3}," +
                "{\"first\":9},{\"id\":\"odd\",\"first\":-4,\"second\":\"x\"}," +
                "{\"id\":\"riders.pack\",\"first\":1000,\"riders\":[\"ann\",7,\"bob\",\"ann\"]}]");
            SaveManager.Data.counterA = 100;
            SaveManager.Data.counterB = 2;
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            ShopPurchasableManager.Reset();
            EventBus.Clear();
            FoundationFixture.Reset();
        }

        // product, first and second balances after, granted
        [TestCase("coins.pack", 600, 2, true)]
        [TestCase("gems", 105, 5, true)]
        [TestCase("odd", 100, 2, true)]
        [TestCase("unknown", 100, 2, false)]
        public void AGrantGivesTheProductsAmounts(string product, int first, int second, bool granted)
        {
            var log = new EventLog(ProductOfferPopup.ProductGrantedEvent);
            Assert.AreEqual(granted, ShopPurchasableManager.Instance.GrantStoreProduct(product));
            Assert.AreEqual(first, SaveManager.Data.counterA);
            Assert.AreEqual(second, SaveManager.Data.counterB);
            Assert.AreEqual(granted ? 1 : 0, log.Count(ProductOfferPopup.ProductGrantedEvent));
            if (granted)
                Assert.AreEqual(product, log.Of(ProductOfferPopup.ProductGrantedEvent)[0].Get<string>(0));
        }

        // A rider of the product is owned from the grant on, once however
        // often the table names it; a rider held before keeps its selection.
        [TestCase(false)]
        [TestCase(true)]
        public void AGrantGivesTheProductsRidersWithItsCoins(bool annOwnedBefore)
        {
            PlayerSaveData data = SaveManager.Data;
            if (annOwnedBefore)
                data.AddItemVariant(0, "ann", "gold", true, true, false);
            LogProbe.LogStart();
            Assert.IsTrue(ShopPurchasableManager.Instance.GrantStoreProduct("riders.pack"));
            Assert.AreEqual(1100, data.counterA);
            Assert.IsTrue(data.HasDefaultVariant(0, "ann"));
            Assert.IsTrue(data.HasDefaultVariant(0, "bob"));
            Assert.AreEqual(1, data.ownedItems[0].FindAll(r => r.id == "ann").Count);
            Assert.AreEqual(annOwnedBefore ? "gold" : PlayerSaveData.DefaultVariantId, data.FindOwnedItem(0, "ann").selectedVariant);
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("riders.pack granted, 1000 and 0, riders ann bob", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void TheTableReadsEachProductsRidersOnceAndOnlyTexts()
        {
            var products = new List<ShopPurchasableManager.StoreProduct>();
            ShopPurchasableManager.LoadStoreProducts(DataDocument.Read(ShopPurchasableManager.StoreProductsKey), products);
            Assert.AreEqual(new[] { "coins.pack", "gems", "odd", "riders.pack" }, products.ConvertAll(p => p.id).ToArray());
            Assert.AreEqual(new[] { "ann", "bob" }, products[3].riders.ToArray());
            Assert.AreEqual(0, products[0].riders.Count);
        }

        [Test]
        public void AProductWithoutGoodsIsWarnedOf()
        {
            ShopPurchasableManager.Instance.GrantStoreProduct("unknown");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("unknown gives nothing here", LogProbe.LogEntryMessage(0));
        }

        // The manager listens from its making on; a manager made again after a
        // reset takes the place of the old one, so one grant is one payment.
        [Test]
        public void TheStoresGrantEventReachesTheCurrentManagerOnce()
        {
            ShopPurchasableManager first = ShopPurchasableManager.Instance;
            ShopPurchasableManager.Reset();
            ShopPurchasableManager second = ShopPurchasableManager.Instance;
            Assert.AreNotSame(first, second);
            EventBus.Broadcast(StoreListener.GrantEvent, "coins.pack");
            Assert.AreEqual(600, SaveManager.Data.counterA);
            EventBus.Broadcast(StoreListener.GrantEvent, 7);
            Assert.AreEqual(600, SaveManager.Data.counterA, "a grant without a product id gives nothing");
        }
    }
}
