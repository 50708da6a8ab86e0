using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class CoroutineSchedulerTests
    {
        const int ChannelA = 1728341;
        const int ChannelB = 3;

        readonly List<string> trace = new List<string>();
        CoroutineScheduler scheduler;

        [SetUp]
        public void Begin()
        {
            trace.Clear();
            LogProbe.LogStart();
            scheduler = new GameObject("scheduler").AddComponent<CoroutineScheduler>();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            if (CoroutineScheduler.Exists)
                OrvexEngine.Object.Destroy(CoroutineScheduler.Instance.gameObject);
            Frames.Run(1);
        }

        // Notes its start, waits the frames, notes its end.
        IEnumerator Step(string name, int frames)
        {
            trace.Add(name + " start");
            for (int i = 0; i < frames; ++i)
                yield return null;
            trace.Add(name + " end");
        }

        IEnumerator EnqueuesOnItsOwnChannel()
        {
            trace.Add("outer start");
            scheduler.Enqueue(Step("inner", 1), ChannelA);
            trace.Add("outer queued");
            yield return null;
            trace.Add("outer end");
        }

        IEnumerator ThrowsAtOnce()
        {
            trace.Add("thrower start");
            if (trace.Count > 0)
                throw new InvalidOperationException("routine failed at once");
            yield break;
        }

        IEnumerator ThrowsAfterAFrame()
        {
            trace.Add("thrower start");
            yield return null;
            throw new InvalidOperationException("routine failed later");
        }

        void RunUntilIdle(int channel)
        {
            Assert.IsTrue(Frames.RunUntil(() => !scheduler.IsChannelBusy(channel), 50), "channel still busy");
        }

        [Test]
        public void TheFirstEnqueueMakesTheChannelAndRunsTheFirstStepAtOnce()
        {
            Assert.IsFalse(scheduler.IsAnyChannelBusy());
            scheduler.Enqueue(Step("a", 1), ChannelA);
            CollectionAssert.AreEqual(new[] { "a start" }, trace);
            Assert.IsTrue(scheduler.IsChannelBusy(ChannelA));
            Assert.IsTrue(scheduler.IsAnyChannelBusy());
        }

        [Test]
        public void OneChannelRunsItsRoutinesInTurnWhileAnotherRunsAlongside()
        {
            scheduler.Enqueue(Step("a", 2), ChannelA);
            scheduler.Enqueue(Step("b", 2), ChannelA);
            scheduler.Enqueue(Step("c", 0), ChannelA);
            scheduler.Enqueue(Step("d", 1), ChannelB);
            RunUntilIdle(ChannelA);
            CollectionAssert.AreEqual(new[] { "a start", "d start", "d end", "a end", "b start", "b end", "c start", "c end" },
                                      trace);
            Assert.IsFalse(scheduler.IsChannelBusy(ChannelB));
            Assert.IsFalse(scheduler.IsAnyChannelBusy());
        }

        [Test]
        public void AnIdleChannelStartsANewRunnerOnTheNextEnqueue()
        {
            scheduler.Enqueue(Step("a", 1), ChannelA);
            RunUntilIdle(ChannelA);
            Assert.IsFalse(scheduler.GetChannel(ChannelA).HasQueued);
            scheduler.Enqueue(Step("b", 1), ChannelA);
            CollectionAssert.AreEqual(new[] { "a start", "a end", "b start" }, trace);
            Assert.IsTrue(scheduler.IsChannelBusy(ChannelA));
            RunUntilIdle(ChannelA);
            Assert.AreEqual("b end", trace[trace.Count - 1]);
        }

        [Test]
        public void ARoutineQueuedOnItsOwnChannelFromItsFirstStepRunsAfterIt()
        {
            scheduler.Enqueue(EnqueuesOnItsOwnChannel(), ChannelA);
            Assert.IsTrue(scheduler.GetChannel(ChannelA).HasQueued);
            RunUntilIdle(ChannelA);
            CollectionAssert.AreEqual(
                new[] { "outer start", "outer queued", "outer end", "inner start", "inner end" }, trace);
        }

        [Test]
        public void AskingAboutAnUnusedChannelLeavesItIdle()
        {
            Assert.IsFalse(scheduler.IsChannelBusy(42));
            CoroutineScheduler.CoroutineChannel channel = scheduler.GetChannel(42);
            Assert.IsFalse(channel.IsRunning);
            Assert.IsFalse(channel.HasQueued);
            Assert.IsFalse(scheduler.IsAnyChannelBusy());
        }

        public static readonly object[] Failures =
        {
            Failure("at once", t => t.ThrowsAtOnce(), "routine failed at once"),
            Failure("after a frame", t => t.ThrowsAfterAFrame(), "routine failed later"),
            Failure("null routine", t => null, "NullReferenceException"),
        };

        static TestCaseData Failure(string name, Func<CoroutineSchedulerTests, IEnumerator> make, string report)
        {
            return new TestCaseData(make, report).SetName("AFailingRoutineIsReportedAndTheChannelGoesOn(" + name + ")");
        }

        [TestCaseSource("Failures")]
        public void AFailingRoutineIsReportedAndTheChannelGoesOn(Func<CoroutineSchedulerTests, IEnumerator> make, string report)
        {
            scheduler.Enqueue(Step("before", 1), ChannelA);
            scheduler.Enqueue(make(this), ChannelA);
            scheduler.Enqueue(Step("after", 1), ChannelA);
            RunUntilIdle(ChannelA);
            Assert.AreEqual("after end", trace[trace.Count - 1]);
            Assert.AreEqual(1, FoundationFixture.Logged(4, report), "reported once as an exception");
        }

        [Test]
        public void WithoutARegisteredSchedulerAChannelCannotBeMade()
        {
            OrvexEngine.Object.DestroyImmediate(scheduler);
            Assert.IsFalse(CoroutineScheduler.Exists);
            Assert.Throws<InvalidOperationException>(() => new CoroutineScheduler.CoroutineChannel());
        }

        [Test]
        public void ADuplicateSchedulerRemovesItselfAndTheFirstKeepsItsChannels()
        {
            scheduler.Enqueue(Step("a", 1), ChannelA);
            new GameObject("second scheduler").AddComponent<CoroutineScheduler>();
            Frames.Run(1);
            Assert.AreSame(scheduler, CoroutineScheduler.Instance);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "CoroutineScheduler"));
            RunUntilIdle(ChannelA);
            CollectionAssert.AreEqual(new[] { "a start", "a end" }, trace);
        }
    }
}
