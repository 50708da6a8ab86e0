using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RewardedAdsManagerTests
    {
        // The cloud client as the manager sees it: records what it is asked
        // and answers the login as the test says.
        sealed class CloudStandIn : IAdsCloud
        {
            public readonly List<string> calls = new List<string>();
            public string loginAnswer; // "ok", an error code, or null for no answer
            public Action<string, int> stateHandler;
            public Action<string, int, string> rewardHandler;

            public void ApplySettings(string clientFirst, string clientSecond, string distributionTag)
            {
                calls.Add("settings " + clientFirst + " " + clientSecond + " " + distributionTag);
            }

            public void Login(Action onLoggedIn, Action<string, string> onLoginError)
            {
                calls.Add("login");
                if (loginAnswer == "ok")
                    onLoggedIn();
                else if (loginAnswer != null)
                    onLoginError(loginAnswer, "refused");
            }

            public void SubscribeAdState(Action<string, int> handler) { stateHandler = handler; }
            public void SubscribeReward(Action<string, int, string> handler) { rewardHandler = handler; }
            public void UnsubscribeReward(Action<string, int, string> handler) { rewardHandler = null; }
            public void StartSession() { calls.Add("session"); }
            public void AddPlacement(string name) { calls.Add("placement " + name); }

            public void AddPlacement(string name, int x, int y, int width, int height)
            {
                calls.Add(string.Format("placement {0} {1},{2} {3}x{4}", name, x, y, width, height));
            }
        }

        CloudStandIn cloud;
        GameObject host;
        RewardedAdsManager manager;
        List<string> events;

        [SetUp]
        public void SetUp()
        {
            cloud = new CloudStandIn();
            RewardedAdsManager.Cloud = cloud;
            RewardedAdsManager.NetworkReachable = () => true;
            RewardedAdsManager.Platform = () => PlayerInput.IPhonePlatform;
            RewardedAdsManager.ScreenWidth = () => 1136;
            RewardedAdsManager.ScreenHeight = () => 640;
            EventBus.Clear();
            events = new List<string>();
            foreach (string name in new[] { RewardedAdsManager.RewardChangedEvent, RewardedAdsManager.RewardAvailabilityEvent,
                                            RewardedAdsManager.ResultTwoEvent, RewardedAdsManager.ResultZeroOrFourEvent })
            {
                string captured = name;
                EventBus.AddListener(name, this, p => events.Add(p.Count > 0 ? captured + " " + p.Get<object>(0) : captured));
            }
            host = new GameObject("ads");
            manager = host.AddComponent<RewardedAdsManager>();
            manager.placements = new[]
            {
                Entry(RewardedAdsManager.RewardedPlacement, 0, 0, 0, 0, false),
                Entry("banner", 0.5f, 0.25f, 0.25f, 0.1f, true),
                Entry("box", 10.9f, 20.2f, 300.7f, 50.5f, false),
                Entry("box", 0, 0, 0, 0, false),
            };
        }

        [TearDown]
        public void TearDown()
        {
            OrvexEngine.Object.DestroyImmediate(host);
            EventBus.Clear();
            RewardedAdsManager.Cloud = new HalveryAdsCloud();
        }

        static AdPlacementEntry Entry(string name, float x, float y, float width, float height, bool relative)
        {
            return new AdPlacementEntry { name = name, x = x, y = y, width = width, height = height, relative = relative };
        }

        void RunStartup()
        {
            manager.StartCoroutine(manager.LoadRoutine());
            Assert.IsTrue(Frames.RunUntil(() => manager.GetLoadResponse().done));
        }

        [Test]
        public void ALoginRegistersEveryPlacementInWholePixels()
        {
            cloud.loginAnswer = "ok";
            manager.clientSettingFirst = "id";
            manager.clientSettingSecond = "secret";
            RunStartup();
            Assert.AreEqual(new LoadResponse(true, true, string.Empty), manager.GetLoadResponse());
            Assert.IsTrue(manager.IsLoggedIn());
            Assert.AreSame(manager, RewardedAdsManager.Instance);
            Assert.IsTrue(LoaderServices.AdsLoggedIn());
            CollectionAssert.AreEqual(new[]
            {
                "settings id secret " + RewardedAdsManager.IosTag, "login", "session",
                "placement " + RewardedAdsManager.RewardedPlacement,
                // y 0.25 from the bottom of 640 rows is row 480 from the top.
                "placement banner 568,480 284x64",
                "placement box 10,20 300x50",
                "placement box 0,0 0x0",
            }, cloud.calls);
        }

        [TestCase(null, TestName = "WithoutNetworkNothingStarts")]
        [TestCase("LoginFailed", TestName = "ALoginErrorRegistersNothing")]
        public void AFailedStartupReportsNotSucceeded(string error)
        {
            bool offline = error == null;
            RewardedAdsManager.NetworkReachable = () => !offline;
            cloud.loginAnswer = error;
            RunStartup();
            Assert.AreEqual(new LoadResponse(true, false, string.Empty), manager.GetLoadResponse());
            Assert.IsFalse(manager.IsLoggedIn());
            Assert.IsFalse(cloud.calls.Contains("session"));
            Assert.AreEqual(offline ? 0 : 2, cloud.calls.Count, string.Join("|", cloud.calls.ToArray()));
        }

        [Test]
        public void ALoginWithoutAnswerEndsAfterFifteenSecondsOfFrameTime()
        {
            cloud.loginAnswer = null;
            manager.StartCoroutine(manager.LoadRoutine());
            Frames.Run((int)(14.5f / Frames.Step));
            Assert.IsFalse(manager.GetLoadResponse().done);
            Frames.Run((int)(1.0f / Frames.Step));
            Assert.AreEqual(new LoadResponse(true, false, string.Empty), manager.GetLoadResponse());
            Assert.IsFalse(cloud.calls.Contains("session"));
        }

        [TestCase(PlayerInput.AndroidPlatform, RewardedAdsManager.AndroidStore.First, RewardedAdsManager.AndroidFirstTag)]
        [TestCase(PlayerInput.AndroidPlatform, RewardedAdsManager.AndroidStore.Second, RewardedAdsManager.AndroidSecondTag)]
        [TestCase(PlayerInput.IPhonePlatform, RewardedAdsManager.AndroidStore.Second, RewardedAdsManager.IosTag)]
        [TestCase(2, RewardedAdsManager.AndroidStore.First, "kept")]
        public void TheDistributionTagFollowsThePlatform(int platform, RewardedAdsManager.AndroidStore store, string tag)
        {
            RewardedAdsManager.Platform = () => platform;
            manager.androidStore = store;
            manager.distributionTag = "kept";
            cloud.loginAnswer = "ok";
            RunStartup();
            Assert.AreEqual("settings   " + tag, cloud.calls[0]);
        }

        [Test]
        public void StatesGoToTheFirstEntryOfANameAndResultsToEvery()
        {
            cloud.loginAnswer = "ok";
            RunStartup();
            cloud.stateHandler("box", AdPlacementEntry.StateReady);
            cloud.stateHandler("unknown", AdPlacementEntry.StateReady);
            Assert.AreEqual(AdPlacementEntry.StateReady, manager.placements[2].adState);
            Assert.AreEqual(AdPlacementEntry.StateUnavailable, manager.placements[3].adState);
            Assert.IsTrue(manager.IsPlacementReady("box"));
            Assert.IsTrue(manager.IsPlacementAvailable("box"));
            Assert.IsFalse(manager.IsPlacementInStateOne("box"));
            Assert.IsFalse(manager.IsPlacementAvailable("unknown"));
            Assert.AreEqual(4, manager.GetRewardResult("unknown"));

            cloud.rewardHandler("box", 0, "data");
            Assert.AreEqual(0, manager.placements[2].RewardResult);
            Assert.AreEqual(0, manager.placements[3].RewardResult);
            // Another placement's result sends only the two general events.
            CollectionAssert.AreEqual(new[]
            {
                RewardedAdsManager.RewardChangedEvent, RewardedAdsManager.RewardAvailabilityEvent + " False",
            }, events);
        }

        [Test]
        public void AGrantedResultKeepsTheStoredOneButRearmsTheAnnouncement()
        {
            cloud.loginAnswer = "ok";
            RunStartup();
            string rewarded = RewardedAdsManager.RewardedPlacement;
            cloud.stateHandler(rewarded, AdPlacementEntry.StateReady);
            manager.Update();
            manager.Update();
            Assert.IsTrue(manager.IsRewardAnnounced());
            cloud.rewardHandler(rewarded, 0, null);
            cloud.rewardHandler(rewarded, 3, null);
            Assert.AreEqual(0, manager.GetRewardResult(rewarded));
            Assert.IsFalse(manager.IsRewardAnnounced());
            manager.Update();
            CollectionAssert.AreEqual(new[]
            {
                RewardedAdsManager.RewardAvailabilityEvent + " True",
                RewardedAdsManager.RewardChangedEvent, RewardedAdsManager.RewardAvailabilityEvent + " False",
                RewardedAdsManager.ResultZeroOrFourEvent,
                RewardedAdsManager.RewardChangedEvent, RewardedAdsManager.RewardAvailabilityEvent + " False",
                RewardedAdsManager.RewardAvailabilityEvent + " True",
            }, events);
        }

        [TestCase(true, 2, "two", TestName = "AResultTwoOfTheRewardedPlacementRunsItsCallback")]
        [TestCase(true, 4, "zero-or-four", TestName = "AResultFourOfTheRewardedPlacementRunsItsCallback")]
        [TestCase(true, 0, "zero-or-four", TestName = "AResultZeroOfTheRewardedPlacementRunsItsCallback")]
        [TestCase(false, 2, "", TestName = "AResultTwoOfAnotherPlacementOnlyLogs")]
        [TestCase(true, 3, "", TestName = "AGrantedResultRunsNoCallback")]
        public void ResultCallbacks(bool rewarded, int result, string expected)
        {
            cloud.loginAnswer = "ok";
            RunStartup();
            var ran = new List<string>();
            manager.SetResultCallbacks(() => ran.Add("two"), () => ran.Add("zero-or-four"));
            cloud.rewardHandler(rewarded ? RewardedAdsManager.RewardedPlacement : "banner", result, null);
            Assert.AreEqual(expected, string.Join(",", ran.ToArray()));
            manager.ClearResultCallbacks();
            cloud.rewardHandler(rewarded ? RewardedAdsManager.RewardedPlacement : "banner", result, null);
            Assert.AreEqual(expected, string.Join(",", ran.ToArray()));
            manager.ReleaseRewardHandler();
            Assert.IsNull(cloud.rewardHandler);
        }
    }
}
