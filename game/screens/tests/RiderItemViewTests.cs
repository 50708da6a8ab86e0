using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Prices and popups of the rider screens as a test sets them.
    sealed class RiderCardStandIn : IRiderCardServices
    {
        public int price = 100;
        public GameObject popupTemplate;
        public readonly List<string> failures = new List<string>();
        public TemplateDescriptor lastRequest;

        public int Price(string riderId) { return price; }
        public Cost PurchaseCost(string riderId, string variant) { return new Cost(price, 0, "price_" + riderId); }

        public PopupDescriptor UnlockedRequest(DefinitionEntry rider, string variant, string title, string message)
        {
            return Request(title, message);
        }

        public PopupDescriptor BundleRequest(DefinitionEntry rider, string message)
        {
            return Request(rider.nameKey, message);
        }

        public void PurchaseFailed(PriceTag tag, bool secondShort) { failures.Add(tag.key); }

        PopupDescriptor Request(string title, string message)
        {
            lastRequest = new TemplateDescriptor { template = popupTemplate, arguments = new object[] { title, message } };
            return lastRequest;
        }
    }

    public class RiderItemViewTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> calls = new List<string>();
        RiderCardStandIn shop;
        RiderItemView card;
        PopupManager manager;
        IAdsCloud previousCloud;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            previousCloud = RewardedAdsManager.Cloud;
            calls.Clear();
            PopupKit.FirstTable("'r1': { 'name': 'rider_r1_name', 'variants': { 'default': 'r1.bundle' }, " +
                                "'card_sprites': [ 'one', 'face', 'three', 'four' ] }");
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            manager = made.Make("popups").AddComponent<PopupManager>();
            GameObject template = made.Make("popup template");
            template.AddComponent<RecordingPanel>();
            template.SetActive(false);
            shop = new RiderCardStandIn { popupTemplate = template };
            RiderCardServices.Current = shop;
            card = made.Make("card").AddComponent<RiderItemView>();
            card.availableMark = made.Make("available mark");
            card.extraMark = made.Make("extra mark");
            card.ownedMark = made.Make("owned mark");
            card.tokensMark = made.Make("tokens mark");
            card.videoMark = made.Make("video mark");
            card.lockedMark = made.Make("locked mark");
            card.tokenCountLabel = made.Make("token count").AddComponent<LocalizedTextMesh>();
            card.mainButton = made.Make("main").AddComponent<UIItem>();
            card.selectButton = made.Make("select").AddComponent<UIItem>();
            card.bundleButton = made.Make("bundle").AddComponent<UIItem>();
            card.iconSprite = made.Make("icon").AddComponent<RecordingSprite>();
        }

        [TearDown]
        public void End()
        {
            RiderCardServices.Current = new GameRiderCardServices();
            RewardedAdsManager.Cloud = previousCloud;
            made.DestroyAll(true);
            EventBus.Clear();
            GameDataTables.Reset();
        }

        void Set()
        {
            card.Setup(GameDataTables.Instance.TryGetEntry(0, "r1"), id => calls.Add("select " + id),
                       id => calls.Add("video " + id), id => calls.Add("tokens " + id));
        }

        static void Own(bool owned, int tokens)
        {
            var record = new OwnedItemRecord("r1", owned) { count = tokens };
            if (owned)
                record.variants.Add(PlayerSaveData.DefaultVariantId);
            SaveManager.Data.ownedItems[0].Add(record);
        }

        string Look()
        {
            var shown = new List<string>();
            foreach (GameObject mark in new[] { card.availableMark, card.ownedMark, card.tokensMark, card.videoMark, card.lockedMark })
                if (mark.activeSelf)
                    shown.Add(mark.name.Replace(" mark", string.Empty));
            return string.Join(",", shown);
        }

        [TestCase(true, 3, false, "available,owned")]
        [TestCase(false, 2, true, "available,tokens")]
        [TestCase(false, 0, true, "available,video")]
        [TestCase(false, 0, false, "locked")]
        public void TheFirstAvailabilityThatHoldsChoosesTheLook(bool owned, int tokens, bool video, string look)
        {
            Own(owned, tokens);
            PopupKit.Ads(made, video);
            Set();
            Assert.AreEqual(look, Look());
            if (look == "available,tokens")
                Assert.AreEqual("2", card.tokenCountLabel.Key);
        }

        [Test]
        public void AnOwnedRiderWithTokensSelectsAndShowsTheSelectButton()
        {
            Own(true, 3);
            Set();
            Assert.IsFalse(card.extraMark.activeSelf);
            Assert.IsTrue(card.selectButton.gameObject.activeSelf);
            card.mainButton.Click();
            CollectionAssert.AreEqual(new[] { "select r1" }, calls);
        }

        [Test]
        public void TogglingTheVideoBackAndForthLeavesOneCallbackOnTheMainButton()
        {
            VideoAdsStandIn ads = PopupKit.Ads(made, true);
            Set();
            for (int i = 0; i < 3; ++i)
            {
                ads.stateHandler(RewardedAdsManager.RewardedPlacement, AdPlacementEntry.StateUnavailable);
                EventBus.Broadcast(OfferFlows.VideoAvailabilityChangedEvent, false);
                ads.stateHandler(RewardedAdsManager.RewardedPlacement, AdPlacementEntry.StateReady);
                EventBus.Broadcast(OfferFlows.VideoAvailabilityChangedEvent, true);
            }
            card.mainButton.Click();
            CollectionAssert.AreEqual(new[] { "video r1" }, calls);
        }

        [TestCase(0, "card_one")]
        [TestCase(1, "portrait_face")]
        [TestCase(2, "three")]
        [TestCase(3, "four")]
        [TestCase(4, "")]
        [TestCase(-1, "")]
        public void TheIconModeNamesTheIcon(int mode, string icon)
        {
            card.iconMode = mode;
            Set();
            Assert.AreEqual(icon, ((RecordingSprite)card.iconSprite).Last);
        }

        [Test]
        public void ADimmedCardIsLitOnlyWhenAvailableAndAffordable()
        {
            card.dimWhenUnavailable = true;
            SaveManager.Data.pointTotal = 500;
            Set();
            Assert.IsFalse(card.IsLit(), "locked");
            Own(false, 1);
            card.Refresh();
            Assert.IsTrue(card.IsLit(), "held with tokens");
            SaveManager.Data.pointTotal = 10;
            card.Refresh();
            Assert.IsTrue(card.unaffordable);
            Assert.IsFalse(card.IsLit(), "short of points");
        }

        RecordingPanel OpenPanel()
        {
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(1, manager.OpenCount, "the popup is open");
            return manager.entries[0].popupObject.GetComponent<RecordingPanel>();
        }

        [Test]
        public void ADeclinedBundlePurchaseGrantsNothing()
        {
            Set();
            card.bundleButton.Click();
            OpenPanel().Close(new EventPayload(new object[] { MenuPanel.CancelResult }));
            LoopProbe.LoopRunFrames(5, 0.02f);
            Assert.AreEqual(2, shop.lastRequest.result);
            Assert.IsFalse(SaveManager.Data.HasDefaultVariant(0, "r1"));
            Assert.AreNotEqual("r1", SaveManager.Data.GetSelectedItemId(0));
        }

        [Test]
        public void AnAcceptedBundleGrantsTheRiderWithItsOutfitsAndNoUnlockedPopup()
        {
            Set();
            card.bundleButton.Click();
            OpenPanel().Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
            LoopProbe.LoopRunFrames(5, 0.02f);
            Assert.AreEqual(1, shop.lastRequest.result);
            Assert.IsTrue(SaveManager.Data.HasDefaultVariant(0, "r1"));
            Assert.AreEqual("r1", SaveManager.Data.GetSelectedItemId(0));
            CollectionAssert.IsSubsetOf(RaceBriefingPanel.BonusVariantIds, SaveManager.Data.FindOwnedItem(0, "r1").variants);
            Assert.AreEqual(0, manager.OpenCount, "a bonus purchase shows no unlocked popup");
            CollectionAssert.IsEmpty(calls, "and the card does not select through its owner");
            Assert.AreEqual("available,owned", Look());
        }

        [Test]
        public void ABoughtRiderShowsTheUnlockedPopupAndThenTellsTheOwner()
        {
            Set();
            card.GrantRider(new Cost(100, 0, "price_r1"), false);
            CollectionAssert.AreEqual(new object[] { "rider_r1_name", RiderItemView.RiderUnlockedText }, shop.lastRequest.arguments);
            OpenPanel().Close(new EventPayload(new object[] { MenuPanel.AcceptResult }));
            LoopProbe.LoopRunFrames(5, 0.02f);
            CollectionAssert.AreEqual(new[] { "select r1" }, calls);
        }

        [Test]
        public void AnOutfitKeyDropsTheNameMarkerAndLowersTheVariant()
        {
            Assert.AreEqual("outfit_rider_r1_gold", RiderItemView.OutfitKey("rider_r1_name", "Gold"));
        }

        [Test]
        public void TheRowSetsUpOneCardPerIdAndLeavesTheRest()
        {
            var row = made.Make("row").AddComponent<RiderViewList>();
            RiderItemView second = made.Make("second").AddComponent<RiderItemView>();
            row.views.Add(card);
            row.views.Add(second);
            row.Fill(new[] { "r1" }, null, null, null);
            Assert.AreEqual("r1", card.rider.id);
            Assert.IsNull(second.rider);
            row.Fill(new[] { "r1", "unknown" }, null, null, null);
            Assert.IsNull(second.rider, "an id the table does not hold sets the card up without a rider");
        }
    }
}
