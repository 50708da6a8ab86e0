using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class RiderTrialPanelTests
    {
        const string Default = PlayerSaveData.DefaultVariantId;
        readonly TestObjects objects = new TestObjects();
        RiderSelectScreen owner;
        RiderTrialPanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""icon"": ""ann_icon"", ""variants"": {""default"": ""ann_d"", ""red"": ""ann_r""}}}, {}]}");
            FoundationServices.DataTables = new TestDataTables().Add(0, "ann", false);
            GameConfig.AddIfAbsent(RiderTrialPanel.TrialCountKey, "3");
            GameConfig.AddIfAbsent(RiderTrialPanel.TrialPriceKey, "20");
            RiderScreenServices.Current = new TestRiderScreenServices();
            GameObject screenObject = objects.Make("riders");
            screenObject.SetActive(false);
            owner = screenObject.AddComponent<RiderSelectScreen>();
            RiderSelectScreen.CurrentRiderId = "ann";
            RiderSelectScreen.CurrentVariantId = Default;
            panel = objects.Make("trial").AddComponent<RiderTrialPanel>();
            panel.owner = owner;
            panel.videoButton = objects.Make("video").AddComponent<MenuButton>();
            panel.useButton = objects.Make("use").AddComponent<MenuButton>();
            panel.tokenPurchaseGroup = objects.Make("tokens").transform;
            panel.tokenPurchaseButton = panel.tokenPurchaseGroup.gameObject.AddComponent<PurchaseButton>();
            panel.Start();
            panel.ReloadRider();
        }

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            RiderScreenServices.Current = null;
            GameDataTables.Reset();
            RiderSelectScreen.CurrentRiderId = RiderSelectScreen.CurrentVariantId = null;
        }

        bool Shown(Component part)
        {
            return part.gameObject.activeSelf;
        }

        [Test]
        public void ARiderShownInAnotherOutfitNeverOffersATrial()
        {
            RiderSelectScreen.CurrentVariantId = "red";
            panel.Refresh();
            Assert.IsFalse(Shown(panel.videoButton) || Shown(panel.useButton) || Shown(panel.tokenPurchaseGroup));
            RiderSelectScreen.CurrentVariantId = Default;
            panel.Refresh();
            Assert.IsTrue(Shown(panel.tokenPurchaseGroup), "without a video the tokens are on sale");
        }

        [Test]
        public void AGrantedTrialGivesTheConfiguredTokensAndSelectsTheRiderAtOnce()
        {
            panel.GrantTrial();
            Assert.AreEqual(3, SaveManager.Data.FindOwnedItem(0, "ann").count);
            Assert.AreEqual("ann", SaveManager.Data.GetSelectedItemId(0));
            Assert.IsTrue(Shown(panel.useButton));
            Assert.IsFalse(Shown(panel.videoButton) || Shown(panel.tokenPurchaseGroup));
        }

        [Test]
        public void BoughtTokensArePaidAfterTheyWereGranted()
        {
            SaveManager.Data.counterB = 50;
            Assert.IsTrue(panel.tokenPurchaseButton.Buy());
            Assert.AreEqual(30, SaveManager.Data.counterB);
            Assert.AreEqual(3, SaveManager.Data.FindOwnedItem(0, "ann").count);
        }
    }

    public class RiderMenuButtonTests
    {
        readonly TestObjects objects = new TestObjects();

        [TearDown]
        public void End()
        {
            objects.DestroyAll(true);
            GameDataTables.Reset();
            RiderMenuButton.ShopReady = () => ShopPurchasableManager.IsReady;
            ShopPurchasableManager.Reset();
            GameUtility.Instance.SetLoadResponse(false, false, null);
        }

        [Test]
        public void AnIconIsOnlyTakenFromARider()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey, @"{""tables"": [{""ann"": {""icon"": ""ann_icon""}}, {}]}");
            var button = objects.Make("rider button").AddComponent<RiderMenuButton>();
            button.icon = objects.Make("icon").AddComponent<ToolkitSprite>();
            button.icon.spriteId = 7;
            SaveManager.Data.SetSelectedItemId(0, "not a rider");
            button.RefreshIcon();
            Assert.AreEqual(7, button.icon.spriteId);
        }

        [Test]
        public void TheBadgeStaysUntilTheShopsStartUpHasRun()
        {
            FoundationFixture.Reset();
            ShopPurchasableManager.Reset();
            var button = objects.Make("rider button").AddComponent<RiderMenuButton>();
            button.badge = objects.Make("badge");
            button.shopReadyMark = objects.Make("ready");
            Frames.Run(2);
            Assert.IsTrue(button.badge.activeSelf, "a shop not yet started counts as ready");
            Assert.IsFalse(button.shopReadyMark.activeSelf);
            Assert.IsFalse(ShopPurchasableManager.Exists, "the button made the shop's manager");
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            ShopPurchasableManager.Instance.LoadRoutine().MoveNext();
            Frames.Run(2);
            Assert.IsFalse(button.badge.activeSelf);
            Assert.IsTrue(button.shopReadyMark.activeSelf);
        }

        [Test]
        public void TheBadgeWaitsForTheShopAndAClickOpensTheScreenOnce()
        {
            FoundationFixture.Reset();
            bool ready = false;
            RiderMenuButton.ShopReady = () => ready;
            var button = objects.Make("rider button").AddComponent<RiderMenuButton>();
            button.badge = objects.Make("badge");
            button.shopReadyMark = objects.Make("ready");
            button.button = objects.Make("button").AddComponent<MenuButton>();
            Frames.Run(1);
            Assert.IsTrue(button.badge.activeSelf);
            Assert.IsFalse(button.shopReadyMark.activeSelf);
            ready = true;
            Frames.Run(2);
            Assert.IsFalse(button.badge.activeSelf);
            Assert.IsTrue(button.shopReadyMark.activeSelf);

            int opened = 0;
            EventBus.AddListener(RiderMenuButton.PanelAudioEvent, this, p => { if (p.Get<bool>(0)) ++opened; });
            EventBus.Broadcast(Tutorial.StageChangedEvent, 5);
            button.button.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(1, opened);
        }
    }
}
