using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // What a laid-out control's measured request was taken with, so a later layout pass sees without asking the
    // native side that it would be measured as before: the caption (a request with a picture is always measured:
    // a texture's size has no such place to read), the style record's bytes its measure and layout fields come from,
    // the count of fonts come or gone and the default font (what its text's font is resolved by). Every input is
    // compared itself, so no writer of a style (setters, loading, scripts through the record) has to say it changed.
    internal unsafe struct MeasuredRequest
    {
        // The words of a style record compared, from its rect offsets to its end: the native side says where they
        // are and how many (another count: nothing is watched).
        private const int kWords = 15;
        private static bool s_Watched;
        private static bool s_Asked;
        private static int s_StyleOffset;
        private static long* s_FontTables;
        private static long* s_FontChanges;
        private static int* s_DefaultFont;

        // Null: nothing measured (an entry made otherwise, or with hints).
        private string m_Caption;
        // The style's words, read in place: a style's record is its own from its construction to its finalizer, so
        // it lives while the entry holds the style. With the counters and the default font, kept here: the check
        // reads no static, and compares no IntPtr (the runtime calls the class library for that).
        private long* m_Words;
        private long* m_FontTables;
        private long* m_FontChanges;
        private int* m_DefaultFontPlace;
        private long m_Fonts;
        private int m_DefaultFont;
        private long m_0, m_1, m_2, m_3, m_4, m_5, m_6, m_7, m_8, m_9, m_10, m_11, m_12, m_13, m_14;

        // Whether requests are watched at all (the native record's words are where this side expects them).
        internal static bool watched
        {
            get
            {
                if (!s_Asked)
                    Ask();
                return s_Watched;
            }
        }

        private static void Ask()
        {
            s_Asked = true;
            LayoutRequestWatch watch;
            GUIStyle.Internal_GetRequestWatch(out watch);
            if (watch.styleWords != kWords || watch.fontTables == IntPtr.Zero || watch.fontChanges == IntPtr.Zero ||
                watch.defaultFont == IntPtr.Zero)
                return;
            s_StyleOffset = watch.styleOffset;
            s_FontTables = (long*)watch.fontTables;
            s_FontChanges = (long*)watch.fontChanges;
            s_DefaultFont = (int*)watch.defaultFont;
            s_Watched = true;
        }

        // Noted right after the request was measured with the style and the content.
        internal void Note(GUIStyle style, GUIContent content)
        {
            if (!s_Asked)
                Ask();
            IntPtr record = style.m_Ptr;
            if (!s_Watched || record == IntPtr.Zero || !ReferenceEquals(content.picture, null))
            {
                m_Caption = null;
                return;
            }
            long* w = (long*)((byte*)record + s_StyleOffset);
            m_Words = w;
            m_FontTables = s_FontTables;
            m_FontChanges = s_FontChanges;
            m_DefaultFontPlace = s_DefaultFont;
            m_0 = w[0]; m_1 = w[1]; m_2 = w[2]; m_3 = w[3]; m_4 = w[4]; m_5 = w[5]; m_6 = w[6]; m_7 = w[7];
            m_8 = w[8]; m_9 = w[9]; m_10 = w[10]; m_11 = w[11]; m_12 = w[12]; m_13 = w[13]; m_14 = w[14];
            m_Fonts = *s_FontTables + *s_FontChanges;
            m_DefaultFont = *s_DefaultFont;
            m_Caption = content.caption ?? string.Empty;
        }

        internal void Forget()
        {
            m_Caption = null;
        }

        // Whether the request, with the style it was measured with (the caller's check) and this content, would be
        // measured as it was noted.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal bool Holds(GUIContent content)
        {
            string caption = m_Caption;
            if (caption == null || !ReferenceEquals(content.picture, null))
                return false;
            string now = content.caption;
            if (!ReferenceEquals(caption, now) && !string.Equals(caption, now ?? string.Empty))
                return false;
            if (m_Fonts != *m_FontTables + *m_FontChanges || m_DefaultFont != *m_DefaultFontPlace)
                return false;
            long* w = m_Words;
            return m_0 == w[0] && m_1 == w[1] && m_2 == w[2] && m_3 == w[3] && m_4 == w[4] && m_5 == w[5] &&
                   m_6 == w[6] && m_7 == w[7] && m_8 == w[8] && m_9 == w[9] && m_10 == w[10] && m_11 == w[11] &&
                   m_12 == w[12] && m_13 == w[13] && m_14 == w[14];
        }
    }
}
