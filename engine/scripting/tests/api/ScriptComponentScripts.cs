using System.Collections;
using System.Collections.Generic;

// Script components the script-component tests place on game objects. Each
// writes what the engine calls into one shared log.
namespace OrvexEngine.Tests
{
    public static class CallLog
    {
        public static readonly List<string> Entries = new List<string>();
        public static bool DisableInAwake;
        public static bool DestroyInAwake;
        public static object LastArgument;

        public static void Reset()
        {
            Entries.Clear();
            DisableInAwake = false;
            DestroyInAwake = false;
            LastArgument = null;
        }

        public static string Joined()
        {
            return string.Join(",", Entries.ToArray());
        }
    }

    public class LifecycleScript : MonoBehaviour
    {
        void Awake()
        {
            CallLog.Entries.Add("Awake");
            if (CallLog.DisableInAwake)
                enabled = false;
            if (CallLog.DestroyInAwake)
                Destroy(gameObject);
        }

        void OnEnable() { CallLog.Entries.Add("OnEnable"); }
        void Start() { CallLog.Entries.Add("Start"); }
        void FixedUpdate() { CallLog.Entries.Add("FixedUpdate"); }
        void Update() { CallLog.Entries.Add("Update"); }
        void LateUpdate() { CallLog.Entries.Add("LateUpdate"); }
        void OnDisable() { CallLog.Entries.Add("OnDisable"); }
        void OnDestroy() { CallLog.Entries.Add("OnDestroy"); }
    }

    public class UpdateOnlyScript : MonoBehaviour
    {
        public int updates;
        void Update() { updates++; }
    }

    public class ThrowingScript : MonoBehaviour
    {
        public int updates;
        void Update()
        {
            updates++;
            throw new System.InvalidOperationException("broken update");
        }
    }

    public class WaitingScript : MonoBehaviour
    {
        public IEnumerator Wait(object wait)
        {
            CallLog.Entries.Add("before " + LoopProbe.LoopFrameCount());
            yield return wait;
            CallLog.Entries.Add("after " + LoopProbe.LoopFrameCount());
        }

        public IEnumerator WaitNamed(string name, object wait)
        {
            CallLog.Entries.Add(name + " before " + LoopProbe.LoopFrameCount());
            yield return wait;
            CallLog.Entries.Add(name + " after " + LoopProbe.LoopFrameCount());
        }

        // Two level loads one after the other, the second started once the first is in.
        public IEnumerator LoadTwice()
        {
            yield return Application.LoadLevelAdditiveAsync(1);
            CallLog.Entries.Add("first loaded " + (GameObject.Find("Loaded Box") != null));
            yield return Application.LoadLevelAdditiveAsync(1);
            CallLog.Entries.Add("second loaded");
        }

        public IEnumerator Counting()
        {
            for (int i = 0; ; ++i)
            {
                CallLog.Entries.Add("count " + i);
                yield return null;
            }
        }

        public IEnumerator Outer()
        {
            CallLog.Entries.Add("outer start");
            yield return StartCoroutine(Inner());
            CallLog.Entries.Add("outer end");
        }

        public IEnumerator Inner()
        {
            CallLog.Entries.Add("inner start");
            yield return null;
            CallLog.Entries.Add("inner end");
        }

        public IEnumerator EndsAtOnce()
        {
            CallLog.Entries.Add("ran");
            yield break;
        }

        void Later() { CallLog.Entries.Add("Later " + LoopProbe.LoopFrameCount()); }
    }

    public class ReceiverScript : MonoBehaviour
    {
        void NoArgument() { CallLog.Entries.Add(name + ":NoArgument"); }
        void TakesFloat(float value) { CallLog.Entries.Add(name + ":TakesFloat " + value); }
        void TakesInt(int value) { CallLog.Entries.Add(name + ":TakesInt " + value); }
        void TakesDouble(double value) { CallLog.Entries.Add(name + ":TakesDouble " + value); }
        void TakesString(string value) { CallLog.Entries.Add(name + ":TakesString " + value); }
        void TakesObject(object value) { CallLog.Entries.Add(name + ":TakesObject " + value); }
        void TakesTwo(int a, int b) { CallLog.Entries.Add(name + ":TakesTwo"); }
        void Throws() { throw new System.InvalidOperationException("receiver failed"); }
        public new string name = "";
    }

    public class DerivedReceiverScript : ReceiverScript
    {
    }
}
