using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class PauseMenuScreenTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<int> ticks = new List<int>();
        readonly List<string> events = new List<string>();
        TestPauseMenuServices services;
        GameObject root;
        PauseMenuScreen screen;
        GameObject hidden;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            services = new TestPauseMenuServices();
            PauseMenuServices.Current = services;
            RaceSession.isPausedGlobal = true;
            TouchQuery.TouchEnabled = true;
            EventBus.AddListener(PauseMenuScreen.CountdownTickEvent, this, p => ticks.Add(p.Get<int>(0)));
            foreach (string name in new[] { PauseMenuScreen.BannerHideEvent, PauseMenuScreen.BannerShowEvent,
                                            PauseMenuScreen.RaceGoEvent, PauseMenuScreen.RaceEndedEvent,
                                            EventDrivenBehaviour.ObjectInputEnabledEvent })
            {
                string shown = name;
                EventBus.AddListener(name, this, p => events.Add(shown));
            }
            root = objects.Make("pause");
            root.SetActive(false);
            screen = root.AddComponent<PauseMenuScreen>();
            screen.resumeButton = Part("resume").AddComponent<MenuButton>();
            screen.quitButton = Part("quit").AddComponent<MenuButton>();
            screen.retryButton = Part("retry").AddComponent<MenuButton>();
            screen.optionAButton = Part("option a").AddComponent<MenuButton>();
            screen.optionBButton = Part("option b").AddComponent<MenuButton>();
            screen.optionAMark = Part("mark a");
            screen.optionBMark = Part("mark b");
            screen.countdownDigit0 = Part("0").AddComponent<SequencePlayer>();
            screen.countdownDigit1 = Part("1").AddComponent<SequencePlayer>();
            screen.countdownDigit2 = Part("2").AddComponent<SequencePlayer>();
            screen.countdownDigit3 = Part("3").AddComponent<SequencePlayer>();
            hidden = Part("title");
            screen.hiddenWhileCounting.Add(hidden);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            objects.DestroyAll(true);
            PauseMenuServices.Current = null;
            PauseMenuScreen.resumeCancelled = false;
            RaceSession.isPausedGlobal = true;
            TouchQuery.TouchEnabled = true;
            ticks.Clear();
            events.Clear();
        }

        GameObject Part(string name)
        {
            GameObject part = objects.Make(name);
            part.transform.parent = root.transform;
            return part;
        }

        void Open()
        {
            root.SetActive(true);
            events.Clear();
            services.calls.Clear();
        }

        [Test]
        public void InAnUnfinishedTutorialTheQuitButtonIsGreyedAndIgnoresPresses()
        {
            services.tutorialBlocksQuit = true;
            Open();
            Assert.IsFalse(screen.quitButton.enabled);
            screen.quitButton.Fire(SequencePlayer.ReleaseClipName);
            CollectionAssert.DoesNotContain(events, PauseMenuScreen.BannerHideEvent);
            CollectionAssert.IsEmpty(services.requests);
        }

        [Test]
        public void OutsideATutorialQuitAsksFirstAndADeclineBringsTheBannerBack()
        {
            Open();
            Assert.IsTrue(screen.quitButton.enabled);
            screen.quitButton.Fire(SequencePlayer.ReleaseClipName);
            CollectionAssert.AreEqual(new[] { PauseMenuScreen.BannerHideEvent }, events);
            Frames.Run(2);
            services.requests[0].result = 2;
            Frames.Run(2);
            CollectionAssert.AreEqual(new[] { PauseMenuScreen.BannerHideEvent, PauseMenuScreen.BannerShowEvent }, events);
            CollectionAssert.DoesNotContain(services.calls, "leave " + PauseMenuScreen.QuitReason);
        }

        [Test]
        public void AnAcceptedQuitEndsTheRace()
        {
            Open();
            screen.OnQuitClicked(null);
            services.requests[0].result = 1;
            Frames.Run(2);
            CollectionAssert.Contains(events, PauseMenuScreen.RaceEndedEvent);
            CollectionAssert.Contains(services.calls, "leave " + PauseMenuScreen.QuitReason);
        }

        // The level has no confirmation popup to ask with: the quit is named
        // in one error and the menu stays, its banner back, instead of
        // waiting for an answer that never comes.
        [Test]
        public void AConfirmationThatCannotBeShownLeavesTheRaceRunning()
        {
            services.confirmationMissing = true;
            Open();
            LogProbe.LogStart();
            screen.OnQuitClicked(null);
            Frames.Run(3);
            var errors = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryMessage(i).StartsWith("Pause menu:"))
                    errors.Add(LogProbe.LogEntryMessage(i));
            CollectionAssert.AreEqual(new[] { "Pause menu: the quit confirmation cannot be shown" }, errors);
            CollectionAssert.AreEqual(new[] { PauseMenuScreen.BannerHideEvent, PauseMenuScreen.BannerShowEvent }, events);
            CollectionAssert.DoesNotContain(services.calls, "leave " + PauseMenuScreen.QuitReason);
            CollectionAssert.DoesNotContain(events, PauseMenuScreen.RaceEndedEvent);
        }

        [Test]
        public void AnOptionToggleFlipsOnlyThatOptionAndTheIconsFollowTheEvent()
        {
            Open();
            Assert.IsTrue(screen.optionAMark.activeSelf && screen.optionBMark.activeSelf);
            screen.optionAButton.Fire(SequencePlayer.ReleaseClipName);
            Assert.AreEqual(0, SaveManager.Options.OptionA);
            Assert.AreEqual(1, SaveManager.Options.OptionB);
            Assert.IsFalse(screen.optionAMark.activeSelf);
            Assert.IsTrue(screen.optionBMark.activeSelf);
            Assert.AreEqual(0, PersistentDataSerialization.GetInt(SaveKeys.MusicOption));

            // Whoever changes the options, the icons follow.
            SaveManager.Options.SetOptionB(0);
            Assert.IsFalse(screen.optionBMark.activeSelf);
        }

        bool Released()
        {
            return !RaceSession.isPausedGlobal;
        }

        [Test]
        public void TheResumeCountdownTicksThreeTwoOneZeroOnceEachAndGivesTouchBack()
        {
            Open();
            TouchQuery.TouchEnabled = false;
            screen.OnResumeClicked(null);
            Assert.IsTrue(screen.resuming);
            Assert.IsTrue(Frames.RunUntil(Released, 400));
            CollectionAssert.AreEqual(new[] { 3, 2, 1, 0 }, ticks);
            Assert.IsFalse(hidden.activeSelf);
            Assert.IsTrue(TouchQuery.TouchEnabled);
            Assert.IsTrue(Frames.RunUntil(() => events.Contains(PauseMenuScreen.RaceGoEvent), 20));
            CollectionAssert.Contains(events, EventDrivenBehaviour.ObjectInputEnabledEvent);
        }

        [Test]
        public void WithoutARunningRaceTheReleaseSendsOnlyTheMenuCommand()
        {
            services.raceRunning = false;
            Open();
            var commands = new List<object>();
            EventBus.AddListener(MenuScreen.TransitionEvent, this, p => commands.Add(p.Get<object>(1)));
            screen.OnResumeClicked(null);
            Assert.IsTrue(Frames.RunUntil(Released, 400));
            Frames.Run(5);
            CollectionAssert.AreEqual(new object[] { PauseMenuScreen.MenuReleaseTarget }, commands);
            CollectionAssert.DoesNotContain(events, PauseMenuScreen.RaceGoEvent);
            CollectionAssert.DoesNotContain(events, EventDrivenBehaviour.ObjectInputEnabledEvent);
        }

        [Test]
        public void ACancelledResumeKeepsTheRacePausedAndShowsTheMenuAgain()
        {
            Open();
            screen.OnResumeClicked(null);
            Assert.IsTrue(Frames.RunUntil(() => ticks.Count == 2, 400));
            screen.InterruptResume();
            Assert.IsFalse(screen.resuming);
            Assert.IsTrue(hidden.activeSelf);
            Frames.Run(100);
            Assert.IsTrue(RaceSession.isPausedGlobal);
            Assert.IsFalse(PauseMenuScreen.resumeCancelled);
            CollectionAssert.AreEqual(new[] { 3, 2 }, ticks);
        }

        [Test]
        public void InterruptingWhileNotResumingDoesNothing()
        {
            Open();
            screen.InterruptResume();
            Assert.IsFalse(PauseMenuScreen.resumeCancelled);
        }

        [TestCase(4)]
        [TestCase(-1)]
        public void ADigitOutsideZeroToThreeChangesNothing(int digit)
        {
            Open();
            screen.ShowCountdownDigit(digit);
            Assert.IsTrue(screen.countdownDigit0.gameObject.activeSelf && screen.countdownDigit3.gameObject.activeSelf);
        }

        [Test]
        public void AMissingDigitChangesNothing()
        {
            Open();
            Object.DestroyImmediate(screen.countdownDigit1);
            screen.ShowCountdownDigit(2);
            Assert.IsTrue(screen.countdownDigit0.gameObject.activeSelf && screen.countdownDigit3.gameObject.activeSelf);
            screen.countdownDigit1 = Part("1 again").AddComponent<SequencePlayer>();
            screen.ShowCountdownDigit(2);
            Assert.IsTrue(screen.countdownDigit2.gameObject.activeSelf);
            Assert.IsFalse(screen.countdownDigit0.gameObject.activeSelf || screen.countdownDigit3.gameObject.activeSelf);
        }

        [Test]
        public void RetryWithALockedRiderOpensTheLockedRequest()
        {
            services.selectedRiderUnlocked = false;
            Open();
            screen.OnRetryClicked(null);
            CollectionAssert.AreEqual(new[] { "request locked ann" }, services.calls);
        }

        [Test]
        public void RetryShortOfTheEntryFeeLeavesOnlyWhenThePlayerAccepts()
        {
            services.walletCoversEntryFee = false;
            Open();
            screen.OnRetryClicked(null);
            Frames.Run(2);
            CollectionAssert.DoesNotContain(services.calls, "quit to menu");

            services.walletCoversEntryFee = true;
            screen.OnRetryClicked(null);
            CollectionAssert.Contains(services.calls, "quit to menu");
        }

        // The menu lies beside the popups; each popup it opens names it, so
        // that the popup covers it (the popup manager's touch rule).
        public static readonly object[] MenuPopupCases =
        {
            new object[] { "quit", "request confirm quit" },
            new object[] { "retry short of the fee", "request not enough coins" },
            new object[] { "retry locked", "request locked ann" },
            new object[] { "points", "request points" },
        };

        [TestCaseSource(nameof(MenuPopupCases))]
        public void EveryPopupTheMenuOpensIsModalOverTheMenu(string way, string request)
        {
            services.walletCoversEntryFee = way != "retry short of the fee";
            services.selectedRiderUnlocked = way != "retry locked";
            Open();
            if (way == "quit")
                screen.OnQuitClicked(null);
            else if (way == "points")
                screen.ShowPointsPopup(null);
            else
                screen.OnRetryClicked(null);
            Frames.Run(1);
            CollectionAssert.Contains(services.calls, request);
            Assert.AreEqual(1, services.requests.Count);
            Assert.AreSame(root, services.requests[0].opener);
        }

        [Test]
        public void TheBannerShowsOnlyWhenLoadedAndHidesWhenTheScreenGoes()
        {
            services.bannerLoaded = false;
            LogProbe.LogStart();
            root.SetActive(true);
            CollectionAssert.DoesNotContain(services.calls, "banner shown");
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            services.bannerLoaded = true;
            EventBus.Broadcast(PauseMenuScreen.ShopClosedEvent);
            CollectionAssert.Contains(services.calls, "banner shown");
            Object.DestroyImmediate(root);
            CollectionAssert.Contains(services.calls, "banner hidden");
        }
    }
}
