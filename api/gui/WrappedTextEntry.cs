namespace OrvexEngine
{
    // A laid-out entry whose height follows from the width it is given (word-wrapped text).
    internal sealed class WrappedTextEntry : LayoutEntry
    {
        private readonly GUIContent m_Content;
        private readonly float m_ForcedMinHeight, m_ForcedMaxHeight;

        internal WrappedTextEntry(GUIStyle style, GUIContent content, LayoutHint[] hints)
            : base(0, 0, 0, 0, style)
        {
            m_Content = new GUIContent(content);
            ApplyHints(hints);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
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
