using System.Collections.Generic;
using NUnit.Framework;
using Newtonsoft.Json.Linq;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class ScreenFaderTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly object listener = new object();
        ScreenFader fader;
        ToolkitSprite sprite;
        int finished;
        int calledBack;

        [SetUp]
        public void MakeFader()
        {
            FoundationFixture.Reset();
            finished = calledBack = 0;
            EventBus.AddListener(ScreenFader.FadeFinishedEvent, listener, p => ++finished);
            fader = objects.Make("fader").AddComponent<ScreenFader>();
            sprite = objects.Make("overlay").AddComponent<ToolkitSprite>();
            sprite.Color = new Color(0.2f, 0.3f, 0.4f, 0.5f);
            fader.overlay = sprite;
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        void Done()
        {
            ++calledBack;
        }

        [Test]
        public void AnInactiveFaderNeverCallsBack()
        {
            fader.gameObject.SetActive(false);
            fader.FadeIn(0.1f, Done);
            fader.FadeOut(0f, 0.1f, Done);
            LoopProbe.LoopRunFrames(10, 0.05f);
            Assert.AreEqual(0, calledBack);
            Assert.AreEqual(0, finished);
            Assert.AreEqual(0.5f, sprite.Color.a);
        }

        [Test]
        public void AZeroDurationJumpsToTheEndAndStillCallsBack()
        {
            fader.FadeIn(0f, Done);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(1f, sprite.Color.a);
            Assert.AreEqual(0.2f, sprite.Color.r, "only the alpha is faded");
            Assert.AreEqual(1, calledBack);
            Assert.AreEqual(1, finished);

            fader.FadeOut(0f, 0f, Done);
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.AreEqual(0f, sprite.Color.a);
            Assert.IsFalse(sprite.gameObject.activeSelf);
            Assert.AreEqual(2, calledBack);
            Assert.AreEqual(2, finished);
        }

        [Test]
        public void AZeroDurationFadeInIsOpaqueWithinItsFirstStep()
        {
            fader.FadeIn(0f, Done);
            Assert.AreEqual(1f, sprite.Color.a);
            Assert.IsFalse(fader.fading);
            Assert.AreEqual(1, finished);
            Assert.AreEqual(1, calledBack);
        }

        [Test]
        public void AFadeInRisesOverItsDuration()
        {
            sprite.gameObject.SetActive(false);
            fader.FadeIn(1f, Done);
            LoopProbe.LoopRunFrames(3, 0.25f);
            Assert.IsTrue(sprite.gameObject.activeSelf);
            Assert.IsTrue(fader.fading);
            Assert.That(sprite.Color.a, Is.GreaterThan(0.2f).And.LessThan(1f));
            Assert.AreEqual(0, calledBack);
            LoopProbe.LoopRunFrames(4, 0.25f);
            Assert.IsFalse(fader.fading);
            Assert.AreEqual(1f, sprite.Color.a);
            Assert.AreEqual(1, calledBack);
        }

        // The follow fade holds the overlay up through its delay, then falls,
        // and the overlay is already away when the end is announced.
        [Test]
        public void AFadeOutWaitsItsDelayThenFallsAndPutsTheOverlayAwayBeforeAnnouncing()
        {
            sprite.gameObject.SetActive(false);
            bool shownAtEnd = true;
            EventBus.AddListener(ScreenFader.FadeFinishedEvent, new object(), p => shownAtEnd = sprite.gameObject.activeSelf);
            fader.FadeOut(1f, 1f, Done);
            LoopProbe.LoopRunFrames(4, 0.2f);
            Assert.IsTrue(sprite.gameObject.activeSelf, "the overlay is up through the delay");
            Assert.IsTrue(fader.fading);
            Assert.AreEqual(0.5f, sprite.Color.a, "nothing falls before the delay is over");
            LoopProbe.LoopRunFrames(4, 0.2f);
            Assert.That(sprite.Color.a, Is.GreaterThan(0f).And.LessThan(1f), "it falls over its duration");
            Assert.AreEqual(0, finished);
            LoopProbe.LoopRunFrames(10, 0.2f);
            Assert.IsFalse(fader.fading);
            Assert.AreEqual(0f, sprite.Color.a);
            Assert.IsFalse(sprite.gameObject.activeSelf);
            Assert.IsFalse(shownAtEnd, "the overlay goes before the end is announced");
            Assert.AreEqual(1, finished);
            Assert.AreEqual(1, calledBack);
        }

        [Test]
        public void WithoutAnOverlayAFadeLogsAndStillCallsBack()
        {
            fader.overlay = null;
            LogProbe.LogStart();
            fader.FadeOut(0f, 1f, Done);
            LoopProbe.LoopRunFrames(2, 0.02f);
            var logged = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                logged.Add(LogProbe.LogEntryMessage(i));
            LogProbe.LogStop();
            Assert.AreEqual(1, calledBack);
            Assert.AreEqual(0, finished);
            CollectionAssert.AreEqual(new[] { ScreenFader.MissingOverlayError }, logged);
        }

        [Test]
        public void ALevelSwitchCoversThroughTheLiveFaderAndUncoversAfter()
        {
            fader.transitionSeconds = 2f;
            fader.gameObject.SetActive(false);
            var host = objects.Make("switch host").AddComponent<GameFlowBehaviour>();
            host.StartCoroutine(LaneServices.FadeBegin());
            LoopProbe.LoopRunFrames(3, 0.1f);
            Assert.IsTrue(fader.gameObject.activeSelf, "the cover switches the fader on");
            Assert.That(sprite.Color.a, Is.GreaterThan(0f).And.LessThan(1f), "it covers over the transition's time");
            Assert.AreEqual(0, finished);
            LoopProbe.LoopRunFrames(30, 0.1f);
            Assert.AreEqual(1f, sprite.Color.a);
            Assert.AreEqual(1, finished);

            host.StartCoroutine(LaneServices.FadeEnd());
            LoopProbe.LoopRunFrames(30, 0.1f);
            Assert.AreEqual(0f, sprite.Color.a);
            Assert.IsFalse(sprite.gameObject.activeSelf);
            Assert.AreEqual(2, finished);

            Object.DestroyImmediate(fader.gameObject);
            Assert.IsNull(LaneServices.FadeBegin(), "without a fader the switch does not fade");
            Assert.IsNull(LaneServices.FadeEnd());
        }

        // A way out that covered the race itself hands the level switch a
        // covered screen: its cover keeps it covered, never clear for a frame.
        [Test]
        public void ALevelSwitchOverACoveredScreenKeepsItCovered()
        {
            fader.transitionSeconds = 0.5f;
            var host = objects.Make("switch host").AddComponent<GameFlowBehaviour>();
            host.StartCoroutine(LaneServices.FadeBegin());
            LoopProbe.LoopRunFrames(10, 0.1f);
            Assert.IsTrue(fader.Covered);

            host.StartCoroutine(LaneServices.FadeBegin());
            for (int frame = 0; frame < 10; ++frame)
            {
                LoopProbe.LoopRunFrames(1, 0.1f);
                Assert.AreEqual(1f, sprite.Color.a, "frame " + frame);
            }
            Assert.IsTrue(fader.Covered);
        }

        [Test]
        public void TheInstanceIsTheLiveFader()
        {
            Assert.AreSame(fader, ScreenFader.Instance);
            Object.DestroyImmediate(fader.gameObject);
            Assert.IsNull(ScreenFader.Instance);
        }

        // Leaving closes the gameplay recording once, after the fade-out.
        [Test]
        public void FadingOutToLeaveClosesTheRecordingThenLeaves()
        {
            var recorder = new TestGameplayRecorder();
            GameplayRecording.Recorder = recorder;
            var transitions = new List<object>();
            EventBus.AddListener(MenuScreen.TransitionEvent, listener, p => transitions.Add(p.Get<object>(1)));
            try
            {
                fader.FadeOutAndLeave();
                LoopProbe.LoopRunFrames(2, 0.1f);
                Assert.IsEmpty(recorder.calls);
                LoopProbe.LoopRunFrames(10, 0.1f);
                CollectionAssert.AreEqual(new[] { "finish" }, recorder.calls);
                CollectionAssert.AreEqual(new object[] { ScreenFader.LeaveArguments }, transitions);
                Assert.IsFalse(sprite.gameObject.activeSelf);
            }
            finally
            {
                GameplayRecording.Recorder = new NoGameplayRecorder();
            }
        }
    }

    public class FadeOverlayTests
    {
        readonly TestObjects objects = new TestObjects();
        FadeOverlay fade;
        GameObject cover;
        GameObject companion;
        readonly List<string> hidden = new List<string>();

        [SetUp]
        public void MakeOverlay()
        {
            FoundationFixture.Reset();
            hidden.Clear();
            EventBus.AddListener(FadeOverlay.OverlayHiddenEvent, this, p => hidden.Add(p.Get<string>(0)));
            GameConfig.Load(JArray.Parse("[{\"key\": \"" + FadeOverlay.FadeInDurationKey + "\", \"value\": \"0.5\"}," +
                                         " {\"key\": \"" + FadeOverlay.FadeOutDurationKey + "\", \"value\": \"0.5\"}]"));
            fade = objects.Make("fade").AddComponent<FadeOverlay>();
            cover = objects.Make("cover");
            fade.overlay = cover;
            fade.overlaySprite = cover.AddComponent<ToolkitSprite>();
            companion = objects.Make("companion");
            fade.companion = companion;
            fade.companionList.Add(null);
            fade.companionList.Add(objects.Make("listed"));
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            EventBus.Clear();
        }

        void Run(System.Collections.IEnumerator routine)
        {
            fade.StartCoroutine(routine);
            LoopProbe.LoopRunFrames(40, 0.05f);
        }

        [Test]
        public void AFadeInShowsCompanionsAndEndsOpaque()
        {
            companion.SetActive(false);
            fade.companionList[1].SetActive(false);
            Run(fade.CreateFadeIn(false, false));
            Assert.IsTrue(cover.activeSelf);
            Assert.IsTrue(companion.activeSelf);
            Assert.IsTrue(fade.companionList[1].activeSelf);
            Assert.AreEqual(1f, fade.overlaySprite.Color.a);
            Assert.IsTrue(fade.materialsCloned);
        }

        [Test]
        public void AFadeOutHidesEverythingAndAnnouncesIt()
        {
            Run(fade.CreateFadeIn(false, false));
            Run(fade.CreateFadeOut(false));
            Assert.IsFalse(cover.activeSelf);
            Assert.IsFalse(companion.activeSelf);
            Assert.AreEqual(0f, fade.overlaySprite.Color.a);
            Assert.IsTrue(fade.needsMaterials);
            Assert.IsFalse(fade.materialsCloned);
            CollectionAssert.AreEqual(new[] { "" }, hidden);
        }

        [Test]
        public void ALockedOverlayStaysUpUntilUnlockedAndHiddenAgain()
        {
            Run(fade.CreateFadeIn(true, false));
            fade.locked = true;
            Run(fade.CreateFadeOut(false));
            Assert.IsTrue(cover.activeSelf, "locked: still shown");
            Assert.AreEqual(0f, fade.overlaySprite.Color.a);
            Assert.IsEmpty(hidden);

            fade.locked = false;
            fade.HideOverlay();
            Assert.IsFalse(cover.activeSelf);
            Assert.AreEqual(1, hidden.Count);
        }

        [Test]
        public void StatesAreToldApart()
        {
            Assert.IsTrue(fade.IsStateZero());
            fade.EnterStateTwo();
            Assert.IsTrue(fade.IsStateTwo());
            Assert.IsFalse(fade.IsStateOneOrThree());
            fade.state = 3;
            Assert.IsTrue(fade.IsStateOneOrThree());
        }

        [Test]
        public void CoveringAndUncoveringPassThroughTheStatesAndCallBackOnce()
        {
            int covered = 0, uncovered = 0;
            fade.StartCoroutine(fade.CreateHideRoutine(() => ++covered, true));
            Assert.AreEqual(FadeOverlay.Covering, fade.state);
            Assert.IsTrue(companion.activeSelf);
            LoopProbe.LoopRunFrames(3, 0.05f);
            Assert.That(fade.overlaySprite.Color.a, Is.GreaterThan(0f).And.LessThan(1f));
            Assert.AreEqual(0, covered);
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(FadeOverlay.Covered, fade.state);
            Assert.AreEqual(1f, fade.overlaySprite.Color.a);
            Assert.AreEqual(1, covered);

            fade.StartCoroutine(fade.CreateRevealRoutine(() => ++uncovered));
            Assert.AreEqual(FadeOverlay.Uncovering, fade.state);
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(FadeOverlay.Uncovered, fade.state);
            Assert.IsFalse(cover.activeSelf);
            Assert.IsFalse(companion.activeSelf);
            Assert.AreEqual(1, uncovered);
        }

        // A level covered from its start uncovers on the overlay's own
        // materials: the shared one, which the same level loaded again
        // keeps, is never tinted clear.
        [Test]
        public void AFirstRevealFadesTheOverlaysOwnMaterials()
        {
            fade.state = FadeOverlay.Covered;
            fade.StartCoroutine(fade.CreateRevealRoutine(null));
            LoopProbe.LoopRunFrames(3, 0.05f);
            Assert.AreEqual(FadeOverlay.Uncovering, fade.state);
            Assert.IsTrue(fade.materialsCloned, "the fade runs on copies");
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(FadeOverlay.Uncovered, fade.state);
            Assert.IsFalse(fade.materialsCloned, "the copies go with the cover");
        }

        // Hiding runs only from uncovered, revealing only from covered.
        [TestCase(FadeOverlay.Covering, true)]
        [TestCase(FadeOverlay.Covered, true)]
        [TestCase(FadeOverlay.Uncovering, true)]
        [TestCase(FadeOverlay.Uncovered, false)]
        [TestCase(FadeOverlay.Covering, false)]
        [TestCase(FadeOverlay.Uncovering, false)]
        public void ARoutineFromTheWrongStateDoesNothing(int from, bool hiding)
        {
            fade.state = from;
            companion.SetActive(!hiding);
            cover.SetActive(!hiding);
            bool called = false;
            fade.StartCoroutine(hiding ? fade.CreateHideRoutine(() => called = true, false)
                                       : fade.CreateRevealRoutine(() => called = true));
            LoopProbe.LoopRunFrames(20, 0.05f);
            Assert.AreEqual(from, fade.state);
            Assert.IsFalse(called);
            Assert.AreEqual(!hiding, companion.activeSelf);
            Assert.AreEqual(!hiding, cover.activeSelf);
        }
    }
}
