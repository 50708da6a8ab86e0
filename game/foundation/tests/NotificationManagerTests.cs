using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Push registration and the local reminders, over a notification store
    // kept by the test.
    [TestFixture]
    public class NotificationManagerTests
    {
        sealed class TestCloud : INotificationCloud
        {
            public string token;
            public int registered;
            public Action succeeded;

            public void AddRegistrationHandlers(Action onSucceeded, Action<int, string> onFailed)
            {
                succeeded = onSucceeded;
            }

            public void Initialize(string deviceToken)
            {
                token = deviceToken;
            }

            public void RegisterDevice()
            {
                ++registered;
            }
        }

        sealed class TestCatalog : IItemCatalog
        {
            public string GetDisplayNameKey(string id)
            {
                return id == "bolt" ? "item_bolt" : null;
            }
        }

        TestNotificationDevice device;
        TestCloud cloud;
        NotificationManager manager;
        readonly DateTime now = new DateTime(2026, 3, 1, 12, 0, 0);

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            device = new TestNotificationDevice();
            cloud = new TestCloud();
            FoundationServices.NotificationDevice = device;
            FoundationServices.NotificationCloud = cloud;
            FoundationServices.ItemCatalog = new TestCatalog();
            GameClock.Now = () => now;
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
            manager = new GameObject("Notifications").AddComponent<NotificationManager>();
            manager.serviceAddress = "push.example";
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.Destroy(manager.gameObject);
            Frames.Run(1);
            FoundationServices.NotificationDevice = new EngineNotificationDevice();
            FoundationServices.NotificationCloud = null;
            FoundationServices.ItemCatalog = null;
            NotificationManager.TokenWaitSeconds = 60f;
        }

        [Test]
        public void APauseSchedulesTwoRemindersAndResumeRemovesThemAndTheBadge()
        {
            SaveManager.Data.selectionName = "bolt";
            manager.OnApplicationPause(true);
            Assert.AreEqual(2, device.scheduled.Count);
            Assert.AreEqual(now.AddDays(5), device.scheduled[0].fireDate);
            Assert.AreEqual(now.AddDays(10), device.scheduled[1].fireDate);

            manager.OnApplicationPause(true);
            Assert.AreEqual(4, device.scheduled.Count, "nothing is cancelled at a pause");

            manager.OnApplicationPause(false);
            Assert.AreEqual(0, device.scheduled.Count);
            Assert.AreEqual(1, device.delivered.Count, "the badge-clearing notification");
            Assert.AreEqual(-1, device.delivered[0].badge);
            Assert.IsFalse(device.delivered[0].hasAction);
            Assert.AreEqual(1, device.remoteCleared);
        }

        [Test]
        public void WithoutACatalogueItemForTheSelectionOnlyTheFirstReminderIsScheduled()
        {
            SaveManager.Data.selectionName = "unknown";
            manager.OnApplicationPause(true);
            Assert.AreEqual(1, device.scheduled.Count);
        }

        [Test]
        public void APauseBeforeTheTextPackStepFinishedSchedulesNothing()
        {
            GameUtility.Instance.SetLoadResponse(false, false, string.Empty);
            manager.OnApplicationPause(true);
            Assert.AreEqual(0, device.scheduled.Count);
            GameUtility.Instance.SetLoadResponse(true, true, string.Empty);
        }

        [Test]
        public void TheTokenGoesToTheCloudServiceAsLowerCaseHex()
        {
            Assert.AreEqual("0aff", NotificationManager.TokenText(new byte[] { 0x0A, 0xFF }));

            manager.Register();
            Assert.AreEqual(RemoteNotificationType.Badge | RemoteNotificationType.Sound | RemoteNotificationType.Alert,
                            device.requested);
            Assert.IsTrue(manager.IsPushRequested);
            Assert.IsFalse(manager.IsPushEnabled);
            Frames.Run(3);
            device.token = new byte[] { 0x0A, 0x1B, 0xFF };
            Assert.IsTrue(Frames.RunUntil(() => cloud.registered == 1, 20));
            Assert.AreEqual("0a1bff", cloud.token);
            Assert.IsTrue(manager.IsPushEnabledForDisplay);

            manager.Unregister();
            Assert.AreEqual(1, device.unregistered);
            Assert.IsFalse(manager.IsPushEnabled);
            Assert.IsFalse(manager.IsPushRequested);
        }

        [Test]
        public void WaitingForTheTokenEndsAfterItsTimeOutWithOneLine()
        {
            NotificationManager.TokenWaitSeconds = 0.2f;
            device.error = "no push here";
            manager.Register();
            Frames.RunUntil(() => FoundationFixture.Logged(2, "no device token") > 0, 200);
            Frames.Run(20);
            Assert.AreEqual(1, FoundationFixture.Logged(2, "no device token"));
            Assert.AreEqual(0, cloud.registered);
            Assert.IsFalse(manager.IsPushEnabled);
        }

        [Test]
        public void RegisteringWithoutAServiceAddressTurnsPushOff()
        {
            PlayerPrefs.SetInt(NotificationManager.PushEnabledKey, 1);
            PlayerPrefs.SetInt(NotificationManager.PushRequestedKey, 1);
            manager.serviceAddress = "";
            manager.Register();
            Assert.IsFalse(manager.IsPushEnabled);
            Assert.IsFalse(manager.IsPushRequested);
            Assert.AreEqual(RemoteNotificationType.None, device.requested);

            PlayerPrefs.SetInt(NotificationManager.PushEnabledKey, 2);
            Assert.IsFalse(manager.IsPushEnabled, "only 1 is true");
            manager.serviceAddress = "push.example";
            Assert.AreEqual("https://push.example", manager.ServiceAddress);
            manager.serviceAddress = "https://push.example";
            Assert.AreEqual("https://push.example", manager.ServiceAddress);
        }

        // A path on the cloud takes the address of the cloud the client talks
        // to, its port included.
        [Test]
        public void AServicePathTakesTheCloudsAddress()
        {
            System.Func<string> server = CloudAddress.Server;
            try
            {
                CloudAddress.Server = () => "https://127.0.0.1:51234/api";
                manager.serviceAddress = "/notifications";
                Assert.AreEqual("https://127.0.0.1:51234/api/notifications", manager.ServiceAddress);
            }
            finally
            {
                CloudAddress.Server = server;
            }
        }
    }
}
