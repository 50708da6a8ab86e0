using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The result cover's fades, and fades without their overlay (the duel's
    // overlay over a GUI texture: tests/scene/DuelOverlayFadeTests.cs).
    [TestFixture]
    public class ScreenCoverFadeTests : RaceTest
    {
        EventLog log;

        [SetUp]
        public void Begin()
        {
            log = new EventLog(RaceSession.FadeFinishedEvent);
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
