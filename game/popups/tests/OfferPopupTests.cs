using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class OfferPopupTests : PopupTest
    {
        StoreFlowStandIn store;
        IAdsCloud previousCloud;

        [SetUp]
        public void BeginOffers()
        {
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            PopupServices.Reset();
            store = new StoreFlowStandIn();
            StorePurchaseFlow.Current = store;
            previousCloud = RewardedAdsManager.Cloud;
            GameConfig.AddIfAbsent(VideoCoinsPopup.CooldownHoursKey, "4");
            GameConfig.AddIfAbsent(VideoCoinsPopup.RewardAmountKey, "50");
            GameConfig.AddIfAbsent(OfferFlows.UnlockAmountKey, "1");
        }

        [TearDown]
        public void EndOffers()
        {
            RewardedAdsManager.Cloud = previousCloud;
            StorePurchaseFlow.Reset();
            PopupServices.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            GameDataTables.Reset();
            // The next fixture finds the default language again.
            GameUtility.SetPrefString("strings_en", "{}");
            PlayerPrefs.DeleteKey("strings_de");
            PlayerPrefs.DeleteKey(ShopPurchasableManager.StoreProductsKey);
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        PriceTag Tag()
        {
            return PopupKit.Part<PriceTag>(objects, "tag");
        }

        [Test]
        public void TheProductOfferClosesOnlyForItsOwnProduct()
        {
            PriceCatalogue.Instance.SetProductPrices(new[] { new Cost(0, 7, "other"), new Cost(0, 9, ProductOfferPopup.ProductKey) });
            var popup = PopupKit.Part<ProductOfferPopup>(objects, "offer");
            popup.priceTag = Tag();
            popup.SetArguments(PopupKit.Args());
            Assert.AreEqual(9, popup.priceTag.cost.secondAmount);

            foreach (object other in new object[] { "other", null, 3 })
                EventBus.Broadcast(ProductOfferPopup.ProductGrantedEvent, other);
            Assert.IsFalse(popup.accepted || popup.dismissed, "another product leaves it open");
            EventBus.Broadcast(ProductOfferPopup.ProductGrantedEvent, ProductOfferPopup.ProductKey);
            Assert.IsTrue(popup.accepted);
        }

        // A catalogue without the offer's product: the offer names it once
        // and stays open without a price, still closing on its grant.
        [Test]
        public void AnOfferWithoutItsPriceNamesTheMissingEntryOnceAndStaysOpen()
        {
            PriceCatalogue.Instance.SetProductPrices(new[] { new Cost(0, 7, "other") });
            int before = FoundationFixture.Logged(2, "price catalogue has no " + ProductOfferPopup.ProductKey);
            var popup = PopupKit.Part<ProductOfferPopup>(objects, "offer");
            popup.priceTag = Tag();
            popup.SetArguments(PopupKit.Args());
            Assert.IsNull(popup.priceTag.cost);
            Assert.AreEqual(before + 1, FoundationFixture.Logged(2, "price catalogue has no " + ProductOfferPopup.ProductKey));
            Assert.IsFalse(popup.accepted || popup.dismissed);
            EventBus.Broadcast(ProductOfferPopup.ProductGrantedEvent, ProductOfferPopup.ProductKey);
            Assert.IsTrue(popup.accepted);
        }

        // The text names the product's coins as the player's language groups
        // them; a store table without the product is named and the text
        // stays as it is.
        [TestCase("en", "[{\"id\": \"offer_product\", \"first\": 2000}]", "2,000 coins", 0)]
        [TestCase("de", "[{\"id\": \"offer_product\", \"first\": 2000}]", "2.000 Münzen", 0)]
        [TestCase("en", "[{\"id\": \"other\", \"first\": 2000}]", "{coins} coins", 1)]
        public void TheOfferTextNamesTheProductsCoinsGrouped(string language, string products, string shown, int named)
        {
            GameUtility.SetPrefString(ShopPurchasableManager.StoreProductsKey, products);
            GameUtility.SetPrefString("strings_en", "{\"offer_text\": \"{coins} coins\"}");
            GameUtility.SetPrefString("strings_de", "{\"offer_text\": \"{coins} Münzen\"}");
            LocalizationStringTable.Instance.LoadLanguage(language);
            PriceCatalogue.Instance.SetProductPrices(new[] { new Cost(0, 9, ProductOfferPopup.ProductKey) });
            var popup = PopupKit.Part<ProductOfferPopup>(objects, "offer");
            popup.offerText = PopupKit.Part<LocalizedTemplateText>(objects, "text");
            popup.offerText.SetKey("offer_text");
            popup.SetArguments(PopupKit.Args());
            Assert.AreEqual(shown, ((LocalizedTextMesh)popup.offerText).Key);
            Assert.AreEqual(named, FoundationFixture.Logged(0, "the store products name no " + ProductOfferPopup.ProductKey));
        }

        // The offer's price is the store's own; while the store lists none the
        // price says why: offline, or a dash (never a price of nothing).
        [TestCase(false, "Offline")]
        [TestCase(true, "-")]
        public void TheProductOfferShowsWhyTheStoreListsNoPrice(bool reachable, string shown)
        {
            Func<bool> wasReachable = GameUtility.NetworkReachable;
            GameUtility.NetworkReachable = () => reachable;
            try
            {
                GameUtility.SetPrefString("strings_en", "{\"" + PriceTag.OfflineKey + "\": \"Offline\"}");
                LocalizationStringTable.Instance.LoadLanguage("en");
                PriceCatalogue.Instance.SetProductPrices(new[] { new Cost(0, 0, ProductOfferPopup.ProductKey, "offer_product") });
                var popup = PopupKit.Part<ProductOfferPopup>(objects, "offer");
                popup.priceTag = Tag();
                popup.priceTag.priceLabel = PopupKit.Part<TextLabel>(objects, "price");
                popup.SetArguments(PopupKit.Args());
                Assert.AreEqual(shown, popup.priceTag.priceLabel.Text);
            }
            finally
            {
                GameUtility.NetworkReachable = wasReachable;
            }
        }

        PurchaseConfirmPopup Confirm(params object[] arguments)
        {
            var popup = PopupKit.Part<PurchaseConfirmPopup>(objects, "confirm");
            popup.titleLabel = PopupKit.Part<LocalizedTextMesh>(objects, "title");
            popup.messageLabel = PopupKit.Part<LocalizedTextMesh>(objects, "message");
            popup.priceTag = Tag();
            popup.extraObject = objects.Make("extra");
            popup.SetArguments(new EventPayload(arguments));
            return popup;
        }

        [Test]
        public void AConfirmationWithOnlyATitleHasNoCostAndNoHandlers()
        {
            SaveManager.Data.SetCounterA(100);
            PurchaseConfirmPopup popup = Confirm("title_key");
            Assert.IsTrue(popup.titleLabel.gameObject.activeSelf);
            Assert.AreEqual("title_key", popup.titleLabel.key);
            Assert.IsNull(popup.priceTag.cost);
            Assert.IsFalse(popup.priceTag.Buy());
            Assert.IsFalse(popup.accepted || popup.dismissed, "no handler closes it");
            Assert.AreEqual(100, SaveManager.Data.counterA);

            Assert.IsFalse(Confirm(null, "coins").titleLabel.gameObject.activeSelf, "a null title is hidden");
        }

        // first balance, price, accepted, balance after, store asked
        [TestCase(30, 30, true, 0, 0)]
        [TestCase(29, 30, false, 29, 1)]
        public void AConfirmationPaysOnlyWhatTheBalanceCovers(int balance, int price, bool paid, int after, int storeAsked)
        {
            SaveManager.Data.SetCounterA(balance);
            PurchaseConfirmPopup popup = Confirm("t", "coins", 3, new Cost(price, 0, "k"), false);
            Assert.AreEqual(3, popup.amount);
            Assert.IsFalse(popup.extraObject.activeSelf);
            popup.priceTag.Buy();
            Assert.AreEqual(paid, popup.accepted);
            Assert.AreEqual(!paid, popup.dismissed);
            Assert.AreEqual(after, SaveManager.Data.counterA);
            Assert.GreaterOrEqual(SaveManager.Data.counterA, 0);
            Assert.AreEqual(storeAsked, store.begun);
        }

        VideoCoinsPopup Coins()
        {
            var popup = PopupKit.Part<VideoCoinsPopup>(objects, "coins");
            popup.watchButton = PopupKit.Part<UIItem>(objects, "watch");
            popup.unavailableObject = objects.Make("unavailable");
            popup.countdownLabel = PopupKit.Part<LocalizedTextMesh>(objects, "countdown");
            popup.SetArguments(PopupKit.Args());
            return popup;
        }

        [Test]
        public void ARewardExactlyTheConfiguredHoursAgoNoLongerCoolsDown()
        {
            var now = new DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind.Utc);
            GameClock.Now = () => now;
            PopupKit.Ads(objects, true);
            // seconds before now the reward was paid, cooling down
            var cases = new[] { new { ago = 4 * 3600, cooling = false }, new { ago = 4 * 3600 - 1, cooling = true } };
            foreach (var c in cases)
            {
                SaveManager.Data.LastVideoRewardTime = now.AddSeconds(-c.ago);
                VideoCoinsPopup popup = Coins();
                Assert.AreEqual(c.cooling, popup.IsCoolingDown(), c.ago + " s ago");
                Assert.AreEqual(!c.cooling, popup.watchButton.gameObject.activeSelf);
                Assert.AreEqual(c.cooling, popup.countdownLabel.gameObject.activeSelf);
            }
        }

        [Test]
        public void AWatchedVideoPaysOnceAndClosingDuringAVideoDropsTheCallbacks()
        {
            var now = new DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind.Utc);
            GameClock.Now = () => now;
            VideoAdsStandIn ads = PopupKit.Ads(objects, true);
            VideoCoinsPopup popup = Coins();
            popup.watchButton.Click();
            Assert.IsTrue(popup.videoRunning);
            Assert.IsFalse(popup.watchButton.gameObject.activeSelf);
            ads.Finish(2);
            Assert.AreEqual(50, SaveManager.Data.counterA);
            Assert.AreEqual(now, SaveManager.Data.LastVideoRewardTime);

            VideoCoinsPopup closed = Coins();
            closed.OnWatchPressed();
            OrvexEngine.Object.DestroyImmediate(closed.gameObject);
            ads.Finish(2);
            Assert.AreEqual(50, SaveManager.Data.counterA, "a closed popup is never called back");
        }

        [Test]
        public void AFailedVideoRestoresTheOffer()
        {
            VideoAdsStandIn ads = PopupKit.Ads(objects, true);
            VideoCoinsPopup popup = Coins();
            popup.OnWatchPressed();
            ads.Finish(0);
            Assert.IsFalse(popup.videoRunning);
            Assert.IsTrue(popup.watchButton.gameObject.activeSelf);
            Assert.AreEqual(0, SaveManager.Data.counterA);
        }

        [Test]
        public void AnItemUnlockedByVideoGetsTheConfiguredCountOnce()
        {
            PopupKit.FirstTable("'r1': { 'icon': 'r1_icon', 'variants': { 'red': 'r1_red' } }");
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            VideoAdsStandIn ads = PopupKit.Ads(objects, true);
            var popup = PopupKit.Part<ItemVideoUnlockPopup>(objects, "unlock");
            popup.watchButton = PopupKit.Part<UIItem>(objects, "watch");
            popup.noVideoObject = PopupKit.Part<UIItem>(objects, "none");
            popup.SetArguments(PopupKit.Args("r1", 0));
            Assert.IsTrue(popup.watchButton.gameObject.activeSelf);
            Assert.IsFalse(popup.noVideoObject.gameObject.activeSelf);
            popup.watchButton.Click();
            ads.Finish(2);
            ads.Finish(2);
            Assert.AreEqual(1, SaveManager.Data.FindOwnedItem(0, "r1").count);
            Assert.IsTrue(popup.accepted);
        }

        [Test]
        public void AnItemAlreadyOwnedShowsItUnlockedInPlaceOfTheOffer()
        {
            PopupKit.FirstTable("'r1': { 'icon': 'r1_icon', 'variants': { 'red': 'r1_red' } }");
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            PopupKit.Ads(objects, true);
            OfferFlows.GrantItem("r1");
            var popup = PopupKit.Part<ItemVideoUnlockPopup>(objects, "unlock");
            popup.watchButton = PopupKit.Part<UIItem>(objects, "watch");
            popup.noVideoObject = PopupKit.Part<UIItem>(objects, "none");
            popup.unlockedObject = objects.Make("unlocked");
            popup.unlockedObject.SetActive(false);
            popup.SetArguments(PopupKit.Args("r1", 0));
            Assert.IsFalse(popup.watchButton.gameObject.activeSelf);
            Assert.IsFalse(popup.noVideoObject.gameObject.activeSelf);
            Assert.IsTrue(popup.unlockedObject.activeSelf);
        }
    
        [Test]
        public void AnAbsentOrNegativeConfiguredAmountGrantsNothing()
        {
            GameConfig.AddIfAbsent("offer_test_negative_amount", "-5");
            Assert.AreEqual(0, OfferFlows.ConfiguredAmount("offer_test_absent_amount"));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "offer_test_absent_amount"));
            Assert.AreEqual(0, OfferFlows.ConfiguredAmount("offer_test_negative_amount"));
            Assert.AreEqual(1, OfferFlows.ConfiguredAmount(OfferFlows.UnlockAmountKey));
        }
    }
}
