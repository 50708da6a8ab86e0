using System.Collections.Generic;

namespace OrvexEngine
{
    // The content of a scrolling region: measured like a column, placed into a view that may be larger than its
    // outer rect, with room kept for the scrollbars that show.
    internal sealed class ScrollLayoutStack : LayoutStack
    {
        internal GUIStyle horizontalBarStyle, verticalBarStyle;
        internal float contentMinWidth, contentMaxWidth, contentMinHeight, contentMaxHeight;
        internal float viewWidth, viewHeight;
        internal bool scrollsHorizontally = true, scrollsVertically = true;
        internal bool showsHorizontalBar, showsVerticalBar;

        // A scrolling region asks for little room of its own unless a hint says otherwise.
        private const float kMinimumSize = 32;

        // Regions of finished layout trees, made again for later layout passes (their entry lists keep their room).
        private const int kMostSpare = 64;
        private static readonly Stack<ScrollLayoutStack> s_Spare = new Stack<ScrollLayoutStack>();

        internal static new ScrollLayoutStack Make()
        {
            if (s_Spare.Count == 0)
                return new ScrollLayoutStack();
            ScrollLayoutStack stack = s_Spare.Pop();
            stack.horizontalBarStyle = stack.verticalBarStyle = null;
            stack.contentMinWidth = stack.contentMaxWidth = stack.contentMinHeight = stack.contentMaxHeight = 0;
            stack.viewWidth = stack.viewHeight = 0;
            stack.scrollsHorizontally = stack.scrollsVertically = true;
            stack.showsHorizontalBar = stack.showsVerticalBar = false;
            stack.ReinitializeStack();
            return stack;
        }

        internal static void Recycle(ScrollLayoutStack stack)
        {
            stack.horizontalBarStyle = stack.verticalBarStyle = null;
            if (s_Spare.Count < kMostSpare)
                s_Spare.Push(stack);
        }

        // The inputs noted for a kept tree beyond a plain stack's: the flags placing changes and the bars' fields.
        private bool m_NotedScrollsHorizontally, m_NotedScrollsVertically, m_NotedShowsHorizontalBar,
            m_NotedShowsVerticalBar;
        private LayoutStyleFields m_NotedHorizontalBar, m_NotedVerticalBar;

        internal override void NoteExtras()
        {
            m_NotedScrollsHorizontally = scrollsHorizontally;
            m_NotedScrollsVertically = scrollsVertically;
            m_NotedShowsHorizontalBar = showsHorizontalBar;
            m_NotedShowsVerticalBar = showsVerticalBar;
            ReadBars(out m_NotedHorizontalBar, out m_NotedVerticalBar);
        }

        internal override bool SameExtrasAs(LayoutStack kept)
        {
            var other = (ScrollLayoutStack)kept;
            if (!ReferenceEquals(horizontalBarStyle, other.horizontalBarStyle) ||
                !ReferenceEquals(verticalBarStyle, other.verticalBarStyle) ||
                scrollsHorizontally != other.m_NotedScrollsHorizontally ||
                scrollsVertically != other.m_NotedScrollsVertically ||
                showsHorizontalBar != other.m_NotedShowsHorizontalBar ||
                showsVerticalBar != other.m_NotedShowsVerticalBar)
                return false;
            LayoutStyleFields horizontal, vertical;
            ReadBars(out horizontal, out vertical);
            return SameFields(ref horizontal, ref other.m_NotedHorizontalBar) &&
                   SameFields(ref vertical, ref other.m_NotedVerticalBar);
        }

        private void ReadBars(out LayoutStyleFields horizontal, out LayoutStyleFields vertical)
        {
            horizontal = new LayoutStyleFields();
            vertical = new LayoutStyleFields();
            if (horizontalBarStyle != null)
                horizontalBarStyle.Internal_GetLayoutFields(out horizontal);
            if (verticalBarStyle != null)
                verticalBarStyle.Internal_GetLayoutFields(out vertical);
        }

        internal override void MeasureX()
        {
            float oldMin = minWidth, oldMax = maxWidth;
            if (scrollsHorizontally)
                minWidth = maxWidth = 0;
            base.MeasureX();
            contentMinWidth = minWidth;
            contentMaxWidth = maxWidth;
            if (scrollsHorizontally)
            {
                if (minWidth > kMinimumSize)
                    minWidth = kMinimumSize;
                if (oldMin != 0)
                    minWidth = oldMin;
                if (oldMax != 0)
                {
                    maxWidth = oldMax;
                    stretchWidth = 0;
                }
            }
        }

        internal override void PlaceX(float x, float width)
        {
            float contentWidth = width;
            if (showsVerticalBar)
                contentWidth -= verticalBarStyle.fixedWidth + verticalBarStyle.marginOffsets.left;
            if (scrollsHorizontally && contentWidth < contentMinWidth)
            {
                showsHorizontalBar = true;
                minWidth = contentMinWidth;
                maxWidth = contentMaxWidth;
                base.PlaceX(x, contentMinWidth);
                rect.width = width;
                viewWidth = contentMinWidth;
            }
            else
            {
                showsHorizontalBar = false;
                if (scrollsHorizontally)
                {
                    minWidth = contentMinWidth;
                    maxWidth = contentMaxWidth;
                }
                base.PlaceX(x, contentWidth);
                rect.width = width;
                viewWidth = contentWidth;
            }
        }

        internal override void MeasureY()
        {
            float oldMin = minHeight, oldMax = maxHeight;
            if (scrollsVertically)
                minHeight = maxHeight = 0;
            base.MeasureY();
            contentMinHeight = minHeight;
            contentMaxHeight = maxHeight;
            if (showsHorizontalBar)
            {
                float bar = horizontalBarStyle.fixedHeight + horizontalBarStyle.marginOffsets.top;
                minHeight += bar;
                maxHeight += bar;
            }
            if (scrollsVertically)
            {
                if (minHeight > kMinimumSize)
                    minHeight = kMinimumSize;
                if (oldMin != 0)
                    minHeight = oldMin;
                if (oldMax != 0)
                {
                    maxHeight = oldMax;
                    stretchHeight = 0;
                }
            }
        }

        internal override void PlaceY(float y, float height)
        {
            float contentHeight = height;
            if (showsHorizontalBar)
                contentHeight -= horizontalBarStyle.fixedHeight + horizontalBarStyle.marginOffsets.top;
            if (scrollsVertically && contentHeight < contentMinHeight)
            {
                if (!showsHorizontalBar && !showsVerticalBar)
                {
                    viewWidth = rect.width - verticalBarStyle.fixedWidth - verticalBarStyle.marginOffsets.left;
                    if (viewWidth < contentMinWidth)
                        viewWidth = contentMinWidth;
                    float outerWidth = rect.width;
                    PlaceX(rect.x, viewWidth);
                    MeasureY();
                    rect.width = outerWidth;
                }
                float oldMin = minHeight, oldMax = maxHeight;
                minHeight = contentMinHeight;
                maxHeight = contentMaxHeight;
                base.PlaceY(y, contentMinHeight);
                minHeight = oldMin;
                maxHeight = oldMax;
                rect.height = height;
                viewHeight = contentMinHeight;
            }
            else
            {
                if (scrollsVertically)
                {
                    minHeight = contentMinHeight;
                    maxHeight = contentMaxHeight;
                }
                base.PlaceY(y, contentHeight);
                rect.height = height;
                viewHeight = contentHeight;
            }
        }
    }
}
