using System;
using System.Collections.Generic;
using System.Threading;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Coroutines waiting for level loads: the load runs on the loading thread
    // and completes in the frame loop, which resumes the waiting coroutine.
    [TestFixture]
    public class CoroutineOperationTests
    {
        const float kFrame = 0.02f;
        readonly List<GameObject> m_Created = new List<GameObject>();

        WaitingScript MakeScript(string name)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            return gameObject.AddComponent<WaitingScript>();
        }

        // Runs frames until the condition holds; the loading thread needs real time.
        internal static bool RunFramesUntil(Func<bool> condition)
        {
            for (int i = 0; i < 3000; ++i)
            {
                if (condition())
                    return true;
                LoopProbe.LoopRunFrames(1, kFrame);
                Thread.Sleep(1);
            }
            return condition();
        }

        [SetUp]
        public void Begin()
        {
            LoopProbe.LoopRunFrames(1, kFrame);
            CallLog.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            RunFramesUntil(() => !Application.isLoadingLevel);
            foreach (GameObject gameObject in m_Created)
                Object.DestroyImmediate(gameObject);
            m_Created.Clear();
            for (GameObject loaded = GameObject.Find("Loaded Box"); loaded != null; loaded = GameObject.Find("Loaded Box"))
                Object.DestroyImmediate(loaded);
            LoopProbe.LoopRunFrames(1, kFrame);
            CallLog.Reset();
        }

        [Test]
        public void ACoroutineResumesWhenTheLevelLoadItWaitsForCompletes()
        {
            WaitingScript script = MakeScript("loader");
            int first = OperationProbe.OperationLevelLoadCount();
            script.StartCoroutine(script.LoadTwice());
            Assert.AreEqual(first + 1, OperationProbe.OperationLevelLoadCount());
            Assert.IsFalse(OperationProbe.OperationLevelLoadDone(first), "a load completes in the frame loop");
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.IsTrue(CallLog.Entries.Count == 0 || OperationProbe.OperationLevelLoadDone(first),
                          "never resumed before the load is done");

            Assert.IsTrue(RunFramesUntil(() => CallLog.Entries.Count == 2), CallLog.Joined());
            Assert.AreEqual("first loaded True,second loaded", CallLog.Joined(), "the level is in when it resumes");
            Assert.IsTrue(OperationProbe.OperationLevelLoadDone(first + 1));
            // Each load is let go once it has been waited for.
            Assert.AreEqual(OperationProbe.OperationLevelLoadReferences(first + 1),
                            OperationProbe.OperationLevelLoadReferences(first));
        }

        [Test]
        public void YieldingOneLoadFromTwoCoroutinesLetsTheSecondGoOnNextFrame()
        {
            WaitingScript a = MakeScript("a");
            WaitingScript b = MakeScript("b");
            AsyncOperation load = Application.LoadLevelAdditiveAsync(1);
            int frame = LoopProbe.LoopFrameCount();
            LogProbe.LogStart();
            a.StartCoroutine(a.WaitNamed("a", load));
            b.StartCoroutine(b.WaitNamed("b", load));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual("This asynchronous operation is already being yielded from another coroutine. " +
                            "An asynchronous operation can only be yielded once.", LogProbe.LogEntryMessage(0));
            Assert.AreEqual(0, LogProbe.LogEntryType(0), "an error");

            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.Contains("b after " + (frame + 1), CallLog.Entries);
            Assert.IsTrue(RunFramesUntil(() => CallLog.Entries.Contains("a after " + LoopProbe.LoopFrameCount()) ||
                                               CallLog.Entries.Count == 4));
            Assert.AreEqual(4, CallLog.Entries.Count, CallLog.Joined());
        }

        [Test]
        public void AnOwnerDestroyedDuringTheWaitIsNeverResumed()
        {
            WaitingScript script = MakeScript("doomed");
            int first = OperationProbe.OperationLevelLoadCount();
            script.StartCoroutine(script.WaitNamed("doomed", Application.LoadLevelAdditiveAsync(1)));
            Application.LoadLevelAdditiveAsync(1); // nobody waits for this one
            Object.DestroyImmediate(script.gameObject);
            LogProbe.LogStart();
            Assert.IsTrue(RunFramesUntil(() => OperationProbe.OperationLevelLoadDone(first + 1)));
            LoopProbe.LoopRunFrames(2, kFrame);
            Assert.AreEqual(1, CallLog.Entries.Count, CallLog.Joined());
            StringAssert.StartsWith("doomed before", CallLog.Entries[0]);
            Assert.AreEqual(0, LogProbe.LogEntryCount(), LogProbe.LogConsoleText());
            Assert.AreEqual(OperationProbe.OperationLevelLoadReferences(first + 1),
                            OperationProbe.OperationLevelLoadReferences(first),
                            "the stopped coroutine let its load go");
        }
    }
}
