namespace OrvexEngine
{
    // A laid-out entry whose height follows from the width it is given (word-wrapped text).
    internal sealed class WrappedTextEntry : LayoutEntry
    {
        private readonly GUIContent m_Content;
        private float m_ForcedMinHeight, m_ForcedMaxHeight;

        internal WrappedTextEntry(GUIStyle style, GUIContent content, LayoutHint[] hints)
            : base(0, 0, 0, 0, style)
        {
            m_Content = new GUIContent(content);
            ApplyHints(hints);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
        }

        // Entries of finished layout trees, made again for later layout passes (every label makes one).
        private const int kMostSpare = 4096;
        private static readonly SpareEntries s_Spare = new SpareEntries(kMostSpare);

        // The style's fields were read already, with the control's measuring.
        internal static WrappedTextEntry Make(GUIStyle style, ref LayoutStyleFields fields, GUIContent content,
                                              LayoutHint[] hints)
        {
            var entry = (WrappedTextEntry)s_Spare.Take();
            if (entry == null)
                return new WrappedTextEntry(style, content, hints);
            entry.Reinitialize(0, 0, 0, 0, style, ref fields);
            return entry.Refill(content, hints);
        }

        private WrappedTextEntry Refill(GUIContent content, LayoutHint[] hints)
        {
            m_Content.CopyFrom(content);
            ApplyHints(hints);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
            return this;
        }

        // The content is let go at once: a spare entry keeps no text or picture alive.
        internal static void Recycle(WrappedTextEntry entry)
        {
            entry.m_Content.CopyFrom(GUIContent.none);
            s_Spare.Give(entry);
        }

        internal override void MeasureX()
        {
            if (minWidth != 0 && maxWidth != 0)
                return;
            float min, max;
            style.MeasureWidthRange(m_Content, out min, out max);
            if (minWidth == 0)
                minWidth = min;
            if (maxWidth == 0)
                maxWidth = max;
        }

        internal override void MeasureY()
        {
            if (m_ForcedMinHeight != 0 && m_ForcedMaxHeight != 0)
                return;
            float height = style.MeasureHeight(m_Content, rect.width);
            minHeight = m_ForcedMinHeight != 0 ? m_ForcedMinHeight : height;
            maxHeight = m_ForcedMaxHeight != 0 ? m_ForcedMaxHeight : height;
        }
    }
}
