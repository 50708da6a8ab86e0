using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class TimedNoticePanelTests
    {
        readonly TestObjects objects = new TestObjects();
        TimedNoticePanel panel;

        [SetUp]
        public void Open()
        {
            FoundationFixture.Reset();
            panel = objects.Make("notice").AddComponent<TimedNoticePanel>();
            panel.actionButton = objects.Make("button").AddComponent<UIItem>();
            panel.closeTarget = objects.Make("target").AddComponent<UIItem>();
            panel.finalObject = objects.Make("final");
            panel.finalObject.SetActive(false);
            GameObject revealed = objects.Make("revealed");
            revealed.SetActive(false);
            panel.revealObjects.Add(revealed);
            panel.SetArguments(new EventPayload(new object[0]));
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        // Frames of 0.1 s: 49 of them stay short of the close, the 51st passes it.
        [Test]
        public void ItClosesFiveSecondsAfterOpeningAndRevealsOnTheWay()
        {
            LoopProbe.LoopRunFrames(49, 0.1f);
            Assert.IsFalse(panel.dismissed);
            Assert.IsTrue(panel.revealObjects[0].activeSelf);
            Assert.IsTrue(panel.finalObject.activeSelf);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(panel.dismissed);
        }

        // The reward reveal starts after 0.1 s, the notice after 0.5 s.
        [TestCase(0.1f, true)]
        [TestCase(0.5f, false)]
        public void TheFirstPartShowsAfterTheRevealDelay(float delay, bool shownAtAQuarterSecond)
        {
            TimedNoticePanel other = objects.Make("reward").AddComponent<TimedNoticePanel>();
            GameObject first = objects.Make("first");
            first.SetActive(false);
            other.revealObjects.Add(first);
            other.revealDelay = delay;
            other.SetArguments(new EventPayload(new object[0]));
            LoopProbe.LoopRunFrames(5, 0.05f);
            Assert.AreEqual(shownAtAQuarterSecond, first.activeSelf);
        }

        [Test]
        public void AHoldThenReleaseRestartsTheFullWait()
        {
            LoopProbe.LoopRunFrames(30, 0.1f);
            EventBus.Broadcast(TimedNoticePanel.TimerHoldEvent);
            LoopProbe.LoopRunFrames(40, 0.1f);
            Assert.IsFalse(panel.dismissed, "held");
            EventBus.Broadcast(TimedNoticePanel.TimerReleaseEvent);
            EventBus.Broadcast(TimedNoticePanel.TimerReleaseEvent);
            LoopProbe.LoopRunFrames(49, 0.1f);
            Assert.IsFalse(panel.dismissed);
            LoopProbe.LoopRunFrames(2, 0.1f);
            Assert.IsTrue(panel.dismissed);
        }

        [Test]
        public void TheButtonStopsTheTimerAndHandsTheClosingOn()
        {
            panel.actionButton.Click();
            LoopProbe.LoopRunFrames(80, 0.1f);
            Assert.IsFalse(panel.dismissed);
            panel.closeTarget.Click();
            Assert.IsTrue(panel.dismissed);
        }
    }
}
