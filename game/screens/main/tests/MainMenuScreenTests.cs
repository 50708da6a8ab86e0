using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class MainMenuScreenTests
    {
        readonly TestObjects objects = new TestObjects();
        TestMainMenuServices services;
        MainMenuScreen menu;
        GameObject readyMark;
        LocalizedTextMesh countdown;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestMainMenuServices();
            MainMenuServices.Current = services;
            MainMenuScreen.showFeaturedModelPending = false;
            MainMenuScreen.bannerDismissed = false;
            TouchQuery.TouchEnabled = true;
            menu = objects.Make("menu").AddComponent<MainMenuScreen>();
            readyMark = Child("ready");
            menu.giftReadyObjects = new[] { readyMark };
            countdown = Child("countdown").AddComponent<LocalizedTextMesh>();
            menu.giftCountdownLabel = countdown;
            menu.giftSpinner = Child("spinner");
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            MainMenuServices.Current = null;
            Tutorial.Current = null;
            TouchQuery.TouchEnabled = true;
            MainMenuScreen.showFeaturedModelPending = false;
            MainMenuScreen.bannerDismissed = false;
        }

        GameObject Child(string name)
        {
            GameObject child = objects.Make(name);
            child.transform.parent = menu.transform;
            return child;
        }

        // Whatever the ads report, no gift left means no gift ready.
        [TestCase(true, true, true)]
        [TestCase(true, false, true)]
        [TestCase(false, true, true)]
        [TestCase(true, true, false)]
        public void NoGiftLeftIsNeverShownReady(bool notFailed, bool loaded, bool videoReady)
        {
            SaveManager.Data.giftCount = 0;
            services.giftVideoNotFailed = notFailed;
            services.giftVideoLoaded = loaded;
            services.videoServiceReady = videoReady;
            menu.RefreshGiftDisplay();
            Assert.IsFalse(menu.giftReady);
            menu.Update();
            Assert.IsFalse(menu.giftReady);
            Assert.IsFalse(readyMark.activeSelf);
            Assert.IsTrue(countdown.gameObject.activeSelf);
            // The next gift is the period's end away, loading or not.
            if (notFailed)
                Assert.AreEqual("1:00:00", countdown.Key);
        }

        [Test]
        public void GiftReadinessFollowsTheVideoPlacement()
        {
            SaveManager.Data.giftCount = 2;
            menu.Update();
            Assert.IsTrue(menu.giftReady && readyMark.activeSelf);
            Assert.IsFalse(countdown.gameObject.activeSelf);

            // Still loading: not ready, the spinner turns 10 degrees a frame,
            // and the label says it loads: a gift is left, none is due later.
            services.giftVideoLoaded = false;
            menu.Update();
            menu.Update();
            Assert.IsFalse(menu.giftReady);
            Assert.AreEqual(20f, menu.giftSpinner.transform.localEulerAngles.z, 0.01f);
            Assert.AreEqual("[" + MainMenuScreen.GiftLoadingKey + "]", countdown.Key);

            services.giftVideoNotFailed = false;
            menu.Update();
            Assert.IsFalse(menu.giftReady);
            Assert.AreEqual("[" + MainMenuScreen.VideoUnavailableKey + "]", countdown.Key);
        }

        [Test]
        public void AnEndedPeriodRefillsTheGiftsFromTheConfiguration()
        {
            services.giftPeriodEnded = true;
            menu.RefreshGiftDisplay();
            Assert.AreEqual(3, SaveManager.Data.giftCount);
            Assert.AreEqual(1, services.giftRestarts);
            Assert.IsTrue(menu.giftReady);
        }

        [Test]
        public void ClaimingAGiftPaysItsAmountOnceAndAZeroGiftPaysNothing()
        {
            SaveManager.Data.giftCount = 2;
            SaveManager.Data.counterB = 10;
            services.giftAmount = 25.7f;
            menu.ClaimGift();
            Assert.AreEqual(1, SaveManager.Data.giftCount);
            Assert.AreEqual(35, SaveManager.Data.counterB);

            LogProbe.LogStart();
            services.giftAmount = 0f;
            menu.ClaimGift();
            Assert.AreEqual(1, SaveManager.Data.giftCount);
            Assert.AreEqual(35, SaveManager.Data.counterB);
            Assert.AreEqual(1, ErrorCount());
        }

        [Test]
        public void AClaimedGiftShowsItsOfferAndWithoutOneNoOfferPopup()
        {
            SaveManager.Data.giftCount = 2;
            services.giftAmount = 10f;
            menu.ClaimGift();
            Assert.IsFalse(services.requested.Exists(r => r.StartsWith("offer:")), "no offer popup without the gift's entry");
            Assert.AreEqual(1, SaveManager.Data.giftCount);

            services.giftOffer = "gift-entry";
            menu.ClaimGift();
            CollectionAssert.Contains(services.requested, "offer:gift-entry");
            Assert.AreEqual(0, SaveManager.Data.giftCount);
            Assert.AreEqual(2, services.giftsRecorded, "each claim records the gift given");
        }

        static int ErrorCount()
        {
            int errors = 0;
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == 0)
                    ++errors;
            return errors;
        }

        MenuButton Featured()
        {
            MenuButton featured = Child("featured").AddComponent<MenuButton>();
            menu.featuredElement = featured;
            return featured;
        }

        // The tutorial's arrow on the featured button goes with its press and
        // the menu's next show in tutorial mode puts it back, on the same
        // button; outside the tutorial the press dismisses nothing.
        [TestCase(true)]
        [TestCase(false)]
        public void TheFeaturedPressTakesTheTutorialsArrowOffUntilTheNextShow(bool inTutorial)
        {
            MenuButton featured = Featured();
            var listener = objects.Make("listener");
            var highlighted = new List<object>();
            int dismissed = 0;
            EventBus.AddListener(MainMenuScreen.TutorialHighlightEvent, listener, p => highlighted.Add(p.Get<object>(0)));
            EventBus.AddListener(TutorialPointerRequests.HighlightDismissEvent, listener, p => ++dismissed);
            if (inTutorial)
                menu.EnterTutorialMode();
            Frames.Run(2);
            Assert.AreEqual(inTutorial ? 1 : 0, highlighted.Count);
            if (inTutorial)
                Assert.AreSame(featured.gameObject, highlighted[0]);

            menu.RegisterButtons();
            featured.onFire(featured);
            Assert.AreEqual(inTutorial ? 1 : 0, dismissed);
            if (inTutorial)
                menu.EnterTutorialMode();
            Frames.Run(2);
            Assert.AreEqual(inTutorial ? 2 : 0, highlighted.Count, "the arrow back on the featured button");
            if (inTutorial)
                Assert.AreSame(featured.gameObject, highlighted[1]);
            EventBus.RemoveListenersOf(listener);
        }

        [Test]
        public void TheRacesReturnToTheMenuSetsAndClearsThePendingFeaturedModel()
        {
            System.Action<bool> previous = RaceSession.SetFeaturedModelPending;
            try
            {
                objects.Make("another menu").AddComponent<MainMenuScreen>();
                RaceSession.SetFeaturedModelPending(true);
                Assert.IsTrue(MainMenuScreen.showFeaturedModelPending);
                RaceSession.SetFeaturedModelPending(false);
                Assert.IsFalse(MainMenuScreen.showFeaturedModelPending);
            }
            finally
            {
                RaceSession.SetFeaturedModelPending = previous;
            }
        }

        [Test]
        public void ShownWithTheCatalogueReadyTheFeaturedModelShowsAndThePendingFlagStays()
        {
            MenuButton featured = Featured();
            MainMenuScreen.showFeaturedModelPending = true;
            menu.Show();
            Assert.IsTrue(featured.gameObject.activeSelf);
            Assert.AreEqual(1, services.shownModels.Count);
            Assert.IsTrue(MainMenuScreen.showFeaturedModelPending);
        }

        [Test]
        public void TheWaitingRoutineShowsThePendingFeaturedModelOnceAndClearsTheFlag()
        {
            MenuButton featured = Featured();
            services.catalogReady = false;
            MainMenuScreen.showFeaturedModelPending = true;
            menu.Show();
            Frames.Run(3);
            Assert.IsFalse(featured.gameObject.activeSelf);
            Assert.AreEqual(0, services.shownModels.Count);

            services.catalogReady = true;
            Assert.IsTrue(Frames.RunUntil(() => featured.gameObject.activeSelf, 10));
            Assert.AreEqual(1, services.shownModels.Count);
            Assert.IsFalse(MainMenuScreen.showFeaturedModelPending);
            menu.Show();
            Frames.Run(2);
            Assert.AreEqual(1, services.shownModels.Count);
        }

        [Test]
        public void TouchComesBackAfterAtLeastOneSecondOfFrameTime()
        {
            menu.StartCoroutine(MainMenuScreen.SuspendTouchBriefly());
            Assert.IsFalse(TouchQuery.TouchEnabled);
            float elapsed = 0f;
            while (!TouchQuery.TouchEnabled && elapsed < 2f)
            {
                Frames.Run(1);
                elapsed += Frames.Step;
            }
            Assert.IsTrue(TouchQuery.TouchEnabled);
            // The first frame's time counts before the first wait.
            Assert.GreaterOrEqual(elapsed + Frames.Step, 1.0f - 0.001f);
            Assert.LessOrEqual(elapsed, 1.0f + 2 * Frames.Step);
        }

        [Test]
        public void AnEmptyAnnouncementListEndsAtOnce()
        {
            var events = new List<string>();
            EventBus.AddListener(MainMenuScreen.MenuPopupEvent, this, p => events.Add("popup"));
            Assert.IsNull(menu.StartCoroutine(menu.AnnounceOffers()));
            Assert.AreEqual(0, events.Count);
            Assert.AreEqual(0, services.requested.Count);
        }

        [Test]
        public void OffersAreAnnouncedInListOrder()
        {
            services.offers.Add("a");
            services.offers.Add("b");
            menu.StartCoroutine(menu.AnnounceOffers());
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "offer:a", "offer:b" }, services.requested);
        }

        [Test]
        public void APanelIsBracketedByTheCoveredEvents()
        {
            var events = new List<string>();
            EventBus.AddListener(MainMenuScreen.MenuPopupEvent, this, p => events.Add("popup " + p.Get<bool>(0)));
            EventBus.AddListener(MainMenuScreen.MenuCoveredEvent, this, p => events.Add("covered"));
            EventBus.AddListener(MainMenuScreen.MenuUncoveredEvent, this, p => events.Add("uncovered"));
            menu.OpenPanel(MainMenuPanel.Options, true);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "popup True", "covered", "uncovered", "popup False" }, events);
        }

        [Test]
        public void TheShopToggleStaysOffUntilTheShopCloses()
        {
            GameObject on = Child("shop on");
            var toggle = Child("shop").AddComponent<ToggleButton>();
            toggle.enabledObject = on;
            menu.shopToggle = toggle;
            menu.Show();
            menu.OnShopClicked();
            Assert.IsFalse(on.activeSelf);
            Assert.AreEqual(ShopScreen.OffersSection, ShopScreen.RequestedSection);
            Assert.AreEqual(0, ShopScreen.RequestedOfferIndex);
            EventBus.Broadcast(MainMenuScreen.ShopClosedEvent);
            Assert.IsTrue(on.activeSelf);
        }

        [Test]
        public void InTutorialModeTheFacebookButtonStaysHiddenAndTheGiftIsNotReady()
        {
            GameObject facebook = Child("facebook");
            menu.facebookButtonObject = facebook;
            Tutorial.Current = new Tutorial { stage = 100 };
            SaveManager.Data.giftCount = 2;
            menu.Show();
            Frames.Run(2);
            Assert.IsTrue(menu.tutorialMode);
            Assert.IsFalse(facebook.activeSelf);
            menu.RefreshGiftDisplay();
            Assert.IsFalse(menu.giftReady);
        }

        // The settings' reset puts the tutorial back while its panel covers the
        // menu: the arrow comes when the panel closes, once, also after the
        // featured button was pressed earlier in this run.
        [TestCase(false)]
        [TestCase(true)]
        public void ATutorialRestartedUnderAPanelShowsItsArrowWhenThePanelCloses(bool featuredPressedBefore)
        {
            MenuButton featured = Featured();
            if (featuredPressedBefore)
            {
                menu.RegisterButtons();
                featured.onFire(featured);
            }
            var listener = objects.Make("listener");
            var highlighted = new List<object>();
            EventBus.AddListener(MainMenuScreen.TutorialHighlightEvent, listener, p => highlighted.Add(p.Get<object>(0)));
            Tutorial.Current = new Tutorial { stage = Tutorial.FinalStage };
            menu.Show();
            Frames.Run(2);
            Assert.IsFalse(menu.tutorialMode);

            EventBus.Broadcast(MainMenuScreen.MenuCoveredEvent);
            Tutorial.Current.stage = Tutorial.StartStage;
            Frames.Run(2);
            Assert.IsFalse(menu.tutorialMode, "no arrow under the panel");
            EventBus.Broadcast(MainMenuScreen.MenuUncoveredEvent);
            Frames.Run(2);
            Assert.IsTrue(menu.tutorialMode);
            Assert.AreEqual(1, highlighted.Count);
            Assert.AreSame(featured.gameObject, highlighted[0]);

            EventBus.Broadcast(MainMenuScreen.MenuUncoveredEvent);
            Frames.Run(2);
            Assert.AreEqual(1, highlighted.Count, "one arrow");
            EventBus.RemoveListenersOf(listener);
        }

        [Test]
        public void TheFacebookButtonShowsOnlyWhileLoggedOut()
        {
            GameObject facebook = Child("facebook");
            menu.facebookButtonObject = facebook;
            services.socialFlowExists = false;
            menu.Show();
            Frames.Run(2);
            Assert.IsTrue(facebook.activeSelf);
            services.loggedIn = true;
            services.socialFlowExists = true;
            Frames.Run(2);
            Assert.IsFalse(facebook.activeSelf);
        }

        [Test]
        public void ADismissedBannerStaysHiddenAtTheNextShow()
        {
            GameObject banner = Child("banner");
            menu.dismissibleBanner = banner;
            menu.Show();
            EventBus.Broadcast(MainMenuScreen.BannerDismissedEvent);
            Assert.IsFalse(banner.activeSelf);
            banner.SetActive(true);
            menu.Show();
            Assert.IsFalse(banner.activeSelf);
        }

        // (tutorial stage, the button pressed, feedbacks shown): only a press
        // away from the pointed button while the tutorial runs is a mistake.
        [TestCase(100, "map", 1)]
        [TestCase(100, "race", 0)]
        [TestCase(Tutorial.FinalStage, "map", 0)]
        public void APressAwayFromTheTutorialsPointerShowsItsFeedback(int stage, string pressed, int feedbacks)
        {
            Tutorial.Current = new Tutorial { stage = stage };
            var buttons = new System.Collections.Generic.Dictionary<string, MenuButton>();
            foreach (string name in new[] { "map", "race" })
                buttons[name] = Child(name).AddComponent<MenuButton>();
            menu.Show();
            menu.Show();
            EventBus.Broadcast(MainMenuScreen.TutorialHighlightEvent, buttons["race"].gameObject, "hint", true);
            LogProbe.LogStart();
            buttons[pressed].Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(feedbacks, FoundationFixture.Logged(3, "Tutorial: feedback shown"));
            Assert.AreEqual(feedbacks, FoundationFixture.Logged(3, "MainMenuScreen: tutorial mistake, " + pressed + " pressed"));
        }

        [Test]
        public void ShownTwiceAButtonOpensItsPanelOnceAndAnEventIsHandledOnce()
        {
            menu.optionsButton = Child("options").AddComponent<MenuButton>();
            menu.Show();
            menu.Show();
            menu.optionsButton.Fire(SequencePlayer.ReleaseClipName);
            CollectionAssert.AreEqual(new[] { "Options" }, services.requested);
            services.requested.Clear();
            services.offers.Add("a");
            EventBus.Broadcast(MainMenuScreen.OffersToAnnounceEvent);
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { "offer:a" }, services.requested);
        }

        // The label shows its text as it is set, at the show and again when
        // a language loads, not only in its field.
        [Test]
        public void TheInfoLabelShowsTheLanguageAtTheShowAndAfterALanguageLoads()
        {
            menu.infoLabel = Child("info").AddComponent<TextLabel>();
            string shown = null;
            menu.infoLabel.changed = label => shown = label.text;
            menu.Show();
            Assert.AreEqual("v en", shown);
            services.language = "de";
            EventBus.Broadcast(MainMenuScreen.LanguageLoadedEvent);
            Assert.AreEqual("v de", shown);
        }

        // The request after the tutorial points at panel C (the map); its
        // press opens the panel and takes the arrow off, the next press only
        // opens the panel.
        [Test]
        public void TheTutorialsRequestPointsAtPanelCUntilItIsPressed()
        {
            menu.panelCElement = Child("panel c").AddComponent<MenuButton>();
            var listener = objects.Make("listener");
            var highlighted = new List<object>();
            int dismissed = 0;
            EventBus.AddListener(MainMenuScreen.TutorialHighlightEvent, listener, p => highlighted.Add(p.Get<object>(0)));
            EventBus.AddListener(TutorialPointerRequests.HighlightDismissEvent, listener, p => ++dismissed);
            menu.Show();
            EventBus.Broadcast(MainMenuScreen.TutorialHighlightRequestEvent);
            Frames.Run(2);
            Assert.AreEqual(1, highlighted.Count);
            Assert.AreSame(menu.panelCElement.gameObject, highlighted[0]);

            menu.panelCElement.onFire(menu.panelCElement);
            menu.panelCElement.onFire(menu.panelCElement);
            Assert.AreEqual(1, dismissed);
            CollectionAssert.AreEqual(new[] { "PanelC", "PanelC" }, services.requested.FindAll(r => r == "PanelC"));
            EventBus.RemoveListenersOf(listener);
        }

        [Test]
        public void TheFirstVisitIsReportedAndSavedOnce()
        {
            menu.MarkFirstVisitObjective();
            menu.MarkFirstVisitObjective();
            CollectionAssert.AreEqual(new[] { "visit:" + MainMenuScreen.FirstVisitKey }, services.requested);
            CollectionAssert.Contains(SaveManager.Data.seenDefinitionHashes, GameUtility.HashString(MainMenuScreen.FirstVisitKey));
        }
    }
}
