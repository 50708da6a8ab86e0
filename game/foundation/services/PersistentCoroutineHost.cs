using OrvexEngine;

// The kept component on which the foundation's routines run across scenes.
public sealed class PersistentCoroutineHost : SingletonBehaviour<PersistentCoroutineHost>
{
    public static PersistentCoroutineHost Get()
    {
        if (Exists)
            return Instance;
        var host = new GameObject("PersistentCoroutineHost");
        DontDestroyOnLoad(host);
        return host.AddComponent<PersistentCoroutineHost>();
    }

    void Update()
    {
        ConflictHandler.DeliverQueuedReports();
        BundleDownloader.DeliverPluginReports();
    }
}
