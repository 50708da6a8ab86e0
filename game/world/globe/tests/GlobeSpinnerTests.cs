using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class GlobeSpinnerTests
    {
        GameObject host;
        GlobeSpinner spinner;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            host = new GameObject("spinner");
            spinner = host.AddComponent<GlobeSpinner>();
            spinner.enabled = false;
        }

        [TearDown]
        public void End()
        {
            Object.Destroy(host);
            Frames.Run(1);
        }

        // (new Euler x, Euler x at the step's start, delta sent; NaN = dropped)
        [TestCase(10f, 0f, 10f)]
        [TestCase(100f, 0f, 45f)]
        [TestCase(0f, 100f, -45f)]
        [TestCase(350f, 10f, -20f)]
        [TestCase(10f, 350f, 20f)]
        [TestCase(180f, 0f, float.NaN)]
        public void ADragStepSendsAtMost45DegreesAndDropsHalfTurns(float now, float start, float sent)
        {
            float d = GlobeSpinner.DragStepDelta(now, start);
            if (float.IsNaN(sent))
                Assert.IsTrue(float.IsNaN(d));
            else
                Assert.AreEqual(sent, d, 1e-4f);
        }

        [Test]
        public void TheCoastSpeedIsTheMeanOfTheLastFourSteps()
        {
            for (int i = 1; i <= 5; ++i)
                spinner.AddDelta(i);
            Assert.AreEqual(3.5f, spinner.AverageDelta(), 1e-5f);
            Assert.AreEqual(3.5f, spinner.ReleaseSpeed(100f, 240f), 1e-5f);
        }

        [TestCase(0f, 1.25f)]
        [TestCase(2f, 0.75f)]
        [TestCase(240f, -3.5f)]
        [TestCase(232.5f, -1.75f)]
        public void ReleasingNearAnEndSprings(float angle, float speed)
        {
            spinner.AddDelta(9f);
            Assert.AreEqual(speed, spinner.ReleaseSpeed(angle, 240f), 1e-4f);
        }

        [Test]
        public void TheGlobesAnswersGateTheSpinner()
        {
            spinner.Start();
            EventBus.Broadcast(GlobeEvents.CanTurnOn, false, 240f);
            Assert.IsFalse(spinner.canTurnOn);
            spinner.velocity = 3f;
            EventBus.Broadcast(GlobeEvents.CanTurnBack, false);
            Assert.AreEqual(0f, spinner.velocity);
            float sent = 0f;
            EventBus.AddListener(GlobeEvents.Rotated, this, p => sent += p.Get<float>(0));
            EventBus.Broadcast(GlobeEvents.SetAngle, 90f, 90f);
            Assert.AreEqual(90f, sent);
            Assert.AreEqual(90f, spinner.total);
            EventBus.RemoveListenersOf(this);
        }
    }
}
