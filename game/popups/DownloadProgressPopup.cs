using OrvexEngine;

// The bundle downloader's progress popup: the downloading text, and how far
// the downloads have come, in its text, its bar and its percent, which the
// downloader sets every frame while it shows.
public class DownloadProgressPopup : MenuPanel
{
    public LocalizedTextMesh messageText;
    public TextMesh progressText;
    // Grows from the left edge of its full size as the prefab lays it out; optional.
    public Transform progressBar;
    public int percent;

    float barWidth;
    float barLeft;

    public override void Awake()
    {
        base.Awake();
        if (progressBar != null)
        {
            barWidth = progressBar.localScale.x;
            barLeft = progressBar.localPosition.x - barWidth / 2f;
        }
        SetProgress(string.Empty, 0);
    }

    public override bool ClosesOnBackKey
    {
        get { return false; }
    }

    public override void SetArguments(EventPayload arguments)
    {
        NoticePanel.SetMessage(messageText, arguments);
    }

    public void SetProgress(string text, int value)
    {
        percent = System.Math.Max(0, System.Math.Min(100, value));
        if (progressText != null)
            progressText.text = text;
        if (progressBar == null)
            return;
        float width = barWidth * percent / 100f;
        Vector3 scale = progressBar.localScale;
        Vector3 at = progressBar.localPosition;
        progressBar.localScale = new Vector3(width, scale.y, scale.z);
        progressBar.localPosition = new Vector3(barLeft + width / 2f, at.y, at.z);
    }
}
