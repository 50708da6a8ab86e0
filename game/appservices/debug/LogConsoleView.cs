using OrvexEngine;

// The log console's drawing, added by the console while it is shown: the
// recent lines in white in the lower half, the last error in (1, 0.5, 0.5)
// in the top quarter, each in its scroll view.
public sealed class LogConsoleView : MonoBehaviour
{
    static readonly Color ErrorColour = new Color(1f, 0.5f, 0.5f);

    public LogConsole console;

    void OnGUI()
    {
        if (console == null || !console.ShouldDraw)
            return;
        float width = Screen.width;
        float height = Screen.height;
        GUIStyle style = console.style ?? GUI.currentSkin.labelStyle;
        GUI.color = Color.white;
        Rect logContent = console.LogContentRect(width);
        console.scroll = GUI.OpenScrollArea(LogConsole.LogViewRect(width, height), console.scroll, logContent);
        GUI.ShowLabel(logContent, console.LogText, style);
        GUI.CloseScrollArea();
        GUI.color = ErrorColour;
        Rect errorContent = LogConsole.ErrorContentRect(width, height);
        console.errorScroll = GUI.OpenScrollArea(LogConsole.ErrorViewRect(width, height), console.errorScroll, errorContent);
        GUI.ShowLabel(errorContent, console.LastError, style);
        GUI.CloseScrollArea();
    }
}
