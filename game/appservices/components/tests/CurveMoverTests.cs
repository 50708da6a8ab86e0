using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class CurveMoverTests : ComponentTest
    {
        // Linear from x = 0 to x = 10 over one second, identity rotations.
        PoseCurveAnimator Animator(bool pingPong)
        {
            var animator = Make("animated").AddComponent<PoseCurveAnimator>();
            animator.startRotation = Quaternion.identity;
            animator.endRotation = Quaternion.identity;
            animator.endPosition = new Vector3(10f, 0f, 0f);
            animator.RebuildCurves();
            animator.pingPong = pingPong;
            animator.Play();
            return animator;
        }

        static float X(PoseCurveAnimator animator)
        {
            return animator.transform.localPosition.x;
        }

        [Test]
        public void WithoutPingPongTheEndFrameStillAppliesAndTheNextRestarts()
        {
            PoseCurveAnimator animator = Animator(false);
            float[] expected = { 3f, 6f, 9f, 10f, 0f, 3f };
            for (int i = 0; i < expected.Length; ++i)
            {
                animator.Step(0.3f);
                Assert.AreEqual(expected[i], X(animator), 1e-3f, "frame " + i);
            }
        }

        [Test]
        public void PingPongTurnsStepsBackOnceAndWaits()
        {
            PoseCurveAnimator animator = Animator(true);
            animator.reverseDelay = 0.5f;
            animator.forwardDelay = 0.25f;
            // x after each frame of 0.25 s: up to the end, the turn steps back
            // once, 0.5 s of waiting, down to 0, the turn, 0.25 s of waiting, up.
            float[] expected = { 2.5f, 5f, 7.5f, 10f, 7.5f, 7.5f, 7.5f, 5f, 2.5f, 0f, 0f, 0f, 2.5f };
            for (int i = 0; i < expected.Length; ++i)
            {
                animator.Step(0.25f);
                Assert.AreEqual(expected[i], X(animator), 1e-3f, "frame " + i);
            }
        }

        [Test]
        public void SnapsTakeTheFirstAndLastKeys()
        {
            PoseCurveAnimator animator = Animator(false);
            animator.endScale = new Vector3(2f, 2f, 2f);
            animator.ease = true;
            animator.RebuildCurves();
            animator.SnapToEnd();
            AreNear(new Vector3(10f, 0f, 0f), animator.transform.localPosition, "end position");
            AreNear(new Vector3(2f, 2f, 2f), animator.transform.localScale, "end scale");
            animator.SnapToStart();
            AreNear(Vector3.zero, animator.transform.localPosition, "start position");
            Assert.AreEqual(0f, animator.positionXCurve[0].outTangent, "ease-in-out curves are flat at the keys");
        }

        [Test]
        public void CapturesTakeTheTargetsLocalPose()
        {
            var animator = Make("animated").AddComponent<PoseCurveAnimator>();
            animator.transform.localPosition = new Vector3(1f, 2f, 3f);
            animator.CaptureStartPose();
            animator.transform.localPosition = new Vector3(5f, 2f, 3f);
            animator.CaptureEndPose();
            Assert.AreSame(animator.gameObject, animator.target);
            Assert.AreEqual(1f, animator.positionXCurve.Evaluate(0f), 1e-4f);
            Assert.AreEqual(3f, animator.positionXCurve.Evaluate(0.5f), 1e-4f, "linear without ease");
            Assert.AreEqual(5f, animator.positionXCurve.Evaluate(1f), 1e-4f);
            Assert.AreEqual(2, Logged(3, "pose rotation"));
        }

        [Test]
        public void TheApproachAmplitudeFollowsTheDistance()
        {
            var mover = Make("approach").AddComponent<CameraApproachMover>();
            var cases = new[] { new[] { 30f, 1f }, new[] { 75f, 1f }, new[] { 112.5f, 0.5f }, new[] { 150f, 0f }, new[] { 225f, 1f } };
            foreach (float[] c in cases)
            {
                mover.Measure(c[0]);
                Assert.AreEqual(c[1], mover.amplitude, 1e-5f, "distance " + c[0]);
            }
            Assert.AreEqual(225f, mover.measuredDistance);
        }

        [Test]
        public void TheApproachPlaysOnceThenStopsTheRigScript()
        {
            var mover = Make("approach").AddComponent<CameraApproachMover>();
            mover.target = Make("mount");
            mover.curve = AnimationCurve.Linear(0f, 0f, 1f, 4f);
            mover.Measure(112.5f);
            mover.Step(0.5f);
            AreNear(Vector3.zero, mover.target.transform.localPosition, "the curve at 0");
            mover.Step(0.5f);
            AreNear(new Vector3(1f, 1f, 1f), mover.target.transform.localPosition, "4 × 0.5 at half amplitude");
            mover.Step(0.5f);
            mover.Step(0.5f);
            AreNear(new Vector3(1f, 1f, 1f), mover.target.transform.localPosition, "finished: left where it was");
        }

        [Test]
        public void BobbingWithPeriodZeroUsesTheTimeAsItIs()
        {
            var bobber = Make("bob").AddComponent<SineBobber>();
            bobber.period = 0f;
            bobber.amplitude = 2f;
            bobber.transform.localPosition = new Vector3(1f, 1f, 1f);
            bobber.Start();
            bobber.Step(0.5f);
            AreNear(new Vector3(1f, 1f + 2f * Mathf.Sin(0.5f), 1f), bobber.transform.localPosition, "period 0");
        }
    }
}
