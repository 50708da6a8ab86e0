using System;
using System.Collections;
using OrvexEngine.Events;

namespace OrvexEngine.UI
{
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
