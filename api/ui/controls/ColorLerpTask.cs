using OrvexEngine.Events;

namespace OrvexEngine.UI
{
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
}
