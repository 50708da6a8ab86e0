using NUnit.Framework;
using OrvexEngine;

namespace HalveryCloud.Tests
{
    // The start-up loader's cloud step over the client's script classes:
    // the configuration reaches the manager's overrides once, and the push
    // registration of the notification manager's cloud reaches the fake
    // cloud's push service.
    [TestFixture]
    public class CloudStartUpTests
    {
        const string PushRoute = "/api/push/1.0/register";

        GameObject manager;

        [SetUp]
        public void Forget()
        {
            CloudStartUp.ResetForTests();
        }

        [TearDown]
        public void End()
        {
            CloudStartUp.ResetForTests();
            if (manager != null)
            {
                HalveryManager.Destroy();
                Object.Destroy(manager);
                CloudProbe.LoopRunFrames(1);
                manager = null;
            }
        }

        [Test]
        public void WithoutCredentialsNothingIsSetAndTheSecondCallDoesNothing()
        {
            Assert.IsFalse(CloudStartUp.Initialize("", "sample-game", "", ""));
            Assert.IsFalse(CloudStartUp.Initialize("", "", "secret", ""));
            CloudStartUp.Begin();
            Assert.IsFalse(CloudStartUp.IsInitialised);
            Assert.IsNull(HalveryManager.appCredentialsOverride);
            Assert.IsNull(HalveryManager.appSettingsOverride);
            Assert.IsNull(FoundationServices.NotificationCloud);
            Assert.IsNull(LoaderServices.AdsLoggedIn);
        }

        [Test]
        public void TheVideoPluginOfTheDesktopBecomesTheCloudsSharingAndComesBack()
        {
            Assert.IsInstanceOf<UnavailableVideoRecording>(FoundationServices.VideoRecording);
            Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", ""));
            var sharing = FoundationServices.VideoRecording as CloudVideoSharing;
            Assert.IsNotNull(sharing);
            Assert.IsTrue(sharing.IsEnabled);
            Assert.IsFalse(sharing.IsRecording);
            CloudStartUp.ResetForTests();
            Assert.IsInstanceOf<UnavailableVideoRecording>(FoundationServices.VideoRecording);
        }

        [Test]
        public void AVideoPluginOfTheDevicesOwnIsKept()
        {
            IVideoRecording own = new CloudVideoSharing();
            FoundationServices.VideoRecording = own;
            try
            {
                Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", ""));
                Assert.AreSame(own, FoundationServices.VideoRecording);
            }
            finally
            {
                FoundationServices.VideoRecording = new UnavailableVideoRecording();
            }
        }

        [Test]
        public void TheFirstConfigurationStaysForTheProcess()
        {
            Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", "channel-1"));
            Assert.IsTrue(CloudStartUp.Initialize("", "client-2", "secret-2", "channel-2"));
            Assert.AreEqual("client-1", HalveryManager.appCredentialsOverride.clientId);
            Assert.AreEqual("secret-1", HalveryManager.appCredentialsOverride.clientSecret);
            Assert.AreEqual("channel-1", HalveryManager.appSettingsOverride.distributionChannel);
            Assert.AreEqual(HalveryAppSettings.Environment.Live, HalveryManager.appSettingsOverride.environment);
            Assert.IsInstanceOf<HalveryNotificationCloud>(FoundationServices.NotificationCloud);
            CloudStartUp.Begin();
            Assert.IsNotNull(LoaderServices.AdsLoggedIn);
            // No rewarded-ads manager, no sign-in to report.
            Assert.IsFalse(LoaderServices.AdsLoggedIn());
        }

        // The ads client's login held until the test answers it.
        sealed class HeldLogin : IAdsCloud
        {
            public System.Action answer;
            public void ApplySettings(string clientFirst, string clientSecond, string distributionTag) {}
            public void Login(System.Action onLoggedIn, System.Action<string, string> onLoginError) { answer = onLoggedIn; }
            public void SubscribeAdState(System.Action<string, int> handler) {}
            public void SubscribeReward(System.Action<string, int, string> handler) {}
            public void UnsubscribeReward(System.Action<string, int, string> handler) {}
            public void StartSession() {}
            public void AddPlacement(string name) {}
            public void AddPlacement(string name, int x, int y, int width, int height) {}
        }

        // The loader's push registration waits while the ads manager's
        // login is under way and registers only once it signed in: the
        // second call hands the loader the manager's login as it is then.
        [Test]
        public void TheSecondCallHandsTheLoaderTheAdsManagersLoginAsItGoes()
        {
            var login = new HeldLogin();
            IAdsCloud cloud = RewardedAdsManager.Cloud;
            System.Func<bool> reachable = RewardedAdsManager.NetworkReachable;
            RewardedAdsManager.Cloud = login;
            RewardedAdsManager.NetworkReachable = () => true;
            var host = new GameObject("ads");
            try
            {
                RewardedAdsManager ads = host.AddComponent<RewardedAdsManager>();
                Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", ""));
                LoaderServices.AdsLoggedIn = null;
                LoaderServices.AdsLoginPending = null;
                CloudStartUp.Begin();
                Assert.IsFalse(LoaderServices.AdsLoginPending(), "no login asked yet");
                ads.StartCoroutine(ads.LoadRoutine());
                CloudProbe.LoopRunFrames(3);
                Assert.IsNotNull(login.answer);
                Assert.IsTrue(LoaderServices.AdsLoginPending(), "under way");
                Assert.IsFalse(LoaderServices.AdsLoggedIn());
                login.answer();
                Assert.IsTrue(CloudProbe.RunFramesUntil(() => ads.GetLoadResponse().done));
                Assert.IsFalse(LoaderServices.AdsLoginPending());
                Assert.IsTrue(LoaderServices.AdsLoggedIn());
            }
            finally
            {
                Object.Destroy(host);
                CloudProbe.LoopRunFrames(1);
                RewardedAdsManager.Cloud = cloud;
                RewardedAdsManager.NetworkReachable = reachable;
            }
        }

        // The channel's URL cache stays off unless the configuration asks
        // for it; what it asks reaches the manager's settings.
        [Test]
        public void TheUrlCacheSwitchGoesIntoTheManagersSettings()
        {
            Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", ""));
            Assert.IsFalse(HalveryManager.appSettingsOverride.cachedUrlProtocol);
            CloudStartUp.ResetForTests();
            Assert.IsTrue(CloudStartUp.Initialize("", "client-1", "secret-1", "", true));
            Assert.IsTrue(HalveryManager.appSettingsOverride.cachedUrlProtocol);
        }

        [Test]
        public void ThePushRegistrationReachesTheCloudOnce()
        {
            CloudProbe.StartSignedIn(out manager);
            CloudProbe.CloudScript("POST", PushRoute, 200, "{}");
            INotificationCloud cloud = new HalveryNotificationCloud();
            int registered = 0;
            string failed = null;
            cloud.AddRegistrationHandlers(() => ++registered, (code, message) => failed = code + " " + message);
            cloud.Initialize("0a1b2c3d");
            cloud.RegisterDevice();
            Assert.IsTrue(CloudProbe.RunFramesUntil(() => registered > 0 || failed != null));
            CloudProbe.LoopRunFrames(5);
            Assert.IsNull(failed);
            Assert.AreEqual(1, registered);
            Assert.AreEqual(1, CloudProbe.CloudCount("POST", PushRoute));
            StringAssert.Contains("0a1b2c3d", CloudProbe.CloudBodies("POST", PushRoute));
        }
    }
}
