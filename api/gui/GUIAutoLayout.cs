using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // GUI controls without rects: each asks the layout for a rect sized for its content and style, then runs the
    // matching GUI control with it.
    public static class GUIAutoLayout
    {
        // One laid-out window: the script's function run inside the window's layout.
        internal sealed class WindowCall
        {
            private readonly GUI.WindowFunction m_Function;
            private readonly Rect m_Rect;
            private readonly GUIContent m_Content;
            private readonly LayoutHint[] m_Hints;
            private readonly GUIStyle m_Style;

            internal WindowCall(GUI.WindowFunction function, Rect rect, GUIContent content, LayoutHint[] hints,
                                GUIStyle style)
            {
                m_Function = function;
                m_Rect = rect;
                m_Content = content;
                m_Hints = hints;
                m_Style = style;
            }

            internal void Run(int windowID)
            {
                LayoutStack top = GUILayoutUtility.activeCache.top;
                if (Event.active.type == EventType.LayoutPass)
                {
                    top.resetOrigin = true;
                    top.rect = m_Rect;
                    if (m_Hints != null)
                        top.ApplyHints(m_Hints);
                    top.isWindow = true;
                    top.windowID = windowID;
                    top.style = m_Style;
                }
                else
                {
                    top.ResetCursor();
                }
                m_Function(windowID);
            }
        }

        // The forms without hints: a call without hints would otherwise make an empty hint array, for every
        // control in every pass.
        private static readonly LayoutHint[] s_NoHints = new LayoutHint[0];

        public static void LabelText(string text) { Label(GUIContent.Scratch(text), s_NoHints); }
        public static void LabelContent(GUIContent content) { Label(content, s_NoHints); }
        public static bool ButtonText(string text) { return Button(GUIContent.Scratch(text), GUI.currentSkin.buttonStyle, s_NoHints); }
        public static bool ButtonContent(GUIContent content) { return Button(content, GUI.currentSkin.buttonStyle, s_NoHints); }
        public static string TextInput(string text) { return TextInput(text, s_NoHints); }
        public static bool ToggleText(bool value, string text) { return Toggle(value, GUIContent.Scratch(text), s_NoHints); }
        public static float SliderValue(float value, float leftValue, float rightValue) { return Slider(value, leftValue, rightValue, s_NoHints); }
        public static void BeginRow() { BeginRow(GUIContent.none, GUIStyle.empty, s_NoHints); }
        public static void BeginColumn() { BeginColumn(GUIContent.none, GUIStyle.empty, s_NoHints); }
        public static Vector2 BeginScrollRegion(Vector2 scrollPosition) { return BeginScrollRegion(scrollPosition, s_NoHints); }

        public static void LabelText(string text, params LayoutHint[] hints)
        {
            Label(GUIContent.Scratch(text), hints);
        }

        public static void LabelContent(GUIContent content, params LayoutHint[] hints)
        {
            Label(content, hints);
        }

        // The common controls reach their internal calls from here: laid-out controls run in every pass, and each
        // forwarding overload would be one more call of the runtime's.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static void Label(GUIContent content, LayoutHint[] hints)
        {
            GUIStyle style = GUI.currentSkin.labelStyle;
            Rect rect = GUILayoutUtility.ReserveRect(content, style, hints);
            // A label only draws: in the layout pass the request's measure has checked its style already (a missing
            // content still reaches the call, which reports it).
            if (content != null && Event.active.type == EventType.LayoutPass)
                return;
            GUI.INTERNAL_CALL_DoLabel(ref rect, content, style.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool Button(GUIContent content, GUIStyle style, LayoutHint[] hints)
        {
            Rect rect = GUILayoutUtility.ReserveRect(content, style, hints);
            return GUI.INTERNAL_CALL_DoButton(ref rect, content, style.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool Toggle(bool value, GUIContent content, LayoutHint[] hints)
        {
            GUIStyle style = GUI.currentSkin.toggleStyle;
            Rect rect = GUILayoutUtility.ReserveRect(content, style, hints);
            return GUI.INTERNAL_CALL_DoToggleWithNewID(ref rect, GUI.toggleHint, value, content, style.m_Ptr);
        }

        public static void BoxText(string text, params LayoutHint[] hints)
        {
            BoxTextStyled(text, GUI.currentSkin.boxStyle, hints);
        }

        public static void BoxTextStyled(string text, GUIStyle style, params LayoutHint[] hints)
        {
            GUIContent content = GUIContent.Scratch(text);
            GUI.ShowBox(GUILayoutUtility.ReserveRect(content, style, hints), content, style);
        }

        public static bool ButtonText(string text, params LayoutHint[] hints)
        {
            return Button(GUIContent.Scratch(text), GUI.currentSkin.buttonStyle, hints);
        }

        public static bool ButtonContent(GUIContent content, params LayoutHint[] hints)
        {
            return Button(content, GUI.currentSkin.buttonStyle, hints);
        }

        public static bool ButtonTextStyled(string text, GUIStyle style, params LayoutHint[] hints)
        {
            return Button(GUIContent.Scratch(text), style, hints);
        }

        public static string TextInput(string text, params LayoutHint[] hints)
        {
            return TextInputStyled(text, GUI.currentSkin.textFieldStyle, hints);
        }

        // The layout measures the text with any pending input-method composition appended.
        public static string TextInputStyled(string text, GUIStyle style, params LayoutHint[] hints)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(0, FocusType.Keyboard);
            GUIContent content = GUIContent.Scratch(text);
            if (GUIUtility.keyboardControl == id)
                content.caption = text + Input.compositionString;
            Rect rect = GUILayoutUtility.ReserveRect(content, style, hints);
            if (GUIUtility.keyboardControl == id)
                content.caption = text;
            GUI.RunTextField(rect, id, content, false, -1, style, null, '\0');
            return content.caption;
        }

        public static bool ToggleText(bool value, string text, params LayoutHint[] hints)
        {
            return Toggle(value, GUIContent.Scratch(text), hints);
        }

        public static int ButtonGridTexts(int selected, string[] texts, int columns, params LayoutHint[] hints)
        {
            GUIStyle style = GUI.currentSkin.buttonStyle;
            GUIContent[] contents = GUIContent.Scratch(texts);
            Rect rect = GridLayoutEntry.Reserve(contents, columns, style, hints);
            return GUI.ButtonGrid(rect, selected, contents, columns, style);
        }

        // A short sample text sizes the slider's rect.
        private const string kSliderSample = "mmmm";

        public static float SliderValue(float value, float leftValue, float rightValue, params LayoutHint[] hints)
        {
            return Slider(value, leftValue, rightValue, hints);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static float Slider(float value, float leftValue, float rightValue, LayoutHint[] hints)
        {
            GUISkin skin = GUI.currentSkin;
            GUIStyle slider = skin.hSliderStyle;
            Rect rect = GUILayoutUtility.ReserveRect(GUIContent.Scratch(kSliderSample), slider, hints);
            int id = GUIUtility.INTERNAL_CALL_Internal_GetNextControlID2(GUI.sliderHint, FocusType.Passive, ref rect);
            // In the layout pass a slider only takes its ID: its driver would hand the value back unchanged.
            if (Event.active.type == EventType.LayoutPass)
                return value;
            return GUI.RunSlider(rect, value, 0, leftValue, rightValue, slider, skin.hSliderThumbStyle, true, id);
        }

        public static void Gap(float pixels)
        {
            GUIUtility.RequireGUIPass();
            if (GUILayoutUtility.activeCache.top.vertical)
                GUILayoutUtility.ReserveRect(0, pixels, GUILayoutUtility.gapStyle, new[] { ExactHeight(pixels) });
            else
                GUILayoutUtility.ReserveRect(pixels, 0, GUILayoutUtility.gapStyle, new[] { ExactWidth(pixels) });
        }

        // Takes the spare room: its stretch weight of 10000 outweighs the 1 of ordinary stretching entries.
        public static void Filler()
        {
            GUIUtility.RequireGUIPass();
            LayoutHint hint = GUILayoutUtility.activeCache.top.vertical ? GrowHeight(true) : GrowWidth(true);
            hint.value = 10000;
            GUILayoutUtility.ReserveRect(0, 0, GUILayoutUtility.gapStyle, new[] { hint });
        }

        public static void BeginRow(params LayoutHint[] hints) { BeginRow(GUIContent.none, GUIStyle.empty, hints); }
        public static void BeginRow(GUIStyle style, params LayoutHint[] hints) { BeginRow(GUIContent.none, style, hints); }

        public static void BeginRow(GUIContent content, GUIStyle style, params LayoutHint[] hints)
        {
            LayoutStack stack = GUILayoutUtility.BeginStack(style, hints, typeof(LayoutStack));
            stack.vertical = false;
            if (!ReferenceEquals(style, GUIStyle.empty) || !ReferenceEquals(content, GUIContent.none))
                GUI.ShowBox(stack.rect, content, style);
        }

        public static void EndRow()
        {
            GUILayoutUtility.EndStack();
        }

        public static void BeginColumn(params LayoutHint[] hints) { BeginColumn(GUIContent.none, GUIStyle.empty, hints); }
        public static void BeginColumn(GUIStyle style, params LayoutHint[] hints) { BeginColumn(GUIContent.none, style, hints); }

        public static void BeginColumn(GUIContent content, GUIStyle style, params LayoutHint[] hints)
        {
            LayoutStack stack = GUILayoutUtility.BeginStack(style, hints, typeof(LayoutStack));
            stack.vertical = true;
            if (!ReferenceEquals(style, GUIStyle.empty))
                GUI.ShowBox(stack.rect, content, style);
        }

        public static void EndColumn()
        {
            GUILayoutUtility.EndStack();
        }

        public static void BeginRegion(Rect screenRect) { BeginRegion(screenRect, GUIContent.none, GUIStyle.empty); }

        // A free-placed region at a given rect; its content is laid out inside it.
        public static void BeginRegion(Rect screenRect, GUIContent content, GUIStyle style)
        {
            GUIUtility.RequireGUIPass();
            LayoutStack stack = GUILayoutUtility.BeginFreeStack(style, typeof(LayoutStack));
            if (Event.active.type == EventType.LayoutPass)
            {
                stack.resetOrigin = true;
                stack.minWidth = stack.maxWidth = screenRect.width;
                stack.minHeight = stack.maxHeight = screenRect.height;
                stack.rect = Rect.MinMaxRect(screenRect.xMin, screenRect.yMin, stack.rect.xMax, stack.rect.yMax);
            }
            GUI.OpenGroup(stack.rect, content, style);
        }

        public static void EndRegion()
        {
            GUIUtility.RequireGUIPass();
            if (Event.active.type == EventType.Consumed)
                return;
            GUILayoutUtility.EndStack();
            GUI.CloseGroup();
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, params LayoutHint[] hints)
        {
            GUISkin skin = GUI.currentSkin;
            return BeginScrollRegion(scrollPosition, false, false, skin.hScrollbarStyle, skin.vScrollbarStyle,
                                     skin.scrollViewStyle, hints);
        }

        public static Vector2 BeginScrollRegion(Vector2 scrollPosition, bool alwaysShowHorizontal,
                                                bool alwaysShowVertical, GUIStyle horizontalScrollbar,
                                                GUIStyle verticalScrollbar, GUIStyle background,
                                                params LayoutHint[] hints)
        {
            GUIUtility.RequireGUIPass();
            var stack = (ScrollLayoutStack)GUILayoutUtility.BeginStack(background, null, typeof(ScrollLayoutStack));
            if (Event.active.type == EventType.LayoutPass)
            {
                stack.resetOrigin = true;
                stack.vertical = true;
                stack.stretchWidth = 1;
                stack.stretchHeight = 1;
                stack.verticalBarStyle = verticalScrollbar;
                stack.horizontalBarStyle = horizontalScrollbar;
                stack.showsVerticalBar = alwaysShowVertical;
                stack.showsHorizontalBar = alwaysShowHorizontal;
                stack.ApplyHints(hints);
            }
            return GUI.OpenScrollArea(stack.rect, scrollPosition, new Rect(0, 0, stack.viewWidth, stack.viewHeight),
                                      alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar,
                                      background);
        }

        public static void EndScrollRegion()
        {
            EndScrollRegion(true);
        }

        public static void EndScrollRegion(bool handleScrollWheel)
        {
            GUILayoutUtility.EndStack();
            GUI.CloseScrollArea(handleScrollWheel);
        }

        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowFunction func, string text,
                                        params LayoutHint[] hints)
        {
            return LayoutWindow(id, screenRect, func, GUIContent.Scratch(text), GUI.currentSkin.windowStyle, hints);
        }

        public static Rect LayoutWindow(int id, Rect screenRect, GUI.WindowFunction func, GUIContent content,
                                        GUIStyle style, params LayoutHint[] hints)
        {
            GUIUtility.RequireGUIPass();
            var call = new WindowCall(func, screenRect, content, hints, style);
            return GUI.ShowWindow(id, screenRect, call.Run, content, style);
        }

        public static LayoutHint ExactWidth(float width) { return new LayoutHint(LayoutHint.Kind.ExactWidth, width); }
        public static LayoutHint WidthAtLeast(float width) { return new LayoutHint(LayoutHint.Kind.WidthAtLeast, width); }
        public static LayoutHint WidthAtMost(float width) { return new LayoutHint(LayoutHint.Kind.WidthAtMost, width); }
        public static LayoutHint ExactHeight(float height) { return new LayoutHint(LayoutHint.Kind.ExactHeight, height); }
        public static LayoutHint HeightAtLeast(float height) { return new LayoutHint(LayoutHint.Kind.HeightAtLeast, height); }
        public static LayoutHint HeightAtMost(float height) { return new LayoutHint(LayoutHint.Kind.HeightAtMost, height); }
        public static LayoutHint GrowWidth(bool grow) { return new LayoutHint(LayoutHint.Kind.GrowWidth, grow ? 1 : 0); }
        public static LayoutHint GrowHeight(bool grow) { return new LayoutHint(LayoutHint.Kind.GrowHeight, grow ? 1 : 0); }
    }
}
