using OrvexEngine.EventSystems;
using OrvexEngine.Sprites;

namespace OrvexEngine.UI
{
    [System.Serializable]
    public struct NavigationSettings
    {
        [SerializeField] private NavigationMode m_Mode;
        [SerializeField] private InteractiveControl m_Up;
        [SerializeField] private InteractiveControl m_Down;
        [SerializeField] private InteractiveControl m_Left;
        [SerializeField] private InteractiveControl m_Right;

        public NavigationSettings(NavigationMode mode, InteractiveControl up = null, InteractiveControl down = null,
            InteractiveControl left = null, InteractiveControl right = null)
        {
            m_Mode = mode;
            m_Up = up;
            m_Down = down;
            m_Left = left;
            m_Right = right;
        }

        public NavigationMode mode { get { return m_Mode; } }
        public InteractiveControl up { get { return m_Up; } }
        public InteractiveControl down { get { return m_Down; } }
        public InteractiveControl left { get { return m_Left; } }
        public InteractiveControl right { get { return m_Right; } }

        public static NavigationSettings Defaults { get { return new NavigationSettings(NavigationMode.Auto); } }
    }
}
