using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A skin's text-editing settings.
    [Serializable]
    public sealed class GUISettings
    {
        // Carried with the skin; nothing here reads them.
        [SerializeField] private bool m_EditorFlag1 = true;
        [SerializeField] private bool m_EditorFlag2 = true;
        [SerializeField] private Color m_CaretColor = Color.white;
        [SerializeField] private float m_CaretBlinkRate = -1;
        [SerializeField] private Color m_HighlightColor = new Color(0.5f, 0.5f, 1f, 1f);

        public Color caretColor
        {
            get { return m_CaretColor; }
            set { m_CaretColor = value; }
        }

        // A negative (or unset) rate means the platform's own.
        public float caretBlinkRate
        {
            get { return m_CaretBlinkRate >= 0 ? m_CaretBlinkRate : Internal_GetCursorFlashSpeed(); }
            set { m_CaretBlinkRate = value; }
        }

        public Color highlightColor
        {
            get { return m_HighlightColor; }
            set { m_HighlightColor = value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern float Internal_GetCursorFlashSpeed();
    }
}
