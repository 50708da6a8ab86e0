using OrvexEngine;

// Opens the video-recording plug-in's viewer when it starts.
public class VideoViewerOnStart : MonoBehaviour
{
    public void Start()
    {
        if (FoundationServices.VideoRecording != null)
            FoundationServices.VideoRecording.ShowViewer();
    }
}
