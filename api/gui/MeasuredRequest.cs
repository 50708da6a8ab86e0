using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // What a laid-out control's measured request was taken with, so a later layout pass sees without asking the
    // native side that it would be measured as before: the caption (a request with a picture is always measured:
    // a texture's size has no such place to read), its style's record (MeasuredStyle's number for it), the count of
    // fonts come or gone and the default font.
    internal unsafe struct MeasuredRequest
    {
        // Null: nothing measured (an entry made otherwise, or with hints).
        private string m_Caption;
        private int m_Version;
        private long m_Fonts;
        private int m_DefaultFont;

        // Noted right after the request was measured with the style and the content.
        internal void Note(GUIStyle style, GUIContent content)
        {
            MeasuredStyle measured = MeasuredStyle.Of(style);
            if (measured == null || !ReferenceEquals(content.picture, null))
            {
                m_Caption = null;
                return;
            }
            m_Version = measured.VersionNow();
            m_Fonts = *measured.fontTables + *measured.fontChanges;
            m_DefaultFont = *measured.defaultFont;
            m_Caption = content.caption ?? string.Empty;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void Forget()
        {
            m_Caption = null;
        }

        // Whether the request, with the style it was measured with (the caller's check) and this content, would be
        // measured as it was noted.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal bool Holds(GUIStyle style, GUIContent content)
        {
            string caption = m_Caption;
            MeasuredStyle measured = style.m_MeasuredStyle;
            if (caption == null || measured == null || !ReferenceEquals(content.picture, null))
                return false;
            string now = content.caption;
            if (!ReferenceEquals(caption, now) && !string.Equals(caption, now ?? string.Empty))
                return false;
            return m_Fonts == *measured.fontTables + *measured.fontChanges && m_DefaultFont == *measured.defaultFont &&
                   m_Version == measured.VersionNow();
        }
    }
}
