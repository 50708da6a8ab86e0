using System;
using System.Collections;
using System.Collections.Generic;

namespace OrvexEngine
{
    // The look of every GUI control: a font, twenty styles with fixed roles, custom styles found by name and the
    // text-editing settings.
    [Serializable]
    public sealed class GUISkin : ScriptableObject
    {
        [SerializeField] private Font m_Font;
        [SerializeField] private GUIStyle m_BoxStyle;
        [SerializeField] private GUIStyle m_ButtonStyle;
        [SerializeField] private GUIStyle m_ToggleStyle;
        [SerializeField] private GUIStyle m_LabelStyle;
        [SerializeField] private GUIStyle m_TextFieldStyle;
        [SerializeField] private GUIStyle m_TextAreaStyle;
        [SerializeField] private GUIStyle m_WindowStyle;
        [SerializeField] private GUIStyle m_HSliderStyle;
        [SerializeField] private GUIStyle m_HSliderThumbStyle;
        [SerializeField] private GUIStyle m_VSliderStyle;
        [SerializeField] private GUIStyle m_VSliderThumbStyle;
        [SerializeField] private GUIStyle m_HScrollbarStyle;
        [SerializeField] private GUIStyle m_HScrollbarThumbStyle;
        [SerializeField] private GUIStyle m_HScrollbarStartButtonStyle;
        [SerializeField] private GUIStyle m_HScrollbarEndButtonStyle;
        [SerializeField] private GUIStyle m_VScrollbarStyle;
        [SerializeField] private GUIStyle m_VScrollbarThumbStyle;
        [SerializeField] private GUIStyle m_VScrollbarStartButtonStyle;
        [SerializeField] private GUIStyle m_VScrollbarEndButtonStyle;
        [SerializeField] private GUIStyle m_ScrollViewStyle;
        [SerializeField] private GUIStyle[] m_CustomStyles;
        [SerializeField] private GUISettings m_Settings = new GUISettings();

        private Dictionary<string, GUIStyle> m_Styles;

        internal static GUISkin activeSkin;
        private static GUIStyle s_MissingStyle;

        public GUISkin()
        {
            m_CustomStyles = new GUIStyle[1];
        }

        internal void OnEnable()
        {
            Refresh();
        }

        public Font font
        {
            get { return m_Font; }
            set
            {
                if (ReferenceEquals(activeSkin, this))
                    GUIStyle.SetDefaultFont(value);
                m_Font = value;
                Refresh();
            }
        }

        public GUIStyle boxStyle
        {
            get { return m_BoxStyle; }
            set { m_BoxStyle = value; Refresh(); }
        }

        public GUIStyle buttonStyle
        {
            get { return m_ButtonStyle; }
            set { m_ButtonStyle = value; Refresh(); }
        }

        public GUIStyle toggleStyle
        {
            get { return m_ToggleStyle; }
            set { m_ToggleStyle = value; Refresh(); }
        }

        public GUIStyle labelStyle
        {
            get { return m_LabelStyle; }
            set { m_LabelStyle = value; Refresh(); }
        }

        public GUIStyle textFieldStyle
        {
            get { return m_TextFieldStyle; }
            set { m_TextFieldStyle = value; Refresh(); }
        }

        public GUIStyle textAreaStyle
        {
            get { return m_TextAreaStyle; }
            set { m_TextAreaStyle = value; Refresh(); }
        }

        public GUIStyle windowStyle
        {
            get { return m_WindowStyle; }
            set { m_WindowStyle = value; Refresh(); }
        }

        public GUIStyle hSliderStyle
        {
            get { return m_HSliderStyle; }
            set { m_HSliderStyle = value; Refresh(); }
        }

        public GUIStyle hSliderThumbStyle
        {
            get { return m_HSliderThumbStyle; }
            set { m_HSliderThumbStyle = value; Refresh(); }
        }

        public GUIStyle vSliderStyle
        {
            get { return m_VSliderStyle; }
            set { m_VSliderStyle = value; Refresh(); }
        }

        public GUIStyle vSliderThumbStyle
        {
            get { return m_VSliderThumbStyle; }
            set { m_VSliderThumbStyle = value; Refresh(); }
        }

        public GUIStyle hScrollbarStyle
        {
            get { return m_HScrollbarStyle; }
            set { m_HScrollbarStyle = value; Refresh(); }
        }

        public GUIStyle hScrollbarThumbStyle
        {
            get { return m_HScrollbarThumbStyle; }
            set { m_HScrollbarThumbStyle = value; Refresh(); }
        }

        public GUIStyle hScrollbarStartButtonStyle
        {
            get { return m_HScrollbarStartButtonStyle; }
            set { m_HScrollbarStartButtonStyle = value; Refresh(); }
        }

        public GUIStyle hScrollbarEndButtonStyle
        {
            get { return m_HScrollbarEndButtonStyle; }
            set { m_HScrollbarEndButtonStyle = value; Refresh(); }
        }

        public GUIStyle vScrollbarStyle
        {
            get { return m_VScrollbarStyle; }
            set { m_VScrollbarStyle = value; Refresh(); }
        }

        public GUIStyle vScrollbarThumbStyle
        {
            get { return m_VScrollbarThumbStyle; }
            set { m_VScrollbarThumbStyle = value; Refresh(); }
        }

        public GUIStyle vScrollbarStartButtonStyle
        {
            get { return m_VScrollbarStartButtonStyle; }
            set { m_VScrollbarStartButtonStyle = value; Refresh(); }
        }

        public GUIStyle vScrollbarEndButtonStyle
        {
            get { return m_VScrollbarEndButtonStyle; }
            set { m_VScrollbarEndButtonStyle = value; Refresh(); }
        }

        public GUIStyle scrollViewStyle
        {
            get { return m_ScrollViewStyle; }
            set { m_ScrollViewStyle = value; Refresh(); }
        }

        public GUIStyle[] customStyles
        {
            get { return m_CustomStyles; }
            set { m_CustomStyles = value; Refresh(); }
        }

        public GUISettings settings
        {
            get { return m_Settings; }
        }

        internal static GUIStyle missingStyle
        {
            get
            {
                if (s_MissingStyle == null)
                    s_MissingStyle = new GUIStyle();
                return s_MissingStyle;
            }
        }

        internal void Refresh()
        {
            if (m_CustomStyles == null)
                Debug.Log("SKIN: null custom styles");
            BuildStyleTable();
        }

        private void Store(ref GUIStyle slot, string slotName)
        {
            if (slot == null)
                slot = new GUIStyle();
            slot.name = slotName;
            m_Styles[slotName] = slot;
        }

        internal void BuildStyleTable()
        {
            m_Styles = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            Store(ref m_BoxStyle, "box");
            Store(ref m_ButtonStyle, "button");
            Store(ref m_ToggleStyle, "toggle");
            Store(ref m_LabelStyle, "label");
            Store(ref m_WindowStyle, "window");
            Store(ref m_TextFieldStyle, "textfield");
            Store(ref m_TextAreaStyle, "textarea");
            Store(ref m_HSliderStyle, "horizontalslider");
            Store(ref m_HSliderThumbStyle, "horizontalsliderthumb");
            Store(ref m_VSliderStyle, "verticalslider");
            Store(ref m_VSliderThumbStyle, "verticalsliderthumb");
            Store(ref m_HScrollbarStyle, "horizontalscrollbar");
            Store(ref m_HScrollbarThumbStyle, "horizontalscrollbarthumb");
            Store(ref m_HScrollbarStartButtonStyle, "horizontalscrollbarleftbutton");
            Store(ref m_HScrollbarEndButtonStyle, "horizontalscrollbarrightbutton");
            Store(ref m_VScrollbarStyle, "verticalscrollbar");
            Store(ref m_VScrollbarThumbStyle, "verticalscrollbarthumb");
            Store(ref m_VScrollbarStartButtonStyle, "verticalscrollbarupbutton");
            Store(ref m_VScrollbarEndButtonStyle, "verticalscrollbardownbutton");
            Store(ref m_ScrollViewStyle, "scrollview");
            if (m_CustomStyles != null)
            {
                foreach (GUIStyle style in m_CustomStyles)
                {
                    if (style != null)
                        m_Styles[style.name] = style;
                }
            }
            missingStyle.stretchHeight = true;
            missingStyle.normalState.textColor = new Color(1, 0, 0, 1);
        }

        public GUIStyle TryStyleNamed(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is destroyed: no style can be looked up in it.");
                return null;
            }
            if (m_Styles == null)
                BuildStyleTable();
            GUIStyle style;
            return m_Styles.TryGetValue(styleName, out style) ? style : null;
        }

        // The thumb and button styles a styled scrollbar found by its trough style's name, for its horizontal and
        // vertical forms: without them every pass would make the names and look them up. Each is used while this
        // table, the trough style and its name are the ones it was found with.
        private struct ScrollbarParts
        {
            internal Dictionary<string, GUIStyle> table;
            internal GUIStyle trough;
            internal string name, firstSuffix, secondSuffix;
            internal GUIStyle thumb, first, second;
        }

        private ScrollbarParts[] m_ScrollbarParts;

        internal bool FindKeptScrollbarParts(GUIStyle trough, string firstSuffix, string secondSuffix,
                                             out GUIStyle thumb, out GUIStyle first, out GUIStyle second)
        {
            thumb = first = second = null;
            if (m_ScrollbarParts == null || m_Styles == null)
                return false;
            ScrollbarParts[] kept = m_ScrollbarParts;
            for (int i = 0; i < kept.Length; ++i)
            {
                // Read in place: the runtime copies a record this size through a call.
                if (!ReferenceEquals(kept[i].table, m_Styles) || !ReferenceEquals(kept[i].trough, trough) ||
                    kept[i].firstSuffix != firstSuffix || kept[i].secondSuffix != secondSuffix)
                    continue;
                // A destroyed skin answers through the look-up, which reports it.
                if (this == null || !trough.Internal_NameIs(kept[i].name))
                    return false;
                thumb = kept[i].thumb;
                first = kept[i].first;
                second = kept[i].second;
                return true;
            }
            return false;
        }

        // Only parts that were all found are kept: a missing one warns at every look-up.
        internal void KeepScrollbarParts(GUIStyle trough, string name, string firstSuffix, string secondSuffix,
                                         GUIStyle thumb, GUIStyle first, GUIStyle second)
        {
            if (m_Styles == null || ReferenceEquals(thumb, missingStyle) || ReferenceEquals(first, missingStyle) ||
                ReferenceEquals(second, missingStyle))
                return;
            if (m_ScrollbarParts == null)
                m_ScrollbarParts = new ScrollbarParts[2];
            int slot = 0;
            for (int i = 0; i < m_ScrollbarParts.Length; ++i)
            {
                if (m_ScrollbarParts[i].firstSuffix == firstSuffix || m_ScrollbarParts[i].table == null)
                {
                    slot = i;
                    break;
                }
            }
            m_ScrollbarParts[slot] = new ScrollbarParts { table = m_Styles, trough = trough, name = name,
                                                          firstSuffix = firstSuffix, secondSuffix = secondSuffix,
                                                          thumb = thumb, first = first, second = second };
        }

        public GUIStyle StyleNamed(string styleName)
        {
            GUIStyle style = TryStyleNamed(styleName);
            if (style != null)
                return style;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " + Event.active.type);
            return missingStyle;
        }

        public void Activate()
        {
            activeSkin = this;
            GUIStyle.SetDefaultFont(font);
        }

        public IEnumerator GetEnumerator()
        {
            if (m_Styles == null)
                BuildStyleTable();
            return m_Styles.Values.GetEnumerator();
        }
    }
}
