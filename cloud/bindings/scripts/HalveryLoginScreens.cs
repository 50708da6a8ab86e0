using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// Draws the cloud's account screens (sign-in, the two registration pages,
// the password reset and the message screens) and the age prompt while one
// is on the screen, over everything else, with the engine's GUI. The native
// side lays each screen out in points of a display 480 points wide, in the
// font measured here; taps, the typed texts and the fields' masks follow
// its elements. A tap beside the elements is the screen's own and never
// reaches the game below. It stays disabled (no GUI pass of its own) while
// no screen is shown; HalveryLoginScreensWatch enables it.
public class HalveryLoginScreens : MonoBehaviour
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate float MeasureHandler(string text);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ScreenHandler(string screen);

    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_login_drawScreen(MeasureHandler measure, float lineHeight, float displayHeight,
                                                 ScreenHandler draw);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_login_screenShown();
    [DllImport("__Internal")]
    static extern void _halvery_login_tapScreen(string element, int row);
    [DllImport("__Internal")]
    static extern void _halvery_login_typeScreen(string element, string text);

    const float DisplayWidth = 480f;

    // Kept alive for the process: native code is handed their addresses.
    static readonly MeasureHandler onMeasure = OnMeasure;
    static readonly ScreenHandler onScreen = OnScreen;
    static HalveryLoginScreens current;

    public int guiDepth = -1100;

    // True while an account screen or the age prompt is drawn: the game's
    // own touch handling should leave the screen's taps alone.
    public static bool Showing { get; private set; }

    float scale = 1f;
    Dictionary<string, object> screen;
    int shownView = -1;
    // The password field's control, once a press focused it.
    int secureControl;
    Texture2D dim, panel, error, chosen, popup, sheet, border;
    GUIStyle centredLabel, leftLabel, popupLabel, hintLabel, rowLabel;

    public static bool ScreenShown() { return _halvery_login_screenShown(); }

    void OnDisable()
    {
        Showing = false;
        shownView = -1;
    }

    void OnGUI()
    {
        GUI.depth = guiDepth;
        scale = Screen.width / DisplayWidth;
        if (scale <= 0f)
            return;
        Styles();
        current = this;
        screen = null;
        bool shown = _halvery_login_drawScreen(onMeasure, leftLabel.textLineHeight / scale, Screen.height / scale,
                                               onScreen);
        current = null;
        int view = shown && screen != null ? (int)HalveryJson.NumberOf(screen, "view") : -1;
        Showing = view >= 0;
        if (view != shownView)
        {
            shownView = view;
            if (view >= 0)
                Debug.Log("Halvery login screen " + view + " shown");
        }
        if (view < 0)
            return;
        Draw();
    }

    static float OnMeasure(string text)
    {
        if (current == null || string.IsNullOrEmpty(text))
            return 0f;
        return current.leftLabel.MeasureSize(new GUIContent(text)).x / current.scale;
    }

    static void OnScreen(string text)
    {
        if (current != null)
            current.screen = HalveryJson.Parse(text) as Dictionary<string, object>;
    }

    void Styles()
    {
        if (dim != null)
            return;
        dim = Solid(new Color(0f, 0f, 0f, 0.6f));
        panel = Solid(new Color(0.14f, 0.2f, 0.32f, 1f));
        error = Solid(new Color(0.85f, 0.1f, 0.1f, 1f));
        chosen = Solid(new Color(0.3f, 0.55f, 0.85f, 1f));
        popup = Solid(new Color(0.6f, 0.05f, 0.05f, 0.95f));
        sheet = Solid(new Color(1f, 1f, 1f, 0.98f));
        border = Solid(new Color(0.5f, 0.5f, 0.5f, 1f));
        GUISkin skin = GUI.currentSkin;
        leftLabel = new GUIStyle(skin.labelStyle);
        leftLabel.alignment = TextAnchor.MiddleLeft;
        leftLabel.wordWrap = false;
        centredLabel = new GUIStyle(skin.labelStyle);
        centredLabel.alignment = TextAnchor.MiddleCenter;
        centredLabel.wordWrap = true;
        popupLabel = new GUIStyle(centredLabel);
        hintLabel = new GUIStyle(leftLabel);
        hintLabel.normalState.textColor = new Color(0.55f, 0.55f, 0.6f, 1f);
        rowLabel = new GUIStyle(centredLabel);
        rowLabel.wordWrap = false;
        rowLabel.normalState.textColor = new Color(0f, 0f, 0f, 1f);
    }

    static Texture2D Solid(Color color)
    {
        var texture = new Texture2D(1, 1, TextureFormat.RGBA32, false);
        texture.SetPixel(0, 0, color);
        texture.Apply();
        return texture;
    }

    void Draw()
    {
        GUI.PaintTexture(new Rect(0, 0, Screen.width, Screen.height), dim, TextureFit.FillStretched, true);
        var elements = screen.ContainsKey("elements") ? screen["elements"] as List<object> : null;
        if (elements == null)
            return;
        // Every event draws the elements in the same order, so the text
        // fields keep their controls (and the keyboard its field).
        foreach (object item in elements)
        {
            var e = item as Dictionary<string, object>;
            if (e != null)
                DrawElement(e);
        }
        // A press the fields left alone goes to the topmost tappable
        // element under it (an open picker lies over the form's buttons),
        // else to the screen itself; the game below never sees it.
        Event pressed = Event.active;
        if (pressed.type != EventType.ButtonPress)
            return;
        Vector2 at = pressed.pointerPosition;
        string tapped = string.Empty;
        int row = -1;
        for (int i = elements.Count - 1; i >= 0; --i)
        {
            var e = elements[i] as Dictionary<string, object>;
            if (e == null || !Place(e).Contains(at))
                continue;
            if (Tappable(e))
            {
                tapped = HalveryJson.TextOf(e, "name");
                row = (int)HalveryJson.NumberOf(e, "row");
            }
            if (HalveryJson.TextOf(e, "kind") != "popup")
                break;
        }
        pressed.Use();
        _halvery_login_tapScreen(tapped, row);
    }

    static bool Tappable(Dictionary<string, object> e)
    {
        switch (HalveryJson.TextOf(e, "kind"))
        {
        case "link":
        case "datebox":
        case "row":
        case "toggle":
        case "marker":
        case "button":
            return Flag(e, "enabled");
        default:
            return false;
        }
    }

    void DrawElement(Dictionary<string, object> e)
    {
        Rect place = Place(e);
        string kind = HalveryJson.TextOf(e, "kind");
        string name = HalveryJson.TextOf(e, "name");
        string text = HalveryJson.TextOf(e, "text");
        bool centred = Flag(e, "centred");
        GUIStyle button = GUI.currentSkin.buttonStyle;
        if (Flag(e, "error"))
            GUI.PaintTexture(Grown(place, 2f), error, TextureFit.FillStretched, false);
        switch (kind)
        {
        case "panel":
            GUI.PaintTexture(place, panel, TextureFit.FillStretched, false);
            break;
        case "title":
        case "label":
            GUI.ShowLabel(place, text, centred ? centredLabel : leftLabel);
            break;
        case "link":
            GUI.PaintTexture(new Rect(place.x, place.y + place.height - 3f, place.width, 1f), chosen,
                             TextureFit.FillStretched, false);
            GUI.ShowLabel(place, text, leftLabel);
            break;
        case "field":
        case "secure":
            Field(e, name, kind == "secure", place, text);
            break;
        case "datebox":
            if (Flag(e, "on"))
                GUI.PaintTexture(Grown(place, 1f), chosen, TextureFit.FillStretched, false);
            GUI.ShowBox(place, text.Length > 0 ? text.Trim() : HalveryJson.TextOf(e, "placeholder").Trim(), button);
            break;
        case "picker":
            GUI.PaintTexture(Grown(place, 1f), border, TextureFit.FillStretched, false);
            GUI.PaintTexture(place, sheet, TextureFit.FillStretched, true);
            break;
        case "row":
            if (Flag(e, "on"))
                GUI.PaintTexture(place, chosen, TextureFit.FillStretched, false);
            GUI.ShowLabel(place, text, rowLabel);
            break;
        case "toggle":
            GUI.ShowBox(place, string.Empty, GUI.currentSkin.textFieldStyle);
            if (Flag(e, "on"))
                GUI.PaintTexture(Grown(place, -6f), chosen, TextureFit.FillStretched, false);
            break;
        case "popup":
            GUI.PaintTexture(place, popup, TextureFit.FillStretched, false);
            GUI.ShowLabel(place, text, popupLabel);
            break;
        case "busy":
            int dots = 1 + (int)(Time.unscaledTime / 0.1f) % 6;
            GUI.ShowLabel(place, new string('.', dots), centredLabel);
            break;
        default:
            Color saved = GUI.color;
            if (!Flag(e, "enabled"))
                GUI.color = new Color(saved.r, saved.g, saved.b, saved.a * 0.5f);
            GUI.ShowBox(place, text, button);
            GUI.color = saved;
            break;
        }
    }

    void Field(Dictionary<string, object> e, string name, bool secure, Rect place, string text)
    {
        bool pressed = Event.active.type == EventType.ButtonPress && place.Contains(Event.active.pointerPosition);
        string typed = secure ? GUI.EditPassword(place, text, '*') : GUI.EditText(place, text);
        if (secure && pressed)
            secureControl = GUIUtility.keyboardControl;
        if (secure)
            typed = KeyboardText() ?? typed;
        if (typed.Length == 0)
            GUI.ShowLabel(new Rect(place.x + 4f, place.y, place.width - 8f, place.height), HalveryJson.TextOf(e, "placeholder"),
                          hintLabel);
        if (typed != text)
            _halvery_login_typeScreen(name, typed);
    }

    // A password typed on the on-screen keyboard reaches the field's result
    // only once the keyboard is done, while SIGN IN reads the field at once
    // and a tap on another field drops the keyboard: until it is done the
    // keyboard's text is the field's (null while no keyboard edits it).
    string KeyboardText()
    {
        if (secureControl == 0 || GUIUtility.keyboardControl != secureControl)
            return null;
        var editor = GUIUtility.PeekStateObject(typeof(TextEditor), secureControl) as TextEditor;
        return editor != null && editor.screenKeyboard != null ? editor.screenKeyboard.text ?? string.Empty : null;
    }

    Rect Place(Dictionary<string, object> e)
    {
        return new Rect(HalveryJson.NumberOf(e, "x") * scale, HalveryJson.NumberOf(e, "y") * scale, HalveryJson.NumberOf(e, "w") * scale,
                        HalveryJson.NumberOf(e, "h") * scale);
    }

    static Rect Grown(Rect r, float by)
    {
        return new Rect(r.x - by, r.y - by, r.width + 2f * by, r.height + 2f * by);
    }

    static bool Flag(Dictionary<string, object> e, string key)
    {
        object value;
        return e.TryGetValue(key, out value) && value is bool && (bool)value;
    }
}
