using OrvexEngine.EventSystems;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    [System.Serializable]
    public struct StateSprites
    {
        [SerializeField] private Sprite m_Highlighted;
        [SerializeField] private Sprite m_Pressed;
        [SerializeField] private Sprite m_Disabled;

        public Sprite highlighted { get { return m_Highlighted; } set { m_Highlighted = value; } }
        public Sprite pressed { get { return m_Pressed; } set { m_Pressed = value; } }
        public Sprite disabled { get { return m_Disabled; } set { m_Disabled = value; } }
    }
}
