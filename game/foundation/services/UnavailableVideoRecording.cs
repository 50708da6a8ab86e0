using System;
using OrvexEngine;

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
