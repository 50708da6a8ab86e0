using System;
using System.Collections.Generic;
using System.Text;

namespace OrvexEngine
{
    // A row or column of laid-out entries: measured bottom-up, placed top-down.
    internal class LayoutStack : LayoutEntry
    {
        internal List<LayoutEntry> entries = new List<LayoutEntry>();
        internal LayoutMargin stackMargin;
        internal bool vertical = true;
        internal bool resetOrigin;
        internal float spacing;
        internal bool uniformSize = true;
        internal bool isWindow;
        internal int windowID = -1;
        internal int cursor;
        internal int stretchCountX = 100, stretchCountY = 100;
        internal bool horizontalPadForced, verticalPadForced;
        internal float childMinWidth = 100, childMaxWidth = 100, childMinHeight = 100, childMaxHeight = 100;

        public LayoutStack()
            : base(0, 0, 0, 0, GUIStyle.empty)
        {
        }

        private const int kMostSpare = 1024;
        private static readonly Stack<LayoutStack> s_Spare = new Stack<LayoutStack>();

        // A plain stack as the constructor makes it, from a finished tree when one is spare.
        internal static LayoutStack Make()
        {
            if (s_Spare.Count == 0)
                return new LayoutStack();
            LayoutStack stack = s_Spare.Pop();
            stack.ReinitializeStack();
            return stack;
        }

        // The state the constructor leaves (the entries were taken back already).
        protected void ReinitializeStack()
        {
            vertical = true;
            resetOrigin = false;
            spacing = 0;
            uniformSize = true;
            isWindow = false;
            windowID = -1;
            cursor = 0;
            stretchCountX = stretchCountY = 100;
            horizontalPadForced = verticalPadForced = false;
            childMinWidth = childMaxWidth = childMinHeight = childMaxHeight = 100;
            Reinitialize(0, 0, 0, 0, GUIStyle.empty);
        }

        // Its entries were taken back already.
        internal static void Recycle(LayoutStack stack)
        {
            if (stack.GetType() == typeof(LayoutStack) && s_Spare.Count < kMostSpare)
                s_Spare.Push(stack);
            else if (stack.GetType() == typeof(ScrollLayoutStack))
                ScrollLayoutStack.Recycle((ScrollLayoutStack)stack);
        }

        internal override LayoutMargin outerMargin
        {
            get { return stackMargin; }
        }

        internal override void AdoptStyle(GUIStyle newStyle)
        {
            base.AdoptStyle(newStyle);
            stackMargin = base.outerMargin;
        }

        internal override void ApplyHints(LayoutHint[] hints)
        {
            base.ApplyHints(hints);
            if (hints == null)
                return;
            foreach (LayoutHint hint in hints)
            {
                switch (hint.kind)
                {
                    case LayoutHint.Kind.ExactWidth:
                    case LayoutHint.Kind.WidthAtLeast:
                    case LayoutHint.Kind.WidthAtMost:
                        verticalPadForced = true;
                        break;
                    case LayoutHint.Kind.ExactHeight:
                    case LayoutHint.Kind.HeightAtLeast:
                    case LayoutHint.Kind.HeightAtMost:
                        horizontalPadForced = true;
                        break;
                    case LayoutHint.Kind.StackSpacing:
                        spacing = (int)hint.value;
                        break;
                }
            }
        }

        internal void ResetCursor()
        {
            cursor = 0;
        }

        internal LayoutEntry GetNext()
        {
            if (cursor < entries.Count)
                return entries[cursor++];
            throw new ArgumentException(OrvexString.Format(
                "Getting control {0}'s position in a group with only {1} controls when doing {2}",
                new object[] { cursor, entries.Count, Event.active.rawType }));
        }

        internal void Add(LayoutEntry entry)
        {
            entries.Add(entry);
        }

        private static bool IsGap(LayoutEntry entry)
        {
            // No gap style made yet: no entry has it.
            GUIStyle gap = GUILayoutUtility.madeGapStyle;
            return gap != null && ReferenceEquals(entry.style, gap);
        }

        private bool PadsInside(bool forced)
        {
            return !ReferenceEquals(style, GUIStyle.empty) || forced;
        }

        internal override void MeasureX()
        {
            // The style's padding, fixed size and stretching in one call.
            LayoutStyleFields own = style.layoutFields;
            LayoutMargin padding = own.padding;
            if (entries.Count == 0)
            {
                minWidth = maxWidth = padding.left + padding.right;
                return;
            }
            childMinWidth = childMaxWidth = 0;
            stretchCountX = 0;
            int left = 0, right = 0;
            if (vertical)
            {
                bool first = true;
                for (int i = 0, count = entries.Count; i < count; ++i)
                {
                    LayoutEntry child = entries[i];
                    child.MeasureX();
                    LayoutMargin margin = child.outerMargin;
                    if (!IsGap(child))
                    {
                        if (first)
                        {
                            left = margin.left;
                            right = margin.right;
                            first = false;
                        }
                        else
                        {
                            left = Math.Min(left, margin.left);
                            right = Math.Min(right, margin.right);
                        }
                        childMinWidth = Math.Max(child.minWidth + margin.horizontal, childMinWidth);
                        childMaxWidth = Math.Max(child.maxWidth + margin.horizontal, childMaxWidth);
                    }
                    stretchCountX += child.stretchWidth;
                }
                childMinWidth -= left + right;
                childMaxWidth -= left + right;
            }
            else
            {
                int last = 0;
                bool first = true;
                for (int i = 0, count = entries.Count; i < count; ++i)
                {
                    LayoutEntry child = entries[i];
                    child.MeasureX();
                    LayoutMargin margin = child.outerMargin;
                    if (IsGap(child))
                    {
                        childMinWidth += child.minWidth;
                        childMaxWidth += child.maxWidth;
                    }
                    else
                    {
                        int gap = first ? 0 : Math.Max(margin.left, last);
                        first = false;
                        childMinWidth += child.minWidth + spacing + gap;
                        childMaxWidth += child.maxWidth + spacing + gap;
                        last = margin.right;
                    }
                    stretchCountX += child.stretchWidth;
                }
                childMinWidth -= spacing;
                childMaxWidth -= spacing;
                left = entries[0].outerMargin.left;
                right = last;
            }
            float padLeft, padRight;
            if (PadsInside(horizontalPadForced))
            {
                padLeft = Math.Max(padding.left, left);
                padRight = Math.Max(padding.right, right);
            }
            else
            {
                stackMargin.left = left;
                stackMargin.right = right;
                padLeft = padRight = 0;
            }
            minWidth = Math.Max(minWidth, childMinWidth + padLeft + padRight);
            if (maxWidth == 0)
            {
                stretchWidth += stretchCountX + own.stretchWidth;
                maxWidth = childMaxWidth + padLeft + padRight;
            }
            else
            {
                stretchWidth = 0;
            }
            maxWidth = Math.Max(maxWidth, minWidth);
            if (own.fixedWidth != 0)
            {
                maxWidth = minWidth = own.fixedWidth;
                stretchWidth = 0;
            }
        }

        internal override void MeasureY()
        {
            // The style's padding, fixed size and stretching in one call.
            LayoutStyleFields own = style.layoutFields;
            LayoutMargin padding = own.padding;
            if (entries.Count == 0)
            {
                minHeight = maxHeight = padding.top + padding.bottom;
                return;
            }
            childMinHeight = childMaxHeight = 0;
            stretchCountY = 0;
            int top = 0, bottom = 0;
            if (vertical)
            {
                int last = 0;
                bool first = true;
                for (int i = 0, count = entries.Count; i < count; ++i)
                {
                    LayoutEntry child = entries[i];
                    child.MeasureY();
                    LayoutMargin margin = child.outerMargin;
                    if (IsGap(child))
                    {
                        childMinHeight += child.minHeight;
                        childMaxHeight += child.maxHeight;
                    }
                    else
                    {
                        int gap = first ? 0 : Math.Max(last, margin.top);
                        first = false;
                        childMinHeight += child.minHeight + spacing + gap;
                        childMaxHeight += child.maxHeight + spacing + gap;
                        last = margin.bottom;
                    }
                    stretchCountY += child.stretchHeight;
                }
                childMinHeight -= spacing;
                childMaxHeight -= spacing;
                top = entries[0].outerMargin.top;
                bottom = last;
            }
            else
            {
                bool first = true;
                for (int i = 0, count = entries.Count; i < count; ++i)
                {
                    LayoutEntry child = entries[i];
                    child.MeasureY();
                    LayoutMargin margin = child.outerMargin;
                    if (!IsGap(child))
                    {
                        if (first)
                        {
                            top = margin.top;
                            bottom = margin.bottom;
                            first = false;
                        }
                        else
                        {
                            top = Math.Min(top, margin.top);
                            bottom = Math.Min(bottom, margin.bottom);
                        }
                        childMinHeight = Math.Max(child.minHeight, childMinHeight);
                        childMaxHeight = Math.Max(child.maxHeight, childMaxHeight);
                    }
                    stretchCountY += child.stretchHeight;
                }
            }
            float padTop, padBottom;
            if (PadsInside(verticalPadForced))
            {
                padTop = Math.Max(padding.top, top);
                padBottom = Math.Max(padding.bottom, bottom);
            }
            else
            {
                stackMargin.top = top;
                stackMargin.bottom = bottom;
                padTop = padBottom = 0;
            }
            minHeight = Math.Max(minHeight, childMinHeight + padTop + padBottom);
            if (maxHeight == 0)
            {
                stretchHeight += stretchCountY + own.stretchHeight;
                maxHeight = childMaxHeight + padTop + padBottom;
            }
            else
            {
                stretchHeight = 0;
            }
            maxHeight = Math.Max(maxHeight, minHeight);
            if (own.fixedHeight != 0)
            {
                maxHeight = minHeight = own.fixedHeight;
                stretchHeight = 0;
            }
        }

        internal override void PlaceX(float x, float width)
        {
            base.PlaceX(x, width);
            if (resetOrigin)
                x = 0;
            LayoutMargin padding = style.paddingEdges;
            if (vertical)
                PlaceAcross(x, width, stackMargin.left, stackMargin.right, padding.left, padding.right, true);
            else
                PlaceAlong(x, width, padding.left, padding.right, true);
        }

        internal override void PlaceY(float y, float height)
        {
            base.PlaceY(y, height);
            if (entries.Count == 0)
                return;
            if (resetOrigin)
                y = 0;
            LayoutMargin padding = style.paddingEdges;
            if (vertical)
                PlaceAlong(y, height, padding.top, padding.bottom, false);
            else
                PlaceAcross(y, height, stackMargin.top, stackMargin.bottom, padding.top, padding.bottom, false);
        }

        // Every child gets the stack's full extent on the cross axis.
        private void PlaceAcross(float start, float size, int marginStart, int marginEnd, int padStart, int padEnd,
                                 bool horizontal)
        {
            bool empty = ReferenceEquals(style, GUIStyle.empty);
            float outerStart = start - marginStart;
            float outerSize = size + marginStart + marginEnd;
            for (int i = 0, count = entries.Count; i < count; ++i)
            {
                LayoutEntry child = entries[i];
                LayoutMargin margin = child.outerMargin;
                int childStart = horizontal ? margin.left : margin.top;
                int childEnd = horizontal ? margin.right : margin.bottom;
                float position, extent;
                if (empty)
                {
                    position = outerStart + childStart;
                    extent = outerSize - childStart - childEnd;
                }
                else
                {
                    int lead = Math.Max(childStart, padStart);
                    position = start + lead;
                    extent = size - Math.Max(childEnd, padEnd) - lead;
                }
                int stretch = horizontal ? child.stretchWidth : child.stretchHeight;
                if (stretch == 0)
                {
                    float lo = horizontal ? child.minWidth : child.minHeight;
                    float hi = horizontal ? child.maxWidth : child.maxHeight;
                    extent = Mathf.Clamp(extent, lo, hi);
                }
                if (horizontal)
                    child.PlaceX(position, extent);
                else
                    child.PlaceY(position, extent);
            }
        }

        // Half to even, as Math.Round with that mode; the one-argument form rounds so and the runtime compiles it
        // to one instruction.
        internal static float RoundToEven(float value)
        {
            return (float)Math.Round((double)value);
        }

        // Children follow each other along the stack; spare room goes to the stretching ones.
        private void PlaceAlong(float position, float size, int padStartStyle, int padEndStyle, bool horizontal)
        {
            if (!ReferenceEquals(style, GUIStyle.empty))
            {
                int padStart = padStartStyle, padEnd = padEndStyle;
                if (entries.Count > 0)
                {
                    LayoutMargin firstMargin = entries[0].outerMargin;
                    LayoutMargin lastMargin = entries[entries.Count - 1].outerMargin;
                    padStart = Math.Max(padStart, horizontal ? firstMargin.left : firstMargin.top);
                    padEnd = Math.Max(padEnd, horizontal ? lastMargin.right : lastMargin.bottom);
                }
                position += padStart;
                size -= padStart + padEnd;
            }
            float childMin = horizontal ? childMinWidth : childMinHeight;
            float childMax = horizontal ? childMaxWidth : childMaxHeight;
            int stretchCount = horizontal ? stretchCountX : stretchCountY;
            float available = size - spacing * (entries.Count - 1);
            float t = 0;
            if (childMin != childMax)
                t = Mathf.Clamp((available - childMin) / (childMax - childMin), 0, 1);
            float extra = 0;
            if (available > childMax && stretchCount >= 1)
                extra = (available - childMax) / stretchCount;
            int last = 0;
            bool first = true;
            for (int i = 0, count = entries.Count; i < count; ++i)
            {
                LayoutEntry child = entries[i];
                float lo = horizontal ? child.minWidth : child.minHeight;
                float hi = horizontal ? child.maxWidth : child.maxHeight;
                int stretch = horizontal ? child.stretchWidth : child.stretchHeight;
                float extent = Mathf.Lerp(lo, hi, t) + extra * stretch;
                if (!IsGap(child))
                {
                    LayoutMargin margin = child.outerMargin;
                    int lead = horizontal ? margin.left : margin.top;
                    position += first ? Math.Max(0, last) : Math.Max(lead, last);
                    first = false;
                    last = horizontal ? margin.right : margin.bottom;
                }
                float placedAt = RoundToEven(position);
                float placedSize = RoundToEven(extent);
                if (horizontal)
                    child.PlaceX(placedAt, placedSize);
                else
                    child.PlaceY(placedAt, placedSize);
                position += extent + spacing;
            }
        }

        public override string ToString()
        {
            var text = new StringBuilder();
            text.Append(base.ToString()).Append(" Height: ").Append(childMinHeight).Append(" {\n");
            indentLevel += 4;
            foreach (LayoutEntry child in entries)
                text.Append(child).Append('\n');
            indentLevel -= 4;
            text.Append(new string(' ', indentLevel)).Append('}');
            return text.ToString();
        }
    }
}
