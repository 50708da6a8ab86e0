using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class PanelTests : PopupTest
    {
        static LocalizedTextMesh Text(GameObject parent, string name)
        {
            var child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child.AddComponent<LocalizedTextMesh>();
        }

        static EventPayload Args(params object[] arguments)
        {
            return new EventPayload(arguments);
        }

        [Test]
        public void SubPanelHidesANullTitleAndStillSetsTheBody()
        {
            GameObject root = objects.Make("sub");
            var panel = root.AddComponent<MenuSubPanel>();
            panel.titleText = Text(root, "title");
            panel.messageText = Text(root, "body");
            panel.SetArguments(Args(null, "body_key", true));
            Assert.IsFalse(panel.titleText.gameObject.activeSelf);
            Assert.AreEqual("body_key", panel.messageText.key);

            GameObject optional = objects.Make("optional");
            panel.optionalObject = optional;
            panel.SetArguments(Args("title_key", "second", false));
            Assert.IsTrue(panel.titleText.gameObject.activeSelf);
            Assert.AreEqual("title_key", panel.titleText.key);
            Assert.IsFalse(optional.activeSelf);
        }

        static object[] CloseCases
        {
            get
            {
                return new object[]
                {
                    new object[] { typeof(MenuSubPanel), MenuPanel.AcceptResult, true },
                    new object[] { typeof(MenuSubPanel), MenuPanel.CancelResult, false },
                    new object[] { typeof(MenuSubPanel), "ACCEPT", false },
                    new object[] { typeof(ConfirmPanel), "other", false },
                    new object[] { typeof(NoticePanel), MenuPanel.CancelResult, true },
                    new object[] { typeof(WaitNoticePanel), "other", true },
                    new object[] { typeof(MenuPanel), MenuPanel.AcceptResult, false },
                    new object[] { typeof(StaticAcceptPopup), MenuPanel.AcceptResult, true },
                    new object[] { typeof(StaticAcceptPopup), MenuPanel.CancelResult, false },
                    new object[] { typeof(StaticClosePopup), MenuPanel.CancelResult, true },
                    new object[] { typeof(MessageLinePopup), "other", true },
                    new object[] { typeof(CountdownPopup), MenuPanel.CancelResult, true },
                    new object[] { typeof(PurchaseConfirmPopup), "other", false },
                    new object[] { typeof(ItemVideoUnlockPopup), MenuPanel.CancelResult, true },
                };
            }
        }

        [TestCaseSource("CloseCases")]
        public void EachPanelKindReportsItsOutcome(System.Type kind, string result, bool accepted)
        {
            var panel = (MenuPanel)objects.Make("panel").AddComponent(kind);
            Close(panel, result);
            Assert.AreEqual(accepted, panel.accepted);
            Assert.AreEqual(!accepted, panel.dismissed);
        }

        [Test]
        public void TheGlobalCloseEventDismissesASubPanelButANoticeIsAccepted()
        {
            var sub = objects.Make("sub").AddComponent<MenuSubPanel>();
            var notice = objects.Make("notice").AddComponent<NoticePanel>();
            EventBus.Broadcast(PopupEvents.CloseAllPanels);
            Assert.IsTrue(sub.dismissed);
            Assert.IsTrue(notice.accepted);
        }

        [Test]
        public void HoldNoticeWaitsMoreThanTwoSecondsUnlessForced()
        {
            // event time after opening, forced, frames until closed (0 = at once)
            var cases = new[]
            {
                new { at = 0.5f, forced = false },
                new { at = 2.0f, forced = false },
                new { at = 0.5f, forced = true },
            };
            foreach (var c in cases)
            {
                var panel = objects.Make("hold").AddComponent<HoldNoticePanel>();
                panel.SetArguments(Args("wait_key"));
                panel.openedAt = Time.time - c.at;
                EventBus.Broadcast(PopupEvents.BusyFinished, c.forced);
                if (c.forced)
                {
                    Assert.IsTrue(panel.accepted, "a forced event closes at once");
                    continue;
                }
                Assert.IsFalse(panel.accepted, "event at " + c.at + " s waits");
                float closedAfter = 0f;
                Assert.IsTrue(Frames.RunUntil(() => panel.accepted));
                closedAfter = Time.time - panel.openedAt;
                Assert.Greater(closedAfter, HoldNoticePanel.MinimumSeconds);
                Assert.LessOrEqual(closedAfter, HoldNoticePanel.MinimumSeconds + Frames.Step + 1e-3f, "the first frame after 2 s");
            }
        }

        [Test]
        public void WaitNoticeReactsToItsFirstEventOnly()
        {
            var panel = objects.Make("wait").AddComponent<WaitNoticePanel>();
            panel.SetArguments(Args("key"));
            EventBus.Broadcast(PopupEvents.SocialLoginFailed);
            Assert.IsTrue(panel.accepted);
            panel.accepted = false;
            EventBus.Broadcast(PopupEvents.RequestsStopped);
            EventBus.Broadcast(PopupEvents.SocialLoginSucceeded);
            Assert.IsFalse(panel.accepted);
        }

        [Test]
        public void ConfirmPanelAcceptsThroughItsButton()
        {
            GameObject root = objects.Make("confirm");
            var panel = root.AddComponent<ConfirmPanel>();
            panel.okButton = objects.Make("ok").AddComponent<UIItem>();
            panel.SetArguments(Args("t", null));
            panel.okButton.Click();
            Assert.IsTrue(panel.accepted);
        }
    }
}
