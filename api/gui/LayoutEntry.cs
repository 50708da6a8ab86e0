using System;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // One rectangle asked for by laid-out GUI code: its size range, stretch weights and style.
    internal class LayoutEntry
    {
        internal float minWidth, maxWidth, minHeight, maxHeight;
        internal Rect rect = new Rect(0, 0, 0, 0);
        internal int stretchWidth, stretchHeight;
        private GUIStyle m_Style = GUIStyle.empty;
        // Read from the style when the entry takes it; a stack sets its own from its children while measuring.
        internal LayoutMargin outerMargin;
        // An entry a layout pass took over from the kept tree (it asked for the same) is held by both trees until
        // the run keeps one of them: recycling the other only lets go of it.
        internal int otherHolders;
        // The laid-out control's request this entry was made or taken over for, when it was measured without hints.
        internal MeasuredRequest measured;

        internal static Rect placeholderRect = new Rect(0, 0, 1, 1);
        internal static int indentLevel;

        internal LayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style ?? GUIStyle.empty;
        }

        internal LayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                             LayoutHint[] hints)
            : this(minWidth, maxWidth, minHeight, maxHeight, style)
        {
            ApplyHints(hints);
        }

        // The plain entries of finished layout trees, used again by later layout passes: every layout pass makes
        // its tree anew, and the GUI runs one every frame.
        private const int kMostSpare = 4096;
        private static readonly SpareEntries s_SpareEntries = new SpareEntries(kMostSpare);

        internal static LayoutEntry Make(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                         GUIStyle style, LayoutHint[] hints)
        {
            LayoutEntry entry = s_SpareEntries.Take();
            if (entry == null)
                return new LayoutEntry(minWidth, maxWidth, minHeight, maxHeight, style, hints);
            entry.Reinitialize(minWidth, maxWidth, minHeight, maxHeight, style);
            entry.ApplyHints(hints);
            return entry;
        }

        // A plain entry for a style whose fields were read already (with the control's measuring).
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static LayoutEntry Make(float width, float height, GUIStyle style, ref LayoutStyleFields fields,
                                         LayoutHint[] hints)
        {
            LayoutEntry entry = s_SpareEntries.Take() ?? new LayoutEntry();
            entry.Reinitialize(width, width, height, height, style, ref fields);
            // Without hints there is nothing to apply: equal sizes need no evening out.
            if (hints != null && hints.Length != 0)
                entry.ApplyHints(hints);
            return entry;
        }

        // The kept tree's plain entry at the place this request takes in top, when it asked for the same (the one
        // Make would give, but for its rect, which only the run's placing reads and writes), else a new entry.
        // A layout pass mostly asks for what the last one asked: the entry then needs no making, no comparing
        // at the run and no recycling.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static LayoutEntry MakeOrShare(LayoutStack top, float width, float height, GUIStyle style,
                                                ref LayoutStyleFields fields, LayoutHint[] hints)
        {
            LayoutStack twin = top.RecordingTwin();
            int at = top.entries.count;
            if (twin != null && at < twin.entries.count && (hints == null || hints.Length == 0))
            {
                LayoutEntry kept = twin.entries.items[at].entry;
                // What Make with these and no hints would set, but for the rect (compared here: the runtime calls
                // rather than inlines a helper that takes the fields by reference).
                if (kept.GetType() == typeof(LayoutEntry) && kept.otherHolders == 0 && kept.minWidth == width &&
                    kept.maxWidth == width && kept.minHeight == height && kept.maxHeight == height &&
                    ReferenceEquals(kept.m_Style, style) &&
                    kept.stretchWidth == (fields.fixedWidth == 0 && fields.stretchWidth != 0 ? 1 : 0) &&
                    kept.stretchHeight == (fields.fixedHeight == 0 && fields.stretchHeight != 0 ? 1 : 0) &&
                    kept.outerMargin.left == fields.marginLeft && kept.outerMargin.right == fields.marginRight &&
                    kept.outerMargin.top == fields.marginTop && kept.outerMargin.bottom == fields.marginBottom)
                {
                    kept.otherHolders = 1;
                    return kept;
                }
            }
            return Make(width, height, style, ref fields, hints);
        }

        // For entries that take their style's fields from the caller.
        protected LayoutEntry()
        {
        }

        // The state the constructor leaves, from the style's fields read already.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        protected void Reinitialize(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                                    ref LayoutStyleFields fields)
        {
            rect = new Rect(0, 0, 0, 0);
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            AdoptFields(style, ref fields);
            measured.Forget();
        }

        // The state the constructor leaves.
        protected void Reinitialize(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style)
        {
            rect = new Rect(0, 0, 0, 0);
            stretchWidth = stretchHeight = 0;
            this.minWidth = minWidth;
            this.maxWidth = maxWidth;
            this.minHeight = minHeight;
            this.maxHeight = maxHeight;
            this.style = style ?? GUIStyle.empty;
            measured.Forget();
        }

        // Takes back the plain entries and stacks of a tree no layout uses any more.
        internal static void Recycle(LayoutEntry entry)
        {
            var stack = entry as LayoutStack;
            if (stack != null)
            {
                LayoutEntryList children = stack.entries;
                LayoutEntryList.Slot[] items = children.items;
                // Emptied while walked: clearing the array after would be one more runtime call per stack.
                for (int i = 0, count = children.count; i < count; ++i)
                {
                    Recycle(items[i].entry);
                    items[i].entry = null;
                }
                children.count = 0;
                LayoutStack.Recycle(stack);
            }
            else if (entry.GetType() == typeof(WrappedTextEntry))
            {
                WrappedTextEntry.Recycle((WrappedTextEntry)entry);
            }
            else if (entry.GetType() == typeof(LayoutEntry))
            {
                if (entry.otherHolders != 0)
                {
                    entry.otherHolders = 0;
                }
                else
                {
                    // A spare entry keeps no caption alive.
                    entry.measured.Forget();
                    s_SpareEntries.Give(entry);
                }
            }
        }

        // Whether a kept tree's entry asked for what this one asks (a plain entry: all the tree's measuring and
        // placing reads of it). Other kinds say no unless they know better.
        internal virtual bool SameRequestAs(LayoutEntry kept)
        {
            if (GetType() != typeof(LayoutEntry) || kept == null || kept.GetType() != typeof(LayoutEntry))
                return false;
            return minWidth == kept.minWidth && maxWidth == kept.maxWidth && minHeight == kept.minHeight &&
                   maxHeight == kept.maxHeight && stretchWidth == kept.stretchWidth &&
                   stretchHeight == kept.stretchHeight && SameMargin(ref outerMargin, ref kept.outerMargin) &&
                   ReferenceEquals(m_Style, kept.m_Style);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool SameMargin(ref LayoutMargin a, ref LayoutMargin b)
        {
            return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
        }

        // The fields the layout reads of a style (not the measured extras of wrapped text).
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static bool SameFields(ref LayoutStyleFields a, ref LayoutStyleFields b)
        {
            return a.fixedWidth == b.fixedWidth && a.fixedHeight == b.fixedHeight && a.stretchWidth == b.stretchWidth &&
                   a.stretchHeight == b.stretchHeight && a.marginLeft == b.marginLeft &&
                   a.marginRight == b.marginRight && a.marginTop == b.marginTop && a.marginBottom == b.marginBottom &&
                   SameMargin(ref a.padding, ref b.padding) && a.heightFollowsWidth == b.heightFollowsWidth;
        }

        internal GUIStyle style
        {
            get { return m_Style; }
            set
            {
                m_Style = value;
                // What was noted was read through the style the entry had.
                measured.Forget();
                AdoptStyle(value);
            }
        }

        internal virtual void ApplyHints(LayoutHint[] hints)
        {
            if (hints == null)
                return;
            foreach (LayoutHint hint in hints)
            {
                switch (hint.kind)
                {
                    case LayoutHint.Kind.ExactWidth:
                        minWidth = maxWidth = (float)hint.value;
                        stretchWidth = 0;
                        break;
                    case LayoutHint.Kind.ExactHeight:
                        minHeight = maxHeight = (float)hint.value;
                        stretchHeight = 0;
                        break;
                    case LayoutHint.Kind.WidthAtLeast:
                        minWidth = (float)hint.value;
                        if (maxWidth < minWidth)
                            maxWidth = minWidth;
                        break;
                    case LayoutHint.Kind.WidthAtMost:
                        maxWidth = (float)hint.value;
                        if (minWidth > maxWidth)
                            minWidth = maxWidth;
                        stretchWidth = 0;
                        break;
                    case LayoutHint.Kind.HeightAtLeast:
                        minHeight = (float)hint.value;
                        if (maxHeight < minHeight)
                            maxHeight = minHeight;
                        break;
                    case LayoutHint.Kind.HeightAtMost:
                        maxHeight = (float)hint.value;
                        if (minHeight > maxHeight)
                            minHeight = maxHeight;
                        stretchHeight = 0;
                        break;
                    case LayoutHint.Kind.GrowWidth:
                        stretchWidth = (int)hint.value;
                        break;
                    case LayoutHint.Kind.GrowHeight:
                        stretchHeight = (int)hint.value;
                        break;
                }
            }
            if (maxWidth != 0 && maxWidth < minWidth)
                maxWidth = minWidth;
            if (maxHeight != 0 && maxHeight < minHeight)
                maxHeight = minHeight;
        }

        internal virtual void AdoptStyle(GUIStyle newStyle)
        {
            LayoutStyleFields fields;
            newStyle.Internal_GetLayoutFields(out fields);
            AdoptFields(newStyle, ref fields);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private void AdoptFields(GUIStyle newStyle, ref LayoutStyleFields fields)
        {
            stretchWidth = fields.fixedWidth == 0 && fields.stretchWidth != 0 ? 1 : 0;
            stretchHeight = fields.fixedHeight == 0 && fields.stretchHeight != 0 ? 1 : 0;
            m_Style = newStyle;
            outerMargin.left = fields.marginLeft;
            outerMargin.right = fields.marginRight;
            outerMargin.top = fields.marginTop;
            outerMargin.bottom = fields.marginBottom;
        }

        // Only stacks override the placing: a stack sets its other children's rects itself.
        internal virtual void PlaceY(float y, float height)
        {
            rect.y = y;
            rect.height = height;
        }

        internal virtual void PlaceX(float x, float width)
        {
            rect.x = x;
            rect.width = width;
        }

        internal virtual void MeasureY()
        {
        }

        internal virtual void MeasureX()
        {
        }

        public override string ToString()
        {
            string indent = new string(' ', indentLevel);
            string styleName = style != null ? style.name : "NULL";
            if (string.IsNullOrEmpty(styleName))
                styleName = "(unnamed)";
            return indent + OrvexString.Format("{0}-{1} ({2}, {3}) - W: {4}-{5}{6}, H: {7}-{8}{9}",
                new object[] { styleName, GetType(), rect.x + "-" + rect.xMax, rect.y + "-" + rect.yMax, minWidth,
                               maxWidth, stretchWidth != 0 ? "+" : "", minHeight, maxHeight,
                               stretchHeight != 0 ? "+" : "" });
        }
    }
}
