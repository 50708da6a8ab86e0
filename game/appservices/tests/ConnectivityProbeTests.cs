using System;
using System.Collections;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class ConnectivityProbeTests
    {
        // Half a second of the game clock per frame.
        const double SecondsPerFrame = 0.5;

        Func<bool> savedReachable;
        Func<bool> savedProbeReachable;
        string savedAddress;
        string outcome;
        double outcomeAt;
        DateTime epoch;
        int firstFrame;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            savedReachable = GameUtility.NetworkReachable;
            savedAddress = TimedRoutineFactory.ProbeAddress;
            savedProbeReachable = TimedRoutineFactory.NetworkReachable;
            GameUtility.NetworkReachable = () => true;
            outcome = null;
            epoch = new DateTime(2026, 1, 1);
            firstFrame = LoopProbe.LoopFrameCount();
            GameClock.Now = () => epoch.AddSeconds(Elapsed());
        }

        [TearDown]
        public void End()
        {
            GameUtility.NetworkReachable = savedReachable;
            TimedRoutineFactory.ProbeAddress = savedAddress;
            TimedRoutineFactory.NetworkReachable = savedProbeReachable;
            GameClock.Now = () => DateTime.Now;
        }

        double Elapsed()
        {
            return (LoopProbe.LoopFrameCount() - firstFrame) * SecondsPerFrame;
        }

        IEnumerator Probe(float limit)
        {
            return TimedRoutineFactory.Create(limit, () => Report("success"), () => Report("failure"));
        }

        void Report(string what)
        {
            Assert.IsNull(outcome, "a second callback");
            outcome = what;
            outcomeAt = Elapsed();
        }

        [Test]
        public void UnreachableNetworkFailsAtOnce()
        {
            GameUtility.NetworkReachable = () => false;
            using (var server = new LoopbackServer(new byte[] { 1 }))
            {
                TimedRoutineFactory.ProbeAddress = server.Url("/ping?n=");
                IEnumerator probe = Probe(5.0f);
                Assert.IsFalse(probe.MoveNext());
                Assert.AreEqual("failure", outcome);
                Assert.AreEqual(0, server.requests);
            }
        }

        // A probe host on this machine is asked even when the device reports
        // no network; the probe's own answer decides.
        [TestCase(200, "success")]
        [TestCase(500, "failure")]
        public void AProbeThatNeedsNoDeviceNetworkAsksItsHost(int status, string expected)
        {
            GameUtility.NetworkReachable = () => false;
            TimedRoutineFactory.NetworkReachable = () => true;
            using (var server = new LoopbackServer(new byte[] { 1 }, status))
            {
                TimedRoutineFactory.ProbeAddress = server.Url("/ping?n=");
                FoundationFixture.RunToEnd(Probe(1000f));
                Assert.AreEqual(expected, outcome);
                Assert.AreEqual(1, server.requests);
            }
        }

        [TestCase(200, "success")]
        [TestCase(500, "failure")]
        public void AnAnswerWithinTheLimitDecidesByItsStatus(int status, string expected)
        {
            using (var server = new LoopbackServer(new byte[] { 1 }, status))
            {
                TimedRoutineFactory.ProbeAddress = server.Url("/ping?n=");
                FoundationFixture.RunToEnd(Probe(1000f));
                Assert.AreEqual(expected, outcome);
                Assert.AreEqual(1, server.requests);
            }
        }

        [Test]
        public void AnAnswerAfterTheLimitFailsInTheFirstFrameAfterIt()
        {
            using (var server = new LoopbackServer(new byte[] { 1 }) { delayMilliseconds = 60000 })
            {
                TimedRoutineFactory.ProbeAddress = server.Url("/ping?n=");
                Assert.IsTrue(FoundationFixture.RunToEnd(Probe(5.0f)));
                Assert.AreEqual("failure", outcome);
                Assert.Greater(outcomeAt, 5.0);
                Assert.LessOrEqual(outcomeAt, 5.0 + SecondsPerFrame);
            }
        }

        // The game-time probe counts the frames' time steps (0.02 s here),
        // whatever the schedule clock (0.5 s a frame here) says. The answer
        // waits a minute, so however slow the frames, none comes in time.
        [Test]
        public void AGameTimeProbeEndsAfterItsLimitInFramesTimeSteps()
        {
            using (var server = new LoopbackServer(new byte[] { 1 }) { delayMilliseconds = 60000 })
            {
                TimedRoutineFactory.ProbeAddress = server.Url("/ping?n=");
                int first = LoopProbe.LoopFrameCount();
                Assert.IsTrue(FoundationFixture.RunToEnd(
                    TimedRoutineFactory.CreateInGameTime(1.0f, () => Report("success"), () => Report("failure"))));
                Assert.AreEqual("failure", outcome);
                double played = (LoopProbe.LoopFrameCount() - first) * Frames.Step;
                Assert.That(played, Is.InRange(1.0, 1.0 + 3 * Frames.Step));
            }
        }
    }
}
