using System;
using System.Collections;
using OrvexEngine.Events;

namespace OrvexEngine.UI
{
    public interface ILerpTask
    {
        void Apply(float fraction);
        bool unscaled { get; }
        float seconds { get; }
        bool HasCallback();
    }

    public enum ColorLerpMode
    {
        AllChannels = 0,
        ColorOnly = 1,
        AlphaOnly = 2,
    }

    [Serializable]
    public class ColorStepEvent : ListenerEvent<Color>
    {
    }

    // A colour fade: start and end colour, which channels move, duration and time base.
    public struct ColorLerpTask : ILerpTask
    {
        private ColorStepEvent m_Callback;
        private Color m_FromColor;
        private Color m_ToColor;
        private ColorLerpMode m_Mode;
        private float m_Seconds;
        private bool m_Unscaled;

        public Color fromColor { get { return m_FromColor; } set { m_FromColor = value; } }
        public Color toColor { get { return m_ToColor; } set { m_ToColor = value; } }
        public ColorLerpMode mode { get { return m_Mode; } set { m_Mode = value; } }
        public float seconds { get { return m_Seconds; } set { m_Seconds = value; } }
        public bool unscaled { get { return m_Unscaled; } set { m_Unscaled = value; } }

        public void AddStepListener(ListenerAction<Color> callback)
        {
            if (m_Callback == null)
                m_Callback = new ColorStepEvent();
            m_Callback.AddListener(callback);
        }

        public bool HasCallback()
        {
            return m_Callback != null;
        }

        public void Apply(float fraction)
        {
            if (m_Callback == null)
                return;
            Color c = Color.Lerp(m_FromColor, m_ToColor, fraction);
            if (m_Mode == ColorLerpMode.AlphaOnly)
            {
                c.r = m_FromColor.r;
                c.g = m_FromColor.g;
                c.b = m_FromColor.b;
            }
            else if (m_Mode == ColorLerpMode.ColorOnly)
            {
                c.a = m_FromColor.a;
            }
            m_Callback.Invoke(c);
        }
    }

    // Plays a tween as a coroutine on its host; an inactive host jumps to the end.
    public class TweenDriver<T> where T : struct, ILerpTask
    {
        // The frame time a routine advances by (scaled or unscaled); tests replace it.
        internal static Func<bool, float> frameTime = DefaultFrameTime;

        private MonoBehaviour m_Host;
        private IEnumerator m_Running;

        private static float DefaultFrameTime(bool unscaled)
        {
            return unscaled ? Time.unscaledDeltaTime : Time.deltaTime;
        }

        public void SetHost(MonoBehaviour host)
        {
            m_Host = host;
        }

        public void Play(T task)
        {
            if (m_Host == null)
            {
                Debug.LogWarning("TweenDriver: no host to run the tween on.");
                return;
            }
            if (m_Running != null)
            {
                m_Host.StopCoroutine(m_Running);
                m_Running = null;
            }
            if (!m_Host.gameObject.activeInHierarchy)
            {
                task.Apply(1.0f);
                return;
            }
            m_Running = MakeRoutine(task);
            m_Host.StartCoroutine(m_Running);
        }

        public static IEnumerator MakeRoutine(T task)
        {
            return TweenRoutine(task);
        }

        private static IEnumerator TweenRoutine(T task)
        {
            if (!task.HasCallback())
                yield break;
            float elapsed = 0;
            while (elapsed < task.seconds)
            {
                elapsed += frameTime(task.unscaled);
                task.Apply(Mathf.Clamp01(elapsed / task.seconds));
                yield return null;
            }
            task.Apply(1.0f);
        }
    }
}
