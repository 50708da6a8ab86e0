using NUnit.Framework;
using Newtonsoft.Json.Linq;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The shop's offers from their document: group, switch, price, riders
    // and the featured one; entries without an id are left out.
    public class ShopOffersTests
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

        // The sample's own documents as the text pack stores them: the rider
        // offer of the offers section, sold as the store product that gives
        // the rider and its coins.
        [Test]
        public void TheSamplesOfferIsReadAndItsStoreProductGivesWhatItNames()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_mika", false);
            GameUtility.SetPrefString(ShopPurchasableManager.OffersDocumentKey,
                "[{\"id\": \"offer_mika\", \"group\": \"3\", \"price\": \"offer_mika\", \"riders\": [\"rider_mika\"]}]");
            GameUtility.SetPrefString(ShopPurchasableManager.StoreProductsKey,
                "[{\"id\": \"coins.pack\", \"first\": 500}, {\"id\": \"offers.mika\", \"first\": 1000, \"riders\": [\"rider_mika\"]}]");
            ShopPurchasableManager shop = ShopPurchasableManager.Instance;
            Assert.AreEqual(1, shop.offers.Count);
            ShopOffer offer = shop.offers[0];
            Assert.AreEqual(new object[] { "offer_mika", ShopScreen.OfferGroupC, "offer_mika" }, new object[] { offer.id, offer.group, offer.priceId });
            Assert.AreEqual(new[] { "rider_mika" }, offer.riderIds.ToArray());
            Assert.IsTrue(shop.CanGrantOffer(offer, "offers.mika"));
        }

        // product id, the offer's riders, what the error names ("" sold)
        [TestCase("riders.ann", new[] { "ann" }, "")]
        [TestCase("riders.ann", new string[0], "")]
        [TestCase("unknown", new[] { "ann" }, "its product unknown gives nothing here")]
        [TestCase(null, new[] { "ann" }, "it is not a store product")]
        [TestCase("coins.pack", new[] { "ann" }, "its product coins.pack does not give ann")]
        [TestCase("riders.ann", new[] { "ann", "bob" }, "its product riders.ann does not give bob")]
        [TestCase("riders.stray", new string[0], "zed is no rider of the game")]
        [TestCase("nothing", new string[0], "its product nothing gives nothing")]
        public void AnOfferIsSoldOnlyWhenItsProductGivesWhatItNames(string product, string[] riders, string error)
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "ann", false).Add(0, "bob", false);
            GameUtility.SetPrefString(ShopPurchasableManager.StoreProductsKey,
                "[{\"id\": \"coins.pack\", \"first\": 500}, {\"id\": \"riders.ann\", \"riders\": [\"ann\"]}," +
                " {\"id\": \"riders.stray\", \"first\": 10, \"riders\": [\"zed\"]}, {\"id\": \"nothing\", \"first\": 0}]");
            var offer = new ShopOffer { id = "pack", riderIds = new System.Collections.Generic.List<string>(riders) };
            LogProbe.LogStart();
            Assert.AreEqual(error == "", ShopPurchasableManager.Instance.CanGrantOffer(offer, product));
            Assert.AreEqual(error == "" ? 0 : 1, LogProbe.LogEntryCount());
            if (error != "")
                StringAssert.Contains("the offer pack is not sold: " + error, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void TheOffersAreReadWithTheirGroupPriceRidersAndTheFeaturedOne()
        {
            ShopPurchasableManager shop = ShopPurchasableManager.Instance;
            shop.LoadOffers(JToken.Parse(
                "[{\"id\": \"pack\", \"group\": \"2\", \"price\": \"pack_price\", \"riders\": [\"ann\", 3, \"bob\"]}," +
                " {\"group\": \"1\"}, {\"id\": \"off\", \"enabled\": false, \"featured\": true}]"));
            Assert.AreEqual(new[] { "pack", "off" }, shop.offers.ConvertAll(o => o.id).ToArray());
            ShopOffer pack = shop.offers[0];
            Assert.AreEqual("2", pack.group);
            Assert.IsTrue(pack.enabled);
            Assert.AreEqual("pack_price", pack.priceId);
            Assert.AreEqual(new[] { "ann", "bob" }, pack.riderIds.ToArray());
            Assert.IsFalse(shop.offers[1].enabled);
            Assert.AreEqual("off", shop.featuredOfferId);
        }

        [Test]
        public void ADocumentThatIsNoListLeavesNoOffers()
        {
            ShopPurchasableManager shop = ShopPurchasableManager.Instance;
            shop.LoadOffers(JToken.Parse("[{\"id\": \"pack\", \"featured\": true}]"));
            shop.LoadOffers(JToken.Parse("{\"id\": \"pack\"}"));
            Assert.AreEqual(0, shop.offers.Count);
            Assert.IsNull(shop.featuredOfferId);
            shop.LoadOffers(null);
            Assert.AreEqual(0, shop.offers.Count);
        }
    }
}
