using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace OrvexEngine
{
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public IntPtr target;
        public Rect position;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
        public int drawSelectionAsComposition;
    }

    // What the layout reads of a style for every entry it makes.
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutStyleFields
    {
        public float fixedWidth;
        public float fixedHeight;
        public int stretchWidth;
        public int stretchHeight;
        public int marginLeft;
        public int marginRight;
        public int marginTop;
        public int marginBottom;
        public LayoutMargin padding;
        // Word-wrapped text without a fixed height: the entry's height waits for its width.
        public int heightFollowsWidth;
        // For such an entry, measured with it: its width range and the height of its text on one line.
        public float wrappedMinWidth;
        public float wrappedMaxWidth;
        public float wrappedLineHeight;
    }

    // Where a laid-out control's request inputs are read without a call (see MeasuredStyle).
    [StructLayout(LayoutKind.Sequential)]
    internal struct LayoutRequestWatch
    {
        public int styleOffset;
        public int styleWords;
        public IntPtr fontTables;
        public IntPtr fontChanges;
        public IntPtr defaultFont;
    }

    // How a control looks; the record is native, its address in the first field.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyle
    {
        internal IntPtr m_Ptr;
        // Its record as its laid-out controls' requests were last measured with it (made with the first).
        internal MeasuredStyle m_MeasuredStyle;

        private static bool s_RegisteredForAssetCollection;

        public GUIStyle()
        {
            Init();
            // The mark is per class: one call covers every style.
            if (!s_RegisteredForAssetCollection)
            {
                RegisterObjectForAssetGarbageCollection();
                s_RegisteredForAssetCollection = true;
            }
        }

        public GUIStyle(GUIStyle other)
        {
            InitCopy(other);
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void InitCopy(GUIStyle other);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern void RegisterObjectForAssetGarbageCollection();

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Whether name would give this text, without making a string.
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern bool Internal_NameIs(string text);

        // Index 0 normal ... 7 on-focused; the state lives inside this style.
        internal GUIStyleState GetState(int index)
        {
            return new GUIStyleState(this, GetStyleStatePtr(index));
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern IntPtr GetStyleStatePtr(int idx);
        // The fixed sizes, stretch flags and margin in one call: the layout asks for every entry.
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern void Internal_GetLayoutFields(out LayoutStyleFields fields);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Internal_GetPadding(out LayoutMargin edges);
        // The fields above and, unless the height follows the width, the content's size: a laid-out control's
        // request in one call.
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_MeasureForLayout(IntPtr target, GUIContent content, out LayoutStyleFields fields, out Vector2 size);

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_GetRequestWatch(out LayoutRequestWatch watch);

        // A slider's trough padding and its thumb's length along it, read in one call.
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_GetSliderMeasures(IntPtr trough, IntPtr thumb, bool horizontal, out LayoutMargin troughPadding, out float thumbSize);
        // A slider's trough, then its thumb, drawn in one call.
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void INTERNAL_CALL_Internal_DrawSliderParts(IntPtr trough, ref Rect position, IntPtr thumb, ref Rect thumbPosition, GUIContent content, int controlID);

        // The padding's edges read in one call, as the layout of a stack wants them.
        internal LayoutMargin paddingEdges
        {
            get
            {
                LayoutMargin edges;
                Internal_GetPadding(out edges);
                return edges;
            }
        }

        internal LayoutStyleFields layoutFields
        {
            get
            {
                LayoutStyleFields fields;
                Internal_GetLayoutFields(out fields);
                return fields;
            }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern IntPtr GetRectOffsetPtr(int idx);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void AssignRectOffset(int idx, IntPtr srcRectOffset);

        public extern int imagePosition { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern TextAnchor alignment
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool wordWrap
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Vector2 contentOffset
        {
            get { Vector2 v; INTERNAL_get_contentOffset(out v); return v; }
            set { INTERNAL_set_contentOffset(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_contentOffset(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_contentOffset(ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_Internal_clipOffset(ref Vector2 value);

        public extern float fixedWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float fixedHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool stretchWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool stretchHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern FontStyle fontStyle { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern float Internal_GetLineHeight(IntPtr target);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_Draw(GUIContent content, ref Internal_DrawArguments arguments);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Internal_Draw2(IntPtr style, ref Rect position, GUIContent content, int controlID, bool on);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern float Internal_GetCursorFlashOffset();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, GUIContent content, int pos, ref Color cursorColor);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_DrawWithTextSelection(GUIContent content, ref Internal_DrawWithTextSelectionArguments arguments);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void SetDefaultFont(Font font);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position, GUIContent content, int cursorStringIndex, out Vector2 ret);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position, GUIContent content, ref Vector2 cursorPixelPosition);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_CalcSize(IntPtr target, GUIContent content, out Vector2 ret);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern float Internal_CalcHeight(IntPtr target, GUIContent content, float width);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_CalcMinMaxWidth(IntPtr target, GUIContent content, out float minWidth, out float maxWidth);

        private static GUIStyle s_Empty;
        public static bool keyboardFocusVisible = true;
        private GUIStyleState m_Normal;
        private RectOffset m_Margin;
        private RectOffset m_Padding;
        private RectOffset m_Border;
        private RectOffset m_Overflow;

        public static GUIStyle empty
        {
            get
            {
                if (s_Empty == null)
                    s_Empty = new GUIStyle();
                return s_Empty;
            }
        }

        public GUIStyleState normalState
        {
            get
            {
                if (m_Normal == null)
                    m_Normal = new GUIStyleState(this, GetStyleStatePtr(0));
                return m_Normal;
            }
        }

        public RectOffset borderOffsets
        {
            get { return OffsetView(ref m_Border, 0); }
            set { AssignOffsets(borderOffsets, value); }
        }

        public RectOffset marginOffsets
        {
            get { return OffsetView(ref m_Margin, 1); }
            set { AssignOffsets(marginOffsets, value); }
        }

        public RectOffset paddingOffsets
        {
            get { return OffsetView(ref m_Padding, 2); }
            set { AssignOffsets(paddingOffsets, value); }
        }

        public RectOffset overflowOffsets
        {
            get { return OffsetView(ref m_Overflow, 3); }
            set { AssignOffsets(overflowOffsets, value); }
        }

        private RectOffset OffsetView(ref RectOffset slot, int index)
        {
            if (slot == null)
                slot = new RectOffset(this, GetRectOffsetPtr(index));
            return slot;
        }

        // Copies the values through the view: a standalone offset set is not one of the style records the native
        // side takes addresses of.
        private static void AssignOffsets(RectOffset view, RectOffset source)
        {
            if (source == null)
                throw new NullReferenceException();
            int l = source.left, r = source.right, t = source.top, b = source.bottom;
            view.left = l;
            view.right = r;
            view.top = t;
            view.bottom = b;
        }

        public Vector2 Internal_clipOffset
        {
            set { INTERNAL_set_Internal_clipOffset(ref value); }
        }

        public float textLineHeight
        {
            get { return (float)Math.Round(Internal_GetLineHeight(m_Ptr), MidpointRounding.ToEven); }
        }

        public bool heightDependsOnWidth
        {
            get { return fixedHeight == 0 && wordWrap && imagePosition != 2; }
        }

        public void Render(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Render(position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Render(Rect position, GUIContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.isHover = isHover ? 1 : 0;
            arguments.isActive = isActive ? 1 : 0;
            arguments.on = on ? 1 : 0;
            arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
            Internal_Draw(content, ref arguments);
        }

        public void Render(Rect position, GUIContent content, int controlID)
        {
            Render(position, content, controlID, false);
        }

        public void Render(Rect position, GUIContent content, int controlID, bool on)
        {
            if (content == null)
            {
                Debug.LogError("Style.Draw may not be called with GUIContent that is null.");
                return;
            }
            INTERNAL_CALL_Internal_Draw2(m_Ptr, ref position, content, controlID, on);
        }

        public void RenderCursor(Rect position, GUIContent content, int controlID, int characterIndex)
        {
            if (Event.active.type != EventType.RepaintPass)
                return;
            Color cursorColor = CursorColor();
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content, characterIndex, ref cursorColor);
        }

        public void RenderWithSelection(Rect position, GUIContent content, int controlID, int first, int last)
        {
            RenderWithSelection(position, content, controlID, first, last, false);
        }

        public void RenderWithSelection(Rect position, GUIContent content, int controlID, int first, int last,
                                        bool asComposition)
        {
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.firstPos = first;
            arguments.lastPos = last;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUI.currentSkin.settings.highlightColor;
            arguments.isHover = position.Contains(Event.active.pointerPosition) ? 1 : 0;
            arguments.isActive = controlID == GUIUtility.hotControlID ? 1 : 0;
            arguments.on = 0;
            arguments.hasKeyboardFocus = controlID == GUIUtility.keyboardControl && keyboardFocusVisible ? 1 : 0;
            arguments.drawSelectionAsComposition = asComposition ? 1 : 0;
            Internal_DrawWithTextSelection(content, ref arguments);
        }

        // The cursor shows in the first half of every blink period, counted from the last press or key.
        internal static Color CursorColor()
        {
            GUISettings settings = GUI.currentSkin.settings;
            // A caret that does not blink needs no clock.
            if (settings.caretBlinkRate == 0)
                return settings.caretColor;
            return BlinkVisible(settings.caretBlinkRate, Time.realtimeSinceStartup, Internal_GetCursorFlashOffset())
                ? settings.caretColor
                : new Color(0, 0, 0, 0);
        }

        internal static bool BlinkVisible(float period, double now, double flashOffset)
        {
            if (period == 0)
                return true;
            double t = ((now - flashOffset) % period) / period;
            return t < 0.5;
        }

        public Vector2 CursorPixelPosition(Rect position, GUIContent content, int characterIndex)
        {
            Vector2 result;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content, characterIndex, out result);
            return result;
        }

        public int CursorStringIndex(Rect position, GUIContent content, Vector2 pixelPosition)
        {
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content, ref pixelPosition);
        }

        public Vector2 MeasureSize(GUIContent content)
        {
            Vector2 size;
            Internal_CalcSize(m_Ptr, content, out size);
            return size;
        }

        public float MeasureHeight(GUIContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content, width);
        }

        public void MeasureWidthRange(GUIContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content, out minWidth, out maxWidth);
        }

        public override string ToString()
        {
            return OrvexString.Format("GUIStyle '{0}'", new object[] { name });
        }
    }
}
