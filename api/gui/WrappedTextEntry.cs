namespace OrvexEngine
{
    // A laid-out entry whose height follows from the width it is given (word-wrapped text).
    internal sealed class WrappedTextEntry : LayoutEntry
    {
        private readonly GUIContent m_Content;
        private float m_ForcedMinHeight, m_ForcedMaxHeight;
        // Made for a recorded request: the style's fields and the width range as measured with the request, and
        // the widths the hints left (the tree's measuring fills them in).
        private bool m_Recorded;
        private LayoutStyleFields m_Fields;
        private float m_HintMinWidth, m_HintMaxWidth;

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
                entry = new WrappedTextEntry(style, content, hints);
            else
                entry.Reinitialize(0, 0, 0, 0, style, ref fields);
            entry.Refill(content, hints);
            entry.m_Recorded = true;
            entry.m_Fields = fields;
            entry.m_HintMinWidth = entry.minWidth;
            entry.m_HintMaxWidth = entry.maxWidth;
            return entry;
        }

        // The kept tree's entry at the place this request takes in top, when it was recorded for the same request
        // without hints (see LayoutEntry.MakeOrShare), else a new entry. Measuring a shared one again gives what it
        // gives a new one: its widths come from the same fields, its heights from the width it is placed at.
        internal static WrappedTextEntry MakeOrShare(LayoutStack top, GUIStyle style, ref LayoutStyleFields fields,
                                                     GUIContent content, LayoutHint[] hints)
        {
            LayoutStack twin = top.RecordingTwin();
            int at = top.entries.count;
            if (twin != null && at < twin.entries.count && (hints == null || hints.Length == 0) && content != null)
            {
                var kept = twin.entries.items[at].entry as WrappedTextEntry;
                if (kept != null && kept.otherHolders == 0 && kept.AsksFor(style, ref fields, content))
                {
                    kept.otherHolders = 1;
                    return kept;
                }
            }
            return Make(style, ref fields, content, hints);
        }

        // Whether Make would record this request without hints as this entry was recorded (what SameRequestAs
        // compares).
        private bool AsksFor(GUIStyle newStyle, ref LayoutStyleFields fields, GUIContent content)
        {
            return m_Recorded && ReferenceEquals(style, newStyle) && LayoutEntry.SameFields(ref m_Fields, ref fields) &&
                   m_Fields.wrappedMinWidth == fields.wrappedMinWidth &&
                   m_Fields.wrappedMaxWidth == fields.wrappedMaxWidth &&
                   m_Fields.wrappedLineHeight == fields.wrappedLineHeight && m_HintMinWidth == 0 &&
                   m_HintMaxWidth == 0 && m_ForcedMinHeight == 0 && m_ForcedMaxHeight == 0 &&
                   stretchWidth == (fields.fixedWidth == 0 && fields.stretchWidth != 0 ? 1 : 0) &&
                   stretchHeight == (fields.fixedHeight == 0 && fields.stretchHeight != 0 ? 1 : 0) &&
                   string.Equals(m_Content.caption, content.caption) &&
                   ReferenceEquals(m_Content.picture, content.picture);
        }

        private void Refill(GUIContent content, LayoutHint[] hints)
        {
            m_Content.CopyFrom(content);
            ApplyHints(hints);
            m_ForcedMinHeight = minHeight;
            m_ForcedMaxHeight = maxHeight;
        }

        // The content is let go at once: a spare entry keeps no text or picture alive.
        internal static void Recycle(WrappedTextEntry entry)
        {
            // Still held by the other tree.
            if (entry.otherHolders != 0)
            {
                entry.otherHolders = 0;
                return;
            }
            entry.m_Content.CopyFrom(GUIContent.none);
            entry.m_Recorded = false;
            entry.measured.Forget();
            s_Spare.Give(entry);
        }

        // Both recorded, with the same style, fields, hints, measured widths and content: the same heights for
        // the same widths.
        internal override bool SameRequestAs(LayoutEntry kept)
        {
            var other = kept as WrappedTextEntry;
            if (other == null || !m_Recorded || !other.m_Recorded || !ReferenceEquals(style, other.style))
                return false;
            return LayoutEntry.SameFields(ref m_Fields, ref other.m_Fields) &&
                   m_Fields.wrappedMinWidth == other.m_Fields.wrappedMinWidth &&
                   m_Fields.wrappedMaxWidth == other.m_Fields.wrappedMaxWidth &&
                   m_Fields.wrappedLineHeight == other.m_Fields.wrappedLineHeight &&
                   m_HintMinWidth == other.m_HintMinWidth && m_HintMaxWidth == other.m_HintMaxWidth &&
                   m_ForcedMinHeight == other.m_ForcedMinHeight && m_ForcedMaxHeight == other.m_ForcedMaxHeight &&
                   stretchWidth == other.stretchWidth && stretchHeight == other.stretchHeight &&
                   string.Equals(m_Content.caption, other.m_Content.caption) &&
                   ReferenceEquals(m_Content.picture, other.m_Content.picture);
        }

        internal override void MeasureX()
        {
            if (minWidth != 0 && maxWidth != 0)
                return;
            float min, max;
            if (m_Recorded)
            {
                min = m_Fields.wrappedMinWidth;
                max = m_Fields.wrappedMaxWidth;
            }
            else
            {
                style.MeasureWidthRange(m_Content, out min, out max);
            }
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
