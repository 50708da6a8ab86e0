using System;
using OrvexEngine;

// The developer's log console: in development builds it collects every
// engine log message and, while Visible is set (the debug menu's switch),
// shows the recent lines in the lower half of the screen and the last error
// with its stack trace in the top quarter. The first console to wake is the
// one that collects; it is kept across level loads. It draws through a
// LogConsoleView that exists only while it is shown: a component with
// OnGUI makes the engine set up its GUI, which no run should pay for (nor
// log its warnings) while nothing is drawn.
public sealed class LogConsole : MonoBehaviour
{
    public const int ShownLines = 200;
    const string ErrorSeparator = "\n";

    static bool visible;
    public static LogConsole Instance;
    // Development builds only; tests may stand in another answer.
    public static Func<bool> IsDebugBuild = () => Debug.isDebugBuild;

    // Set on the scene object; used for both views.
    public GUIStyle style;
    public Vector2 scroll;
    public Vector2 errorScroll;
    LogLineBuffer lines;
    string logText = string.Empty;
    string lastError = string.Empty;
    bool collecting;
    LogConsoleView view;

    // The debug menu's switch.
    public static bool Visible
    {
        get { return visible; }
        set
        {
            visible = value;
            if (Instance != null)
                Instance.UpdateView();
        }
    }

    public LogConsoleView View
    {
        get { return view; }
    }

    public string LogText
    {
        get { return logText; }
    }

    public string LastError
    {
        get { return lastError; }
    }

    public LogLineBuffer Lines
    {
        get { return lines; }
    }

    public bool IsCollecting
    {
        get { return collecting; }
    }

    void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        DontDestroyOnLoad(gameObject);
        lines = new LogLineBuffer(ShownLines);
        // Said before it collects, so the console's lines stay the game's.
        Debug.Log(IsDebugBuild() ? "LogConsole: collecting the log" : "LogConsole: a release build, the log is not collected");
        if (IsDebugBuild())
        {
            Application.RegisterLogCallback(HandleLog);
            collecting = true;
        }
        UpdateView();
    }

    // The view while the console is drawn, none otherwise.
    void UpdateView()
    {
        if (ShouldDraw && view == null)
        {
            view = gameObject.AddComponent<LogConsoleView>();
            view.console = this;
        }
        else if (!ShouldDraw && view != null)
        {
            Destroy(view);
            view = null;
        }
    }

    // A console that goes away stops collecting, and the next one to wake
    // takes its place.
    void OnDestroy()
    {
        if (collecting)
            Application.RegisterLogCallback(null);
        collecting = false;
        if (ReferenceEquals(Instance, this))
            Instance = null;
    }

    public void HandleLog(string condition, string stackTrace, LogType type)
    {
        string line = condition;
        if (type == LogType.Error)
        {
            lastError = condition + ErrorSeparator + stackTrace;
            line = condition + LogLineBuffer.LineSeparator + stackTrace;
        }
        lines.Add(line);
        logText = lines.ToString();
    }

    // Only the collecting console of a development build, while Visible.
    public bool ShouldDraw
    {
        get { return Visible && lines != null && IsDebugBuild(); }
    }

    // The log view, its scrolled content and the error view, in pixels.
    public static Rect LogViewRect(float width, float height)
    {
        return new Rect(0f, 0.5f * height, width, 0.5f * height);
    }

    public Rect LogContentRect(float width)
    {
        return new Rect(0f, 0f, 2f * width, 100f * lines.VisibleCount);
    }

    public static Rect ErrorViewRect(float width, float height)
    {
        return new Rect(0f, 0f, width - 10f, 0.25f * height);
    }

    public static Rect ErrorContentRect(float width, float height)
    {
        return new Rect(0f, 0f, 2f * width, height);
    }

}
