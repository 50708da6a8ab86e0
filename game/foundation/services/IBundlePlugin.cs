// The native bundle download plug-in: fetches one URL into the player's
// Documents folder as <directory>/<file> (the URL's last two segments) and reports
// through the two callbacks, on a worker thread of its own.
public interface IBundlePlugin
{
    void StartBundleDownload(string url);
    void SetCallbacks(DataReceivedCallback data, ErrorReceivedCallback error);
}
