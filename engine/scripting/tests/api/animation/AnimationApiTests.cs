using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;

namespace OrvexEngine.Tests
{
    internal static class AnimationProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int GetLiveScriptCurveCount();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int BindScriptReference(GameObject target, string field, Object value);
    }

    public enum EventKind
    {
        First = 0,
        Second = 1,
        Third = 2,
    }

    // Receives animation events; each method records what it was called with.
    public class EventReceiver : MonoBehaviour
    {
        public static readonly List<string> Calls = new List<string>();

        public void OnNothing() { Calls.Add("nothing"); }
        public void OnFloat(float value) { Calls.Add("float " + value); }
        public void OnInt(int value) { Calls.Add("int " + value); }
        public void OnString(string value) { Calls.Add("string " + value); }
        public void OnEnum(EventKind value) { Calls.Add("enum " + value); }
        public void OnEvent(AnimationEvent value) { Calls.Add("event " + value.functionName); }
        public void OnTwo(int a, int b) { Calls.Add("two"); }

        // Adds events to the playing clip from inside an event call.
        public void OnGrow(AnimationEvent value)
        {
            AnimationClip clip = value.animationState.clip;
            for (int i = 0; i < 32; i++)
            {
                var added = new AnimationEvent();
                added.time = 0.9f;
                added.functionName = "OnNothing";
                clip.AddEvent(added);
            }
            Calls.Add("grow " + value.functionName);
        }

        public IEnumerator OnRoutine()
        {
            Calls.Add("routine start");
            yield return null;
            Calls.Add("routine resumed");
        }
    }

    // A script whose fields a clip animates.
    public class AnimatedFields : MonoBehaviour
    {
        public float speed;
        public bool lit;
        public Transform follow;
        public int count;
    }

    [TestFixture]
    public class AnimationApiTests
    {
        const float kFrame = 1.0f / 30.0f;
        readonly List<Object> m_Created = new List<Object>();

        GameObject MakeAnimated(out Animation animation, out Transform child)
        {
            var root = new GameObject("root");
            var childObject = new GameObject("Child");
            LoopProbe.LoopSetParent(childObject, root);
            animation = root.AddComponent<Animation>();
            child = childObject.transform;
            m_Created.Add(root);
            return root;
        }

        AnimationClip MakeMoveClip()
        {
            var clip = new AnimationClip();
            clip.SetCurve("Child", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0, 0, 1, 10));
            m_Created.Add(clip);
            return clip;
        }

        [SetUp]
        public void Begin()
        {
            EventReceiver.Calls.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            foreach (Object created in m_Created)
                Object.Destroy(created);
            m_Created.Clear();
            LoopProbe.LoopRunFrames(1, kFrame);
        }

        [Test]
        public void PlayMovesTheChildAndStatesAreReachedByName()
        {
            Animation animation;
            Transform child;
            MakeAnimated(out animation, out child);
            animation.AddClip(MakeMoveClip(), "x");
            Assert.IsTrue(animation.Play("x"));
            AnimationState state = animation["x"];
            Assert.IsNotNull(state);
            Assert.AreSame(state, animation["x"]);
            Assert.AreEqual(1.0f, state.length, 1e-5f);
            Assert.IsNull(animation["missing"]);

            state.wrapMode = WrapMode.Loop;
            Assert.AreEqual(WrapMode.Loop, state.wrapMode);
            state.time = 0.5f;
            animation.Sample();
            Assert.AreEqual(5.0f, child.localPosition.x, 1e-3f);

            LoopProbe.LoopRunFrames(3, kFrame);
            Assert.IsTrue(animation.isPlaying);
            Assert.IsTrue(animation.IsPlaying("x"));
            Assert.Greater(child.localPosition.x, 5.0f);

            animation.Stop();
            Assert.IsFalse(animation.isPlaying);
            Assert.AreEqual(0.0f, state.time);

            int count = 0;
            foreach (AnimationState each in animation)
                count++;
            Assert.AreEqual(1, count);
        }

        [Test]
        public void SampleAnimationPlacesTheChildWithoutAComponent()
        {
            var root = new GameObject("sampled");
            var child = new GameObject("Child");
            LoopProbe.LoopSetParent(child, root);
            m_Created.Add(root);
            AnimationClip clip = MakeMoveClip();
            root.SampleAnimation(clip, 0.25f);
            Assert.AreEqual(2.5f, child.transform.localPosition.x, 1e-3f);
            Assert.Throws<NullReferenceException>(() => root.SampleAnimation(null, 0));
        }

        [Test]
        public void ClipCurvesDriveScriptFields()
        {
            Animation animation;
            Transform child;
            GameObject root = MakeAnimated(out animation, out child);
            var fields = root.AddComponent<AnimatedFields>();
            var clip = new AnimationClip();
            m_Created.Add(clip);
            clip.SetCurve("", typeof(AnimatedFields), "speed", AnimationCurve.Linear(0, 0, 1, 4));
            clip.SetCurve("", typeof(AnimatedFields), "lit", AnimationCurve.Linear(0, 0, 1, 1));
            animation.AddClip(clip, "fields");
            animation.Play("fields");
            animation["fields"].time = 0.5f;
            animation.Sample();
            Assert.AreEqual(2.0f, fields.speed, 1e-4f);
            Assert.IsTrue(fields.lit);
            animation["fields"].time = 0.0005f;
            animation.Sample();
            Assert.IsFalse(fields.lit);
        }

        [Test]
        public void AStateWhoseClipWasRemovedRaisesGetRef()
        {
            Animation animation;
            Transform child;
            MakeAnimated(out animation, out child);
            animation.AddClip(MakeMoveClip(), "x");
            AnimationState state = animation["x"];
            Assert.AreEqual(1, animation.GetClipCount());
            animation.RemoveClip("x");
            Assert.AreEqual(0, animation.GetClipCount());
            var error = Assert.Throws<NullReferenceException>(() => { float unused = state.time; });
            Assert.AreEqual("GetRef", error.Message);
        }

        [Test]
        public void ReferenceCurvesBindScriptObjectFields()
        {
            Animation animation;
            Transform child;
            GameObject root = MakeAnimated(out animation, out child);
            var fields = root.AddComponent<AnimatedFields>();
            Assert.AreEqual(4, AnimationProbe.BindScriptReference(root, "follow", child));
            Assert.AreSame(child, fields.follow);
            Assert.AreEqual(4, AnimationProbe.BindScriptReference(root, "follow", null));
            Assert.IsNull(fields.follow);
            Assert.AreEqual(-1, AnimationProbe.BindScriptReference(root, "count", child));
            Assert.AreEqual(-1, AnimationProbe.BindScriptReference(root, "speed", child));
        }

        [Test]
        public void PlayOfAnUnknownNameFailsWithAnError()
        {
            Animation animation;
            Transform child;
            MakeAnimated(out animation, out child);
            LogProbe.LogStart();
            Assert.IsFalse(animation.Play("nothing here"));
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            StringAssert.Contains("couldn't be found", LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void EventsCallMethodsChosenByTheirParameters()
        {
            Animation animation;
            Transform child;
            GameObject root = MakeAnimated(out animation, out child);
            root.AddComponent<EventReceiver>();
            AnimationClip clip = MakeMoveClip();
            string[] names = { "OnNothing", "OnFloat", "OnInt", "OnString", "OnEnum", "OnEvent", "OnTwo", "OnRoutine" };
            foreach (string name in names)
            {
                var evt = new AnimationEvent();
                evt.time = 0.01f;
                evt.functionName = name;
                evt.floatParameter = 1.5f;
                evt.intParameter = 2;
                evt.stringParameter = "hello";
                clip.AddEvent(evt);
            }
            animation.AddClip(clip, "x");
            LogProbe.LogStart();
            animation.Play("x");
            LoopProbe.LoopRunFrames(1, kFrame);

            CollectionAssert.Contains(EventReceiver.Calls, "nothing");
            CollectionAssert.Contains(EventReceiver.Calls, "float 1.5");
            CollectionAssert.Contains(EventReceiver.Calls, "int 2");
            CollectionAssert.Contains(EventReceiver.Calls, "string hello");
            CollectionAssert.Contains(EventReceiver.Calls, "enum Third");
            CollectionAssert.Contains(EventReceiver.Calls, "event OnEvent");
            CollectionAssert.DoesNotContain(EventReceiver.Calls, "two");
            CollectionAssert.Contains(EventReceiver.Calls, "routine start");
            bool reported = false;
            for (int i = 0; i < LogProbe.LogEntryCount(); i++)
                reported |= LogProbe.LogEntryMessage(i).Contains("Failed to call AnimationEvent OnTwo");
            Assert.IsTrue(reported);

            LoopProbe.LoopRunFrames(2, kFrame);
            CollectionAssert.Contains(EventReceiver.Calls, "routine resumed");
        }

        [Test]
        public void AnEventThatAddsEventsToItsClipKeepsRunning()
        {
            Animation animation;
            Transform child;
            GameObject root = MakeAnimated(out animation, out child);
            root.AddComponent<EventReceiver>();
            AnimationClip clip = MakeMoveClip();
            var grow = new AnimationEvent();
            grow.time = 0.01f;
            grow.functionName = "OnGrow";
            clip.AddEvent(grow);
            animation.AddClip(clip, "x");
            animation.Play("x");
            LoopProbe.LoopRunFrames(1, kFrame);
            CollectionAssert.Contains(EventReceiver.Calls, "grow OnGrow");
            Assert.AreEqual(1, EventReceiver.Calls.Count);
        }

        [Test]
        public void CurveKeysAndErrors()
        {
            var curve = new AnimationCurve();
            Assert.AreEqual(0, curve.AddKey(0, 1));
            Assert.AreEqual(1, curve.AddKey(1, 3));
            Assert.AreEqual(-1, curve.AddKey(1, 5));
            Assert.AreEqual(2, curve.length);
            Assert.AreEqual(2.0f, curve.Evaluate(0.5f), 1e-4f);
            Assert.Throws<IndexOutOfRangeException>(() => curve.RemoveKey(-1));
            Assert.Throws<IndexOutOfRangeException>(() => curve.RemoveKey(2));
            Assert.AreEqual(0, new AnimationCurve().keys.Length);

            curve.postWrapMode = WrapMode.Once;
            Assert.AreEqual(WrapMode.ClampForever, curve.postWrapMode);
            curve.postWrapMode = WrapMode.PingPong;
            Assert.AreEqual(WrapMode.PingPong, curve.postWrapMode);

            curve.keys = new[] { new Keyframe(2, 0), new Keyframe(-1, 4) };
            Assert.AreEqual(-1.0f, curve[0].time);
        }

        [Test]
        public void CurvesCreatedAndDroppedLeaveNoNativeRecord()
        {
            GC.Collect();
            GC.WaitForPendingFinalizers();
            int before = AnimationProbe.GetLiveScriptCurveCount();
            for (int i = 0; i < 10000; i++)
                new AnimationCurve(new Keyframe(0, i), new Keyframe(1, i));
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
            GC.WaitForPendingFinalizers();
            Assert.LessOrEqual(AnimationProbe.GetLiveScriptCurveCount() - before, 100);
        }

        [Test]
        public void ClipPropertiesAndCurveErrors()
        {
            AnimationClip clip = MakeMoveClip();
            Assert.AreEqual(1.0f, clip.length, 1e-5f);
            clip.frameRate = 30;
            Assert.AreEqual(30.0f, clip.frameRate);
            clip.wrapMode = WrapMode.Loop;
            Assert.AreEqual(WrapMode.Loop, clip.wrapMode);
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(null));
            clip.ClearCurves();
            Assert.AreEqual(1.0f, clip.length, 1e-5f);
        }
    }
}
