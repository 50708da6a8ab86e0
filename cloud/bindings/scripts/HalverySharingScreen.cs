using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using OrvexEngine;

// The cloud's sharing screen: opens it for a post and draws it (the dialog
// with its preview, text, network switches, share and close buttons, and
// the result banner after it) over everything else with the engine's GUI
// while it is shown. The native side keeps the screen's views in points;
// their images are the bundle's PNG files. A press goes to the topmost
// button under it (the screen's background when nothing else), never to
// the game below. Disabled (no GUI pass) while nothing is shown;
// HalverySharingScreenWatch enables it.
public class HalverySharingScreen : MonoBehaviour
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void EventHandler(string kind, string detail);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ScreenHandler(string screen);

    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_sharing_open(int sharingType, string title, string text, string imageURL, string url,
                                             int width, int height, EventHandler onEvent);
    [DllImport("__Internal")]
    static extern void _halvery_sharing_update(float seconds);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_sharing_drawScreen(ScreenHandler draw);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_sharing_shown();
    [DllImport("__Internal")]
    static extern void _halvery_sharing_dismiss();
    [DllImport("__Internal")]
    static extern void _halvery_sharing_tapScreen(string element);
    [DllImport("__Internal")]
    static extern void _halvery_sharing_typeScreen(string element, string text);

    public const int VideoSharing = 1;

    // Kept alive for the process: native code is handed their addresses.
    static readonly EventHandler onEvent = OnEvent;
    static readonly ScreenHandler onScreen = OnScreen;
    static HalverySharingScreen current;
    static Action started;
    static Action<Dictionary<string, int>> shared;

    public int guiDepth = -1150;

    // True while the dialog is drawn (not only its banner): the game's own
    // touch handling should leave the screen's taps alone.
    public static bool Showing { get; private set; }

    Dictionary<string, object> screen;
    float scale = 1f;
    static bool logged;
    readonly Dictionary<string, Texture2D> images = new Dictionary<string, Texture2D>();
    readonly Dictionary<string, Texture2D> solids = new Dictionary<string, Texture2D>();
    GUIStyle label, centredLabel, textStyle;

    public static bool ScreenShown() { return _halvery_sharing_shown(); }

    // Opens the screen for a post over the whole display: `onStarted` when
    // the player pressed share, `onShared` with each network's result code
    // (0 cancelled, 1 shared, 2 failed; all 0 when closed). False while a
    // screen is open.
    public static bool Open(int sharingType, string title, string text, string imageURL, string url, Action onStarted,
                            Action<Dictionary<string, int>> onShared)
    {
        if (!_halvery_sharing_open(sharingType, title ?? string.Empty, text ?? string.Empty, imageURL ?? string.Empty,
                                   url ?? string.Empty, Screen.width, Screen.height, onEvent))
            return false;
        started = onStarted;
        shared = onShared;
        logged = false;
        Debug.Log("Halvery sharing screen opened");
        return true;
    }

    static void OnEvent(string kind, string detail)
    {
        if (kind == "started")
        {
            Debug.Log("Halvery sharing started");
            if (started != null)
                started();
            return;
        }
        var results = new Dictionary<string, int>();
        var list = HalveryJson.Parse(detail) as List<object>;
        if (list != null)
            foreach (object item in list)
            {
                var r = item as Dictionary<string, object>;
                if (r != null)
                    results[HalveryJson.TextOf(r, "service")] = (int)HalveryJson.NumberOf(r, "code");
            }
        var parts = new List<string>();
        foreach (KeyValuePair<string, int> result in results)
            parts.Add(result.Key + " " + result.Value);
        parts.Sort(StringComparer.Ordinal);
        Debug.Log("Halvery sharing finished: " + string.Join(", ", parts.ToArray()));
        Action<Dictionary<string, int>> done = shared;
        started = null;
        shared = null;
        if (done != null)
            done(results);
    }

    static void OnScreen(string text)
    {
        if (current != null)
            current.screen = HalveryJson.Parse(text) as Dictionary<string, object>;
    }

    void OnDisable()
    {
        Showing = false;
    }

    // The screen does not outlive its drawing.
    void OnDestroy()
    {
        _halvery_sharing_dismiss();
        started = null;
        shared = null;
        foreach (Texture2D texture in images.Values)
            if (texture != null)
                Destroy(texture);
        foreach (Texture2D texture in solids.Values)
            Destroy(texture);
        images.Clear();
        solids.Clear();
    }

    void Update()
    {
        _halvery_sharing_update(Time.deltaTime);
    }

    void OnGUI()
    {
        GUI.depth = guiDepth;
        Styles();
        current = this;
        screen = null;
        bool shown = _halvery_sharing_drawScreen(onScreen);
        current = null;
        Showing = shown && screen != null && Flag(screen, "dialog");
        if (!shown || screen == null)
            return;
        if (Showing && !logged)
        {
            logged = true;
            Debug.Log("Halvery sharing screen shown");
        }
        scale = HalveryJson.NumberOf(screen, "scale");
        if (scale <= 0f)
            scale = 1f;
        Draw();
    }

    void Styles()
    {
        if (label != null)
            return;
        GUISkin skin = GUI.currentSkin;
        label = new GUIStyle(skin.labelStyle);
        label.alignment = TextAnchor.MiddleLeft;
        label.wordWrap = true;
        centredLabel = new GUIStyle(label);
        centredLabel.alignment = TextAnchor.MiddleCenter;
    }

    void Draw()
    {
        var elements = screen.ContainsKey("elements") ? screen["elements"] as List<object> : null;
        if (elements == null)
            return;
        Color saved = GUI.color;
        foreach (object item in elements)
        {
            var e = item as Dictionary<string, object>;
            if (e != null)
                DrawElement(e, saved);
        }
        GUI.color = saved;
        Event pressed = Event.active;
        if (pressed.type != EventType.ButtonPress)
            return;
        Vector2 at = pressed.pointerPosition;
        string tapped = null;
        for (int i = elements.Count - 1; i >= 0 && tapped == null; --i)
        {
            var e = elements[i] as Dictionary<string, object>;
            if (e == null || !Place(e).Contains(at))
                continue;
            string kind = HalveryJson.TextOf(e, "kind");
            if (kind == "text")
                return; // the text view takes its own press
            if (kind == "button")
                tapped = HalveryJson.TextOf(e, "name");
        }
        pressed.Use();
        if (tapped != null)
            _halvery_sharing_tapScreen(tapped);
    }

    void DrawElement(Dictionary<string, object> e, Color tint)
    {
        float alpha = HalveryJson.NumberOf(e, "alpha");
        if (alpha <= 0f)
            return;
        Rect place = Place(e);
        GUI.color = new Color(tint.r, tint.g, tint.b, tint.a * alpha);
        Paint(place, e["background"] as Dictionary<string, object>);
        string kind = HalveryJson.TextOf(e, "kind");
        string text = HalveryJson.TextOf(e, "text");
        Texture2D image = Image(HalveryJson.TextOf(e, "image"));
        if (image != null)
            GUI.PaintTexture(place, image, TextureFit.FillStretched, true);
        float border = HalveryJson.NumberOf(e, "border") * scale;
        switch (kind)
        {
        case "label":
            GUI.ShowLabel(place, text, Flag(e, "centred") ? centredLabel : label);
            break;
        case "button":
            if (text.Length > 0)
                GUI.ShowLabel(new Rect(place.x + place.height, place.y, place.width, place.height), text.Trim(), label);
            break;
        case "text":
            if (border > 0f)
                Frame(place, border, e["borderColor"] as Dictionary<string, object>);
            string typed = GUI.EditTextBlock(Inset(place, border + 2f), text, TextStyle(e));
            if (typed != text && Flag(e, "editable"))
                _halvery_sharing_typeScreen(HalveryJson.TextOf(e, "name"), typed);
            break;
        case "image":
            if (border > 0f && image == null)
                Frame(place, border, null);
            break;
        }
    }

    // The text view's look: its own backing and text colour.
    GUIStyle TextStyle(Dictionary<string, object> e)
    {
        if (textStyle != null)
            return textStyle;
        textStyle = new GUIStyle(GUI.currentSkin.textAreaStyle);
        textStyle.wordWrap = true;
        var backing = e["background"] as Dictionary<string, object>;
        if (backing != null)
            textStyle.normalState.backgroundTexture = Solid(backing);
        var colour = e.ContainsKey("textColor") ? e["textColor"] as Dictionary<string, object> : null;
        if (colour != null)
            textStyle.normalState.textColor = new Color(HalveryJson.NumberOf(colour, "r"), HalveryJson.NumberOf(colour, "g"),
                                                        HalveryJson.NumberOf(colour, "b"), HalveryJson.NumberOf(colour, "a"));
        return textStyle;
    }

    void Paint(Rect place, Dictionary<string, object> colour)
    {
        if (colour == null || HalveryJson.NumberOf(colour, "a") <= 0f)
            return;
        GUI.PaintTexture(place, Solid(colour), TextureFit.FillStretched, true);
    }

    // A border of the given width inside the place (white without a colour).
    void Frame(Rect r, float width, Dictionary<string, object> colour)
    {
        Texture2D solid = colour != null ? Solid(colour) : SolidOf(Color.white);
        GUI.PaintTexture(new Rect(r.x, r.y, r.width, width), solid, TextureFit.FillStretched, true);
        GUI.PaintTexture(new Rect(r.x, r.yMax - width, r.width, width), solid, TextureFit.FillStretched, true);
        GUI.PaintTexture(new Rect(r.x, r.y, width, r.height), solid, TextureFit.FillStretched, true);
        GUI.PaintTexture(new Rect(r.xMax - width, r.y, width, r.height), solid, TextureFit.FillStretched, true);
    }

    Texture2D Solid(Dictionary<string, object> c)
    {
        return SolidOf(new Color(HalveryJson.NumberOf(c, "r"), HalveryJson.NumberOf(c, "g"), HalveryJson.NumberOf(c, "b"),
                                 HalveryJson.NumberOf(c, "a")));
    }

    Texture2D SolidOf(Color colour)
    {
        string key = colour.r + "," + colour.g + "," + colour.b + "," + colour.a;
        Texture2D texture;
        if (solids.TryGetValue(key, out texture))
            return texture;
        texture = new Texture2D(1, 1, TextureFormat.RGBA32, false);
        texture.SetPixel(0, 0, colour);
        texture.Apply();
        solids[key] = texture;
        return texture;
    }

    // The bundle's image file, read once; null when there is none.
    Texture2D Image(string file)
    {
        if (string.IsNullOrEmpty(file))
            return null;
        Texture2D texture;
        if (images.TryGetValue(file, out texture))
            return texture;
        texture = null;
        try
        {
            byte[] bytes = File.ReadAllBytes(file);
            texture = HalveryPngPixels.TextureOf(bytes);
            if (texture == null)
            {
                var loaded = new Texture2D(2, 2, TextureFormat.RGBA32, false);
                if (loaded.LoadImage(bytes))
                    texture = loaded;
                else
                    Destroy(loaded);
            }
        }
        catch (IOException)
        {
        }
        if (texture == null)
            Debug.LogWarning("Halvery sharing screen: no image " + Path.GetFileName(file));
        images[file] = texture;
        return texture;
    }

    Rect Place(Dictionary<string, object> e)
    {
        return new Rect(HalveryJson.NumberOf(e, "x") * scale, HalveryJson.NumberOf(e, "y") * scale,
                        HalveryJson.NumberOf(e, "w") * scale, HalveryJson.NumberOf(e, "h") * scale);
    }

    static Rect Inset(Rect r, float by)
    {
        return new Rect(r.x + by, r.y + by, r.width - 2f * by, r.height - 2f * by);
    }

    static bool Flag(Dictionary<string, object> e, string key)
    {
        object value;
        return e.TryGetValue(key, out value) && value is bool && (bool)value;
    }
}
