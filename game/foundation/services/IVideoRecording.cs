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
