using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ContinuePanelTests : RaceTest
    {
        // Logs in at once and keeps the reward handlers so a test can deliver a result.
        sealed class AdsStandIn : IAdsCloud
        {
            public Action<string, int> stateHandler;
            public readonly List<Action<string, int, string>> rewardHandlers = new List<Action<string, int, string>>();
            public void ApplySettings(string clientFirst, string clientSecond, string distributionTag) { }
            public void Login(Action onLoggedIn, Action<string, string> onLoginError) { onLoggedIn(); }
            public void SubscribeAdState(Action<string, int> handler) { stateHandler = handler; }
            public void SubscribeReward(Action<string, int, string> handler) { rewardHandlers.Add(handler); }
            public void UnsubscribeReward(Action<string, int, string> handler) { rewardHandlers.Remove(handler); }

            public void Reward(int result)
            {
                foreach (Action<string, int, string> handler in rewardHandlers.ToArray())
                    handler(RewardedAdsManager.RewardedPlacement, result, string.Empty);
            }
            public void StartSession() { }
            public void AddPlacement(string name) { }
            public void AddPlacement(string name, int x, int y, int width, int height) { }
        }

        sealed class EnergyStandIn : IContinueEnergy
        {
            public int used;
            public int refills;
            public void Refill() { ++refills; }
            public void UseOne() { ++used; }
        }

        ContinuePanel panel;
        string countdownShown;
        readonly List<string> shownPlacements = new List<string>();
        readonly List<BlendWeights> skinQualities = new List<BlendWeights>();
        Action<BlendWeights> previousSkinQuality;
        EnergyStandIn energy;
        AdsStandIn ads;
        IAdsCloud previousCloud;

        [SetUp]
        public void Begin()
        {
            ContinuePanelFixture.Session();
            ContinuePanel.ResetForRace();
            energy = new EnergyStandIn();
            ContinueEnergy.Store = energy;
            StorePurchaseFlow.Reset();
            previousCloud = RewardedAdsManager.Cloud;
            SaveManager.Data.SetCounterB(20);
            shownPlacements.Clear();
            AdPlacementDisplay.Show = id => { shownPlacements.Add(id); return true; };
            skinQualities.Clear();
            previousSkinQuality = AssetBundleLoader.SetSkinQuality;
            AssetBundleLoader.SetSkinQuality = skinQualities.Add;
        }

        [TearDown]
        public void End()
        {
            ContinueEnergy.Store = null;
            AdPlacementDisplay.Reset();
            AssetBundleLoader.SetSkinQuality = previousSkinQuality;
            RewardedAdsManager.Cloud = previousCloud;
            StorePurchaseFlow.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
        }

        void WithReadyVideo()
        {
            ads = new AdsStandIn();
            RewardedAdsManager.Cloud = ads;
            RewardedAdsManager.NetworkReachable = () => true;
            RewardedAdsManager manager = RaceFixture.Make("ads").AddComponent<RewardedAdsManager>();
            manager.placements = new[] { new AdPlacementEntry { name = RewardedAdsManager.RewardedPlacement } };
            manager.StartCoroutine(manager.LoadRoutine());
            LoopProbe.LoopRunFrames(2, 0.01f);
            ads.stateHandler(RewardedAdsManager.RewardedPlacement, AdPlacementEntry.StateReady);
        }

        void Open()
        {
            panel = RaceFixture.Make("continue").AddComponent<ContinuePanel>();
            panel.priceTag = ContinuePanelFixture.Tag();
            panel.countdownText = RaceFixture.Make("seconds").AddComponent<TextLabel>();
            // What a text mesh beside the label would show.
            panel.countdownText.changed = label => countdownShown = label.text;
            GameObject videoGroup = RaceFixture.Make("video group");
            panel.videoButton = RaceFixture.Make("video").AddComponent<ClickButton>();
            panel.videoButton.transform.parent = videoGroup.transform;
            panel.purchaseGroup = RaceFixture.Make("purchase");
            panel.purchaseGroup.transform.localPosition = new Vector3(3f, 1f, 2f);
            panel.declineButton = RaceFixture.Make("decline").AddComponent<ClickButton>();
            panel.duration = 3f;
            panel.SetArguments(new EventPayload(new object[0]));
        }

        GameObject VideoGroup
        {
            get { return panel.videoButton.transform.parent.gameObject; }
        }

        [Test]
        public void AUsedVideoLeavesOnlyThePurchaseCentred()
        {
            WithReadyVideo();
            ContinuePanel.videoContinueUsed = true;
            Open();
            Assert.IsFalse(VideoGroup.activeSelf);
            Assert.AreEqual(new Vector3(0f, 1f, 2f), panel.purchaseGroup.transform.localPosition);
        }

        [Test]
        public void TheCountdownEndUsesOneEnergyUnitAndClosesOnce()
        {
            Open();
            LoopProbe.LoopRunFrames(40, 0.1f);
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
            Assert.AreEqual(1, energy.used);
            panel.OnEnergyContinue();
            Assert.IsFalse(panel.accepted, "a late energy continue must not reopen the outcome");
            Assert.AreEqual(1, energy.used);
        }

        // While the store tells or sells the missing gems the countdown holds;
        // a sale pays the continue once, anything else lets the countdown go
        // on from where it stood, the panel still open.
        // store outcome, accepted, balance left (3 short + 10 bought - 5)
        [TestCase(StorePurchaseFlow.Succeeded, true, 8)]
        [TestCase(StorePurchaseFlow.Failed, false, 3)]
        public void AShortfallHoldsTheCountdownUntilTheStoreAnswers(int outcome, bool accepted, int balance)
        {
            var store = new ScriptedStore();
            StorePurchaseFlow.Current = store;
            SaveManager.Data.SetCounterB(3);
            Open();
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsFalse(panel.priceTag.Buy());
            LoopProbe.LoopRunFrames(1, 0.1f);
            float left = panel.timeLeft;
            string shown = panel.countdownText.text;
            LoopProbe.LoopRunFrames(50, 0.1f);
            Assert.IsFalse(panel.accepted || panel.dismissed, "the countdown does not run out under the store");
            Assert.AreEqual(left, panel.timeLeft);
            Assert.AreEqual(shown, panel.countdownText.text);
            Assert.AreEqual(shown, countdownShown, "the label shows it");

            store.state = outcome;
            store.credit = 10;
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.AreEqual(accepted, panel.accepted);
            Assert.IsFalse(panel.dismissed, "a failed purchase does not decline");
            Assert.AreEqual(1, store.begun);
            Assert.AreEqual(balance, SaveManager.Data.counterB);
            if (accepted)
                return;
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.Less(panel.timeLeft, left, "the countdown goes on");
            Assert.Greater(panel.timeLeft, left - 0.6f, "from where it stood");
        }

        // A pay tap, the energy continue and the countdown's end in one frame: one outcome, one price.
        [Test]
        public void SimultaneousWaysOutContinueOnceAndPayOnce()
        {
            Open();
            LoopProbe.LoopRunFrames(29, 0.1f);
            Assert.IsTrue(panel.priceTag.Buy());
            panel.OnEnergyContinue();
            LoopProbe.LoopRunFrames(5, 0.1f);
            Assert.IsTrue(panel.accepted);
            Assert.IsFalse(panel.dismissed);
            Assert.AreEqual(20 - ContinuePanelFixture.Price, SaveManager.Data.counterB);
            Assert.AreEqual(0, energy.used);
            Assert.AreEqual(1, energy.refills);
        }

        [Test]
        public void TheVideoButtonDoesNothingWithATenthOfASecondLeft()
        {
            WithReadyVideo();
            Open();
            Assert.IsTrue(VideoGroup.activeSelf);
            panel.timeLeft = 0.1f;
            panel.videoButton.Click();
            Assert.IsEmpty(shownPlacements, "no video asked for");
            Assert.AreEqual(1, ads.rewardHandlers.Count);
            panel.OnEnergyContinue();
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void AWatchedVideoContinuesForFreeOncePerRace()
        {
            WithReadyVideo();
            Open();
            panel.videoButton.Click();
            ads.Reward(ContinuePanel.VideoStartedResult);
            LoopProbe.LoopRunFrames(50, 0.1f);
            Assert.IsFalse(panel.dismissed, "the countdown waits for the video");
            ads.Reward(2);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(panel.accepted);
            Assert.IsTrue(ContinuePanel.videoContinueUsed);
            Assert.IsTrue(ContinuePanel.LastContinueByVideo);
            Assert.AreEqual(20, SaveManager.Data.counterB);
        }

        [Test]
        public void AFailedVideoRemovesTheOptionAndTheCountdownGoesOn()
        {
            WithReadyVideo();
            Open();
            LoopProbe.LoopRunFrames(5, 0.1f);
            panel.videoButton.Click();
            float left = panel.timeLeft;
            ads.Reward(0);
            LoopProbe.LoopRunFrames(1, 0.1f);
            Assert.IsFalse(VideoGroup.activeSelf);
            Assert.Less(panel.timeLeft, left);
            LoopProbe.LoopRunFrames(40, 0.1f);
            Assert.IsTrue(panel.dismissed);
        }

        // Closing drops the ads callbacks: a late reward reaches nothing.
        [Test]
        public void ALateRewardAfterDecliningChangesNothing()
        {
            WithReadyVideo();
            Open();
            panel.videoButton.Click();
            panel.declineButton.Click();
            ads.Reward(2);
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.IsTrue(panel.dismissed);
            Assert.IsFalse(panel.accepted);
            Assert.IsFalse(ContinuePanel.videoContinueUsed);
        }

        [Test]
        public void ABlockedPanelNeverCountsDown()
        {
            Open();
            EventBus.Broadcast(ContinuePanel.BlockEvent);
            LoopProbe.LoopRunFrames(60, 0.1f);
            Assert.IsFalse(panel.dismissed);
            Assert.AreEqual(0, energy.used);
        }

        // The countdown runs on after the tap until the video reports its
        // start: by a reward result, by the plug-in's message, or (the
        // desktop's binding) by its placement shown.
        [TestCase("reward result")]
        [TestCase("message")]
        [TestCase("placement shown")]
        public void TheCountdownStopsOnceTheVideoStarts(string startedBy)
        {
            WithReadyVideo();
            Open();
            var events = new EventLog(HudEvents.AdPlacementAnalytics, PopupEvents.BusyFinished);
            panel.videoButton.Click();
            CollectionAssert.AreEqual(new[] { RewardedAdsManager.RewardedPlacement }, shownPlacements);
            Assert.AreEqual(RewardedAdsManager.RewardedPlacement, events.Of(HudEvents.AdPlacementAnalytics)[0].Get<string>(0));
            LoopProbe.LoopRunFrames(5, 0.1f);
            Assert.Less(panel.timeLeft, panel.duration);
            if (startedBy == "reward result")
                ads.Reward(ContinuePanel.VideoStartedResult);
            else if (startedBy == "message")
                panel.OnVideoStarted();
            else
                ads.stateHandler(RewardedAdsManager.RewardedPlacement, AdPlacementEntry.StateOne);
            LoopProbe.LoopRunFrames(1, 0.1f);
            float left = panel.timeLeft;
            LoopProbe.LoopRunFrames(5, 0.1f);
            Assert.AreEqual(left, panel.timeLeft);
            ads.Reward(2);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(panel.accepted);
            Assert.IsTrue(events.Of(PopupEvents.BusyFinished)[0].Get<bool>(0), "the busy popup is told to close");
            Assert.AreEqual(1, ads.rewardHandlers.Count, "the panel's reward handler is gone, the manager's kept");
        }

        [Test]
        public void OpeningAndDestroyingAnnounceThePanelAndLockTheRacerActions()
        {
            var events = new EventLog(HudEvents.ScreenShown, HudEvents.ScreenClosed, EventDrivenBehaviour.ActionsLockedEvent,
                                      EventDrivenBehaviour.ActionsUnlockedEvent);
            WithReadyVideo();
            Open();
            panel.videoButton.Click();
            Assert.AreEqual(ContinuePanel.ScreenName, events.Of(HudEvents.ScreenShown)[0].Get<string>(1));
            Assert.AreEqual(1, events.Count(EventDrivenBehaviour.ActionsLockedEvent));
            Assert.AreEqual(0, events.Count(EventDrivenBehaviour.ActionsUnlockedEvent));
            OrvexEngine.Object.DestroyImmediate(panel.gameObject);
            Assert.AreEqual("continue", events.Of(HudEvents.ScreenClosed)[0].Get<string>(0));
            Assert.AreEqual(1, events.Count(EventDrivenBehaviour.ActionsUnlockedEvent));
            Assert.AreEqual(1, ads.rewardHandlers.Count, "a destroyed panel keeps no reward handler");
        }

        // Rider and board copied apart (no second rider on the board), half
        // size, on the preview's layer, the rider's copy seated on the board's
        // copy where the rider sits; the original racer keeps its rider.
        [Test]
        public void ThePreviewCopiesTheRacerUnderItsRootAndClosingRestoresSkinning()
        {
            GameObject player = RaceFixture.Make("player");
            var racer = player.AddComponent<RacerController>();
            var board = new GameObject("board");
            board.transform.parent = player.transform;
            racer.mountAnimator = board.AddComponent<Animator>();
            var seat = new GameObject(ContinuePanel.HiddenPartName);
            seat.transform.parent = board.transform;
            seat.transform.localPosition = new Vector3(0f, 1f, 0.5f);
            var rider = new GameObject("rider");
            rider.transform.parent = seat.transform;
            rider.transform.localPosition = new Vector3(0f, 2f, 0f);
            racer.riderAnimator = rider.AddComponent<Animator>();
            RaceSession.PlayerObject = player;
            GameObject root = RaceFixture.Make("preview");
            root.layer = 5;

            Open();
            panel.previewRoot = root;
            LoopProbe.LoopRunFrames(1, 0.02f);

            Assert.AreEqual(2, root.transform.childCount);
            Assert.AreSame(root.transform, panel.previewAnimatorA.transform.parent);
            Assert.AreSame(root.transform, panel.previewAnimatorB.transform.parent);
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 0.5f), panel.previewAnimatorA.transform.localScale);
            Vector3 seated = panel.previewAnimatorA.transform.localPosition;
            Assert.AreEqual(0f, seated.x, 1e-4f);
            Assert.AreEqual(1.5f, seated.y, 1e-4f, "seated on the board's copy, not at its feet");
            Assert.AreEqual(0.25f, seated.z, 1e-4f);
            Assert.AreEqual(5, panel.previewAnimatorB.gameObject.layer);
            Transform seatCopy = panel.previewAnimatorB.transform.GetChild(0);
            Assert.IsFalse(seatCopy.gameObject.activeSelf);
            Assert.AreEqual(0, seatCopy.childCount, "the board copy carries no rider");
            Assert.AreSame(seat.transform, rider.transform.parent);
            Assert.AreEqual(new Vector3(0f, 2f, 0f), rider.transform.localPosition);

            panel.declineButton.Click();
            CollectionAssert.AreEqual(new[] { BlendWeights.FourBones, BlendWeights.OneBone }, skinQualities);
        }

        [TestCase(2, false, "ContinuePose2", "ContinuePose2_Board")]
        [TestCase(1, true, "ContinuePose1", "SpecialContinuePose1_Board")]
        public void PoseNamesPutTheSpecialPrefixOnTheBoardOnly(int pose, bool special, string rider, string board)
        {
            CollectionAssert.AreEqual(new[] { rider, board }, ContinuePanel.PoseNames(pose, special));
        }
    }
}
