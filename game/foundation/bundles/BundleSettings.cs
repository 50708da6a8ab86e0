// The bundle switches of the game settings, read at start. Bundles off: the
// game loads what ships inside the application and the downloader only
// declares itself done. The plug-in channel downloads through the native
// bundle plug-in; nothing uses it unless it is switched on.
public static class BundleSettings
{
    public static bool BundlesEnabled;
    public static bool PluginChannelEnabled;
    // Where the manifest and the bundles are; ends with '/'.
    public static string ContentBase = "https://content.trevan-games.example/bundles/";
    // The content host is on this machine (the local cloud's), so the
    // device's reachability says nothing of it.
    public static bool ContentHostOnMachine;
}
