using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class MenuScreenTouchTests
    {
        readonly TestObjects objects = new TestObjects();

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            TouchQuery.TouchEnabled = true;
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            TouchQuery.TouchEnabled = true;
        }

        MenuScreen MakeScreen(string name)
        {
            return objects.Make(name).AddComponent<MenuScreen>();
        }

        [Test]
        public void ShowingWhileTouchIsAlreadyOffChangesNothing()
        {
            TouchQuery.TouchEnabled = false;
            MenuScreen screen = MakeScreen("screen");
            screen.Show();
            Assert.IsFalse(screen.touchSuspended);
            LoopProbe.LoopRunFrames(5, 0.02f);
            Assert.IsFalse(TouchQuery.TouchEnabled, "the screen never held touch, so it gives nothing back");
        }

        [Test]
        public void TwoScreensInOneFrameOnlyTheFirstHoldsTouchForThreeFrameEnds()
        {
            MenuScreen first = MakeScreen("first");
            MenuScreen second = MakeScreen("second");
            first.Show();
            second.Show();
            Assert.IsTrue(first.touchSuspended);
            Assert.IsFalse(second.touchSuspended);
            Assert.IsFalse(TouchQuery.TouchEnabled);

            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.IsFalse(TouchQuery.TouchEnabled, "still inside the three frame ends");
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsTrue(TouchQuery.TouchEnabled);
            Assert.IsFalse(first.touchSuspended);
        }

        [Test]
        public void AScreenDestroyedOrHiddenWhileHoldingTouchGivesItBack()
        {
            MenuScreen destroyed = MakeScreen("destroyed");
            destroyed.Show();
            Object.DestroyImmediate(destroyed.gameObject);
            Assert.IsTrue(TouchQuery.TouchEnabled);

            MenuScreen hidden = MakeScreen("hidden");
            hidden.Show();
            hidden.Hide();
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.IsFalse(hidden.gameObject.activeSelf);
            Assert.IsTrue(TouchQuery.TouchEnabled, "switched off before its waits ended");
        }

        [Test]
        public void HideDurationIsTheLatestEndOfTheHideSequence()
        {
            SequencePlayer early = objects.Make("early").AddComponent<SequencePlayer>();
            early.clips.Add(new SequenceClip(MenuScreen.HideSequenceName) { delay = 0.2f, duration = 0.5f });
            early.clips.Add(new SequenceClip("show") { duration = 3f });
            SequencePlayer late = objects.Make("late").AddComponent<SequencePlayer>();
            late.clips.Add(new SequenceClip(MenuScreen.HideSequenceName) { delay = 0.5f, duration = 0.5f });
            SequencePlayer none = objects.Make("none").AddComponent<SequencePlayer>();

            Assert.AreEqual(1f, MenuScreen.HideDurationOf(new List<SequencePlayer> { early, null, late, none }), 1e-5f);
            Assert.AreEqual(0f, MenuScreen.HideDurationOf(new List<SequencePlayer> { none }));
            Assert.AreEqual(0f, MenuScreen.HideDurationOf(null));
        }

        IEnumerator Track(IEnumerator routine, List<float> endedAt)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            endedAt.Add(Time.time);
        }

        [Test]
        public void HideWaitsItsFullDurationEvenWithEveryElementInactive()
        {
            MenuScreen screen = MakeScreen("screen");
            GameObject element = objects.Make("element");
            screen.elements.Add(element.AddComponent<SequencePlayer>());
            element.SetActive(false);
            screen.hideDuration = 0.5f;

            var ended = new List<float>();
            float start = Time.time;
            PersistentCoroutineHost.Get().StartCoroutine(Track(screen.PlayHideSequence(), ended));
            LoopProbe.LoopRunFrames(4, 0.1f);
            Assert.AreEqual(0, ended.Count);
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.AreEqual(1, ended.Count);
            Assert.GreaterOrEqual(ended[0] - start, 0.5f - 1e-4f);

            screen.Hide();
            LoopProbe.LoopRunFrames(4, 0.1f);
            Assert.IsTrue(screen.gameObject.activeSelf);
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.IsFalse(screen.gameObject.activeSelf);
        }

        [Test]
        public void AZeroHideDurationStillCostsOneFrame()
        {
            MenuScreen screen = MakeScreen("screen");
            var ended = new List<float>();
            PersistentCoroutineHost.Get().StartCoroutine(Track(screen.PlayHideSequence(), ended));
            screen.Hide();
            Assert.AreEqual(0, ended.Count);
            Assert.IsTrue(screen.gameObject.activeSelf);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(1, ended.Count);
            Assert.IsFalse(screen.gameObject.activeSelf);

            var after = new List<float>();
            PersistentCoroutineHost.Get().StartCoroutine(Track(screen.PlayHideSequence(), after));
            LoopProbe.LoopRunFrames(1, 0.02f);
            Assert.AreEqual(1, after.Count, "an inactive screen ends at once");
        }
    }
}
