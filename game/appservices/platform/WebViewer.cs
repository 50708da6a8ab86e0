using System.Runtime.InteropServices;

// Shows a web page over the game in a rectangle given in screen pixels, and
// takes it away again. Main thread only.
public static class WebViewer
{
    [DllImport("__Internal")] static extern void _OpenWebView(string url);
    [DllImport("__Internal")] static extern void _SetViewBounds(float x, float y, float width, float height);
    [DllImport("__Internal")] static extern void _OpenWebViewWithBounds(string url, float x, float y, float width, float height);
    [DllImport("__Internal")] static extern void _CloseWebView();

    public static void OpenWebView(string url) { _OpenWebView(url); }
    public static void SetViewBounds(float x, float y, float width, float height) { _SetViewBounds(x, y, width, height); }

    public static void OpenWebViewWithBounds(string url, float x, float y, float width, float height)
    {
        _OpenWebViewWithBounds(url, x, y, width, height);
    }

    public static void CloseWebView() { _CloseWebView(); }
}
