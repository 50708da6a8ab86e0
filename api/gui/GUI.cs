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
        internal static readonly int toggleHint = "Toggle".GetHashCode();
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
                GUILayoutUtility.BeginWindowPass(id, style, null);
                // As exact width and height hints would, without making them for every window in every layout pass.
                if (forceRect != 0)
                    GUILayoutUtility.activeCache.top.ForceExactSize(width, height);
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
            switch (evt.TypeForControl(id))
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
            return INTERNAL_CALL_DoToggleWithNewID(ref position, toggleHint, value, content, style.m_Ptr);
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

        // --- Text fields

        // Whether text fields edit through the on-screen keyboard; without one they edit in place from key events.
        internal static Func<bool> touchKeyboardAvailable = () => TouchScreenKeyboard.isSupported;

        public static string EditText(Rect position, string text) { return EditTextCore(position, text, -1, SkinStyle(s => s.textFieldStyle), false); }
        public static string EditText(Rect position, string text, int maxLength) { return EditTextCore(position, text, maxLength, SkinStyle(s => s.textFieldStyle), false); }
        public static string EditText(Rect position, string text, GUIStyle style) { return EditTextCore(position, text, -1, style, false); }
        public static string EditText(Rect position, string text, int maxLength, GUIStyle style) { return EditTextCore(position, text, maxLength, style, true); }

        public static string EditTextBlock(Rect position, string text) { return EditTextCore(position, text, -1, SkinStyle(s => s.textAreaStyle), true); }
        public static string EditTextBlock(Rect position, string text, int maxLength) { return EditTextCore(position, text, maxLength, SkinStyle(s => s.textAreaStyle), true); }
        public static string EditTextBlock(Rect position, string text, GUIStyle style) { return EditTextCore(position, text, -1, style, true); }
        public static string EditTextBlock(Rect position, string text, int maxLength, GUIStyle style) { return EditTextCore(position, text, maxLength, style, false); }

        private static string EditTextCore(Rect position, string text, int maxLength, GUIStyle style, bool multiline)
        {
            GUIContent content = GUIContent.Scratch(text);
            int id = GUIUtility.GetControlID(FocusType.Keyboard, position);
            RunTextField(position, id, content, multiline, maxLength, style, null, '\0');
            return content.caption;
        }

        public static string EditTextContent(Rect position, GUIContent content, int maxLength, GUIStyle style)
        {
            GUIContent scratch = GUIContent.Scratch(content.caption, content.picture);
            int id = GUIUtility.GetControlID(FocusType.Keyboard, position);
            RunTextField(position, id, scratch, false, maxLength, style, null, '\0');
            return scratch.caption;
        }

        public static string EditPassword(Rect position, string password, char maskChar) { return EditPassword(position, password, maskChar, -1, SkinStyle(s => s.textFieldStyle)); }
        public static string EditPassword(Rect position, string password, char maskChar, int maxLength) { return EditPassword(position, password, maskChar, maxLength, SkinStyle(s => s.textFieldStyle)); }
        public static string EditPassword(Rect position, string password, char maskChar, GUIStyle style) { return EditPassword(position, password, maskChar, -1, style); }

        public static string EditPassword(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.Scratch(MaskedText(password, maskChar));
            bool oldChanged = changed;
            changed = false;
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            RunTextField(position, id, content, false, maxLength, style, password, maskChar);
            string result = changed ? content.caption : password;
            changed = changed || oldChanged;
            return result;
        }

        internal static string MaskedText(string password, char maskChar)
        {
            EventType type = Event.active.type;
            if (type == EventType.RepaintPass || type == EventType.ButtonPress)
                return new string(maskChar, password.Length);
            return password;
        }

        private static string Truncate(string text, int maxLength)
        {
            return maxLength >= 0 && text != null && text.Length > maxLength ? text.Substring(0, maxLength) : text;
        }

        internal static void RunTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                          GUIStyle style, string secureText, char maskChar)
        {
            content.caption = Truncate(content.caption, maxLength);
            GUIUtility.RequireGUIPass();
            var editor = (TextEditor)GUIUtility.ObtainStateObject(typeof(TextEditor), id);
            editor.editedContent.caption = content.caption;
            editor.TakeBackup();
            editor.fieldRect = position;
            editor.editStyle = style;
            editor.isMultiline = multiline;
            editor.ownerControlID = id;
            editor.SyncFocusAndClamp();
            Event evt = Event.active;
            if (GUIUtility.keyboardControl == id && evt.type != EventType.LayoutPass)
                editor.ScrollIfPending();
            if (touchKeyboardAvailable())
                RunTouchTextField(position, id, content, editor, multiline, maxLength, style, secureText, maskChar);
            else
                RunInPlaceTextField(position, id, content, editor, maxLength, style, secureText, maskChar);
        }

        private static void RunTouchTextField(Rect position, int id, GUIContent content, TextEditor editor,
                                              bool multiline, int maxLength, GUIStyle style, string secureText,
                                              char maskChar)
        {
            Event evt = Event.active;
            switch (evt.type)
            {
                case EventType.ButtonPress:
                    if (!position.Contains(evt.pointerPosition))
                        break;
                    GUIUtility.hotControlID = id;
                    if (touchTextFieldID != -1 && touchTextFieldID != id)
                        ((TextEditor)GUIUtility.ObtainStateObject(typeof(TextEditor), touchTextFieldID)).screenKeyboard = null;
                    touchTextFieldID = id;
                    if (GUIUtility.keyboardControl != id)
                        GUIUtility.keyboardControl = id;
                    editor.screenKeyboard = TouchScreenKeyboard.Open(secureText ?? content.caption,
                                                                     TouchScreenKeyboardType.Default, true, multiline,
                                                                     secureText != null);
                    evt.Use();
                    break;
                case EventType.RepaintPass:
                    if (editor.screenKeyboard != null)
                    {
                        content.caption = Truncate(editor.screenKeyboard.text, maxLength);
                        if (editor.screenKeyboard.done)
                        {
                            editor.screenKeyboard = null;
                            changed = true;
                        }
                    }
                    DrawField(position, id, content, style, secureText, maskChar);
                    break;
            }
        }

        // Without an on-screen keyboard the field takes key events itself: a press focuses it, keys edit it.
        private static void RunInPlaceTextField(Rect position, int id, GUIContent content, TextEditor editor,
                                                int maxLength, GUIStyle style, string secureText, char maskChar)
        {
            Event evt = Event.active;
            editor.isSecret = secureText != null;
            if (secureText != null)
                editor.editedContent.caption = secureText;
            switch (evt.TypeForControl(id))
            {
                case EventType.ButtonPress:
                    if (!position.Contains(evt.pointerPosition))
                        break;
                    GUIUtility.hotControlID = id;
                    GUIUtility.keyboardControl = id;
                    editor.SyncFocusAndClamp();
                    // Then the caret goes where the press is (shift keeps the other end of the selection).
                    editor.PlaceCaretAt(evt.pointerPosition);
                    evt.Use();
                    break;
                case EventType.ButtonRelease:
                    if (GUIUtility.hotControlID == id)
                    {
                        GUIUtility.hotControlID = 0;
                        evt.Use();
                    }
                    break;
                case EventType.KeyPressed:
                    if (GUIUtility.keyboardControl != id)
                        break;
                    string before = editor.editedContent.caption;
                    if (!editor.HandleKey(evt))
                    {
                        char c = evt.character;
                        if (c == '\n' && !editor.isMultiline || c == '\t' || c == 0 || char.IsControl(c) && c != '\n')
                            break;
                        editor.InsertChar(c);
                    }
                    string after = Truncate(editor.editedContent.caption, maxLength);
                    editor.editedContent.caption = after;
                    editor.caretIndex = Math.Min(editor.caretIndex, after.Length);
                    editor.anchorIndex = Math.Min(editor.anchorIndex, after.Length);
                    if (after != before)
                    {
                        content.caption = after;
                        changed = true;
                    }
                    evt.Use();
                    break;
                case EventType.RepaintPass:
                    if (GUIUtility.keyboardControl == id)
                        editor.DrawEditor(secureText != null ? new string(maskChar, content.caption.Length) : content.caption);
                    else
                        DrawField(position, id, content, style, secureText, maskChar);
                    break;
            }
        }

        private static void DrawField(Rect position, int id, GUIContent content, GUIStyle style, string secureText,
                                      char maskChar)
        {
            string plain = content.caption;
            if (secureText != null)
                content.caption = MaskedText(plain, maskChar);
            style.Render(position, content, id, false);
            content.caption = plain;
        }

        // --- Button strips and grids

        private const string kStripFirstSuffix = "left";
        private const string kStripMiddleSuffix = "mid";
        private const string kStripLastSuffix = "right";

        public static int ButtonStrip(Rect position, int selected, string[] texts) { return ButtonStrip(position, selected, GUIContent.Scratch(texts), null); }
        public static int ButtonStrip(Rect position, int selected, Texture[] images) { return ButtonStrip(position, selected, GUIContent.Scratch(images), null); }
        public static int ButtonStrip(Rect position, int selected, GUIContent[] contents) { return ButtonStrip(position, selected, contents, null); }
        public static int ButtonStrip(Rect position, int selected, string[] texts, GUIStyle style) { return ButtonStrip(position, selected, GUIContent.Scratch(texts), style); }
        public static int ButtonStrip(Rect position, int selected, Texture[] images, GUIStyle style) { return ButtonStrip(position, selected, GUIContent.Scratch(images), style); }

        public static int ButtonStrip(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first, middle, last;
            FindSegmentStyles(ref style, out first, out middle, out last, kStripFirstSuffix, kStripMiddleSuffix,
                              kStripLastSuffix);
            return RunButtonGrid(position, selected, contents, contents.Length, style, first, middle, last);
        }

        public static int ButtonGrid(Rect position, int selected, string[] texts, int columns) { return ButtonGrid(position, selected, GUIContent.Scratch(texts), columns, null); }
        public static int ButtonGrid(Rect position, int selected, Texture[] images, int columns) { return ButtonGrid(position, selected, GUIContent.Scratch(images), columns, null); }
        public static int ButtonGrid(Rect position, int selected, GUIContent[] contents, int columns) { return ButtonGrid(position, selected, contents, columns, null); }
        public static int ButtonGrid(Rect position, int selected, string[] texts, int columns, GUIStyle style) { return ButtonGrid(position, selected, GUIContent.Scratch(texts), columns, style); }
        public static int ButtonGrid(Rect position, int selected, Texture[] images, int columns, GUIStyle style) { return ButtonGrid(position, selected, GUIContent.Scratch(images), columns, style); }

        public static int ButtonGrid(Rect position, int selected, GUIContent[] contents, int columns, GUIStyle style)
        {
            if (style == null)
                style = currentSkin.buttonStyle;
            return RunButtonGrid(position, selected, contents, columns, style, style, style, style);
        }

        internal static void FindSegmentStyles(ref GUIStyle style, out GUIStyle first, out GUIStyle middle,
                                               out GUIStyle last, string firstSuffix, string middleSuffix,
                                               string lastSuffix)
        {
            if (style == null)
                style = currentSkin.buttonStyle;
            string name = style.name;
            middle = currentSkin.TryStyleNamed(name + middleSuffix) ?? style;
            first = currentSkin.TryStyleNamed(name + firstSuffix) ?? middle;
            last = currentSkin.TryStyleNamed(name + lastSuffix) ?? middle;
        }

        internal static int GridHorizontalSpacing(int columns, GUIStyle style, GUIStyle first, GUIStyle middle,
                                                  GUIStyle last)
        {
            if (columns < 2)
                return 0;
            if (columns == 2)
                return Math.Max(first.marginOffsets.right, last.marginOffsets.left);
            RectOffset mid = middle.marginOffsets;
            return Math.Max(first.marginOffsets.right, mid.left) + Math.Max(mid.right, last.marginOffsets.left) +
                   Math.Max(mid.left, mid.right) * (columns - 3);
        }

        internal static int RunButtonGrid(Rect position, int selected, GUIContent[] contents, int columns,
                                          GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last)
        {
            GUIUtility.RequireGUIPass();
            int count = contents.Length;
            if (count == 0)
                return selected;
            if (columns <= 0)
            {
                Debug.LogWarning("A button grid needs at least one column.");
                return selected;
            }
            int id = GUIUtility.GetControlID(buttonGridHint, FocusType.Passive, position);
            int rows = count / columns + (count % columns != 0 ? 1 : 0);
            float spacingX = GridHorizontalSpacing(columns, style, first, middle, last);
            float spacingY = Math.Max(style.marginOffsets.top, style.marginOffsets.bottom) * (rows - 1);
            float cellWidth = (position.width - spacingX) / columns;
            float cellHeight = (position.height - spacingY) / rows;
            if (style.fixedWidth != 0)
                cellWidth = style.fixedWidth;
            if (style.fixedHeight != 0)
                cellHeight = style.fixedHeight;
            Event evt = Event.active;
            Rect[] cells;
            switch (evt.TypeForControl(id))
            {
                case EventType.ButtonPress:
                    if (position.Contains(evt.pointerPosition))
                    {
                        cells = GridCellRects(position, count, columns, cellWidth, cellHeight, style, first, middle, last, false);
                        if (GridCellAtPointer(cells, evt.pointerPosition, true) != -1)
                        {
                            GUIUtility.hotControlID = id;
                            evt.Use();
                        }
                    }
                    break;
                case EventType.PointerDragged:
                    if (GUIUtility.hotControlID == id)
                        evt.Use();
                    break;
                case EventType.ButtonRelease:
                    if (GUIUtility.hotControlID == id)
                    {
                        GUIUtility.hotControlID = 0;
                        evt.Use();
                        cells = GridCellRects(position, count, columns, cellWidth, cellHeight, style, first, middle, last, false);
                        changed = true;
                        return GridCellAtPointer(cells, evt.pointerPosition, true);
                    }
                    break;
                case EventType.RepaintPass:
                    PaintButtonGrid(position, selected, contents, columns, cellWidth, cellHeight, style, first, middle,
                                    last, id);
                    break;
            }
            return selected;
        }

        private static void PaintButtonGrid(Rect position, int selected, GUIContent[] contents, int columns,
                                            float cellWidth, float cellHeight, GUIStyle style, GUIStyle first,
                                            GUIStyle middle, GUIStyle last, int id)
        {
            int count = contents.Length;
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            Rect local = new Rect(0, 0, position.width, position.height);
            Rect[] cells = GridCellRects(local, count, columns, cellWidth, cellHeight, style, first, middle, last, false);
            Vector2 pointer = Event.active.pointerPosition;
            int hot = GUIUtility.hotControlID;
            int hoverIndex = GridCellAtPointer(cells, pointer, hot == id);
            if (local.Contains(pointer))
                GUIUtility.mouseUsed = true;
            bool isEnabled = enabled;
            GUIStyle selectedStyle = null;
            for (int i = 0; i < count; ++i)
            {
                GUIStyle cellStyle = i == 0 ? first : middle;
                if (i == count - 1)
                    cellStyle = last;
                if (count == 1)
                    cellStyle = style;
                if (i == selected)
                {
                    selectedStyle = cellStyle;
                    continue;
                }
                bool hovered = i == hoverIndex && (isEnabled || hot == id) && (hot == id || hot == 0);
                cellStyle.Render(cells[i], contents[i], hovered, hot == id && isEnabled, false, false);
            }
            if (selected >= 0 && selected < count)
            {
                bool hovered = selected == hoverIndex && (isEnabled || hot == id) && (hot == id || hot == 0);
                selectedStyle.Render(cells[selected], contents[selected], hovered, hot == id, true, false);
            }
            if (hoverIndex >= 0)
                tooltipText = contents[hoverIndex].tipText;
            GUIClip.Pop();
        }

        internal static Rect[] GridCellRects(Rect position, int count, int columns, float cellWidth, float cellHeight,
                                             GUIStyle style, GUIStyle first, GUIStyle middle, GUIStyle last,
                                             bool addMargins)
        {
            var cells = new Rect[count];
            float x = position.x, y = position.y;
            int column = 0;
            GUIStyle marginStyle = count > 1 ? first : style;
            for (int i = 0; i < count; ++i)
            {
                Rect cell = new Rect(x, y, cellWidth, cellHeight);
                if (addMargins)
                    cell = marginStyle.marginOffsets.Add(cell);
                float left = RoundEven(cell.x);
                cell.width = RoundEven(cell.x + cell.width) - left;
                cell.x = left;
                cells[i] = cell;
                GUIStyle next = i == count - 2 ? last : middle;
                x += cellWidth + Math.Max(marginStyle.marginOffsets.right, next.marginOffsets.left);
                if (++column >= columns)
                {
                    column = 0;
                    y += cellHeight + Math.Max(style.marginOffsets.top, style.marginOffsets.bottom);
                    x = position.x;
                }
            }
            return cells;
        }

        // The cell under the point; else, when asked, the nearest one (ties keep the lower index).
        internal static int GridCellAtPointer(Rect[] cells, Vector2 point, bool findNearest)
        {
            for (int i = 0; i < cells.Length; ++i)
                if (cells[i].Contains(point))
                    return i;
            if (!findNearest)
                return -1;
            float best = 10000000;
            int index = -1;
            for (int i = 0; i < cells.Length; ++i)
            {
                Rect r = cells[i];
                Vector2 closest = new Vector2(Mathf.Clamp(point.x, r.x, r.x + r.width), Mathf.Clamp(point.y, r.y, r.y + r.height));
                float distance = (point - closest).sqrMagnitude;
                if (distance < best)
                {
                    best = distance;
                    index = i;
                }
            }
            return index;
        }

        internal static float RoundEven(float value)
        {
            return (float)Math.Round(value, MidpointRounding.ToEven);
        }

        // --- Sliders and scrollbars

        // The clock of the repeat steps; tests replace it.
        internal static Func<DateTime> clock = () => DateTime.Now;

        internal static DateTime Now()
        {
            return clock();
        }

        public static float SliderHorizontal(Rect position, float value, float leftValue, float rightValue)
        {
            return SliderHorizontal(position, value, leftValue, rightValue, currentSkin.hSliderStyle, currentSkin.hSliderThumbStyle);
        }

        public static float SliderHorizontal(Rect position, float value, float leftValue, float rightValue,
                                             GUIStyle slider, GUIStyle thumb)
        {
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            return RunSlider(position, value, 0, leftValue, rightValue, slider, thumb, true, id);
        }

        public static float SliderVertical(Rect position, float value, float topValue, float bottomValue)
        {
            return SliderVertical(position, value, topValue, bottomValue, currentSkin.vSliderStyle, currentSkin.vSliderThumbStyle);
        }

        public static float SliderVertical(Rect position, float value, float topValue, float bottomValue,
                                           GUIStyle slider, GUIStyle thumb)
        {
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            return RunSlider(position, value, 0, topValue, bottomValue, slider, thumb, false, id);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static float RunSlider(Rect position, float value, float size, float start, float end,
                                        GUIStyle slider, GUIStyle thumb, bool horizontal, int id)
        {
            GUIUtility.RequireGUIPass();
            // Made in its local: a temporary would be copied there, with the runtime's copy call.
            var driver = new SliderDriver(position, value, size, start, end, slider, thumb, horizontal, id);
            return driver.Run();
        }

        private const string kThumbSuffix = "thumb";
        private const string kLeftButtonSuffix = "leftbutton";
        private const string kRightButtonSuffix = "rightbutton";
        private const string kUpButtonSuffix = "upbutton";
        private const string kDownButtonSuffix = "downbutton";

        public static float ScrollbarHorizontal(Rect position, float value, float size, float leftValue, float rightValue)
        {
            GUISkin skin = currentSkin;
            return RunScrollbar(position, value, size, leftValue, rightValue, skin.hScrollbarStyle,
                                skin.hScrollbarThumbStyle, skin.hScrollbarStartButtonStyle, skin.hScrollbarEndButtonStyle, true);
        }

        public static float ScrollbarHorizontal(Rect position, float value, float size, float leftValue, float rightValue,
                                                GUIStyle style)
        {
            return StyledScrollbar(position, value, size, leftValue, rightValue, style, kLeftButtonSuffix,
                                   kRightButtonSuffix, true);
        }

        public static float ScrollbarVertical(Rect position, float value, float size, float topValue, float bottomValue)
        {
            GUISkin skin = currentSkin;
            return RunScrollbar(position, value, size, topValue, bottomValue, skin.vScrollbarStyle,
                                skin.vScrollbarThumbStyle, skin.vScrollbarStartButtonStyle, skin.vScrollbarEndButtonStyle, false);
        }

        public static float ScrollbarVertical(Rect position, float value, float size, float topValue, float bottomValue,
                                              GUIStyle style)
        {
            return StyledScrollbar(position, value, size, topValue, bottomValue, style, kUpButtonSuffix,
                                   kDownButtonSuffix, false);
        }

        // The thumb and arrow styles are the skin's styles named after the trough's.
        private static float StyledScrollbar(Rect position, float value, float size, float start, float end,
                                             GUIStyle style, string firstSuffix, string secondSuffix, bool horizontal)
        {
            GUISkin skin = currentSkin;
            GUIStyle thumb, first, second;
            if (!skin.FindKeptScrollbarParts(style, firstSuffix, secondSuffix, out thumb, out first, out second))
            {
                string name = style.name;
                thumb = skin.StyleNamed(name + kThumbSuffix);
                first = skin.StyleNamed(name + firstSuffix);
                second = skin.StyleNamed(name + secondSuffix);
                skin.KeepScrollbarParts(style, name, firstSuffix, secondSuffix, thumb, first, second);
            }
            return RunScrollbar(position, value, size, start, end, style, thumb, first, second, horizontal);
        }

        internal static float RunScrollbar(Rect position, float value, float size, float start, float end,
                                           GUIStyle style, GUIStyle thumb, GUIStyle firstButton, GUIStyle secondButton,
                                           bool horizontal)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Native, position);
            Rect trough, firstRect, secondRect;
            if (horizontal)
            {
                trough = new Rect(position.x + firstButton.fixedWidth, position.y,
                                  position.width - firstButton.fixedWidth - secondButton.fixedWidth, position.height);
                firstRect = new Rect(position.x, position.y, firstButton.fixedWidth, position.height);
                secondRect = new Rect(position.x + position.width - secondButton.fixedWidth, position.y,
                                      secondButton.fixedWidth, position.height);
            }
            else
            {
                trough = new Rect(position.x, position.y + firstButton.fixedHeight, position.width,
                                  position.height - firstButton.fixedHeight - secondButton.fixedHeight);
                firstRect = new Rect(position.x, position.y, position.width, firstButton.fixedHeight);
                secondRect = new Rect(position.x, position.y + position.height - secondButton.fixedHeight,
                                      position.width, secondButton.fixedHeight);
            }
            value = RunSlider(trough, value, size, start, end, style, thumb, horizontal, id);
            bool wasRelease = Event.active.type == EventType.ButtonRelease;
            float direction = start < end ? 1 : -1;
            if (ScrollerStepButton(id, firstRect, firstButton))
                value -= scrollStep * direction;
            if (ScrollerStepButton(id, secondRect, secondButton))
                value += scrollStep * direction;
            if (wasRelease && Event.active.type == EventType.Consumed)
                scrollerControlID = 0;
            return start < end ? Mathf.Clamp(value, start, end - size) : Mathf.Clamp(value, end, start - size);
        }

        // An arrow button: one step at once, the next after 250 ms, then one every 30 ms while held.
        internal static bool ScrollerStepButton(int scrollerID, Rect position, GUIStyle style)
        {
            bool result = false;
            if (RunHoldButton(position, GUIContent.none, style, FocusType.Native))
            {
                bool first = scrollerControlID != scrollerID;
                scrollerControlID = scrollerID;
                DateTime now = Now();
                if (first)
                {
                    result = true;
                    nextScrollStepTime = now + TimeSpan.FromMilliseconds(250);
                }
                else if (now >= nextScrollStepTime)
                {
                    result = true;
                    nextScrollStepTime = now + TimeSpan.FromMilliseconds(30);
                }
                if (Event.active.type == EventType.RepaintPass)
                    InternalRepaintEditorWindow();
            }
            return result;
        }

        // --- Scroll areas

        public static Vector2 OpenScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return OpenScrollArea(position, scrollPosition, viewRect, false, false);
        }

        public static Vector2 OpenScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect,
                                             bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            GUISkin skin = currentSkin;
            return OpenScrollArea(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                  skin.hScrollbarStyle, skin.vScrollbarStyle, skin.scrollViewStyle);
        }

        public static Vector2 OpenScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect,
                                             GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return OpenScrollArea(position, scrollPosition, viewRect, false, false, horizontalScrollbar,
                                  verticalScrollbar, currentSkin.scrollViewStyle);
        }

        public static Vector2 OpenScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect,
                                             bool alwaysShowHorizontal, bool alwaysShowVertical,
                                             GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return OpenScrollArea(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                  horizontalScrollbar, verticalScrollbar, currentSkin.scrollViewStyle);
        }

        public static Vector2 OpenScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect,
                                             bool alwaysShowHorizontal, bool alwaysShowVertical,
                                             GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar,
                                             GUIStyle background)
        {
            GUIUtility.RequireGUIPass();
            int id = GUIUtility.GetControlID(scrollAreaHint, FocusType.Native);
            var state = (ScrollAreaState)GUIUtility.ObtainStateObject(typeof(ScrollAreaState), id);
            if (state.applyPending)
            {
                scrollPosition = state.scrollOffset;
                state.applyPending = false;
            }
            state.position = position;
            state.scrollOffset = scrollPosition;
            state.viewRect = viewRect;
            state.visibleRect = new Rect(viewRect.x, viewRect.y, position.width, position.height);
            scrollAreaStack.Push(state);
            Rect clip = position;
            Event evt = Event.active;
            switch (evt.type)
            {
                case EventType.LayoutPass:
                    TakeScrollbarIDs();
                    TakeScrollbarIDs();
                    break;
                case EventType.Consumed:
                    break;
                default:
                    scrollPosition = RunScrollAreaBars(state, position, scrollPosition, viewRect, ref clip,
                                                       alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar,
                                                       verticalScrollbar, background);
                    break;
            }
            GUIClip.Push(clip, new Vector2(RoundEven(-scrollPosition.x - viewRect.x), RoundEven(-scrollPosition.y - viewRect.y)),
                         Vector2.zero, false);
            return scrollPosition;
        }

        // The IDs a scrollbar takes, for passes where it is not shown.
        private static void TakeScrollbarIDs()
        {
            GUIUtility.GetControlID(sliderHint, FocusType.Native);
            GUIUtility.GetControlID(holdButtonHint, FocusType.Native);
            GUIUtility.GetControlID(holdButtonHint, FocusType.Native);
        }

        private static Vector2 RunScrollAreaBars(ScrollAreaState state, Rect position, Vector2 offset, Rect viewRect,
                                                 ref Rect clip, bool forceH, bool forceV, GUIStyle hStyle,
                                                 GUIStyle vStyle, GUIStyle background)
        {
            bool needH = forceH, needV = forceV;
            float hBar = hStyle.fixedHeight + hStyle.marginOffsets.top;
            float vBar = vStyle.fixedWidth + vStyle.marginOffsets.left;
            if (needH || viewRect.width > clip.width)
            {
                state.visibleRect.height = position.height - hBar;
                clip.height -= hBar;
                needH = true;
            }
            if (needV || viewRect.height > clip.height)
            {
                state.visibleRect.width = position.width - vBar;
                clip.width -= vBar;
                needV = true;
                if (!needH && viewRect.width > clip.width)
                {
                    state.visibleRect.height = position.height - hBar;
                    clip.height -= hBar;
                    needH = true;
                }
            }
            Event evt = Event.active;
            if (evt.type == EventType.RepaintPass && !ReferenceEquals(background, GUIStyle.empty))
                background.Render(position, position.Contains(evt.pointerPosition), false, needH && needV, false);
            if (needH && !ReferenceEquals(hStyle, GUIStyle.empty))
            {
                offset.x = ScrollbarHorizontal(new Rect(position.x, position.y + position.height - hStyle.fixedHeight,
                                                        clip.width, hStyle.fixedHeight),
                                               offset.x, clip.width, 0, viewRect.width, hStyle);
            }
            else
            {
                TakeScrollbarIDs();
                offset.x = !ReferenceEquals(hStyle, GUIStyle.empty)
                    ? 0
                    : Mathf.Clamp(offset.x, 0, Math.Max(viewRect.width - position.width, 0));
            }
            if (needV && !ReferenceEquals(vStyle, GUIStyle.empty))
            {
                offset.y = ScrollbarVertical(new Rect(clip.x + clip.width + vStyle.marginOffsets.left, clip.y,
                                                      vStyle.fixedWidth, clip.height),
                                             offset.y, clip.height, 0, viewRect.height, vStyle);
            }
            else
            {
                TakeScrollbarIDs();
                offset.y = !ReferenceEquals(vStyle, GUIStyle.empty)
                    ? 0
                    : Mathf.Clamp(offset.y, 0, Math.Max(viewRect.height - position.height, 0));
            }
            return offset;
        }

        public static void CloseScrollArea()
        {
            CloseScrollArea(true);
        }

        public static void CloseScrollArea(bool handleScrollWheel)
        {
            var state = (ScrollAreaState)scrollAreaStack.Peek();
            GUIUtility.RequireGUIPass();
            GUIClip.Pop();
            scrollAreaStack.Pop();
            Event evt = Event.active;
            if (handleScrollWheel && evt.type == EventType.WheelScrolled && state.position.Contains(evt.pointerPosition))
            {
                Vector2 delta = evt.pointerDelta;
                state.scrollOffset.x = Mathf.Clamp(state.scrollOffset.x + delta.x * 20, 0,
                                                   state.viewRect.width - state.visibleRect.width);
                state.scrollOffset.y = Mathf.Clamp(state.scrollOffset.y + delta.y * 20, 0,
                                                   state.viewRect.height - state.visibleRect.height);
                state.applyPending = true;
                evt.Use();
            }
        }

        internal static ScrollAreaState InnermostScrollArea()
        {
            return scrollAreaStack.Count == 0 ? null : (ScrollAreaState)scrollAreaStack.Peek();
        }

        public static void RevealRect(Rect position)
        {
            ScrollAreaState state = InnermostScrollArea();
            if (state != null)
                state.Reveal(position);
        }

        public static bool RevealRectStep(Rect position, float maxDistance)
        {
            ScrollAreaState state = InnermostScrollArea();
            return state != null && state.RevealStep(position, maxDistance);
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
        // Takes the toggle's passive control ID for the hint, then runs it.
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool INTERNAL_CALL_DoToggleWithNewID(ref Rect position, int hint, bool value, GUIContent content, IntPtr style);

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
