using System.Collections.Generic;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    // Script components driven by the real frame loop, frame by frame on a
    // clock that advances exactly one fixed step (0.02 s) per frame.
    [TestFixture]
    public class ScriptComponentTests
    {
        const float kFrame = 0.02f;
        readonly List<GameObject> m_Created = new List<GameObject>();

        GameObject Make(string name)
        {
            var gameObject = new GameObject(name);
            m_Created.Add(gameObject);
            return gameObject;
        }

        static int Count(string entry)
        {
            return CallLog.Entries.FindAll(e => e == entry).Count;
        }

        [SetUp]
        public void Begin()
        {
            LoopProbe.LoopRunFrames(2, kFrame);
            CallLog.Reset();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (GameObject gameObject in m_Created)
                Object.Destroy(gameObject);
            m_Created.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
            CallLog.Reset();
        }

        [Test]
        public void LifecycleRunsInOrderAndStartOnce()
        {
            GameObject gameObject = Make("life");
            LifecycleScript script = gameObject.AddComponent<LifecycleScript>();
            Assert.AreEqual("Awake,OnEnable", CallLog.Joined());
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual("Start", CallLog.Entries[2]);
            Assert.AreEqual(1, Count("Start"));
            Assert.AreEqual(3, Count("Update"));
            Assert.AreEqual(3, Count("LateUpdate"));
            Assert.Less(CallLog.Entries.IndexOf("Update"), CallLog.Entries.IndexOf("LateUpdate"));

            CallLog.Entries.Clear();
            Object.Destroy(gameObject);
            Assert.AreEqual("OnDisable", CallLog.Joined(), "disabled at once");
            LoopProbe.LoopRunFrames(2, kFrame);
            Assert.AreEqual("OnDisable,OnDestroy", CallLog.Joined());
            Assert.IsTrue(script == null);
            Assert.IsFalse(script);
            Assert.IsFalse(ReferenceEquals(script, null));
        }

        [Test]
        public void StartComesBeforeTheFirstFixedUpdate()
        {
            Make("fixed").AddComponent<LifecycleScript>();
            LoopProbe.LoopRunFrames(1, kFrame);
            int start = CallLog.Entries.IndexOf("Start");
            Assert.Greater(start, 0);
            foreach (string call in new[] { "FixedUpdate", "Update", "LateUpdate" })
            {
                int first = CallLog.Entries.IndexOf(call);
                Assert.IsTrue(first < 0 || first > start, call);
            }
        }

        [Test]
        public void DisabledInAwakeGetsNeitherOnEnableNorUpdate()
        {
            CallLog.DisableInAwake = true;
            Make("disabled").AddComponent<LifecycleScript>();
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual(0, Count("OnEnable"));
            Assert.AreEqual(0, Count("Start"));
            Assert.AreEqual(0, Count("Update"));
        }

        [Test]
        public void DestroyedInAwakeGetsOnlyOnDestroy()
        {
            CallLog.DestroyInAwake = true;
            LifecycleScript script = Make("doomed").AddComponent<LifecycleScript>();
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual(0, Count("OnEnable"));
            Assert.AreEqual(0, Count("Start"));
            Assert.AreEqual(0, Count("Update"));
            Assert.AreEqual(1, Count("OnDestroy"));
            Assert.IsTrue(script == null);
        }

        [Test]
        public void AnExceptionInUpdateIsLoggedWithItsStackAndTheFrameGoesOn()
        {
            ThrowingScript thrower = Make("thrower").AddComponent<ThrowingScript>();
            UpdateOnlyScript other = Make("other").AddComponent<UpdateOnlyScript>();
            LogProbe.LogStart();
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual(3, thrower.updates);
            Assert.AreEqual(3, other.updates);
            Assert.AreEqual(3, LogProbe.LogEntryCount());
            StringAssert.Contains("broken update", LogProbe.LogEntryMessage(0));
            StringAssert.Contains("ThrowingScript", LogProbe.LogEntryStackTrace(0));
        }

        static object MakeWait(string kind)
        {
            switch (kind)
            {
                case "null": return null;
                case "seconds 0": return new WaitForSeconds(0);
                case "seconds -1": return new WaitForSeconds(-1);
                case "fixed update": return new WaitForFixedUpdate();
                case "end of frame": return new WaitForEndOfFrame();
                case "operation without native side": return new AsyncOperation();
                default: return "any other object";
            }
        }

        [TestCase("null", 1)]
        [TestCase("seconds 0", 1)]
        [TestCase("seconds -1", 1)]
        [TestCase("fixed update", 1)]
        [TestCase("end of frame", 1)]
        [TestCase("operation without native side", 1)]
        [TestCase("other", 1)]
        public void WaitsResumeInTheNextFrame(string kind, int frames)
        {
            WaitingScript script = Make("waits").AddComponent<WaitingScript>();
            int frame = LoopProbe.LoopFrameCount();
            script.StartCoroutine(script.Wait(MakeWait(kind)));
            Assert.AreEqual("before " + frame, CallLog.Joined(), "never in the same call");
            LoopProbe.LoopRunFrames(frames + 1, kFrame);
            Assert.AreEqual("before " + frame + ",after " + (frame + frames), CallLog.Joined());
        }

        [Test]
        public void WaitForSecondsWaitsForTheTimeToPass()
        {
            WaitingScript script = Make("seconds").AddComponent<WaitingScript>();
            script.StartCoroutine(script.Wait(new WaitForSeconds(0.1f)));
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual(1, CallLog.Entries.Count);
            LoopProbe.LoopRunFrames(4, kFrame);
            Assert.AreEqual(2, CallLog.Entries.Count);
        }

        [Test]
        public void ACoroutineWaitsForAnother()
        {
            WaitingScript script = Make("nested").AddComponent<WaitingScript>();
            script.StartCoroutine(script.Outer());
            Assert.AreEqual("outer start,inner start", CallLog.Joined());
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.AreEqual("outer start,inner start,inner end,outer end", CallLog.Joined());
        }

        [Test]
        public void ACoroutineThatEndsAtOnceGivesNoHandle()
        {
            WaitingScript script = Make("once").AddComponent<WaitingScript>();
            Assert.IsNull(script.StartCoroutine(script.EndsAtOnce()));
            Assert.AreEqual("ran", CallLog.Joined());
        }

        [TestCase("name")]
        [TestCase("handle")]
        [TestCase("enumerator")]
        public void StopCoroutine(string how)
        {
            WaitingScript script = Make("stop").AddComponent<WaitingScript>();
            int queued = LoopProbe.LoopQueuedCalls();
            System.Collections.IEnumerator routine = script.Counting();
            Coroutine handle = how == "name" ? script.StartCoroutine("Counting") : script.StartCoroutine(routine);
            LoopProbe.LoopRunFrames(1, kFrame);
            if (how == "name")
                script.StopCoroutine("Counting");
            else if (how == "handle")
                script.StopCoroutine(handle);
            else
                script.StopCoroutine(routine);
            Assert.AreEqual(queued, LoopProbe.LoopQueuedCalls(), "the queued step is gone");
            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.AreEqual("count 0,count 1", CallLog.Joined());
        }

        [Test]
        public void StopCoroutineArgumentErrors()
        {
            WaitingScript script = Make("errors").AddComponent<WaitingScript>();
            Assert.Throws<System.NullReferenceException>(() => script.StartCoroutine((string)null, null));
            Assert.Throws<System.NullReferenceException>(() => script.StopCoroutine((Coroutine)null));
            script.StopCoroutine("NotRunning");
        }

        [Test]
        public void StartingOnAnInactiveGameObjectLogsAndGivesNull()
        {
            GameObject gameObject = Make("inactive");
            WaitingScript script = gameObject.AddComponent<WaitingScript>();
            gameObject.SetActive(false);
            LogProbe.LogStart();
            Assert.IsNull(script.StartCoroutine("Counting"));
            Assert.AreEqual("Coroutine 'Counting' couldn't be started because the the game object 'inactive' is inactive!",
                            LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void DestroyingTheOwnerDropsItsCoroutinesAndDelayedCalls()
        {
            GameObject gameObject = Make("owner");
            WaitingScript script = gameObject.AddComponent<WaitingScript>();
            int queued = LoopProbe.LoopQueuedCalls();
            script.StartCoroutine(script.Counting());
            script.StartCoroutine(script.Wait(new WaitForSeconds(0.05f)));
            script.Invoke("Later", 0.05f);
            script.InvokeRepeating("Later", 0.05f, 0.02f);
            Object.Destroy(gameObject);
            LoopProbe.LoopRunFrames(5, kFrame);
            Assert.IsFalse(CallLog.Entries.Exists(e => e.StartsWith("Later") || e.StartsWith("after")),
                           CallLog.Joined());
            Assert.AreEqual(1, Count("count 0"));
            Assert.AreEqual(0, Count("count 1"));
            Assert.AreEqual(queued, LoopProbe.LoopQueuedCalls());
        }

        [Test]
        public void InvokeAfterADelayAndRepeatedly()
        {
            WaitingScript script = Make("invoke").AddComponent<WaitingScript>();
            int frame = LoopProbe.LoopFrameCount();
            script.Invoke("Later", 0.0f);
            LoopProbe.LoopRunFrames(1, kFrame);
            Assert.AreEqual("Later " + (frame + 1), CallLog.Joined());

            CallLog.Entries.Clear();
            script.InvokeRepeating("Later", 0.01f, 0.04f);
            LoopProbe.LoopRunFrames(6, kFrame);
            Assert.That(CallLog.Entries.Count, Is.InRange(3, 4), CallLog.Joined());
        }

        [TestCase(-1.0f)]
        [TestCase(0.000001f)]
        public void InvokeRepeatingRefusesTinyRates(float rate)
        {
            WaitingScript script = Make("rate").AddComponent<WaitingScript>();
            int queued = LoopProbe.LoopQueuedCalls();
            var error = Assert.Throws<OrvexException>(() => script.InvokeRepeating("Later", 0.0f, rate));
            Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", error.Message);
            Assert.AreEqual(queued, LoopProbe.LoopQueuedCalls());
        }
    }
}
