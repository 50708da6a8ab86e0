using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The duel race's overlay fades and the result cover's fades.
    [TestFixture]
    public class ScreenCoverFadeTests : RaceTest
    {
        EventLog log;

        [SetUp]
        public void Begin()
        {
            log = new EventLog(RaceSession.FadeFinishedEvent);
        }

        static int FramesUntil(System.Func<bool> done, int limit)
        {
            int frames = 0;
            while (!done() && frames < limit)
            {
                Frames.Run(1);
                ++frames;
            }
            return frames;
        }

        DuelRaceController Duel(float alpha)
        {
            DuelRaceController duel = RaceFixture.Make("duel").AddComponent<DuelRaceController>();
            duel.overlay = RaceFixture.Make("overlay").AddComponent<GUITexture>();
            if (duel.overlay == null)
                Assert.Ignore("this script host runs without the GUI module");
            // The controller's start fades the overlay out after 0.1 s.
            duel.overlay.color = new Color(0.5f, 0.5f, 0.5f, 0f);
            Frames.Run(10);
            Assert.IsFalse(duel.overlayFading);
            duel.overlay.color = new Color(0.5f, 0.5f, 0.5f, alpha);
            return duel;
        }

        // Each frame closes a twentieth of the gap on the way in, a tenth on
        // the way out.
        [Test]
        public void TheOverlayFadesTakeTheirFrameCounts()
        {
            DuelRaceController duel = Duel(0f);
            duel.StartCoroutine(duel.FadeInOverlay());
            int inFrames = 1 + FramesUntil(() => duel.overlay.color.a >= 0.99f, 200);
            Assert.That(inFrames, Is.InRange(89, 91));
            Frames.Run(2);
            Assert.AreEqual(1.0f, duel.overlay.color.a);
            Assert.IsTrue(duel.overlayFading, "only the fade-out clears the flag");

            duel.StartCoroutine(duel.FadeOutOverlay(0f));
            int outFrames = FramesUntil(() => duel.overlay.color.a <= 0.01f, 200);
            Assert.That(outFrames, Is.InRange(43, 46));
            Frames.Run(2);
            Assert.AreEqual(0f, duel.overlay.color.a);
            Assert.IsFalse(duel.overlayFading);
            Assert.AreEqual(0, log.Count(RaceSession.FadeFinishedEvent), "the overlay announces nothing");
        }

        [Test]
        public void AFadeWithoutItsOverlayOrSpriteEndsAtOnce()
        {
            DuelRaceController duel = RaceFixture.Make("duel").AddComponent<DuelRaceController>();
            duel.overlayFading = true;
            duel.StartCoroutine(duel.FadeInOverlay());
            Assert.IsFalse(duel.overlayFading);

            ResultReveal reveal = RaceFixture.Make("reveal").AddComponent<ResultReveal>();
            reveal.coverFading = true;
            reveal.StartCoroutine(reveal.FadeOut(0f));
            Assert.IsFalse(reveal.coverFading);
            reveal.Play(1.0f);
            Frames.Run(60);
            Assert.AreEqual(0, log.Count(RaceSession.FadeFinishedEvent));
        }

        [Test]
        public void TheCoverFadesInOverItsDurationAndOutUntilHidden()
        {
            ResultReveal reveal = RaceFixture.Make("reveal").AddComponent<ResultReveal>();
            reveal.coverSprite = RaceFixture.Make("cover").AddComponent<ToolkitSprite>();
            reveal.coverSprite.Color = new Color(1f, 1f, 1f, 0f);
            reveal.coverSprite.gameObject.SetActive(false);
            reveal.Play(1.0f);
            Assert.IsTrue(reveal.coverSprite.gameObject.activeSelf);
            Assert.IsTrue(reveal.coverFading);
            Frames.Run(45);
            Assert.AreEqual(0, log.Count(RaceSession.FadeFinishedEvent));
            Assert.That(reveal.coverSprite.Color.a, Is.InRange(0.8f, 0.99f));
            Frames.Run(15);
            Assert.AreEqual(1, log.Count(RaceSession.FadeFinishedEvent));
            Assert.AreEqual(1.0f, reveal.coverSprite.Color.a);
            Assert.IsFalse(reveal.coverFading);
            Frames.Run(10);
            Assert.AreEqual(1, log.Count(RaceSession.FadeFinishedEvent), "once");

            reveal.Hide(0.5f);
            Frames.Run(20);
            Assert.AreEqual(1.0f, reveal.coverSprite.Color.a, "the delay comes first");
            Assert.IsTrue(Frames.RunUntil(() => !reveal.coverSprite.gameObject.activeSelf, 60));
            Assert.AreEqual(0f, reveal.coverSprite.Color.a);
            Assert.IsFalse(reveal.coverFading);
            Assert.AreEqual(2, log.Count(RaceSession.FadeFinishedEvent));
        }

        [Test]
        public void TheFinishIsDecidedThreeSecondsLater()
        {
            DuelRaceController duel = RaceFixture.Make("duel").AddComponent<DuelRaceController>();
            duel.StartCoroutine(duel.DecideFinishLater());
            Frames.Run(145);
            Assert.IsFalse(duel.finishDecided);
            Assert.IsTrue(Frames.RunUntil(() => duel.finishDecided, 10));
        }
    }
}
