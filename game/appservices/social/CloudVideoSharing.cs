using System;
using OrvexEngine;

// The gameplay-video plug-in on a desktop with the cloud: nothing is
// captured, and its video view is the cloud's sharing screen with a video
// post of the game, so the share panel's video row reaches the player's
// networks. Pressing share there is the upload's start; the screen's end,
// shared or closed, is the view closing.
public sealed class CloudVideoSharing : IVideoRecording
{
    public const string TitleKey = "share_video_title";
    public const string TextKey = "share_video_text";
    // The video's picture below the content host's address, which the
    // sharing screen shows as its preview.
    public const string PicturePlace = "share/video.png";

    bool recording, paused;
    string recordingText = string.Empty;

    public event Action<string, object> Notified;

    public bool IsEnabled
    {
        get { return true; }
    }

    public string Status
    {
        get { return "shares through the cloud's sharing screen; nothing is recorded"; }
    }

    public bool IsRecording
    {
        get { return recording; }
    }

    public bool IsPaused
    {
        get { return paused; }
    }

    public string NotificationKey
    {
        get { return "video_recording"; }
    }

    public void StartRecording()
    {
        recording = true;
        paused = false;
    }

    public void PauseRecording()
    {
        paused = recording;
    }

    public void ResumeRecording()
    {
        paused = false;
    }

    public void StopRecording()
    {
        recording = false;
        paused = false;
    }

    public void ShowViewer()
    {
        string title = Localized(TitleKey);
        string text = recordingText.Length > 0 ? recordingText : Localized(TextKey);
        if (!HalverySharingScreen.Open(HalverySharingScreen.VideoSharing, title, text, PictureAddress(), string.Empty,
                                       () => Notify(SocialSharePanel.VideoUploadNotice, new[] { title, string.Empty }),
                                       results => Notify(SocialSharePanel.VideoViewClosedNotice, null)))
            Debug.LogWarning("CloudVideoSharing: the sharing screen is open already");
    }

    public void ShowLastRecording()
    {
        ShowViewer();
    }

    public void SetRecordingText(string text)
    {
        recordingText = text ?? string.Empty;
    }

    public void SetMetadata(int kind, string name, string value)
    {
    }

    public void SetMetadata(int kind, string name, double value)
    {
    }

    public void TakeNotification(LocalNotification notification)
    {
    }

    void Notify(string notice, object payload)
    {
        Action<string, object> handlers = Notified;
        if (handlers != null)
            handlers(notice, payload);
    }

    // Without a content host or a network there is no picture to fetch: the
    // preview keeps its frame.
    public static string PictureAddress()
    {
        if (!BundleSettings.BundlesEnabled || Application.internetReachability == NetworkReachability.NotReachable)
            return string.Empty;
        return BundleSettings.ContentBase + PicturePlace;
    }

    static string Localized(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }
}
