using System;
using System.Collections;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Local notifications scheduled from scripts and those the application received.
    [TestFixture]
    public class NotificationTests
    {
        [TearDown]
        public void End()
        {
            NotificationServices.CancelAllLocalNotifications();
            NotificationServices.ClearLocalNotifications();
        }

        [Test]
        public void AScriptSchedulesALocalNotification()
        {
            LocalNotification notification = new LocalNotification();
            notification.fireDate = new DateTime(2001, 1, 1, 0, 1, 0, DateTimeKind.Utc);
            notification.alertBody = "Race starts!";
            notification.applicationIconBadgeNumber = 2;
            notification.hasAction = false;
            NotificationServices.ScheduleLocalNotification(notification);
            Assert.AreEqual(1, HostProbe.NotificationScheduledCount());
            Assert.AreEqual("Race starts!", HostProbe.NotificationScheduledBody(0));
            Assert.AreEqual(60.0, HostProbe.NotificationScheduledFireDate(0));
            Assert.AreEqual(2, HostProbe.NotificationScheduledBadge(0));

            NotificationServices.CancelLocalNotification(notification);
            Assert.AreEqual(0, HostProbe.NotificationScheduledCount());
        }

        [Test]
        public void TheFireDateIsConvertedToUniversalTimeFirst()
        {
            DateTime local = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc).ToLocalTime();
            LocalNotification notification = new LocalNotification();
            notification.fireDate = local;
            NotificationServices.ScheduleLocalNotification(notification);
            Assert.AreEqual(0.0, HostProbe.NotificationScheduledFireDate(0));
        }

        [Test]
        public void SchedulingNothingRaises()
        {
            Assert.Throws<NullReferenceException>(() => NotificationServices.ScheduleLocalNotification(null));
            Assert.Throws<NullReferenceException>(() => NotificationServices.CancelLocalNotification(null));
        }

        [Test]
        public void ReceivedNotificationsAreCopiesWithTheirUserInfo()
        {
            Assert.AreEqual(0, NotificationServices.localNotifications.Length);
            HostProbe.NotificationReceive("You won");
            Assert.AreEqual(1, NotificationServices.localNotificationCount);
            LocalNotification first = NotificationServices.GetLocalNotification(0);
            LocalNotification second = NotificationServices.GetLocalNotification(0);
            Assert.AreNotSame(first, second);
            IDictionary info = first.userInfo;
            Assert.AreEqual("oval", info["track"]);
            Assert.AreEqual(3, info["laps"]);
            CollectionAssert.AreEqual(new[] { "ada", "bo" }, (ArrayList)info["riders"]);

            OrvexException error = Assert.Throws<OrvexException>(() => NotificationServices.GetLocalNotification(1));
            Assert.AreEqual("Index out of bounds.", error.Message);
            NotificationServices.ClearLocalNotifications();
            Assert.AreEqual(0, NotificationServices.localNotificationCount);
        }

        [Test]
        public void NoTokenBeforeRegistrationSucceeds()
        {
            Assert.IsNull(NotificationServices.deviceToken);
            NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Alert);
            Assert.IsNull(NotificationServices.deviceToken);
        }
    }
}
