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
