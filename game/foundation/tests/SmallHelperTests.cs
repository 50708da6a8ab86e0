using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;
using WyndleUtils;
using Object = OrvexEngine.Object;

namespace Game.Tests
{
    [TestFixture]
    public class SmallHelperTests
    {
        [SetUp]
        public void Begin()
        {
            EventBus.Clear();
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            WyndleLog.Configure(null, null);
            EventBus.Clear();
        }

        [Test]
        public void ApproximateComparisonsAreStrict()
        {
            Assert.IsTrue(ApproximateComparisons.ApproximatelyEqual(Vector3.zero, new Vector3(0.99f, 0, 0), 1.0f));
            Assert.IsFalse(ApproximateComparisons.ApproximatelyEqual(Vector3.zero, new Vector3(1.0f, 0, 0), 1.0f));
            Assert.IsTrue(ApproximateComparisons.ApproximatelyEqual(Vector2.zero, new Vector2(0, 0.09f), 0.01f));
            Assert.IsFalse(ApproximateComparisons.ApproximatelyEqual(Vector2.zero, new Vector2(0, 0.1f), 0.01f));
            Quaternion q = Quaternion.Euler(10f, 20f, 30f);
            var negated = new Quaternion(-q.x, -q.y, -q.z, -q.w);
            Assert.IsTrue(ApproximateComparisons.ApproximatelyEqual(q, negated, 1.0f));
            Assert.IsTrue(ApproximateComparisons.ApproximatelyEqual(q, q * Quaternion.Euler(0.5f, 0, 0), 1.0f));
            Assert.IsFalse(ApproximateComparisons.ApproximatelyEqual(q, q * Quaternion.Euler(2f, 0, 0), 1.0f));
            Assert.IsFalse(ApproximateComparisons.ApproximatelyEqual(2f, 2f, 0f));
            Assert.IsTrue(ApproximateComparisons.ApproximatelyEqual(2f, 2.4f, 0.5f));
        }

        [Test]
        public void LogRoutingFiltersAndFormatsByChannel()
        {
            WyndleLog.Log(42, "Race");
            Assert.AreEqual("42", LogProbe.LogEntryMessage(0));
            WyndleLog.Configure(channel => channel != "Noise", (channel, text) => "[" + channel + "] " + text);
            WyndleLog.Log("quiet", "Noise");
            WyndleLog.LogError("quiet", "Noise");
            WyndleLog.LogError("broken", "Save");
            Assert.AreEqual(2, LogProbe.LogEntryCount());
            Assert.AreEqual("[Save] broken", LogProbe.LogEntryMessage(1));
            Assert.AreEqual(0, LogProbe.LogEntryType(1));
        }

        [Test]
        public void AProgressEntryCompletesOnceAtItsTarget()
        {
            var heard = new List<string>();
            EventBus.AddListener(ProgressTracker.CompletedEvent, this, p => heard.Add(p.Get<string>(0)));
            var tracker = new ProgressTracker();
            tracker.AddEntry("first", 1, "First Race", 5);
            tracker.AddEntry("coins", 50, "Coins", 5);
            Assert.IsTrue(tracker.Increment("first", 1));
            Assert.IsTrue(tracker.Increment("first", 1));
            Assert.AreEqual(1, heard.Count);
            StringAssert.Contains("First Race", heard[0]);
            Assert.IsFalse(tracker.Increment("coins", 48));
            Assert.IsTrue(tracker.Increment("coins", 3));
            Assert.AreEqual(50, tracker.GetEntry("coins").progress);
            Assert.AreEqual(2, heard.Count);
            Assert.IsFalse(tracker.Increment("unknown", 1));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "unknown"));
            Assert.Throws<System.ArgumentException>(() => tracker.AddEntry("coins", 1, "again", 5));
        }

        [Test]
        public void ObjectiveConditionsCountByKindAndSubKind()
        {
            var objective = new Objective("o");
            Assert.IsTrue(objective.AllConditionsMet());
            objective.AddCondition(1, -1, 2);
            objective.AddCondition(2, 7, 1);
            foreach (ObjectiveCondition c in objective.conditions)
            {
                c.Record(1, 3);
                c.Record(1, 4);
                c.Record(2, 6);
                c.Record(3, 7);
            }
            Assert.IsFalse(objective.AllConditionsMet());
            objective.conditions[1].Record(2, 7);
            Assert.IsTrue(objective.AllConditionsMet());
            objective.ResetConditions();
            Assert.IsFalse(objective.AllConditionsMet());
        }

        static CameraBlendState State(string name, int flags, float value, bool additive)
        {
            return new CameraBlendState(name, flags, value, 2 * value, 0, 0, 0, value, 0, 0, 0, -value, 0.5f, 0.5f,
                                        additive, false, 0, 3 * value, false, false);
        }

        [Test]
        public void CameraStatesAddAndSubtractBackToTheStart()
        {
            CameraBlendState a = State("a", 2, 1f, true);
            CameraBlendState b = State("b", 4, 10f, false);
            CameraBlendState sum = a + b;
            Assert.AreEqual(6, sum.flags);
            Assert.AreEqual(11f, sum.value1);
            Assert.AreEqual(33f, sum.value11);
            CameraBlendState back = sum - b;
            Assert.AreEqual(2, back.flags);
            Assert.AreEqual(a.value1, back.value1);
            Assert.AreEqual(a.value2, back.value2);
            Assert.AreEqual(a.value10, back.value10);
            Assert.AreEqual(a.value11, back.value11);
            Assert.AreSame(a, a + State("shared", 2, 5f, true));
            Assert.AreSame(b, b + a);
            Assert.AreSame(a, a + null);
            Assert.AreEqual(2, LogProbe.LogEntryCount());
        }

        [Test]
        public void ABlendRunnerFadesInHoldsAndFadesOut()
        {
            float tick = Time.fixedDeltaTime;
            var target = new CameraBlendState("shake", 8, 1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3 * tick, 2 * tick, true, true,
                                              5 * tick, 0, false, false);
            var runner = new CameraBlendRunner(target);
            Assert.IsTrue(runner.Step());
            Assert.AreEqual(1f / 3f, runner.current.value1, 1e-5f);
            runner.Step();
            runner.Step();
            Assert.AreEqual(1f, runner.current.value1, 1e-5f);
            Assert.IsTrue(runner.IsTarget("shake"));
            runner.Step();
            runner.Step();
            Assert.IsFalse(runner.fadingIn);
            Assert.IsTrue(runner.Step());
            Assert.IsFalse(runner.Step());
            Assert.AreEqual(0f, runner.progress);
        }

        public sealed class RuntimeAnimatorController : ScriptableObject
        {
        }

        [Test]
        public void TheAnimatorCacheLoadsANameOnce()
        {
            var loads = new List<string>();
            System.Func<string, Object> saved = AnimatorControllerCache.Load;
            RuntimeAnimatorController controller = ScriptableObject.CreateInstance<RuntimeAnimatorController>();
            AnimatorControllerCache.Load = name =>
            {
                loads.Add(name);
                return name == "rider" ? controller : null;
            };
            try
            {
                Assert.AreSame(controller, AnimatorControllerCache.Get("rider"));
                Assert.AreSame(controller, AnimatorControllerCache.Get("rider"));
                Assert.IsNull(AnimatorControllerCache.Get("ghost"));
                Assert.IsNull(AnimatorControllerCache.Get("ghost"));
                CollectionAssert.AreEqual(new[] { "rider", "ghost", "ghost" }, loads);
                Assert.AreEqual(2, FoundationFixture.Logged(0, "ghost"));
            }
            finally
            {
                AnimatorControllerCache.Load = saved;
            }
        }
    }
}
