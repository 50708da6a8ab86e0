// The bundle downloader's progress popup: its one argument is the
// downloading text; the downloader sets the percent while it shows.
public sealed class ProgressPopupRequest : PopupDescriptor
{
    public const string PrefabPath = "Popups/DownloadProgress";
    public const string ObjectName = "DownloadProgress";

    public string text;

    public ProgressPopupRequest(string text)
    {
        this.text = text;
    }

    public override object[] GetArguments()
    {
        return new object[] { text };
    }

    public override void Init()
    {
        Init(PrefabPath, ObjectName);
    }
}
