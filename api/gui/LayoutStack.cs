using System;
using System.Runtime.CompilerServices;
using System.Text;

namespace OrvexEngine
{
    // A row or column of laid-out entries: measured bottom-up, placed top-down.
    internal class LayoutStack : LayoutEntry
    {
        internal LayoutEntryList entries = new LayoutEntryList();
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

        // The style's fields as read in the current layout run. A run measures and places a whole tree at the end of
        // a layout pass; a stack reads its style up to six times in one (a scrolling region places and measures its
        // content again once it knows it scrolls), and nothing the run calls changes styles. Outside a run (0)
        // every read goes to the style.
        private static int s_Run, s_LastRun;
        private int m_OwnRun;
        private LayoutStyleFields m_Own;

        // Starts a run; the value returned ends it.
        internal static int BeginRun()
        {
            int outer = s_Run;
            if (++s_LastRun == 0)
                s_LastRun = 1;
            s_Run = s_LastRun;
            return outer;
        }

        internal static void EndRun(int outer)
        {
            s_Run = outer;
        }

        // Fills m_Own unless this run read it already (read in place: the runtime copies a record this size
        // through a call).
        private void ReadOwnFields()
        {
            int run = s_Run;
            if (run != 0 && m_OwnRun == run)
                return;
            style.Internal_GetLayoutFields(out m_Own);
            m_OwnRun = run;
        }

        // What a run's measuring and placing read of this stack itself, noted before the run starts: a later
        // layout pass whose tree asks for the same keeps this tree and its rects. Flat, and compared in place: the
        // runtime calls rather than inlines helpers that take records by reference.
        internal struct Inputs
        {
            internal float minWidth, maxWidth, minHeight, maxHeight, spacing;
            internal int stretchWidth, stretchHeight, windowID, count;
            internal int marginLeft, marginRight, marginTop, marginBottom;
            internal float x, y, width, height, windowX, windowY, windowWidth, windowHeight;
            internal bool vertical, resetOrigin, uniformSize, isWindow, horizontalPadForced, verticalPadForced;
            internal LayoutStyleFields own;
        }

        // A style's fields read once per noting walk: nothing the walk calls changes styles, and most stacks
        // share one style.
        internal struct StyleReads
        {
            private GUIStyle m_Style;
            private LayoutStyleFields m_Fields;

            internal void Read(GUIStyle style, out LayoutStyleFields fields)
            {
                if (!ReferenceEquals(style, m_Style))
                {
                    style.Internal_GetLayoutFields(out m_Fields);
                    m_Style = style;
                }
                fields = m_Fields;
            }

            // Whether the style's fields are the ones noted, compared where they were read (without copying them).
            internal bool SameAs(GUIStyle style, ref LayoutStyleFields noted)
            {
                if (!ReferenceEquals(style, m_Style))
                {
                    style.Internal_GetLayoutFields(out m_Fields);
                    m_Style = style;
                }
                return LayoutEntry.SameFields(ref m_Fields, ref noted);
            }
        }

        private Inputs m_Inputs;

        // While a layout pass records this stack: the kept tree's stack at its place, whose measured entries the
        // requests may take over (the MakeOrShare of LayoutEntry and WrappedTextEntry). Good for the one pass it
        // was set in only.
        private LayoutStack m_Twin;
        private int m_TwinPass;
        private static int s_SharingPass, s_LastSharingPass;

        // A layout pass of one tree starts; until StopSharing, its new stacks may take over the kept tree's entries.
        internal static void StartSharing()
        {
            if (++s_LastSharingPass == 0)
                s_LastSharingPass = 1;
            s_SharingPass = s_LastSharingPass;
        }

        // The kept tree is kept or let go: no stack takes over its entries any more.
        internal static void StopSharing()
        {
            s_SharingPass = 0;
        }

        internal void SetRecordingTwin(LayoutStack kept)
        {
            m_Twin = kept;
            m_TwinPass = kept != null ? s_SharingPass : 0;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal LayoutStack RecordingTwin()
        {
            return m_TwinPass != 0 && m_TwinPass == s_SharingPass ? m_Twin : null;
        }

        // The kept stack at the place a stack added to this one now takes, for the new stack's recording.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal LayoutStack TwinOfNextChild()
        {
            return KeptEntryAtNext() as LayoutStack;
        }

        // The kept tree's entry at the place an entry added to this one now takes, while recording.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal LayoutEntry KeptEntryAtNext()
        {
            LayoutStack twin = RecordingTwin();
            int at = entries.count;
            return twin != null && at < twin.entries.count ? twin.entries.items[at].entry : null;
        }

        // Inside a run, before anything is measured: whether the kept stack (laid out by an earlier run) was noted
        // with the inputs this one has now, its children alike. A top-level window stack compares its window's rect
        // too. Stops at the first difference; nothing is noted.
        internal bool SameInputsAs(LayoutStack kept, bool topLevel, ref StyleReads reads)
        {
            // Other kinds of stack may read more than is noted.
            Type type = GetType();
            if (kept == null || kept.GetType() != type || !ReferenceEquals(kept.style, style) ||
                (type != typeof(LayoutStack) && type != typeof(ScrollLayoutStack)))
                return false;
            int count = entries.count;
            if (minWidth != kept.m_Inputs.minWidth || maxWidth != kept.m_Inputs.maxWidth ||
                minHeight != kept.m_Inputs.minHeight || maxHeight != kept.m_Inputs.maxHeight ||
                spacing != kept.m_Inputs.spacing || stretchWidth != kept.m_Inputs.stretchWidth ||
                stretchHeight != kept.m_Inputs.stretchHeight || windowID != kept.m_Inputs.windowID ||
                count != kept.m_Inputs.count || outerMargin.left != kept.m_Inputs.marginLeft ||
                outerMargin.right != kept.m_Inputs.marginRight || outerMargin.top != kept.m_Inputs.marginTop ||
                outerMargin.bottom != kept.m_Inputs.marginBottom || rect.x != kept.m_Inputs.x ||
                rect.y != kept.m_Inputs.y || rect.width != kept.m_Inputs.width ||
                rect.height != kept.m_Inputs.height || vertical != kept.m_Inputs.vertical ||
                resetOrigin != kept.m_Inputs.resetOrigin || uniformSize != kept.m_Inputs.uniformSize ||
                isWindow != kept.m_Inputs.isWindow || horizontalPadForced != kept.m_Inputs.horizontalPadForced ||
                verticalPadForced != kept.m_Inputs.verticalPadForced)
                return false;
            if (topLevel && isWindow)
            {
                Rect window = GUILayoutUtility.Internal_GetWindowRect(windowID);
                if (window.x != kept.m_Inputs.windowX || window.y != kept.m_Inputs.windowY ||
                    window.width != kept.m_Inputs.windowWidth || window.height != kept.m_Inputs.windowHeight)
                    return false;
            }
            if (!reads.SameAs(style, ref kept.m_Inputs.own) || !SameExtrasAs(kept))
                return false;
            LayoutEntryList.Slot[] items = entries.items;
            LayoutEntryList.Slot[] keptItems = kept.entries.items;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry child = items[i].entry;
                LayoutEntry other = keptItems[i].entry;
                // Taken over from the kept tree: the same entry asks for the same.
                if (ReferenceEquals(child, other))
                    continue;
                if (child.GetType() == typeof(LayoutEntry))
                {
                    // A plain entry, compared here: all the run reads of it.
                    if (other.GetType() != typeof(LayoutEntry) || child.minWidth != other.minWidth ||
                        child.maxWidth != other.maxWidth || child.minHeight != other.minHeight ||
                        child.maxHeight != other.maxHeight || child.stretchWidth != other.stretchWidth ||
                        child.stretchHeight != other.stretchHeight ||
                        child.outerMargin.left != other.outerMargin.left ||
                        child.outerMargin.right != other.outerMargin.right ||
                        child.outerMargin.top != other.outerMargin.top ||
                        child.outerMargin.bottom != other.outerMargin.bottom ||
                        !ReferenceEquals(child.style, other.style))
                        return false;
                    continue;
                }
                var childStack = child as LayoutStack;
                if (childStack != null ? !childStack.SameInputsAs(other as LayoutStack, false, ref reads)
                                       : !child.SameRequestAs(other))
                    return false;
            }
            return true;
        }

        // Inside a run, before anything is measured: notes what it will read of this stack and its children's
        // stacks, for a later layout pass to compare with (SameInputsAs).
        internal void NoteInputs(bool topLevel, ref StyleReads reads)
        {
            m_Inputs.minWidth = minWidth;
            m_Inputs.maxWidth = maxWidth;
            m_Inputs.minHeight = minHeight;
            m_Inputs.maxHeight = maxHeight;
            m_Inputs.spacing = spacing;
            m_Inputs.stretchWidth = stretchWidth;
            m_Inputs.stretchHeight = stretchHeight;
            m_Inputs.windowID = windowID;
            int count = entries.count;
            m_Inputs.count = count;
            m_Inputs.marginLeft = outerMargin.left;
            m_Inputs.marginRight = outerMargin.right;
            m_Inputs.marginTop = outerMargin.top;
            m_Inputs.marginBottom = outerMargin.bottom;
            m_Inputs.x = rect.x;
            m_Inputs.y = rect.y;
            m_Inputs.width = rect.width;
            m_Inputs.height = rect.height;
            if (topLevel && isWindow)
            {
                Rect window = GUILayoutUtility.Internal_GetWindowRect(windowID);
                m_Inputs.windowX = window.x;
                m_Inputs.windowY = window.y;
                m_Inputs.windowWidth = window.width;
                m_Inputs.windowHeight = window.height;
            }
            else
            {
                m_Inputs.windowX = m_Inputs.windowY = m_Inputs.windowWidth = m_Inputs.windowHeight = 0;
            }
            m_Inputs.vertical = vertical;
            m_Inputs.resetOrigin = resetOrigin;
            m_Inputs.uniformSize = uniformSize;
            m_Inputs.isWindow = isWindow;
            m_Inputs.horizontalPadForced = horizontalPadForced;
            m_Inputs.verticalPadForced = verticalPadForced;
            reads.Read(style, out m_Inputs.own);
            NoteExtras();
            LayoutEntryList.Slot[] items = entries.items;
            for (int i = 0; i < count; ++i)
            {
                var childStack = items[i].entry as LayoutStack;
                if (childStack != null)
                    childStack.NoteInputs(false, ref reads);
            }
        }

        // What a kind of stack reads beyond a plain one's inputs: noted, and compared with a kept stack of its kind.
        internal virtual void NoteExtras()
        {
        }

        internal virtual bool SameExtrasAs(LayoutStack kept)
        {
            return true;
        }

        public LayoutStack()
            : base(0, 0, 0, 0, GUIStyle.empty)
        {
        }

        private const int kMostSpare = 1024;
        private static readonly SpareEntries s_Spare = new SpareEntries(kMostSpare);

        // A plain stack as the constructor makes it, from a finished tree when one is spare.
        internal static LayoutStack Make()
        {
            var stack = (LayoutStack)s_Spare.Take();
            if (stack == null)
                return new LayoutStack();
            stack.ReinitializeStack();
            return stack;
        }

        // A plain stack with the given style, from a finished tree when one is spare: the style is read once,
        // not after the constructor's empty one.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static LayoutStack Make(GUIStyle style)
        {
            var stack = (LayoutStack)s_Spare.Take();
            if (stack == null)
            {
                stack = new LayoutStack();
                stack.style = style;
                return stack;
            }
            stack.ReinitializeStack(style);
            return stack;
        }

        // The state the constructor leaves (the entries were taken back already).
        protected void ReinitializeStack()
        {
            ReinitializeStack(GUIStyle.empty);
        }

        private void ReinitializeStack(GUIStyle style)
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
            m_OwnRun = 0;
            m_Twin = null;
            m_TwinPass = 0;
            Reinitialize(0, 0, 0, 0, style);
        }

        // Its entries were taken back already.
        internal static void Recycle(LayoutStack stack)
        {
            if (stack.GetType() == typeof(LayoutStack))
                s_Spare.Give(stack);
            else if (stack.GetType() == typeof(ScrollLayoutStack))
                ScrollLayoutStack.Recycle((ScrollLayoutStack)stack);
        }

        // Its margin as measured from its children (the style's until then).
        internal LayoutMargin stackMargin
        {
            get { return outerMargin; }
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

        // What an exact width hint followed by an exact height hint does.
        internal void ForceExactSize(float width, float height)
        {
            minWidth = maxWidth = width;
            stretchWidth = 0;
            minHeight = maxHeight = height;
            stretchHeight = 0;
            verticalPadForced = true;
            horizontalPadForced = true;
        }

        internal void ResetCursor()
        {
            cursor = 0;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal LayoutEntry GetNext()
        {
            if (cursor >= entries.count)
                ThrowPastTheEnd();
            return entries.items[cursor++].entry;
        }

        // Apart from GetNext, which every control of every later pass calls: the runtime inlines it then.
        private void ThrowPastTheEnd()
        {
            throw new ArgumentException(OrvexString.Format(
                "Getting control {0}'s position in a group with only {1} controls when doing {2}",
                new object[] { cursor, entries.Count, Event.active.rawType }));
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal void Add(LayoutEntry entry)
        {
            entries.Add(entry);
        }

        private bool PadsInside(bool forced)
        {
            return !ReferenceEquals(style, GUIStyle.empty) || forced;
        }

        // The measuring takes the larger of two sizes as Math.Max does: a NaN on the left wins, found as unequal to itself.
#pragma warning disable 1718

        internal override void MeasureX()
        {
            // The style's padding, fixed size and stretching in one call.
            ReadOwnFields();
            LayoutMargin padding = m_Own.padding;
            int count = entries.count;
            if (count == 0)
            {
                minWidth = maxWidth = padding.left + padding.right;
                return;
            }
            // The layout's hottest loops: the array is read directly, the gap style once, the larger size in place,
            // and plain entries (their sizes set when made) are not asked to measure.
            LayoutEntryList.Slot[] items = entries.items;
            GUIStyle gap = GUILayoutUtility.madeGapStyle;
            float childMin = 0, childMax = 0;
            int stretchCount = 0;
            int left = 0, right = 0;
            if (vertical)
            {
                bool first = true;
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry child = items[i].entry;
                    if (child.GetType() != typeof(LayoutEntry))
                        child.MeasureX();
                    if (gap == null || !ReferenceEquals(child.style, gap))
                    {
                        int marginLeft = child.outerMargin.left, marginRight = child.outerMargin.right;
                        if (first)
                        {
                            left = marginLeft;
                            right = marginRight;
                            first = false;
                        }
                        else
                        {
                            if (marginLeft < left)
                                left = marginLeft;
                            if (marginRight < right)
                                right = marginRight;
                        }
                        int across = marginLeft + marginRight;
                        float min = child.minWidth + across;
                        if (min > childMin || min != min)
                            childMin = min;
                        float max = child.maxWidth + across;
                        if (max > childMax || max != max)
                            childMax = max;
                    }
                    stretchCount += child.stretchWidth;
                }
                childMin -= left + right;
                childMax -= left + right;
            }
            else
            {
                int last = 0;
                bool first = true;
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry child = items[i].entry;
                    if (child.GetType() != typeof(LayoutEntry))
                        child.MeasureX();
                    if (gap != null && ReferenceEquals(child.style, gap))
                    {
                        childMin += child.minWidth;
                        childMax += child.maxWidth;
                    }
                    else
                    {
                        int lead = child.outerMargin.left;
                        int between = first ? 0 : (lead > last ? lead : last);
                        first = false;
                        childMin += child.minWidth + spacing + between;
                        childMax += child.maxWidth + spacing + between;
                        last = child.outerMargin.right;
                    }
                    stretchCount += child.stretchWidth;
                }
                childMin -= spacing;
                childMax -= spacing;
                left = items[0].entry.outerMargin.left;
                right = last;
            }
            childMinWidth = childMin;
            childMaxWidth = childMax;
            stretchCountX = stretchCount;
            float padLeft, padRight;
            if (PadsInside(horizontalPadForced))
            {
                padLeft = Math.Max(padding.left, left);
                padRight = Math.Max(padding.right, right);
            }
            else
            {
                outerMargin.left = left;
                outerMargin.right = right;
                padLeft = padRight = 0;
            }
            float paddedMinWidth = childMinWidth + padLeft + padRight;
            if (!(minWidth > paddedMinWidth || minWidth != minWidth))
                minWidth = paddedMinWidth;
            if (maxWidth == 0)
            {
                stretchWidth += stretchCountX + m_Own.stretchWidth;
                maxWidth = childMaxWidth + padLeft + padRight;
            }
            else
            {
                stretchWidth = 0;
            }
            if (!(maxWidth > minWidth || maxWidth != maxWidth))
                maxWidth = minWidth;
            if (m_Own.fixedWidth != 0)
            {
                maxWidth = minWidth = m_Own.fixedWidth;
                stretchWidth = 0;
            }
        }

        internal override void MeasureY()
        {
            // The style's padding, fixed size and stretching in one call.
            ReadOwnFields();
            LayoutMargin padding = m_Own.padding;
            int count = entries.count;
            if (count == 0)
            {
                minHeight = maxHeight = padding.top + padding.bottom;
                return;
            }
            LayoutEntryList.Slot[] items = entries.items;
            GUIStyle gap = GUILayoutUtility.madeGapStyle;
            float childMin = 0, childMax = 0;
            int stretchCount = 0;
            int top = 0, bottom = 0;
            if (vertical)
            {
                int last = 0;
                bool first = true;
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry child = items[i].entry;
                    if (child.GetType() != typeof(LayoutEntry))
                        child.MeasureY();
                    if (gap != null && ReferenceEquals(child.style, gap))
                    {
                        childMin += child.minHeight;
                        childMax += child.maxHeight;
                    }
                    else
                    {
                        int lead = child.outerMargin.top;
                        int between = first ? 0 : (last > lead ? last : lead);
                        first = false;
                        childMin += child.minHeight + spacing + between;
                        childMax += child.maxHeight + spacing + between;
                        last = child.outerMargin.bottom;
                    }
                    stretchCount += child.stretchHeight;
                }
                childMin -= spacing;
                childMax -= spacing;
                top = items[0].entry.outerMargin.top;
                bottom = last;
            }
            else
            {
                bool first = true;
                for (int i = 0; i < count; ++i)
                {
                    LayoutEntry child = items[i].entry;
                    if (child.GetType() != typeof(LayoutEntry))
                        child.MeasureY();
                    if (gap == null || !ReferenceEquals(child.style, gap))
                    {
                        int marginTop = child.outerMargin.top, marginBottom = child.outerMargin.bottom;
                        if (first)
                        {
                            top = marginTop;
                            bottom = marginBottom;
                            first = false;
                        }
                        else
                        {
                            if (marginTop < top)
                                top = marginTop;
                            if (marginBottom < bottom)
                                bottom = marginBottom;
                        }
                        float min = child.minHeight;
                        if (min > childMin || min != min)
                            childMin = min;
                        float max = child.maxHeight;
                        if (max > childMax || max != max)
                            childMax = max;
                    }
                    stretchCount += child.stretchHeight;
                }
            }
            childMinHeight = childMin;
            childMaxHeight = childMax;
            stretchCountY = stretchCount;
            float padTop, padBottom;
            if (PadsInside(verticalPadForced))
            {
                padTop = Math.Max(padding.top, top);
                padBottom = Math.Max(padding.bottom, bottom);
            }
            else
            {
                outerMargin.top = top;
                outerMargin.bottom = bottom;
                padTop = padBottom = 0;
            }
            float paddedMinHeight = childMinHeight + padTop + padBottom;
            if (!(minHeight > paddedMinHeight || minHeight != minHeight))
                minHeight = paddedMinHeight;
            if (maxHeight == 0)
            {
                stretchHeight += stretchCountY + m_Own.stretchHeight;
                maxHeight = childMaxHeight + padTop + padBottom;
            }
            else
            {
                stretchHeight = 0;
            }
            if (!(maxHeight > minHeight || maxHeight != maxHeight))
                maxHeight = minHeight;
            if (m_Own.fixedHeight != 0)
            {
                maxHeight = minHeight = m_Own.fixedHeight;
                stretchHeight = 0;
            }
        }

#pragma warning restore 1718

        internal override void PlaceX(float x, float width)
        {
            base.PlaceX(x, width);
            if (resetOrigin)
                x = 0;
            ReadOwnFields();
            LayoutMargin padding = m_Own.padding;
            if (vertical)
                PlaceAcrossX(x, width, outerMargin.left, outerMargin.right, padding.left, padding.right);
            else
                PlaceAlong(x, width, padding.left, padding.right, true);
        }

        internal override void PlaceY(float y, float height)
        {
            base.PlaceY(y, height);
            if (entries.count == 0)
                return;
            if (resetOrigin)
                y = 0;
            ReadOwnFields();
            LayoutMargin padding = m_Own.padding;
            if (vertical)
                PlaceAlong(y, height, padding.top, padding.bottom, false);
            else
                PlaceAcrossY(y, height, outerMargin.top, outerMargin.bottom, padding.top, padding.bottom);
        }

        // Every child gets the stack's full extent on the cross axis (each axis's loop apart, as along it). Only
        // stacks place anything beyond their own rect.
        private void PlaceAcrossX(float start, float size, int marginStart, int marginEnd, int padStart, int padEnd)
        {
            bool empty = ReferenceEquals(style, GUIStyle.empty);
            float outerStart = start - marginStart;
            float outerSize = size + marginStart + marginEnd;
            LayoutEntryList.Slot[] items = entries.items;
            for (int i = 0, count = entries.count; i < count; ++i)
            {
                LayoutEntry child = items[i].entry;
                int childStart = child.outerMargin.left;
                int childEnd = child.outerMargin.right;
                float position, extent;
                if (empty)
                {
                    position = outerStart + childStart;
                    extent = outerSize - childStart - childEnd;
                }
                else
                {
                    int lead = childStart > padStart ? childStart : padStart;
                    position = start + lead;
                    extent = size - (childEnd > padEnd ? childEnd : padEnd) - lead;
                }
                if (child.stretchWidth == 0)
                {
                    // As Mathf.Clamp.
                    float lo = child.minWidth;
                    float hi = child.maxWidth;
                    if (extent < lo)
                        extent = lo;
                    else if (extent > hi)
                        extent = hi;
                }
                if (child is LayoutStack)
                {
                    child.PlaceX(position, extent);
                }
                else
                {
                    child.rect.x = position;
                    child.rect.width = extent;
                }
            }
        }

        private void PlaceAcrossY(float start, float size, int marginStart, int marginEnd, int padStart, int padEnd)
        {
            bool empty = ReferenceEquals(style, GUIStyle.empty);
            float outerStart = start - marginStart;
            float outerSize = size + marginStart + marginEnd;
            LayoutEntryList.Slot[] items = entries.items;
            for (int i = 0, count = entries.count; i < count; ++i)
            {
                LayoutEntry child = items[i].entry;
                int childStart = child.outerMargin.top;
                int childEnd = child.outerMargin.bottom;
                float position, extent;
                if (empty)
                {
                    position = outerStart + childStart;
                    extent = outerSize - childStart - childEnd;
                }
                else
                {
                    int lead = childStart > padStart ? childStart : padStart;
                    position = start + lead;
                    extent = size - (childEnd > padEnd ? childEnd : padEnd) - lead;
                }
                if (child.stretchHeight == 0)
                {
                    // As Mathf.Clamp.
                    float lo = child.minHeight;
                    float hi = child.maxHeight;
                    if (extent < lo)
                        extent = lo;
                    else if (extent > hi)
                        extent = hi;
                }
                if (child is LayoutStack)
                {
                    child.PlaceY(position, extent);
                }
                else
                {
                    child.rect.y = position;
                    child.rect.height = extent;
                }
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
            LayoutEntryList.Slot[] items = entries.items;
            int count = entries.count;
            if (!ReferenceEquals(style, GUIStyle.empty))
            {
                int padStart = padStartStyle, padEnd = padEndStyle;
                if (count > 0)
                {
                    LayoutMargin firstMargin = items[0].entry.outerMargin;
                    LayoutMargin lastMargin = items[count - 1].entry.outerMargin;
                    padStart = Math.Max(padStart, horizontal ? firstMargin.left : firstMargin.top);
                    padEnd = Math.Max(padEnd, horizontal ? lastMargin.right : lastMargin.bottom);
                }
                position += padStart;
                size -= padStart + padEnd;
            }
            float childMin = horizontal ? childMinWidth : childMinHeight;
            float childMax = horizontal ? childMaxWidth : childMaxHeight;
            int stretchCount = horizontal ? stretchCountX : stretchCountY;
            float available = size - spacing * (count - 1);
            float t = 0;
            if (childMin != childMax)
                t = Mathf.Clamp((available - childMin) / (childMax - childMin), 0, 1);
            float extra = 0;
            if (available > childMax && stretchCount >= 1)
                extra = (available - childMax) / stretchCount;
            if (horizontal)
                PlaceAlongX(position, t, extra);
            else
                PlaceAlongY(position, t, extra);
        }

        // The two axes' loops apart: the runtime keeps a loop's floats in registers only without branches between
        // their uses, and these loops run for every entry of every layout pass.
        private void PlaceAlongX(float position, float t, float extra)
        {
            LayoutEntryList.Slot[] items = entries.items;
            int count = entries.count;
            float step = spacing;
            GUIStyle gap = GUILayoutUtility.madeGapStyle;
            int last = 0;
            bool first = true;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry child = items[i].entry;
                float lo = child.minWidth;
                // As Mathf.Lerp: t is within 0..1 already (or NaN), which its clamp keeps as it is.
                float lerped = lo + (child.maxWidth - lo) * t;
                float extent = lerped + extra * child.stretchWidth;
                if (gap == null || !ReferenceEquals(child.style, gap))
                {
                    int lead = child.outerMargin.left;
                    position += first ? (last > 0 ? last : 0) : (lead > last ? lead : last);
                    first = false;
                    last = child.outerMargin.right;
                }
                float placedAt = (float)Math.Round((double)position);
                float placedSize = (float)Math.Round((double)extent);
                if (child is LayoutStack)
                {
                    child.PlaceX(placedAt, placedSize);
                }
                else
                {
                    child.rect.x = placedAt;
                    child.rect.width = placedSize;
                }
                position += extent + step;
            }
        }

        private void PlaceAlongY(float position, float t, float extra)
        {
            LayoutEntryList.Slot[] items = entries.items;
            int count = entries.count;
            float step = spacing;
            GUIStyle gap = GUILayoutUtility.madeGapStyle;
            int last = 0;
            bool first = true;
            for (int i = 0; i < count; ++i)
            {
                LayoutEntry child = items[i].entry;
                float lo = child.minHeight;
                float lerped = lo + (child.maxHeight - lo) * t;
                float extent = lerped + extra * child.stretchHeight;
                if (gap == null || !ReferenceEquals(child.style, gap))
                {
                    int lead = child.outerMargin.top;
                    position += first ? (last > 0 ? last : 0) : (lead > last ? lead : last);
                    first = false;
                    last = child.outerMargin.bottom;
                }
                float placedAt = (float)Math.Round((double)position);
                float placedSize = (float)Math.Round((double)extent);
                if (child is LayoutStack)
                {
                    child.PlaceY(placedAt, placedSize);
                }
                else
                {
                    child.rect.y = placedAt;
                    child.rect.height = placedSize;
                }
                position += extent + step;
            }
        }

        public override string ToString()
        {
            var text = new StringBuilder();
            text.Append(base.ToString()).Append(" Height: ").Append(childMinHeight).Append(" {\n");
            indentLevel += 4;
            for (int i = 0; i < entries.count; ++i)
                text.Append(entries.items[i].entry).Append('\n');
            indentLevel -= 4;
            text.Append(new string(' ', indentLevel)).Append('}');
            return text.ToString();
        }
    }
}
