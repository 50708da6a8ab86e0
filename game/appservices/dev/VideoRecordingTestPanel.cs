using System;
using System.Globalization;
using OrvexEngine;

// A developer panel over the video-recording plug-in: start, pause or
// resume, stop with the recording's text and metadata, and the two views.
// While enabled every plug-in notification is logged. Development builds only.
public class VideoRecordingTestPanel : MonoBehaviour
{
    public const string NotEnabledText = "Video recording unavailable: ";
    public const string ViewerCaption = "Viewer";

    public Rect[] buttons = new Rect[0];
    public bool hasRecording;
    public DateTime recordingStart;

    static IVideoRecording Plugin
    {
        get { return FoundationServices.VideoRecording; }
    }

    public void Start()
    {
        hasRecording = false;
        buttons = new[] { new Rect(20, 20, 265, 100), new Rect(20, 140, 265, 100), new Rect(20, 260, 265, 100),
                          new Rect(305, 20, 265, 100) };
    }

    public void OnEnable()
    {
        if (Plugin != null)
            Plugin.Notified += LogNotification;
    }

    public void OnDisable()
    {
        if (Plugin != null)
            Plugin.Notified -= LogNotification;
    }

    public static string ViewerLine(IVideoRecording plugin)
    {
        return "Video recording test: opening the viewer" + (plugin.IsEnabled ? string.Empty : " (" + plugin.Status + ")");
    }

    static void LogNotification(string name, object argument)
    {
        Debug.Log("Video recording: " + name + (argument != null ? " " + argument : string.Empty));
    }

    // The plug-in's own local notifications go to it; then the delivered ones are cleared.
    public void Update()
    {
        if (Plugin == null || NotificationServices.localNotificationCount == 0)
            return;
        foreach (LocalNotification notification in NotificationServices.localNotifications)
        {
            var info = notification.userInfo;
            if (info != null && info.Contains(Plugin.NotificationKey))
                Plugin.TakeNotification(notification);
        }
        NotificationServices.ClearLocalNotifications();
    }

    public void OnGUI()
    {
        if (Debug.isDebugBuild)
            Draw(DevGui.Current);
    }

    public void Draw(IDevGui gui)
    {
        IVideoRecording plugin = Plugin;
        if (plugin == null || buttons.Length < 4)
            return;
        if (Application.isMobilePlatform && gui.Button(buttons[3], ViewerCaption))
        {
            // A recorder that is not enabled shows nothing: the log says why.
            Debug.Log(ViewerLine(plugin));
            plugin.ShowViewer();
        }
        if (!plugin.IsEnabled)
        {
            gui.Label(buttons[0], NotEnabledText + plugin.Status);
            return;
        }
        if (plugin.IsRecording || plugin.IsPaused)
        {
            if (gui.Button(buttons[0], plugin.IsPaused ? "Resume" : "Pause"))
            {
                if (plugin.IsPaused)
                    plugin.ResumeRecording();
                else
                    plugin.PauseRecording();
            }
            if (gui.Button(buttons[1], "Stop"))
                Stop(plugin);
        }
        else if (gui.Button(buttons[0], "Record"))
        {
            plugin.StartRecording();
            recordingStart = DateTime.Now;
        }
        if (hasRecording && gui.Button(buttons[2], "Last recording"))
            plugin.ShowLastRecording();
    }

    void Stop(IVideoRecording plugin)
    {
        plugin.StopRecording();
        double seconds = (DateTime.Now - recordingStart).TotalSeconds;
        plugin.SetRecordingText("Recorded for " + seconds.ToString("0.0", CultureInfo.InvariantCulture) + " seconds");
        plugin.SetMetadata(0, "title", "Test recording");
        plugin.SetMetadata(1, "track", "Test track");
        plugin.SetMetadata(1000, "build", "development");
        plugin.SetMetadata(1000, "score", 1000.0);
        hasRecording = true;
    }
}
