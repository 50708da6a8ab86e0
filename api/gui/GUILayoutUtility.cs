using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

// The GUI library's NUnit tests reach the layout tree and the helpers behind the controls.
[assembly: InternalsVisibleTo("GUIApiTests")]

namespace OrvexEngine
{
    // Automatic layout across the passes of one GUI frame: the layout pass records the requests, the tree is
    // measured and placed when the GUI function returns, and later passes get the same rects back in order.
    public class GUILayoutUtility
    {
        // The layout tree of one behaviour or one window.
        internal sealed class LayoutCache
        {
            internal LayoutStack top;
            internal LayoutStackPath stackPath;
            internal LayoutStack freeStacks;
            // Whether top and freeStacks were measured and placed by a run.
            internal bool laidOut;
            // The laid-out tree of the layout pass before, while the current one records: the run keeps it instead
            // of measuring and placing the new one when the new one asked for the same (its rects then hold).
            internal LayoutStack keptTop, keptFreeStacks;
            internal bool keptToScreen;
            internal int keptScreenWidth, keptScreenHeight;

            internal LayoutCache()
            {
                top = new LayoutStack();
                stackPath = new LayoutStackPath();
                stackPath.Push(top);
                freeStacks = new LayoutStack();
            }

            internal void CopyFrom(LayoutCache other)
            {
                top = other.top;
                stackPath = other.stackPath;
                freeStacks = other.freeStacks;
            }
        }

        internal static readonly Dictionary<int, LayoutCache> behaviourCaches = new Dictionary<int, LayoutCache>();
        internal static readonly Dictionary<int, LayoutCache> windowCaches = new Dictionary<int, LayoutCache>();
        internal static readonly LayoutCache activeCache = new LayoutCache();
        internal static readonly Rect placeholderRect = new Rect(0, 0, 1, 1);
        private static GUIStyle s_GapStyle;

        // The gap style when one was made: what an entry's style is compared with, without the getter's reset
        // (a call into the native style) for every entry of every layout pass.
        internal static GUIStyle madeGapStyle
        {
            get { return s_GapStyle; }
        }

        // Gap entries take no margins and no spacing.
        internal static GUIStyle gapStyle
        {
            get
            {
                if (s_GapStyle == null)
                    s_GapStyle = new GUIStyle();
                s_GapStyle.stretchWidth = false;
                return s_GapStyle;
            }
        }

        // The cache activeCache was last copied from.
        private static LayoutCache s_Selected;

        internal static LayoutCache SelectCache(int id, bool window)
        {
            Dictionary<int, LayoutCache> caches = window ? windowCaches : behaviourCaches;
            LayoutCache cache;
            if (!caches.TryGetValue(id, out cache))
            {
                cache = new LayoutCache();
                caches[id] = cache;
            }
            activeCache.CopyFrom(cache);
            s_Selected = cache;
            return cache;
        }

        private static void DropKeptTree(LayoutCache cache)
        {
            LayoutStack.StopSharing();
            if (cache.keptTop != null)
                LayoutEntry.Recycle(cache.keptTop);
            if (cache.keptFreeStacks != null)
                LayoutEntry.Recycle(cache.keptFreeStacks);
            cache.keptTop = cache.keptFreeStacks = null;
        }

        private static void StartFreshTree(LayoutCache cache)
        {
            DropKeptTree(cache);
            if (cache.laidOut)
            {
                cache.keptTop = cache.top;
                cache.keptFreeStacks = cache.freeStacks;
            }
            else
            {
                LayoutEntry.Recycle(cache.top);
                LayoutEntry.Recycle(cache.freeStacks);
            }
            cache.laidOut = false;
            cache.top = activeCache.top = LayoutStack.Make();
            activeCache.stackPath.Clear();
            activeCache.stackPath.Push(cache.top);
            cache.freeStacks = activeCache.freeStacks = LayoutStack.Make();
            if (cache.keptTop != null)
            {
                LayoutStack.StartSharing();
                cache.top.SetRecordingTwin(cache.keptTop);
                cache.freeStacks.SetRecordingTwin(cache.keptFreeStacks);
            }
        }

        internal static void BeginPass(int instanceID)
        {
            LayoutCache cache = SelectCache(instanceID, false);
            if (Event.active.type == EventType.LayoutPass)
                StartFreshTree(cache);
            else
                activeCache.CopyFrom(cache);
        }

        internal static void BeginWindowPass(int windowID, GUIStyle style, LayoutHint[] hints)
        {
            LayoutCache cache = SelectCache(windowID, true);
            if (Event.active.type == EventType.LayoutPass)
            {
                StartFreshTree(cache);
                cache.top.style = style;
                cache.top.windowID = windowID;
                if (hints != null)
                    cache.top.ApplyHints(hints);
            }
            else
            {
                activeCache.CopyFrom(cache);
            }
        }

        internal static void LayoutAll()
        {
            int outer = LayoutStack.BeginRun();
            try
            {
                LayoutCache cache = OwnerOfActiveTree();
                if (cache == null || !KeepsLaidOutTree(cache, false))
                    LayoutTree();
                if (cache != null)
                    cache.laidOut = true;
            }
            finally
            {
                LayoutStack.EndRun(outer);
            }
        }

        // The selected cache when the active tree is its whole tree (not left inside an open stack).
        private static LayoutCache OwnerOfActiveTree()
        {
            LayoutCache cache = s_Selected;
            if (cache == null)
                return null;
            if (ReferenceEquals(activeCache.top, cache.top) && ReferenceEquals(activeCache.freeStacks, cache.freeStacks))
                return cache;
            DropKeptTree(cache);
            return null;
        }

        // Inside a run, before measuring: when the kept tree was laid out from the inputs the new tree has (and the
        // same screen and window rects), puts the kept tree back in its place with its rects and window moves, as
        // the run would leave them; else notes the new tree's inputs, for the next layout pass.
        private static bool KeepsLaidOutTree(LayoutCache cache, bool toScreen)
        {
            LayoutStack keptTop = cache.keptTop, keptFree = cache.keptFreeStacks;
            cache.keptTop = cache.keptFreeStacks = null;
            LayoutStack.StopSharing();
            int screenWidth = Screen.width, screenHeight = Screen.height;
            bool same = keptTop != null && keptFree != null && cache.keptToScreen == toScreen &&
                        cache.keptScreenWidth == screenWidth && cache.keptScreenHeight == screenHeight;
            cache.keptToScreen = toScreen;
            cache.keptScreenWidth = screenWidth;
            cache.keptScreenHeight = screenHeight;
            var reads = new LayoutStack.StyleReads();
            LayoutEntryList free = cache.freeStacks.entries;
            same = same && cache.top.SameInputsAs(keptTop, true, ref reads) && free.count == keptFree.entries.count;
            for (int i = 0; same && i < free.count; ++i)
            {
                same = ((LayoutStack)free.items[i].entry).SameInputsAs(keptFree.entries.items[i].entry as LayoutStack,
                                                                       true, ref reads);
            }
            if (!same)
            {
                if (keptTop != null)
                    LayoutEntry.Recycle(keptTop);
                if (keptFree != null)
                    LayoutEntry.Recycle(keptFree);
                // The new tree is laid out: what the run reads of it is noted for the next layout pass.
                cache.top.NoteInputs(true, ref reads);
                for (int i = 0; i < free.count; ++i)
                    ((LayoutStack)free.items[i].entry).NoteInputs(true, ref reads);
                return false;
            }
            LayoutEntry.Recycle(cache.top);
            LayoutEntry.Recycle(cache.freeStacks);
            cache.top = activeCache.top = keptTop;
            cache.freeStacks = activeCache.freeStacks = keptFree;
            activeCache.stackPath.Clear();
            activeCache.stackPath.Push(keptTop);
            keptTop.ResetCursor();
            keptFree.ResetCursor();
            if (!toScreen && keptTop.windowID != -1 && keptTop.isWindow)
                Internal_MoveWindow(keptTop.windowID, keptTop.rect);
            for (int i = 0; i < keptFree.entries.count; ++i)
            {
                var stack = (LayoutStack)keptFree.entries.items[i].entry;
                if (stack.isWindow)
                    Internal_MoveWindow(stack.windowID, stack.rect);
            }
            return true;
        }

        private static void LayoutTree()
        {
            LayoutStack top = activeCache.top;
            if (top.windowID == -1)
            {
                top.MeasureX();
                top.PlaceX(0, Math.Min(Screen.width, top.maxWidth));
                top.MeasureY();
                top.PlaceY(0, Math.Min(Screen.height, top.maxHeight));
            }
            else
            {
                LayoutOneStack(top);
            }
            LayoutFreeStacks(activeCache.freeStacks);
        }

        internal static void LayoutToScreen()
        {
            int outer = LayoutStack.BeginRun();
            try
            {
                LayoutCache cache = OwnerOfActiveTree();
                if (cache == null || !KeepsLaidOutTree(cache, true))
                {
                    LayoutStack top = activeCache.top;
                    top.MeasureX();
                    top.PlaceX(0, Screen.width);
                    top.MeasureY();
                    top.PlaceY(0, Screen.height);
                    LayoutFreeStacks(activeCache.freeStacks);
                }
                if (cache != null)
                    cache.laidOut = true;
            }
            finally
            {
                LayoutStack.EndRun(outer);
            }
        }

        private static void LayoutFreeStacks(LayoutStack holder)
        {
            LayoutEntryList stacks = holder.entries;
            for (int i = 0; i < stacks.count; ++i)
                LayoutOneStack((LayoutStack)stacks.items[i].entry);
            holder.ResetCursor();
        }

        private static void LayoutOneStack(LayoutStack stack)
        {
            if (stack.isWindow)
            {
                stack.MeasureX();
                Rect windowRect = Internal_GetWindowRect(stack.windowID);
                stack.PlaceX(windowRect.x, Mathf.Clamp(windowRect.width, stack.minWidth, stack.maxWidth));
                stack.MeasureY();
                stack.PlaceY(windowRect.y, Mathf.Clamp(windowRect.height, stack.minHeight, stack.maxHeight));
                Internal_MoveWindow(stack.windowID, stack.rect);
                return;
            }
            float oldMinWidth = stack.minWidth, oldMaxWidth = stack.maxWidth;
            stack.MeasureX();
            stack.PlaceX(stack.rect.x, Mathf.Clamp(stack.maxWidth, oldMinWidth, oldMaxWidth));
            float oldMinHeight = stack.minHeight, oldMaxHeight = stack.maxHeight;
            stack.MeasureY();
            stack.PlaceY(stack.rect.y, Mathf.Clamp(stack.maxHeight, oldMinHeight, oldMaxHeight));
        }

        private static LayoutStack CreateStack(Type type)
        {
            if (type == typeof(LayoutStack))
                return LayoutStack.Make();
            if (type == typeof(ScrollLayoutStack))
                return ScrollLayoutStack.Make();
            if (!typeof(LayoutStack).IsAssignableFrom(type))
                throw new ArgumentException("A layout stack must be a LayoutStack or derive from it, not " + type);
            return (LayoutStack)Activator.CreateInstance(type, true);
        }

        private static bool RecordsEntries(EventType type)
        {
            return type == EventType.LayoutPass || type == EventType.Consumed;
        }

        internal static LayoutStack BeginStack(GUIStyle style, LayoutHint[] hints, Type stackType)
        {
            return OpenStack(activeCache.top, style, hints, stackType);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static void EndStack()
        {
            activeCache.stackPath.Pop();
            activeCache.top = activeCache.stackPath.Peek();
        }

        // A free-placed stack: kept among the cache's free stacks instead of inside the current one.
        internal static LayoutStack BeginFreeStack(GUIStyle style, Type stackType)
        {
            return OpenStack(activeCache.freeStacks, style, null, stackType);
        }

        // Made and added to the holder while recording, else the holder's next child; it becomes the top.
        private static LayoutStack OpenStack(LayoutStack holder, GUIStyle style, LayoutHint[] hints, Type stackType)
        {
            LayoutStack stack;
            EventType type = Event.active.type;
            if (RecordsEntries(type))
            {
                LayoutStack twin = type == EventType.LayoutPass ? holder.TwinOfNextChild() : null;
                // A plain stack takes its style at once (a null style fails as the setter does).
                if (stackType == typeof(LayoutStack) && style != null)
                {
                    stack = LayoutStack.Make(style);
                }
                else
                {
                    stack = CreateStack(stackType);
                    stack.style = style;
                }
                if (hints != null)
                    stack.ApplyHints(hints);
                stack.SetRecordingTwin(twin);
                holder.Add(stack);
            }
            else
            {
                stack = holder.GetNext() as LayoutStack;
                if (stack == null)
                    throw new ArgumentException("GUILayout: Mismatched LayoutGroup." + type);
                stack.ResetCursor();
            }
            activeCache.stackPath.Push(stack);
            activeCache.top = stack;
            return stack;
        }

        internal static Rect ReserveRect(GUIContent content, GUIStyle style)
        {
            return ReserveRect(content, style, null);
        }

        internal static Rect ReserveRect(GUIContent content, GUIStyle style, LayoutHint[] hints)
        {
            GUIUtility.RequireGUIPass();
            switch (Event.active.type)
            {
                case EventType.LayoutPass:
                    RecordRequest(content, style, hints);
                    return placeholderRect;
                case EventType.Consumed:
                    return placeholderRect;
                default:
                    return activeCache.top.GetNext().rect;
            }
        }

        // Apart from ReserveRect: the runtime clears a method's records on entry, and other passes need none. A
        // request the kept tree's entry at its place was measured for, with every input as it was then, takes that
        // entry over without being measured again: its measure would give what the entry holds.
        private static void RecordRequest(GUIContent content, GUIStyle style, LayoutHint[] hints)
        {
            LayoutStack top = activeCache.top;
            if (content != null && (hints == null || hints.Length == 0))
            {
                LayoutEntry kept = top.KeptEntryAtNext();
                if (kept != null && kept.otherHolders == 0 && ReferenceEquals(kept.style, style) &&
                    kept.measured.Holds(style, content))
                {
                    kept.otherHolders = 1;
                    top.Add(kept);
                    return;
                }
            }
            MeasureRequest(top, content, style, hints);
        }

        // Apart from RecordRequest: only a request measured again clears these records.
        private static void MeasureRequest(LayoutStack top, GUIContent content, GUIStyle style, LayoutHint[] hints)
        {
            LayoutStyleFields fields;
            Vector2 size;
            GUIStyle.Internal_MeasureForLayout(style.m_Ptr, content, out fields, out size);
            LayoutEntry entry;
            if (fields.heightFollowsWidth != 0)
                entry = WrappedTextEntry.MakeOrShare(top, style, ref fields, content, hints);
            else
                entry = LayoutEntry.MakeOrShare(top, size.x, size.y, style, ref fields, hints);
            if (content != null && (hints == null || hints.Length == 0))
                entry.measured.Note(style, content);
            else
                entry.measured.Forget();
            top.Add(entry);
        }

        internal static Rect ReserveRect(float width, float height)
        {
            return ReserveRect(width, width, height, height, GUIStyle.empty, null);
        }

        internal static Rect ReserveRect(float width, float height, GUIStyle style, LayoutHint[] hints)
        {
            return ReserveRect(width, width, height, height, style, hints);
        }

        internal static Rect ReserveRect(float minWidth, float maxWidth, float minHeight, float maxHeight,
                                         GUIStyle style, LayoutHint[] hints)
        {
            switch (Event.active.type)
            {
                case EventType.LayoutPass:
                    activeCache.top.Add(LayoutEntry.Make(minWidth, maxWidth, minHeight, maxHeight, style, hints));
                    return placeholderRect;
                case EventType.Consumed:
                    return placeholderRect;
                default:
                    return activeCache.top.GetNext().rect;
            }
        }

        internal static void Internal_MoveWindow(int windowID, Rect r)
        {
            INTERNAL_CALL_Internal_MoveWindow(windowID, ref r);
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern Rect Internal_GetWindowRect(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);
    }
}
