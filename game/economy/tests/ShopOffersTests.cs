using NUnit.Framework;
using Newtonsoft.Json.Linq;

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
            ShopPurchasableManager.Reset();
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
