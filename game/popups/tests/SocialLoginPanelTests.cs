using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class SocialLoginPanelTests : PopupTest
    {
        SocialLoginPanel panel;
        int busyFinished;
        int failed;

        [SetUp]
        public void MakePanel()
        {
            busyFinished = failed = 0;
            EventBus.AddListener(PopupEvents.BusyFinished, this, p => ++busyFinished);
            EventBus.AddListener(PopupEvents.SocialLoginFailed, this, p => ++failed);
            panel = objects.Make("login").AddComponent<SocialLoginPanel>();
        }

        [TearDown]
        public void RestoreNetwork()
        {
            GameUtility.NetworkReachable = () => Application.internetReachability != NetworkReachability.NotReachable;
        }

        [Test]
        public void WithoutNetworkTheFailureNoticeComesWithoutAWaitPopup()
        {
            GameUtility.NetworkReachable = () => false;
            panel.OnConnect();
            Frames.Run(2);
            Assert.IsNull(panel.statusRequest);
            Assert.IsFalse(panel.connecting);
            Assert.AreEqual(1, busyFinished);
            Assert.AreEqual(1, events.FindAll(e => e == PopupEvents.Opening).Count, "only the failure notice opens");
            Assert.AreEqual(1, failed, "announced once the notice has gone");
            Assert.IsFalse(panel.accepted || panel.dismissed, "the panel stays open for another try");
        }
    }
}
