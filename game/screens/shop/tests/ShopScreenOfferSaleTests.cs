using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The offers section's rows: an offer priced in the store shows while
    // the store lists its product, shows the store's price, and its tap
    // starts the store purchase only when its product gives what it names.
    public partial class ShopScreenTests
    {
        List<string> storePurchases;
        HashSet<string> listed;

        void SellOffer(string storeProducts)
        {
            PriceCatalogue.Reset();
            PriceCatalogue.Instance.SetProductPrices(new[]
            {
                new Cost(0, 0, "offer_ann", "offers.ann"),
                new Cost(0, 0, "offer_unlisted", "offers.unlisted"),
                new Cost(40, 0, "offer_coins"),
            });
            GameUtility.SetPrefString(ShopPurchasableManager.StoreProductsKey, storeProducts);
            ShopPurchasableManager offers = ShopPurchasableManager.Instance;
            offers.offers.Clear();
            offers.offers.Add(new ShopOffer { id = "offer_ann", group = ShopScreen.OfferGroupC, priceId = "offer_ann", riderIds = new List<string> { "ann" } });
            offers.offers.Add(new ShopOffer { id = "offer_unlisted", group = ShopScreen.OfferGroupC, priceId = "offer_unlisted" });
            offers.offers.Add(new ShopOffer { id = "offer_coins", group = ShopScreen.OfferGroupB, priceId = "offer_coins" });
            SaveManager.Data.counterA = 250;
            listed = new HashSet<string> { "offers.ann", "coins.pack" };
            ShopScreen.ProductListed = listed.Contains;
            storePurchases = new List<string>();
            PriceTag.StorePurchase = tag =>
            {
                storePurchases.Add(tag.cost.storeProductId);
                return true;
            };
        }

        ShopItemWidget OfferRow(string id)
        {
            GameObject prefab = RowPrefab();
            prefab.AddComponent<LocalizedTextMesh>();
            prefab.GetComponent<ShopItemWidget>().priceText = prefab.GetComponent<LocalizedTextMesh>();
            shop.offerContainer = Part("offers").transform;
            RunThrough(shop.LoadOffersSection(prefab));
            Transform made = shop.offerItems.Find(t => t.name == id);
            return made != null ? made.GetComponent<ShopItemWidget>() : null;
        }

        [Test]
        public void AnOfferPricedInTheStoreShowsWhileTheStoreListsItsProduct()
        {
            SellOffer("[]");
            ShopPurchasableManager offers = ShopPurchasableManager.Instance;
            Assert.IsTrue(ShopScreen.IsOfferAvailable(offers.offers[0]));
            Assert.IsFalse(ShopScreen.IsOfferAvailable(offers.offers[1]), "its product is not listed");
            Assert.IsFalse(ShopScreen.IsOfferAvailable(offers.offers[2]), "priced without a store product");
            listed.Clear();
            Assert.IsFalse(ShopScreen.IsOfferAvailable(offers.offers[0]), "the store lists nothing (offline)");
        }

        // While the store lists no price: a dash online, the offline note offline.
        [TestCase(true, "-")]
        [TestCase(false, "Offline")]
        public void TheOffersSectionShowsTheAvailableOffersWithTheStoresPrice(bool reachable, string price)
        {
            System.Func<bool> wasReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => reachable;
            try
            {
                GameUtility.SetPrefString("strings_en", "{\"" + PriceTag.OfflineKey + "\": \"Offline\"}");
                LocalizationStringTable.Instance.LoadLanguage("en");
                SellOffer("[]");
                ShopItemWidget row = OfferRow("offer_ann");
                Assert.AreEqual(new[] { "offer_ann" }, shop.offerItems.ConvertAll(t => t.name).ToArray());
                Assert.AreEqual("offer_ann", row.itemId);
                Assert.AreEqual("offers.ann", row.purchaseButton.cost.storeProductId);
                Assert.AreEqual(price, row.priceText.Key, "the store's text; without one, why there is none");
            }
            finally
            {
                GameUtility.NetworkReachable = wasReachable;
            }
        }

        // The store's table, whether the offer's tap starts its purchase, the error logged
        [TestCase("[{\"id\": \"offers.ann\", \"first\": 1000, \"riders\": [\"ann\"]}]", true, null)]
        [TestCase("[{\"id\": \"offers.ann\", \"first\": 1000}]", false, "does not give ann")]
        [TestCase("[{\"id\": \"coins.pack\", \"first\": 500}]", false, "gives nothing here")]
        public void AnOffersTapBuysThroughTheStoreOnlyWhatItsProductGrants(string table, bool started, string error)
        {
            SellOffer(table);
            ShopItemWidget row = OfferRow("offer_ann");
            LogProbe.LogStart();
            row.tapped(row);
            Assert.AreEqual(started ? new[] { "offers.ann" } : new string[0], storePurchases.ToArray());
            if (error != null)
            {
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                StringAssert.Contains(error, LogProbe.LogEntryMessage(0));
            }
            Assert.AreEqual(250, SaveManager.Data.counterA, "nothing is paid from the wallet");
            Assert.IsFalse(SaveManager.Data.HasDefaultVariant(0, "ann"), "the goods come only from the store's grant");
        }

        // Bought while the shop is open: the rider is owned, the row's next
        // tap sells nothing again, and the panels' refresh after the grant
        // takes the row away while the others stay.
        [Test]
        public void AnOfferNoLongerAvailableIsNotSoldFromItsRowAndLeavesTheList()
        {
            SellOffer("[{\"id\": \"offers.ann\", \"first\": 1000, \"riders\": [\"ann\"]}]");
            ShopPurchasableManager.Instance.offers.Add(new ShopOffer { id = "offer_bob", group = ShopScreen.OfferGroupC, priceId = "offer_ann" });
            ShopItemWidget row = OfferRow("offer_ann");
            Assert.AreEqual(new[] { "offer_ann", "offer_bob" }, shop.offerItems.ConvertAll(t => t.name).ToArray());
            Assert.IsTrue(ShopPurchasableManager.Instance.GrantStoreProduct("offers.ann"));
            row.tapped(row);
            Assert.AreEqual(0, storePurchases.Count);
            Assert.AreEqual(1250, SaveManager.Data.counterA);
            shop.DropSoldOffers();
            Assert.AreEqual(new[] { "offer_bob" }, shop.offerItems.ConvertAll(t => t.name).ToArray());
        }
    }
}
