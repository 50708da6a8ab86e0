using OrvexEngine;

// Opens the video-recording plug-in's viewer when it starts.
public class VideoViewerOnStart : MonoBehaviour
{
    public void Start()
    {
        IVideoRecording plugin = FoundationServices.VideoRecording;
        if (plugin == null)
        {
            Debug.Log("VideoViewerOnStart: no video recording plug-in; no viewer to open");
            return;
        }
        // A recorder that is not enabled is told all the same: it decides what its viewer shows.
        Debug.Log("VideoViewerOnStart: opening the video viewer" + (plugin.IsEnabled ? string.Empty : " (" + plugin.Status + ")"));
        plugin.ShowViewer();
    }
}
