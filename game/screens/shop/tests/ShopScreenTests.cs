using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public partial class ShopScreenTests
    {
        static readonly System.Func<string, bool> StoreListing = ShopScreen.ProductListed;
        static readonly System.Func<PriceTag, bool> StorePurchasePath = PriceTag.StorePurchase;
        readonly TestObjects objects = new TestObjects();
        GameObject root;
        ShopScreen shop;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            ShopPurchasableManager.Reset();
            FoundationServices.DataTables = new TestDataTables().Add(0, "ann", false).Add(0, "bob", false);
            root = objects.Make("shop");
            shop = root.AddComponent<ShopScreen>();
            shop.scrollContent = Part("content").transform;
            shop.firstCurrencyHeader = Part("first header").transform;
            shop.firstCurrencyHeader.localPosition = new Vector3(0f, -12f, 0f);
            shop.secondCurrencyHeader = Part("second header").transform;
            shop.secondCurrencyHeader.localPosition = new Vector3(0f, -30f, 0f);
            shop.sectionScrollOffset = 2f;
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            ShopPurchasableManager.Reset();
            ShopScreen.Current = null;
            ShopScreen.ShopIsOpen = false;
            ShopScreen.RequestedSection = null;
            ShopScreen.RequestedCurrencyIndex = ShopScreen.RequestedOfferIndex = 0;
            ShopScreen.ProductListed = StoreListing;
            PriceTag.StorePurchase = StorePurchasePath;
            PriceCatalogue.Reset();
        }

        GameObject Part(string name)
        {
            GameObject part = objects.Make(name);
            part.transform.parent = root.transform;
            return part;
        }

        [TestCase(0, 0f, 0)]
        [TestCase(1, 14f, 0)]
        [TestCase(2, 32f, 0)]
        [TestCase(5, 0f, 1)]
        public void TheCurrencySectionScrollsToItsHeaderPlusTheOffset(int index, float y, int errors)
        {
            ShopScreen.RequestCurrencySection(index);
            LogProbe.LogStart();
            shop.ScrollToSection();
            Assert.AreEqual(y, shop.scrollContent.localPosition.y, 0.0001f);
            Assert.AreEqual(errors, LogProbe.LogEntryCount());
            Assert.IsNull(ShopScreen.RequestedSection);
        }

        [TestCase(0, 0f, 0)]
        [TestCase(2, 22f, 0)]
        [TestCase(1, 7f, 1)]
        public void TheOffersSectionOpensAtItsTopOrScrollsToItsHeader(int index, float y, int errors)
        {
            shop.offersHeader = Part("offers header").transform;
            shop.offersHeader.localPosition = new Vector3(0f, -20f, 0f);
            shop.scrollContent.localPosition = new Vector3(0f, 7f, 0f);
            ShopScreen.RequestOfferSection(index);
            LogProbe.LogStart();
            shop.ScrollToSection();
            Assert.AreEqual(y, shop.scrollContent.localPosition.y, 0.0001f);
            Assert.AreEqual(errors, LogProbe.LogEntryCount());
            Assert.IsNull(ShopScreen.RequestedSection);
        }

        [Test]
        public void AnOfferWhoseRidersAreAllOwnedIsHiddenUnlessFeatured()
        {
            var offer = new ShopOffer { id = "pack", riderIds = new List<string> { "ann", "bob" } };
            Assert.IsTrue(ShopScreen.IsOfferAvailable(offer));
            SaveManager.Data.AddItemVariant(0, "ann", PlayerSaveData.DefaultVariantId, false, true, false);
            Assert.IsTrue(ShopScreen.IsOfferAvailable(offer));
            SaveManager.Data.AddItemVariant(0, "bob", PlayerSaveData.DefaultVariantId, false, true, false);
            Assert.IsFalse(ShopScreen.IsOfferAvailable(offer));
            ShopPurchasableManager.Instance.featuredOfferId = "pack";
            Assert.IsTrue(ShopScreen.IsOfferAvailable(offer));
            offer.enabled = false;
            ShopPurchasableManager.Instance.featuredOfferId = null;
            offer.riderIds.Clear();
            Assert.IsFalse(ShopScreen.IsOfferAvailable(offer));
        }

        [Test]
        public void ClosingWithAButtonAnnouncesTheClosedShopOnce()
        {
            int closed = 0;
            EventBus.AddListener(ShopScreen.ShopClosedEvent, this, p => ++closed);
            shop.Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
            Object.DestroyImmediate(root);
            Assert.AreEqual(1, closed);
        }

        [Test]
        public void ShopClosedWithoutAButtonIsStillAnnounced()
        {
            int closed = 0;
            EventBus.AddListener(ShopScreen.ShopClosedEvent, this, p => ++closed);
            Object.DestroyImmediate(root);
            Assert.AreEqual(1, closed);
            Assert.IsFalse(ShopScreen.ShopIsOpen);
        }

        // A shortfall's packs shown by a new shop: the old one is destroyed
        // after the new one started, and the new one is still open.
        [Test]
        public void AShopThatGaveWayDoesNotCloseTheOneThatTookItsPlace()
        {
            shop.Start();
            var next = objects.Make("next shop").AddComponent<ShopScreen>();
            next.Start();
            Object.DestroyImmediate(root);
            Assert.IsTrue(ShopScreen.ShopIsOpen);
            Assert.AreSame(next, ShopScreen.Current);
            Object.DestroyImmediate(next.gameObject);
            Assert.IsFalse(ShopScreen.ShopIsOpen);
            Assert.IsNull(ShopScreen.Current);
        }

        // A shortfall inside the shop (its upgrades over it): the panels over
        // the shop close and the shop scrolls to the packs asked for.
        [Test]
        public void TheOpenShopShowsItsOwnPacksAndThePanelsOverItClose()
        {
            var popups = objects.Make("popups").AddComponent<PopupManager>();
            var over = objects.Make("upgrades").AddComponent<RecordingPanel>();
            popups.entries.Add(new PopupEntry(root, Vector3.zero, false));
            popups.entries.Add(new PopupEntry(over.gameObject, Vector3.zero, false));
            ShopScreen.RequestCurrencySection(1);
            Assert.IsTrue(shop.ScrollToSectionInPlace());
            Assert.IsTrue(over.dismissed);
            Assert.IsFalse(shop.dismissed || shop.accepted);
            Assert.AreEqual(14f, shop.scrollContent.localPosition.y, 0.0001f);
            Assert.IsNull(ShopScreen.RequestedSection);
        }

        [Test]
        public void AShopNotOnThePopupStackLeavesThePacksToANewShop()
        {
            objects.Make("popups").AddComponent<PopupManager>();
            ShopScreen.RequestCurrencySection(1);
            Assert.IsFalse(shop.ScrollToSectionInPlace());
            Assert.AreEqual(ShopScreen.CurrencySection, ShopScreen.RequestedSection);
        }

        [Test]
        public void AShopItemIsPaidOnlyWhenItWasGranted()
        {
            ShopPurchasableManager.Instance.entries.Add(new ShopPurchasable { id = "magnet", group = ShopScreen.CurrencyGroup });
            SaveManager.Data.counterA = 100;
            var button = objects.Make("button").AddComponent<PurchaseButton>();
            button.SetCost(new Cost(30, 0, "k"));
            button.Grant = ShopPurchasableManager.Instance.GrantPurchase;
            button.itemId = "magnet";
            Assert.IsTrue(button.Buy());
            Assert.AreEqual(70, SaveManager.Data.counterA);
            Assert.AreEqual(1, SaveManager.Data.countedEntries["magnet"].second);

            LogProbe.LogStart();
            button.itemId = "not on sale";
            Assert.IsFalse(button.Buy());
            Assert.AreEqual(70, SaveManager.Data.counterA);
        }

        [Test]
        public void OpeningBuildsTheSectionsOverFramesAndShowsTheRenderersAfterScrolling()
        {
            ShopPurchasableManager.Instance.entries.Add(new ShopPurchasable { id = "pack_a", group = ShopScreen.CurrencyGroup });
            ShopPurchasableManager.Instance.entries.Add(new ShopPurchasable { id = "boost", group = ShopScreen.BoosterGroup });
            ShopPurchasableManager.Instance.entries.Add(new ShopPurchasable { id = "hidden", group = ShopScreen.BoosterGroup, kind = 4 });
            GameObject prefab = objects.Make("item");
            prefab.AddComponent<PurchaseButton>();
            shop.sectionAnchor = Part("anchor").transform;
            shop.currencyContainer = Part("currency").transform;
            shop.boosterContainer = Part("boosters").transform;
            shop.StartCoroutine(shop.OpenRoutine(prefab, ShopScreen.CurrencySection));
            Assert.AreEqual(1, shop.currencyItems.Count);
            Assert.AreEqual(0, shop.boosterItems.Count);
            Assert.IsTrue(Frames.RunUntil(() => shop.boosterItems.Count == 1, 10));
            Assert.AreEqual("boost", shop.boosterItems[0].name);
        }
    }
}
