using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public partial class RiderSelectScreenTests
    {
        const string Default = PlayerSaveData.DefaultVariantId;
        readonly TestObjects objects = new TestObjects();
        TestRiderScreenServices services;
        GameObject root;
        RiderSelectScreen screen;
        ItemCarousel carousel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""ann"": {""name"": ""ann_name"", ""variants"": {""default"": ""ann_d"", ""red"": ""ann_r""}},
                                 ""bob"": {""name"": ""bob_name"", ""variants"": {""default"": ""bob_d""}},
                                 ""cid"": {""name"": ""cid_name"", ""variants"": {""default"": ""cid_d""}},
                                 ""rider_tutorial"": {""variants"": {""default"": ""t_d""}}},
                                {""deck"": {""variants"": {""default"": ""deck_d""}}}]}");
            FoundationServices.DataTables = new TestDataTables().Add(0, "ann", false).Add(0, "bob", false).Add(0, "cid", false)
                                                               .Add(0, "rider_tutorial", false).Add(1, "deck", false);
            ItemCarousel.WorldTouch = NoTouch;
            services = new TestRiderScreenServices();
            RiderScreenServices.Current = services;
            RiderSelectScreen.LastVariantByRider.Clear();
            SaveManager.Data.AddItemVariant(0, "ann", Default, true, true, false);
            SaveManager.Data.SetSelectedItemId(0, "ann");
            root = objects.Make("riders");
            root.SetActive(false);
            screen = root.AddComponent<RiderSelectScreen>();
            carousel = Part("carousel").AddComponent<ItemCarousel>();
            screen.carousel = carousel;
            screen.buyGroup = Part("buy");
            screen.buyButton = screen.buyGroup.AddComponent<PurchaseButton>();
            screen.selectedMarker = Part("selected");
            screen.selectButton = Part("select").AddComponent<MenuButton>();
            screen.rankLockGroup = Part("rank lock");
            screen.confirmUnlockButton = Part("confirm").AddComponent<MenuButton>();
            screen.infoButton = Part("info").AddComponent<MenuButton>();
            screen.linkButton = Part("link").AddComponent<MenuButton>();
            screen.tokensShortGroup = Part("tokens short");
            screen.tokensOkGroup = Part("tokens ok");
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            services.DestroyModels();
            RiderScreenServices.Current = null;
            ItemCarousel.WorldTouch = MenuTestServices.EngineWorldTouch;
            Tutorial.Current = null;
            GameDataTables.Reset();
            RiderSelectScreen.LastVariantByRider.Clear();
            RiderSelectScreen.CurrentRiderId = RiderSelectScreen.PendingRiderId = RiderSelectScreen.RequestedVariantId = null;
        }

        static bool NoTouch(out Vector2 point)
        {
            point = Vector2.zero;
            return false;
        }

        GameObject Part(string name)
        {
            GameObject part = objects.Make(name);
            part.transform.parent = root.transform;
            return part;
        }

        void Open(string rider)
        {
            screen.Setup(new object[] { rider, null });
            root.SetActive(true);
        }

        bool Idle()
        {
            return !screen.modelLoading && !screen.loadRunning;
        }

        // The game's filler makes each of the carousel's places an item named
        // by its rider, once.
        [Test]
        public void TheGamesFillerMakesEachPlaceOfTheCarouselAnItemOnce()
        {
            foreach (string rider in new[] { "ann", "bob" })
                objects.Make(rider).transform.parent = carousel.transform;
            var filler = new GameRiderScreenServices();
            filler.FillCarousel(carousel);
            filler.FillCarousel(carousel);
            CollectionAssert.AreEqual(new[] { "ann", "bob" }, carousel.items.ConvertAll(item => item.name));
        }

        // The screen fills its row of cards, in the table's order, one a card;
        // a rider taken meanwhile shows as owned once a rider is selected.
        [Test]
        public void TheScreenFillsItsRiderCardsAndRefreshesThemOnASelection()
        {
            var cards = Part("cards").AddComponent<RiderViewList>();
            for (int i = 0; i < 2; ++i)
            {
                var card = Part("card " + i).AddComponent<RiderItemView>();
                card.ownedMark = Part("owned " + i);
                cards.views.Add(card);
            }
            screen.riderCards = cards;
            Open("ann");
            CollectionAssert.AreEqual(new[] { "ann", "bob" }, cards.views.ConvertAll(c => c.rider.id));
            Assert.IsTrue(cards.views[0].ownedMark.activeSelf);
            Assert.IsFalse(cards.views[1].ownedMark.activeSelf);
            SaveManager.Data.AddItemVariant(0, "bob", Default, true, true, false);
            Assert.IsFalse(cards.views[1].ownedMark.activeSelf, "a card does not follow the save by itself");
            RiderSelectScreen.CurrentRiderId = "bob";
            screen.SelectRider();
            Assert.IsTrue(cards.views[1].ownedMark.activeSelf);
        }

        [Test]
        public void MovingTheCarouselSeveralTimesWithinTheDebounceLoadsOnlyTheLastRider()
        {
            Open("ann");
            Assert.IsTrue(Frames.RunUntil(() => services.loads.Count == 1 && Idle(), 50));
            services.loads.Clear();
            screen.OnCarouselSelection("bob");
            Frames.Run(5);
            screen.OnCarouselSelection("cid");
            Frames.Run(5);
            screen.OnCarouselSelection("bob");
            Frames.Run(5);
            CollectionAssert.IsEmpty(services.loads);
            Assert.IsTrue(Frames.RunUntil(() => services.loads.Count > 0, 30));
            Assert.IsTrue(Frames.RunUntil(Idle, 50));
            CollectionAssert.AreEqual(new[] { "bob/" + Default }, services.loads);
            Assert.AreEqual("bob", RiderSelectScreen.CurrentRiderId);
        }

        [TestCase(909, "ann", false)]
        [TestCase(910, RiderSelectScreen.TutorialRiderId, true)]
        [TestCase(929, RiderSelectScreen.TutorialRiderId, true)]
        [TestCase(930, "ann", false)]
        public void OnlyTutorialStages910To929ForceTheTutorialRiderAndLockTheCarousel(int stage, string shown, bool locked)
        {
            Tutorial.Current = new Tutorial { stage = stage };
            Open(null);
            Assert.AreEqual(shown, RiderSelectScreen.CurrentRiderId);
            Assert.AreEqual(locked, carousel.IsLocked);
        }

        [Test]
        public void ASecondLoadWaitsAndAThirdMadeMeanwhileEndsAtOnce()
        {
            Open("ann");
            Assert.IsTrue(Frames.RunUntil(() => screen.modelLoading, 5));
            screen.StartCoroutine(screen.LoadModel(false));
            Assert.IsTrue(screen.loadRunning);
            Assert.IsNull(screen.StartCoroutine(screen.LoadModel(false)));
            // The waiting load reads the rider current when it starts.
            RiderSelectScreen.CurrentRiderId = "bob";
            Assert.IsTrue(Frames.RunUntil(Idle, 60));
            CollectionAssert.AreEqual(new[] { "ann/" + Default, "bob/" + Default }, services.loads);
            Assert.AreEqual("bob/" + Default, screen.currentModel.name);
        }

        [Test]
        public void AModelLoadThatFindsNothingDoesNotHoldUpTheNext()
        {
            services.loadFrames = 0;
            RiderScreenServices.Current = new NoModelServices(services);
            Open("ann");
            Assert.IsTrue(Frames.RunUntil(Idle, 20));
            screen.StartCoroutine(screen.LoadModel(false));
            Assert.IsTrue(Frames.RunUntil(Idle, 20));
        }

        sealed class NoModelServices : ForwardingRiderServices
        {
            public NoModelServices(IRiderScreenServices inner) : base(inner) { }

            public override System.Collections.IEnumerator LoadModel(string riderId, string variantId, Transform parent,
                                                                     GameObject current, System.Action<GameObject> loaded)
            {
                yield return new WaitForEndOfFrame();
            }
        }

        void PriceBob(int amount)
        {
            services.prices["bob/" + Default] = new Cost(amount, 0, "coins");
        }

        [Test]
        public void ADeclinedConfirmationLeavesTheRiderLockedAndSpendsNothing()
        {
            PriceBob(100);
            SaveManager.Data.counterA = 500;
            services.requiredRanks["bob"] = 9;
            Open("bob");
            Assert.IsTrue(screen.rankLockGroup.activeSelf && screen.confirmUnlockButton.gameObject.activeSelf);
            services.confirmAnswer = 2;
            screen.StartCoroutine(screen.ConfirmUnlock());
            Frames.Run(1);
            Assert.IsFalse(SaveManager.Data.HasDefaultVariant(0, "bob"));
            Assert.AreEqual(500, SaveManager.Data.counterA);

            services.confirmAnswer = 1;
            screen.StartCoroutine(screen.ConfirmUnlock());
            Frames.Run(1);
            Assert.IsTrue(SaveManager.Data.HasDefaultVariant(0, "bob"));
            Assert.AreEqual(400, SaveManager.Data.counterA);
            // Bought before its rank: both bonus outfits come with it.
            foreach (string bonus in RiderSelectScreen.BonusVariantIds)
                Assert.IsTrue(SaveManager.Data.HasItemVariant(0, "bob", bonus));
        }

        [Test]
        public void ABuyPaysOnlyOnceTheRiderWasGranted()
        {
            PriceBob(100);
            SaveManager.Data.counterA = 150;
            Open("bob");
            Assert.IsTrue(screen.buyGroup.activeSelf);
            Assert.IsTrue(screen.buyButton.Buy());
            Assert.IsTrue(SaveManager.Data.HasDefaultVariant(0, "bob"));
            Assert.AreEqual(50, SaveManager.Data.counterA);
            Assert.AreEqual("bob", SaveManager.Data.GetSelectedItemId(0));
        }

        [Test]
        public void AFailedGrantLeavesBalanceAndOwnershipAsTheyWere()
        {
            PriceBob(100);
            SaveManager.Data.counterA = 150;
            Open("bob");
            EventBus.AddListener(RiderSelectScreen.RiderUnlockedEvent, this, p => { throw new System.InvalidOperationException("grant broke"); });
            LogProbe.LogStart();
            Assert.IsFalse(screen.buyButton.Buy());
            Assert.IsFalse(SaveManager.Data.HasDefaultVariant(0, "bob"));
            Assert.AreEqual(150, SaveManager.Data.counterA);
            Assert.AreEqual("ann", SaveManager.Data.GetSelectedItemId(0));
        }

        [Test]
        public void ATokenUnlockSpendsAtMostTheTokensHeld()
        {
            services.tokenCosts["bob"] = 5;
            SaveManager.Data.rankTokens = 3;
            Open("bob");
            Assert.IsTrue(screen.tokensShortGroup.activeSelf);
            var spent = new List<object>();
            EventBus.AddListener(RiderSelectScreen.CurrencySpentEvent, this, p => spent.Add(p.Get<object>(2)));
            screen.CompleteUnlock(null);
            Assert.AreEqual(0, SaveManager.Data.rankTokens);
            CollectionAssert.AreEqual(new object[] { 3 }, spent);
            Assert.IsTrue(SaveManager.Data.HasDefaultVariant(0, "bob"));
        }

        [Test]
        public void TheActionShownFollowsWhatThePlayerOwns()
        {
            Open("ann");
            Assert.IsTrue(screen.selectedMarker.activeSelf);
            Assert.IsFalse(screen.buyGroup.activeSelf || screen.selectButton.gameObject.activeSelf);

            RiderSelectScreen.LastVariantByRider["ann"] = "red";
            screen.Refresh(false);
            Assert.IsTrue(screen.buyGroup.activeSelf, "an outfit of an owned rider is bought");

            RiderSelectScreen.CurrentRiderId = services.specialRiderId;
            screen.Refresh(false);
            Assert.IsTrue(screen.infoButton.gameObject.activeSelf);
            Assert.IsFalse(screen.buyGroup.activeSelf);
        }

        [Test]
        public void SelectingAnOwnedRiderSavesItAndShowsTheMarker()
        {
            SaveManager.Data.AddItemVariant(0, "cid", Default, false, true, false);
            Open("cid");
            Assert.IsTrue(screen.selectButton.gameObject.activeSelf);
            var selected = new List<string>();
            EventBus.AddListener(RiderSelectScreen.RiderSelectedEvent, this, p => selected.Add(p.Get<string>(0)));
            screen.selectButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual("cid", SaveManager.Data.GetSelectedItemId(0));
            CollectionAssert.AreEqual(new[] { "cid" }, selected);
            Assert.IsTrue(screen.selectedMarker.activeSelf);
            Assert.IsFalse(screen.selectButton.gameObject.activeSelf);
        }
    }
}
