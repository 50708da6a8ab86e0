using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The immediate-mode GUI's state and the natively handled controls and windows.
    public class GUI
    {
        public delegate void WindowFunction(int id);

        public static float scrollStep = 10f;
        internal static int touchTextFieldID = -1;
        private static readonly int boxHint = "Box".GetHashCode();
        private static readonly int holdButtonHint = "repeatButton".GetHashCode();
        private static readonly int toggleHint = "Toggle".GetHashCode();
        internal static readonly int buttonGridHint = "ButtonGrid".GetHashCode();
        internal static readonly int sliderHint = "Slider".GetHashCode();
        private static readonly int groupHint = "BeginGroup".GetHashCode();
        internal static readonly int scrollAreaHint = "scrollView".GetHashCode();
        internal static Stack scrollAreaStack = new Stack();
        internal static DateTime nextScrollStepTime = DateTime.Now;
        internal static int scrollerControlID;
        internal static int troughSide;
        private static GUISkin s_Skin;

        // Runs each window function inside the window's clip and ID list, with the window's layout cache and skin.
        internal static void CallWindowDelegate(Delegate func, int id, GUISkin skin, int forceRect, float width,
                                                float height, GUIStyle style)
        {
            GUILayoutUtility.SelectCache(id, true);
            GUISkin previous = currentSkin;
            bool layout = Event.active.type == EventType.LayoutPass;
            if (layout)
            {
                LayoutHint[] hints = forceRect != 0
                    ? new[] { new LayoutHint(LayoutHint.Kind.ExactWidth, width),
                              new LayoutHint(LayoutHint.Kind.ExactHeight, height) }
                    : null;
                GUILayoutUtility.BeginWindowPass(id, style, hints);
            }
            currentSkin = skin;
            WindowFunction function = func as WindowFunction;
            if (function != null)
                function(id);
            if (layout)
                GUILayoutUtility.LayoutAll();
            currentSkin = previous;
        }

        public static GUISkin currentSkin
        {
            get
            {
                GUIUtility.RequireGUIPass();
                return s_Skin;
            }
            set
            {
                GUIUtility.RequireGUIPass();
                if (value == null)
                    value = GUIUtility.DefaultSkinForMode();
                s_Skin = value;
                value.Activate();
            }
        }

        public static string tooltipText
        {
            get { return Internal_GetTooltip() ?? string.Empty; }
            set { Internal_SetTooltip(value); }
        }

        public static string pointerTooltip
        {
            get { return Internal_GetMouseTooltip(); }
        }

        public static Matrix4x4 transformMatrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(value); }
        }

        // Labels, buttons and toggles read the stored skin without the pass check: the native controls report misuse.
        private static GUIStyle SkinStyle(Func<GUISkin, GUIStyle> slot)
        {
            return slot(s_Skin != null ? s_Skin : GUIUtility.DefaultSkinForMode());
        }

        public static void ShowLabel(Rect position, string text) { ShowLabel(position, GUIContent.Scratch(text), SkinStyle(s => s.labelStyle)); }
        public static void ShowLabel(Rect position, Texture image) { ShowLabel(position, GUIContent.Scratch(image), SkinStyle(s => s.labelStyle)); }
        public static void ShowLabel(Rect position, GUIContent content) { ShowLabel(position, content, SkinStyle(s => s.labelStyle)); }
        public static void ShowLabel(Rect position, string text, GUIStyle style) { ShowLabel(position, GUIContent.Scratch(text), style); }
        public static void ShowLabel(Rect position, Texture image, GUIStyle style) { ShowLabel(position, GUIContent.Scratch(image), style); }

        public static void ShowLabel(Rect position, GUIContent content, GUIStyle style)
        {
            DoLabel(position, content, style.m_Ptr);
        }

        internal static void DoLabel(Rect position, GUIContent content, IntPtr style)
        {
            INTERNAL_CALL_DoLabel(ref position, content, style);
        }

        public static void ShowBox(Rect position, string text) { ShowBox(position, GUIContent.Scratch(text), currentSkin.boxStyle); }
        public static void ShowBox(Rect position, Texture image) { ShowBox(position, GUIContent.Scratch(image), currentSkin.boxStyle); }
        public static void ShowBox(Rect position, GUIContent content) { ShowBox(position, content, currentSkin.boxStyle); }
        public static void ShowBox(Rect position, string text, GUIStyle style) { ShowBox(position, GUIContent.Scratch(text), style); }
        public static void ShowBox(Rect position, Texture image, GUIStyle style) { ShowBox(position, GUIContent.Scratch(image), style); }

        public static void ShowBox(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(boxHint, FocusType.Passive);
            if (Event.active.type == EventType.RepaintPass)
                style.Render(position, content, id);
        }

        public static bool PushButton(Rect position, string text) { return PushButton(position, GUIContent.Scratch(text), SkinStyle(s => s.buttonStyle)); }
        public static bool PushButton(Rect position, Texture image) { return PushButton(position, GUIContent.Scratch(image), SkinStyle(s => s.buttonStyle)); }
        public static bool PushButton(Rect position, GUIContent content) { return PushButton(position, content, SkinStyle(s => s.buttonStyle)); }
        public static bool PushButton(Rect position, string text, GUIStyle style) { return PushButton(position, GUIContent.Scratch(text), style); }
        public static bool PushButton(Rect position, Texture image, GUIStyle style) { return PushButton(position, GUIContent.Scratch(image), style); }

        public static bool PushButton(Rect position, GUIContent content, GUIStyle style)
        {
            return DoButton(position, content, style.m_Ptr);
        }

        internal static bool DoButton(Rect position, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoButton(ref position, content, style);
        }

        public static bool HoldButton(Rect position, string text) { return HoldButton(position, GUIContent.Scratch(text), currentSkin.buttonStyle); }
        public static bool HoldButton(Rect position, Texture image) { return HoldButton(position, GUIContent.Scratch(image), currentSkin.buttonStyle); }
        public static bool HoldButton(Rect position, GUIContent content) { return HoldButton(position, content, currentSkin.buttonStyle); }
        public static bool HoldButton(Rect position, string text, GUIStyle style) { return HoldButton(position, GUIContent.Scratch(text), style); }
        public static bool HoldButton(Rect position, Texture image, GUIStyle style) { return HoldButton(position, GUIContent.Scratch(image), style); }

        public static bool HoldButton(Rect position, GUIContent content, GUIStyle style)
        {
            return RunHoldButton(position, content, style, FocusType.Passive);
        }

        // True in every repaint while held with the pointer over it, and once more on a release over it.
        internal static bool RunHoldButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(holdButtonHint, focusType, position);
            Event evt = Event.active;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.ButtonPress:
                    if (position.Contains(evt.pointerPosition))
                    {
                        GUIUtility.hotControlID = id;
                        evt.Use();
                    }
                    return false;
                case EventType.ButtonRelease:
                    if (GUIUtility.hotControlID != id)
                        return false;
                    GUIUtility.hotControlID = 0;
                    evt.Use();
                    return position.Contains(evt.pointerPosition);
                case EventType.RepaintPass:
                    style.Render(position, content, id);
                    return id == GUIUtility.hotControlID && position.Contains(evt.pointerPosition);
                default:
                    return false;
            }
        }

        public static bool ToggleSwitch(Rect position, bool value, string text) { return ToggleSwitch(position, value, GUIContent.Scratch(text), SkinStyle(s => s.toggleStyle)); }
        public static bool ToggleSwitch(Rect position, bool value, Texture image) { return ToggleSwitch(position, value, GUIContent.Scratch(image), SkinStyle(s => s.toggleStyle)); }
        public static bool ToggleSwitch(Rect position, bool value, GUIContent content) { return ToggleSwitch(position, value, content, SkinStyle(s => s.toggleStyle)); }
        public static bool ToggleSwitch(Rect position, bool value, string text, GUIStyle style) { return ToggleSwitch(position, value, GUIContent.Scratch(text), style); }
        public static bool ToggleSwitch(Rect position, bool value, Texture image, GUIStyle style) { return ToggleSwitch(position, value, GUIContent.Scratch(image), style); }

        public static bool ToggleSwitch(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            int id = GUIUtility.GetControlID(toggleHint, FocusType.Passive, position);
            return DoToggle(position, id, value, content, style.m_Ptr);
        }

        public static bool ToggleSwitch(Rect position, int id, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, id, value, content, style.m_Ptr);
        }

        internal static bool DoToggle(Rect position, int id, bool value, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoToggle(ref position, id, value, content, style);
        }

        public static void OpenGroup(Rect position) { OpenGroup(position, GUIContent.none, GUIStyle.empty); }
        public static void OpenGroup(Rect position, string text) { OpenGroup(position, GUIContent.Scratch(text), GUIStyle.empty); }
        public static void OpenGroup(Rect position, Texture image) { OpenGroup(position, GUIContent.Scratch(image), GUIStyle.empty); }
        public static void OpenGroup(Rect position, GUIContent content) { OpenGroup(position, content, GUIStyle.empty); }
        public static void OpenGroup(Rect position, GUIStyle style) { OpenGroup(position, GUIContent.none, style); }
        public static void OpenGroup(Rect position, string text, GUIStyle style) { OpenGroup(position, GUIContent.Scratch(text), style); }
        public static void OpenGroup(Rect position, Texture image, GUIStyle style) { OpenGroup(position, GUIContent.Scratch(image), style); }

        // Later controls use coordinates relative to the group and are clipped to it.
        public static void OpenGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(groupHint, FocusType.Native);
            if (!ReferenceEquals(content, GUIContent.none) || !ReferenceEquals(style, GUIStyle.empty))
            {
                Event evt = Event.active;
                if (evt.type == EventType.RepaintPass)
                    style.Render(position, content, id);
                else if (position.Contains(evt.pointerPosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void CloseGroup()
        {
            GUIClip.Pop();
        }

        // --- Textures

        public static void PaintTexture(Rect position, Texture image) { PaintTexture(position, image, TextureFit.FillStretched, true, 0); }
        public static void PaintTexture(Rect position, Texture image, TextureFit fit) { PaintTexture(position, image, fit, true, 0); }
        public static void PaintTexture(Rect position, Texture image, TextureFit fit, bool alphaBlend) { PaintTexture(position, image, fit, alphaBlend, 0); }

        public static void PaintTexture(Rect position, Texture image, TextureFit fit, bool alphaBlend, float imageAspect)
        {
            if (Event.active.type != EventType.RepaintPass)
                return;
            if (image == null)
            {
                Debug.LogWarning("null texture passed to GUI.PaintTexture");
                return;
            }
            if (imageAspect == 0)
                imageAspect = (float)image.width / (float)image.height;
            Rect screenRect, sourceRect;
            if (!FitTextureRects(position, fit, imageAspect, out screenRect, out sourceRect))
                return;
            DrawTextureRecord(screenRect, image, sourceRect, alphaBlend);
        }

        public static void PaintTextureRegion(Rect position, Texture image, Rect texCoords) { PaintTextureRegion(position, image, texCoords, true); }

        public static void PaintTextureRegion(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            if (Event.active.type != EventType.RepaintPass)
                return;
            DrawTextureRecord(position, image, texCoords, alphaBlend);
        }

        private static void DrawTextureRecord(Rect screenRect, Texture image, Rect sourceRect, bool alphaBlend)
        {
            Color32 tint = color;
            Graphics.DrawTexture(screenRect, image, sourceRect, 0, 0, 0, 0, tint, alphaBlend ? blendMaterial : blitMaterial);
        }

        // The screen and source rects of a texture of the given aspect fitted into a rect.
        public static bool FitTextureRects(Rect position, TextureFit fit, float imageAspect, out Rect screenRect,
                                           out Rect sourceRect)
        {
            float destAspect = position.width / position.height;
            float s;
            switch (fit)
            {
                case TextureFit.FillStretched:
                    screenRect = position;
                    sourceRect = new Rect(0, 0, 1, 1);
                    return true;
                case TextureFit.FillCropped:
                    screenRect = position;
                    if (imageAspect < destAspect)
                    {
                        s = imageAspect / destAspect;
                        sourceRect = new Rect(0, (1 - s) * 0.5f, 1, s);
                    }
                    else
                    {
                        s = destAspect / imageAspect;
                        sourceRect = new Rect(0.5f - s * 0.5f, 0, s, 1);
                    }
                    return true;
                case TextureFit.FitInside:
                    sourceRect = new Rect(0, 0, 1, 1);
                    if (imageAspect < destAspect)
                    {
                        s = imageAspect / destAspect;
                        screenRect = new Rect(position.x + position.width * (1 - s) * 0.5f, position.y, s * position.width,
                                              position.height);
                    }
                    else
                    {
                        s = destAspect / imageAspect;
                        screenRect = new Rect(position.x, position.y + position.height * (1 - s) * 0.5f, position.width,
                                              s * position.height);
                    }
                    return true;
                default:
                    screenRect = default(Rect);
                    sourceRect = default(Rect);
                    return false;
            }
        }

        // --- Windows

        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, string text) { return ShowWindow(id, clientRect, func, GUIContent.Scratch(text), currentSkin.windowStyle); }
        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, Texture image) { return ShowWindow(id, clientRect, func, GUIContent.Scratch(image), currentSkin.windowStyle); }
        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, GUIContent content) { return ShowWindow(id, clientRect, func, content, currentSkin.windowStyle); }
        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return ShowWindow(id, clientRect, func, GUIContent.Scratch(text), style); }
        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return ShowWindow(id, clientRect, func, GUIContent.Scratch(image), style); }

        public static Rect ShowWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style)
        {
            return INTERNAL_CALL_DoWindow(id, ref clientRect, func, content, style, currentSkin, true);
        }

        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, string text) { return ShowModalWindow(id, clientRect, func, GUIContent.Scratch(text), currentSkin.windowStyle); }
        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, Texture image) { return ShowModalWindow(id, clientRect, func, GUIContent.Scratch(image), currentSkin.windowStyle); }
        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content) { return ShowModalWindow(id, clientRect, func, content, currentSkin.windowStyle); }
        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return ShowModalWindow(id, clientRect, func, GUIContent.Scratch(text), style); }
        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return ShowModalWindow(id, clientRect, func, GUIContent.Scratch(image), style); }

        public static Rect ShowModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style)
        {
            return INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, currentSkin);
        }

        public static void DragWindow(Rect position)
        {
            INTERNAL_CALL_DragWindow(ref position);
        }

        public static void DragWindowAnywhere()
        {
            DragWindow(new Rect(0, 0, 10000, 10000));
        }

        public static void OpenWindows()
        {
            var saved = new GUILayoutUtility.LayoutCache();
            saved.CopyFrom(GUILayoutUtility.activeCache);
            Matrix4x4 matrix = transformMatrix;
            Internal_BeginWindows();
            transformMatrix = matrix;
            GUILayoutUtility.activeCache.CopyFrom(saved);
        }

        public static void CloseWindows()
        {
            var saved = new GUILayoutUtility.LayoutCache();
            saved.CopyFrom(GUILayoutUtility.activeCache);
            Internal_EndWindows();
            GUILayoutUtility.activeCache.CopyFrom(saved);
        }

        public static Color color
        {
            get { Color c; INTERNAL_get_color(out c); return c; }
            set { INTERNAL_set_color(ref value); }
        }

        public static Color backgroundColor
        {
            get { Color c; INTERNAL_get_backgroundColor(out c); return c; }
            set { INTERNAL_set_backgroundColor(ref value); }
        }

        public static Color contentColor
        {
            get { Color c; INTERNAL_get_contentColor(out c); return c; }
            set { INTERNAL_set_contentColor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_set_color(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_get_backgroundColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_set_backgroundColor(ref Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_get_contentColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_set_contentColor(ref Color value);

        public static extern bool changed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string Internal_GetTooltip();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_SetTooltip(string value);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string Internal_GetMouseTooltip();

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content, IntPtr style);

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void InitializeGUIClipTexture();

        internal static extern Material blendMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        internal static extern Material blitMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetNextControlName(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string GetNameOfFocusedControl();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void FocusControl(string name);

        internal static extern bool usePageScrollbars { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void InternalRepaintEditorWindow();

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern Rect INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, GUISkin skin, bool forceRectOnLayout);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern Rect INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style, GUISkin skin);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void INTERNAL_CALL_DragWindow(ref Rect position);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void BringWindowToFront(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void BringWindowToBack(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void FocusWindow(int windowID);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void UnfocusWindow();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_BeginWindows();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_EndWindows();
    }
}
