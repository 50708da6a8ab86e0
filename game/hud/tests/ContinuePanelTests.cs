using System;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ContinuePanelTests : RaceTest
    {
        // Logs in at once and keeps the reward handler so a test can deliver a result.
        sealed class AdsStandIn : IAdsCloud
        {
            public Action<string, int> stateHandler;
            public Action<string, int, string> rewardHandler;
            public void ApplySettings(string clientFirst, string clientSecond, string distributionTag) { }
            public void Login(Action onLoggedIn, Action<string, string> onLoginError) { onLoggedIn(); }
            public void SubscribeAdState(Action<string, int> handler) { stateHandler = handler; }
            public void SubscribeReward(Action<string, int, string> handler) { rewardHandler = handler; }
            public void UnsubscribeReward(Action<string, int, string> handler) { rewardHandler = null; }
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
        }

        [TearDown]
        public void End()
        {
            ContinueEnergy.Store = null;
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
            Assert.IsFalse(panel.videoPending);
            panel.OnEnergyContinue();
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void AWatchedVideoContinuesForFreeOncePerRace()
        {
            WithReadyVideo();
            Open();
            panel.videoButton.Click();
            LoopProbe.LoopRunFrames(50, 0.1f);
            Assert.IsFalse(panel.dismissed, "the countdown waits for the video");
            ads.rewardHandler(RewardedAdsManager.RewardedPlacement, 2, string.Empty);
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
            ads.rewardHandler(RewardedAdsManager.RewardedPlacement, 0, string.Empty);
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
            ads.rewardHandler(RewardedAdsManager.RewardedPlacement, 2, string.Empty);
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
    }
}
