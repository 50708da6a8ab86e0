using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The prop's jump: delay, rise, fall; held while paused; ended when its
    // child is gone.
    [TestFixture]
    public class PopUpPropTests : RaceTest
    {
        PopUpProp prop;

        [SetUp]
        public void Begin()
        {
            RaceSession.isPausedGlobal = false;
            prop = RaceFixture.Make("prop").AddComponent<PopUpProp>();
            prop.transform.position = new Vector3(0f, 1f, 0f);
            prop.movingChild = RaceFixture.Make("child");
            prop.movingChild.transform.parent = prop.transform;
            prop.movingChild.transform.localPosition = new Vector3(3f, 0f, 4f);
        }

        [TearDown]
        public void End()
        {
            RaceSession.isPausedGlobal = true;
            RaceSession.PlayerObject = null;
        }

        float Height()
        {
            return prop.movingChild.transform.localPosition.y;
        }

        // Frames are 0.02 s: 0.35 s of delay, then about 12 frames per phase.
        [Test]
        public void TheChildRisesToTheTopAndDropsToRestHoldingWhilePaused()
        {
            prop.StartCoroutine(prop.PopUpAnimation());
            Frames.Run(16);
            Assert.AreEqual(0f, Height(), "the delay comes first");
            Assert.IsTrue(Frames.RunUntil(() => Height() > 0f, 5));
            Assert.That(Height(), Is.InRange(3f, 4.7f), "from the prop's height plus 2");
            RaceSession.isPausedGlobal = true;
            float held = Height();
            Frames.Run(30);
            Assert.AreEqual(held, Height(), "paused");
            RaceSession.isPausedGlobal = false;
            Assert.IsTrue(Frames.RunUntil(() => Height() >= 12f, 15), "the top is the prop's height plus 11");
            Assert.IsTrue(Frames.RunUntil(() => Height() <= 0.9001f, 20));
            Assert.AreEqual(0.9f, Height(), 1e-4f);
            Vector3 position = prop.movingChild.transform.localPosition;
            Assert.AreEqual(3f, position.x);
            Assert.AreEqual(4f, position.z);
        }

        [Test]
        public void AChildRemovedDuringTheRiseEndsTheAnimation()
        {
            bool ended = false;
            prop.StartCoroutine(Track(prop.PopUpAnimation(), () => ended = true));
            Frames.Run(20);
            Object.Destroy(prop.movingChild);
            prop.movingChild = null;
            Assert.IsTrue(Frames.RunUntil(() => ended, 5));
        }

        // The player on the road at z 0 riding along +z (or turned back),
        // the prop at the given distance ahead of it, slightly to the side.
        [TestCase(50f, false, true)]
        [TestCase(74f, false, true)]
        [TestCase(76f, false, false)]
        [TestCase(50f, true, false)]
        public void ThePlayerRidingTowardsThePropFromNearEnoughStartsTheJump(float ahead, bool turnedBack, bool jumps)
        {
            GameObject player = RaceFixture.Make("player");
            if (turnedBack)
                player.transform.rotation = Quaternion.Euler(0f, 180f, 0f);
            RaceSession.PlayerObject = player;
            prop.transform.position = new Vector3(2f, 1f, ahead);
            Frames.Run(40);
            Assert.AreEqual(jumps, Height() > 0f, "the child has left the ground");
            Assert.AreEqual(!jumps, prop.animates);
        }

        [Test]
        public void ThePropJumpsOnce()
        {
            RaceSession.PlayerObject = RaceFixture.Make("player");
            prop.transform.position = new Vector3(0f, 0f, 20f);
            Assert.IsTrue(Frames.RunUntil(() => Height() > 0f, 40));
            Assert.IsTrue(Frames.RunUntil(() => Height() <= 0.9001f, 40));
            Frames.Run(60);
            Assert.AreEqual(0.9f, Height(), 1e-4f, "no second jump");
        }

        System.Collections.IEnumerator Track(System.Collections.IEnumerator routine, System.Action done)
        {
            yield return prop.StartCoroutine(routine);
            done();
        }
    }
}
