using System;
using System.Collections;
using System.Globalization;
using OrvexEngine;

namespace ScriptTests
{
    public static class StaticCalls
    {
        public static int Counter;

        public static string Describe(bool flag, int number, float ratio, string text, object value, int[] list)
        {
            return String.Format(CultureInfo.InvariantCulture, "{0}|{1}|{2}|{3}|{4}|{5}",
                flag, number, ratio, text == null ? "null" : "'" + text + "'",
                value == null ? "null" : value.GetType().Name, list == null ? -1 : list.Length);
        }

        public static int TextLength(string text)
        {
            return text == null ? -1 : text.Length;
        }

        public static bool Negate(bool value)
        {
            return !value;
        }

        public static void Bump()
        {
            Counter++;
        }

        public static int TakesComponent(Component component)
        {
            return 1;
        }

        public static void Throw()
        {
            throw new InvalidOperationException("boom");
        }

        public static void ThrowWrapped()
        {
            try
            {
                Throw();
            }
            catch (Exception e)
            {
                throw new ArgumentException("outer", e);
            }
        }

        public static bool AreEqual(OrvexEngine.Object a, OrvexEngine.Object b)
        {
            return a == b;
        }
    }

    public class Instance
    {
        public int value = 3;

        public int Get()
        {
            return value;
        }
    }

    public class CoroutineStart : MonoBehaviour
    {
        IEnumerator Start() { yield break; }
        void Update() { }
    }

    public class PlainStart : MonoBehaviour
    {
        void Start() { }
        void OnGUI() { }
    }

    public class DerivedStart : PlainStart
    {
        void OnGUI() { }
    }

    public class BadSignatures : MonoBehaviour
    {
        void Update(int frame) { }
        IEnumerator LateUpdate() { yield break; }
        void OnRenderImage(RenderTexture source, RenderTexture destination) { }
        void OnAudioFilterRead(float[] data, float channels) { }
    }

    public class GoodFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels) { }
        void OnRenderImage(object source, RenderTexture destination) { }
    }

    public class MessageHandlers : MonoBehaviour
    {
        void OnCollisionEnter(object collision) { }
        void OnTriggerEnter(int a, int b) { }
        void OnTransformParentChanged(int unexpected) { }
        void OnJointBreak(float force) { }
        void OnParticleCollision(string wrong) { }
        void OnBecameVisible() { }
    }

    public abstract class AbstractScript : MonoBehaviour
    {
    }

    public class GenericScript<T> : MonoBehaviour
    {
    }

    public class NotAScript
    {
        void Update() { }
    }

    public class Settings : ScriptableObject
    {
        void OnEnable() { }
    }

    public class Base
    {
        public void OnlyInBase() { }
        public static void StaticInBase() { }
    }

    public class Derived : Base
    {
        public void Own() { }
    }
}
