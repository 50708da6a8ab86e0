using OrvexEngine.EventSystems;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    [System.Serializable]
    public struct ColorBlock : System.IEquatable<ColorBlock>
    {
        [SerializeField] private Color m_Normal;
        [SerializeField] private Color m_Highlighted;
        [SerializeField] private Color m_Pressed;
        [SerializeField] private Color m_Disabled;
        [SerializeField] private float m_Multiplier;
        [SerializeField] private float m_FadeSeconds;

        public Color normal { get { return m_Normal; } }
        public Color highlighted { get { return m_Highlighted; } }
        public Color pressed { get { return m_Pressed; } }
        public Color disabled { get { return m_Disabled; } }
        public float multiplier { get { return m_Multiplier; } set { m_Multiplier = value; } }
        public float fadeSeconds { get { return m_FadeSeconds; } set { m_FadeSeconds = value; } }

        public static ColorBlock Defaults
        {
            get
            {
                return new ColorBlock
                {
                    m_Normal = new Color32(255, 255, 255, 255),
                    m_Highlighted = new Color32(245, 245, 245, 255),
                    m_Pressed = new Color32(200, 200, 200, 255),
                    m_Disabled = new Color32(200, 200, 200, 128),
                    m_Multiplier = 1f,
                    m_FadeSeconds = 0.1f,
                };
            }
        }

        public bool Equals(ColorBlock other)
        {
            return m_Normal == other.m_Normal && m_Highlighted == other.m_Highlighted &&
                   m_Pressed == other.m_Pressed && m_Disabled == other.m_Disabled &&
                   m_Multiplier == other.m_Multiplier && m_FadeSeconds == other.m_FadeSeconds;
        }

        public override bool Equals(object other) { return other is ColorBlock && Equals((ColorBlock)other); }
        public override int GetHashCode() { return m_Normal.GetHashCode() ^ m_Pressed.GetHashCode(); }
    }
}
