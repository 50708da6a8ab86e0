using System;
using OrvexEngine;

// The video-recording plug-in as the developer panel drives it: enabled or
// not with a status text, recording and pausing, the two view operations,
// the recording's text setting and metadata, and its notifications (each
// named, some with an argument).
public interface IVideoRecording
{
    bool IsEnabled { get; }
    string Status { get; }
    bool IsRecording { get; }
    bool IsPaused { get; }
    void StartRecording();
    void PauseRecording();
    void ResumeRecording();
    void StopRecording();
    void ShowViewer();
    void ShowLastRecording();
    void SetRecordingText(string text);
    void SetMetadata(int kind, string name, string value);
    void SetMetadata(int kind, string name, double value);
    // The user-information key of the local notifications that are the plug-in's.
    string NotificationKey { get; }
    void TakeNotification(LocalNotification notification);
    event Action<string, object> Notified;
}

// The desktop has no video recorder: it reports itself not enabled.
public sealed class UnavailableVideoRecording : IVideoRecording
{
    public bool IsEnabled
    {
        get { return false; }
    }

    public string Status
    {
        get { return "not available on this platform"; }
    }

    public bool IsRecording
    {
        get { return false; }
    }

    public bool IsPaused
    {
        get { return false; }
    }

    public void StartRecording()
    {
    }

    public void PauseRecording()
    {
    }

    public void ResumeRecording()
    {
    }

    public void StopRecording()
    {
    }

    public void ShowViewer()
    {
    }

    public void ShowLastRecording()
    {
    }

    public void SetRecordingText(string text)
    {
    }

    public void SetMetadata(int kind, string name, string value)
    {
    }

    public void SetMetadata(int kind, string name, double value)
    {
    }

    public string NotificationKey
    {
        get { return "video_recording"; }
    }

    public void TakeNotification(LocalNotification notification)
    {
    }

    public event Action<string, object> Notified
    {
        add { }
        remove { }
    }
}
