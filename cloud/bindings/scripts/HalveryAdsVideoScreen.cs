using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// Draws the full-screen video ad that is on the screen: the decoded picture
// over the whole screen, and above it the controls overlay (the skip
// countdown or button, the link button, the ads label and the progress
// bar). The overlay fills the game's screen: its frames are points of it,
// scaled to the screen's pixels. Taps on the buttons go back to the
// player. Draws nothing while no video ad is on the screen: it stays
// disabled (no GUI pass of its own) until an ad is shown, and disables
// itself once none is on the screen.
public class HalveryAdsVideoScreen : MonoBehaviour
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PictureHandler(int width, int height, IntPtr rgba, string overlay);

    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_ads_drawVideoScreen(int viewWidth, int viewHeight, PictureHandler draw);
    [DllImport("__Internal")]
    static extern void _halvery_ads_tapVideoScreen(int control);

    const int TapVideo = 0;
    const int TapSkip = 1;
    const int TapLink = 2;

    // Kept alive for the process: native code is handed its address.
    static readonly PictureHandler onPicture = OnPicture;
    static HalveryAdsVideoScreen current;

    public int guiDepth = -1000;

    Texture2D picture;
    Texture2D black;
    Color[] pixels;
    byte[] bytes;
    Dictionary<string, object> overlay;
    GUIStyle countdownStyle, adsLabelStyle;
    Texture2D shade;
    bool onScreen;

    public bool IsShowingVideo() { return onScreen; }

    // True while a video ad covers the screen: the game's own touch
    // handling should leave its taps alone.
    public static bool Showing { get; private set; }

    void Awake()
    {
        HalveryAds.StateChanged += OnAdState;
    }

    void OnDestroy()
    {
        HalveryAds.StateChanged -= OnAdState;
    }

    void OnDisable()
    {
        Showing = false;
    }

    void OnAdState(string placement, HalveryAds.AdState state)
    {
        if (state == HalveryAds.AdState.Shown)
        {
            enabled = true;
            Showing = true;
        }
    }

    void OnGUI()
    {
        GUI.depth = guiDepth;
        if (Event.active.type == EventType.RepaintPass || !onScreen)
        {
            current = this;
            onScreen = _halvery_ads_drawVideoScreen(Screen.width, Screen.height, onPicture);
            current = null;
        }
        Showing = onScreen;
        if (!onScreen)
        {
            enabled = false;
            return;
        }
        var screen = new Rect(0, 0, Screen.width, Screen.height);
        if (black == null)
        {
            black = new Texture2D(1, 1, TextureFormat.RGBA32, false);
            black.SetPixel(0, 0, new Color(0f, 0f, 0f, 1f));
            black.Apply();
        }
        // The video keeps its shape; the rest of the screen is black.
        GUI.PaintTexture(screen, black, TextureFit.FillStretched, false);
        if (picture != null)
            GUI.PaintTexture(screen, picture, TextureFit.FitInside, false);
        DrawOverlay();
    }

    static void OnPicture(int width, int height, IntPtr rgba, string overlayText)
    {
        if (current != null)
            current.Take(width, height, rgba, overlayText);
    }

    void Take(int width, int height, IntPtr rgba, string overlayText)
    {
        overlay = HalveryJson.Parse(overlayText) as Dictionary<string, object>;
        if (width <= 0 || height <= 0 || rgba == IntPtr.Zero)
            return;
        if (picture == null || picture.width != width || picture.height != height)
        {
            picture = new Texture2D(width, height, TextureFormat.RGBA32, false);
            // Stretched over the screen, an edge must not sample the other.
            picture.wrapMode = TextureWrapMode.Clamp;
            pixels = new Color[width * height];
            bytes = new byte[width * height * 4];
        }
        Marshal.Copy(rgba, bytes, 0, bytes.Length);
        // The decoder's rows run top to bottom, the texture's bottom to top.
        for (int row = 0; row < height; ++row)
        {
            int source = row * width * 4;
            int target = (height - 1 - row) * width;
            for (int column = 0; column < width; ++column, source += 4)
                pixels[target + column] = new Color(bytes[source] / 255f, bytes[source + 1] / 255f,
                                                    bytes[source + 2] / 255f, 1f);
        }
        picture.SetPixels(pixels);
        picture.Apply();
    }

    void DrawOverlay()
    {
        if (overlay == null)
            return;
        Dictionary<string, object> frame = Control("frame");
        float width = HalveryJson.NumberOf(frame, "w"), height = HalveryJson.NumberOf(frame, "h");
        if (width <= 0 || height <= 0)
            return;
        float sx = Screen.width / width, sy = Screen.height / height;
        Dictionary<string, object> ads = Control("adsLabel");
        if (Shown(ads))
        {
            // Under the buttons; its band reaches below the screen's edge,
            // so the text stands in the band's middle, over a half shade.
            Rect place = Place(ads, sx, sy);
            GUI.PaintTexture(place, Shade(), TextureFit.FillStretched, true);
            GUI.ShowLabel(place, HalveryJson.TextOf(ads, "text"), AdsLabelStyle());
        }
        Dictionary<string, object> label = Control("skipLabel");
        if (Shown(label))
            GUI.ShowBox(Place(label, sx, sy), HalveryJson.TextOf(label, "text"), CountdownStyle());
        Dictionary<string, object> skip = Control("skipButton");
        if (Shown(skip) && GUI.PushButton(Place(skip, sx, sy), "X"))
            _halvery_ads_tapVideoScreen(TapSkip);
        Dictionary<string, object> link = Control("linkButton");
        if (Shown(link) && GUI.PushButton(Place(link, sx, sy), ">"))
            _halvery_ads_tapVideoScreen(TapLink);
        // A tap beside the buttons is a tap on the video (the progress bar
        // slides in or out); the game below never sees it.
        Event pressed = Event.active;
        if (pressed.type == EventType.ButtonPress)
        {
            _halvery_ads_tapVideoScreen(TapVideo);
            pressed.Use();
        }
        Dictionary<string, object> progress = Control("progress");
        if (Shown(progress))
        {
            Rect place = Place(progress, sx, sy);
            GUI.ShowBox(place, HalveryJson.TextOf(progress, "time"));
            float value = Mathf.Clamp01(HalveryJson.NumberOf(progress, "value"));
            GUI.ShowBox(new Rect(place.x, place.y + place.height - 6f * sy, place.width * value, 6f * sy), string.Empty);
        }
    }

    // The skip countdown's box is about one digit high: its digit stands in
    // its middle, not below the box's padding.
    GUIStyle CountdownStyle()
    {
        if (countdownStyle == null)
        {
            countdownStyle = new GUIStyle(GUI.currentSkin.boxStyle);
            countdownStyle.alignment = TextAnchor.MiddleCenter;
            countdownStyle.paddingOffsets = new RectOffset(0, 0, 0, 0);
        }
        return countdownStyle;
    }

    GUIStyle AdsLabelStyle()
    {
        if (adsLabelStyle == null)
        {
            adsLabelStyle = new GUIStyle(GUI.currentSkin.labelStyle);
            adsLabelStyle.alignment = TextAnchor.MiddleCenter;
            adsLabelStyle.wordWrap = false;
            adsLabelStyle.paddingOffsets = new RectOffset(0, 0, 0, 0);
        }
        return adsLabelStyle;
    }

    Texture2D Shade()
    {
        if (shade == null)
        {
            shade = new Texture2D(1, 1, TextureFormat.RGBA32, false);
            shade.SetPixel(0, 0, new Color(0f, 0f, 0f, 0.5f));
            shade.Apply();
        }
        return shade;
    }

    Dictionary<string, object> Control(string name)
    {
        object value;
        return overlay.TryGetValue(name, out value) ? value as Dictionary<string, object> : null;
    }

    static bool Shown(Dictionary<string, object> control)
    {
        object hidden;
        return control != null && control.TryGetValue("hidden", out hidden) && hidden is bool && !(bool)hidden;
    }


    static Rect Place(Dictionary<string, object> control, float sx, float sy)
    {
        return new Rect(HalveryJson.NumberOf(control, "x") * sx, HalveryJson.NumberOf(control, "y") * sy, HalveryJson.NumberOf(control, "w") * sx,
                        HalveryJson.NumberOf(control, "h") * sy);
    }
}
