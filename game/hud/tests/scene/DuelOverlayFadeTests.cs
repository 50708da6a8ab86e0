using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The duel race's full-screen overlay fades, on a host with the GUI
    // module (the overlay is a GUI texture).
    [TestFixture]
    public class DuelOverlayFadeTests
    {
        const float Step = 0.02f;
        readonly TestObjects made = new TestObjects();
        readonly List<string> fades = new List<string>();

        [SetUp]
        public void Begin()
        {
            EventBus.AddListener(RaceSession.FadeFinishedEvent, this, p => fades.Add(RaceSession.FadeFinishedEvent));
        }

        [TearDown]
        public void End()
        {
            EventBus.RemoveListenersOf(this);
            made.DestroyAll(true);
        }

        static int FramesUntil(System.Func<bool> done, int limit)
        {
            int frames = 0;
            while (!done() && frames < limit)
            {
                SceneProbe.LoopRunFrames(1, Step);
                ++frames;
            }
            return frames;
        }

        // Each frame closes a twentieth of the gap on the way in, a tenth on
        // the way out.
        [Test]
        public void TheOverlayFadesTakeTheirFrameCounts()
        {
            DuelRaceController duel = made.Make("duel").AddComponent<DuelRaceController>();
            duel.overlay = made.Make("overlay").AddComponent<GUITexture>();
            Assert.IsNotNull(duel.overlay, "a GUI texture");
            // The controller's start fades the overlay out after 0.1 s.
            duel.overlay.color = new Color(0.5f, 0.5f, 0.5f, 0f);
            SceneProbe.LoopRunFrames(10, Step);
            Assert.IsFalse(duel.overlayFading);

            duel.StartCoroutine(duel.FadeInOverlay());
            int inFrames = 1 + FramesUntil(() => duel.overlay.color.a >= 0.99f, 200);
            Assert.That(inFrames, Is.InRange(89, 91));
            SceneProbe.LoopRunFrames(2, Step);
            Assert.AreEqual(1.0f, duel.overlay.color.a);
            Assert.IsTrue(duel.overlayFading, "only the fade-out clears the flag");

            duel.StartCoroutine(duel.FadeOutOverlay(0f));
            int outFrames = FramesUntil(() => duel.overlay.color.a <= 0.01f, 200);
            Assert.That(outFrames, Is.InRange(43, 46));
            SceneProbe.LoopRunFrames(2, Step);
            Assert.AreEqual(0f, duel.overlay.color.a);
            Assert.IsFalse(duel.overlayFading);
            CollectionAssert.IsEmpty(fades, "the overlay announces nothing");
        }

        // The menu's second button covers the race to host, then uncovers it:
        // the race is never left dark with no way out.
        [Test]
        public void HostingCoversTheRaceAndThenGivesItAndItsLeaveButtonBack()
        {
            DuelRaceController duel = made.Make("duel").AddComponent<DuelRaceController>();
            duel.overlay = made.Make("overlay").AddComponent<GUITexture>();
            duel.overlay.color = new Color(0f, 0f, 0f, 0f);
            SceneProbe.LoopRunFrames(10, Step);
            Assert.IsTrue(duel.LeaveShown, "the leave button before hosting");

            duel.OnSecondChoice();
            float darkest = 0f;
            FramesUntil(() =>
            {
                darkest = Mathf.Max(darkest, duel.overlay.color.a);
                return darkest >= 1f && !duel.overlayFading;
            }, 400);
            Assert.AreEqual(1f, darkest, "hosting covers the race first");
            Assert.AreEqual(0f, duel.overlay.color.a, "and then uncovers it");
            Assert.IsTrue(duel.secondChoice, "the host's choice stays taken");
            Assert.IsFalse(duel.ChoicesShown);
            Assert.IsTrue(duel.LeaveShown, "the leave button is back");
        }
    }
}
