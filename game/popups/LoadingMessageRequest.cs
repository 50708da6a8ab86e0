// The bundle downloader's loading message at its loading panel: one text,
// no button; it goes with the panel.
public sealed class LoadingMessageRequest : PopupDescriptor
{
    public string text;

    public LoadingMessageRequest(string text)
    {
        this.text = text;
    }

    public override object[] GetArguments()
    {
        return new object[] { text };
    }

    public override void Init()
    {
        Init("Popups/DownloadMessage", "DownloadMessage");
    }
}
