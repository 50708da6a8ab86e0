using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A style's record as its laid-out controls' requests were last measured with it, read in place: the words from
    // its rect offsets to its end (every field a request's measure and layout fields come from), numbered anew at
    // each change found, with where the count of fonts come or gone and the default font are kept (what a text's
    // font is resolved by). The record is compared itself, so no writer of a style (setters, loading, scripts
    // through the offsets' views) has to say it changed. One per style, so the many entries of a style compare
    // with the same few words.
    internal sealed unsafe class MeasuredStyle
    {
        // The words compared: the native side says where they are and how many (another count: none is made).
        private const int kWords = 15;
        private static bool s_Asked;
        private static LayoutRequestWatch s_Watch;

        // The style's words, read in place: a style's record is its own from its construction to its finalizer.
        private readonly long* m_Words;
        internal readonly long* fontTables;
        internal readonly long* fontChanges;
        internal readonly int* defaultFont;
        private int m_Version;
        private long m_0, m_1, m_2, m_3, m_4, m_5, m_6, m_7, m_8, m_9, m_10, m_11, m_12, m_13, m_14;

        private MeasuredStyle(long* words)
        {
            m_Words = words;
            fontTables = (long*)s_Watch.fontTables;
            fontChanges = (long*)s_Watch.fontChanges;
            defaultFont = (int*)s_Watch.defaultFont;
            Take();
        }

        // Whether the native record's words are where this side expects them.
        internal static bool watched
        {
            get
            {
                if (!s_Asked)
                {
                    s_Asked = true;
                    GUIStyle.Internal_GetRequestWatch(out s_Watch);
                }
                return s_Watch.styleWords == kWords && s_Watch.fontTables != IntPtr.Zero &&
                       s_Watch.fontChanges != IntPtr.Zero && s_Watch.defaultFont != IntPtr.Zero;
            }
        }

        // The style's, made with its first measured request; null when nothing is watched.
        internal static MeasuredStyle Of(GUIStyle style)
        {
            if (style.m_MeasuredStyle == null && style.m_Ptr != IntPtr.Zero && watched)
                style.m_MeasuredStyle = new MeasuredStyle((long*)((byte*)style.m_Ptr + s_Watch.styleOffset));
            return style.m_MeasuredStyle;
        }

        // The number of the record's words as they are now.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal int VersionNow()
        {
            long* w = m_Words;
            if (m_0 == w[0] && m_1 == w[1] && m_2 == w[2] && m_3 == w[3] && m_4 == w[4] && m_5 == w[5] &&
                m_6 == w[6] && m_7 == w[7] && m_8 == w[8] && m_9 == w[9] && m_10 == w[10] && m_11 == w[11] &&
                m_12 == w[12] && m_13 == w[13] && m_14 == w[14])
                return m_Version;
            Take();
            return m_Version;
        }

        private void Take()
        {
            long* w = m_Words;
            m_0 = w[0]; m_1 = w[1]; m_2 = w[2]; m_3 = w[3]; m_4 = w[4]; m_5 = w[5]; m_6 = w[6]; m_7 = w[7];
            m_8 = w[8]; m_9 = w[9]; m_10 = w[10]; m_11 = w[11]; m_12 = w[12]; m_13 = w[13]; m_14 = w[14];
            ++m_Version;
        }
    }
}
