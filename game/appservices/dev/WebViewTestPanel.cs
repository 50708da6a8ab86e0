#if DEVELOPMENT_BUILD
using System;
using OrvexEngine;

// Opens the in-game web view over the screen with a 50-pixel margin all
// round, and closes it again.
public class WebViewTestPanel : MonoBehaviour
{
    public const string OpenCaption = "Open web view";
    public const string CloseCaption = "Close web view";
    public const float Margin = 50f;

    // Scene setting: the page shown.
    public string address = "https://example.com/";

    // The plug-in's calls; tests record them instead.
    public static Action<string, float, float, float, float> Open = WebViewer.OpenWebViewWithBounds;
    public static Action Close = WebViewer.CloseWebView;

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (gui.Button(OpenCaption))
        {
            Rect view = ViewRect(Screen.width, Screen.height);
            Open(address, view.x, view.y, view.width, view.height);
        }
        if (gui.Button(CloseCaption))
            Close();
    }

    public static Rect ViewRect(int screenWidth, int screenHeight)
    {
        return new Rect(Margin, Margin, screenWidth - 2 * Margin, screenHeight - 2 * Margin);
    }
}
#endif
