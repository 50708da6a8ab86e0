using System;

namespace OrvexEngine.UI
{
    // The font settings of a text label, kept together so they serialize as one record.
    [Serializable]
    public struct TextFontSettings : ISerializationCallbackReceiver
    {
        private const int kMaxSize = 300;

        [SerializeField] private Font m_Font;
        [SerializeField] private int m_Size;
        [SerializeField] private FontStyle m_Style;
        [SerializeField] private bool m_AutoFit;
        [SerializeField] private int m_AutoFitMinSize;
        [SerializeField] private int m_AutoFitMaxSize;
        [SerializeField] private TextAnchor m_Anchor;
        [SerializeField] private bool m_AllowMarkup;
        [SerializeField] private int m_WidthOverflow;
        [SerializeField] private int m_HeightOverflow;
        [SerializeField] private float m_LineSpacing;

        public static TextFontSettings defaults
        {
            get
            {
                return new TextFontSettings
                {
                    m_Size = 14,
                    m_AutoFitMinSize = 10,
                    m_AutoFitMaxSize = 40,
                    m_AllowMarkup = true,
                    m_LineSpacing = 1f,
                };
            }
        }

        public Font font { get { return m_Font; } set { m_Font = value; } }
        public int size { get { return m_Size; } set { m_Size = value; } }
        public FontStyle style { get { return m_Style; } set { m_Style = value; } }
        public bool autoFit { get { return m_AutoFit; } set { m_AutoFit = value; } }
        public int autoFitMinSize { get { return m_AutoFitMinSize; } set { m_AutoFitMinSize = value; } }
        public int autoFitMaxSize { get { return m_AutoFitMaxSize; } set { m_AutoFitMaxSize = value; } }
        public TextAnchor anchor { get { return m_Anchor; } set { m_Anchor = value; } }
        public bool allowMarkup { get { return m_AllowMarkup; } set { m_AllowMarkup = value; } }
        public int widthOverflow { get { return m_WidthOverflow; } set { m_WidthOverflow = value; } }
        public int heightOverflow { get { return m_HeightOverflow; } set { m_HeightOverflow = value; } }
        public float lineSpacing { get { return m_LineSpacing; } set { m_LineSpacing = value; } }

        public void OnBeforeSerialize()
        {
        }

        // Loaded sizes outside 0..300 are clamped; a minimum above the maximum is left as loaded.
        public void OnAfterDeserialize()
        {
            m_Size = Mathf.Clamp(m_Size, 0, kMaxSize);
            m_AutoFitMinSize = Mathf.Clamp(m_AutoFitMinSize, 0, kMaxSize);
            m_AutoFitMaxSize = Mathf.Clamp(m_AutoFitMaxSize, 0, kMaxSize);
        }
    }
}
