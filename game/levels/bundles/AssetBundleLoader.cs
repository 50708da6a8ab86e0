using System.Collections;
using System.Collections.Generic;
using System.Text;
using OrvexEngine;

// Fetches the character, board and shared bundles, keeps every loaded bundle
// in a registry by address and version, and unloads them by level (1 menu
// models, 2 previews, 3 the racers of a race). Bundles come from the download
// server through the engine's bundle cache when remote bundles are on, from
// the streaming-assets folder otherwise. Main thread only.
public partial class AssetBundleLoader : SingletonBehaviour<AssetBundleLoader>
{
    public const int SlotCount = 3;
    // Keys holding this text are of the board kind (DemoteBundles kind 1).
    public const string KindMarker = "board";
    public const int MaterialFixChannel = 3;

    const int AndroidPlatform = 11;
    const string AndroidPrefix = "jar:file://";
    const string AndroidAssets = "!/assets/";
    const string FilePrefix = "file://";
    // Removed from the server base to get the bundle folder.
    const string ServerMarker = "manifest/";

    static int slotCursor;
    public static Dictionary<string, GameObject> prefabTable;
    public static AssetBundle sharedBundleA;
    public static AssetBundle sharedBundleB;
    public static readonly Dictionary<string, LoadedBundle> registry = new Dictionary<string, LoadedBundle>();
    public static readonly List<string> loadingKeys = new List<string>();
    static GameObject startupPrefab;
    public static AssetBundle materialsBundle;
    public static GameObject lastRacerHolder;
    static string ServerBase
    {
        get { return BundleSettings.ContentBase + ServerMarker; }
    }

    public GameObject[] slotObjects = new GameObject[SlotCount];

    // The remote-bundles switch of the game settings.
    public static bool RemoteMode
    {
        get { return BundleSettings.BundlesEnabled; }
    }

    public static bool AreSharedBundlesLoaded
    {
        get { return sharedBundleA != null && sharedBundleB != null; }
    }

    public static GameObject StartupPrefab
    {
        get { return startupPrefab; }
    }

    public static Dictionary<string, GameObject> PrefabTable
    {
        get { return prefabTable ?? (prefabTable = new Dictionary<string, GameObject>()); }
    }

    public static string BundleKey(string name, int version)
    {
        return name + version.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public static AssetBundle GetLoadedBundle(string name, int version)
    {
        string key = BundleKey(name, version);
        LoadedBundle record;
        if (!registry.TryGetValue(key, out record))
            return null;
        if (record.Bundle == null)
        {
            Debug.Log("AssetBundleLoader: no bundle loaded under " + key);
            return null;
        }
        return record.Bundle;
    }

    public static void UnloadAllBundles()
    {
        Debug.Log("AssetBundleLoader: unloading every bundle");
        foreach (LoadedBundle record in registry.Values)
            Release(record);
    }

    public static void UnloadBundle(string name, int version)
    {
        UnloadBundle(name, version, true);
    }

    // The owner of a bundle whose objects live on in its scene until the
    // scene goes unloads it without them.
    public static void UnloadBundle(string name, int version, bool withObjects)
    {
        string key = BundleKey(name, version);
        LoadedBundle record;
        if (!registry.TryGetValue(key, out record))
            return;
        registry.Remove(key);
        Release(record, withObjects);
        Debug.Log("AssetBundleLoader: unloaded " + name);
    }

    static void Release(LoadedBundle record)
    {
        Release(record, true);
    }

    static void Release(LoadedBundle record, bool withObjects)
    {
        if (record.Bundle == null)
            return;
        record.Bundle.Unload(withObjects);
        Object.Destroy(record.Bundle);
        record.Bundle = null;
    }

    public static void UnloadBundlesAtOrBelow(int level)
    {
        var keys = new List<string>();
        foreach (KeyValuePair<string, LoadedBundle> entry in registry)
        {
            if (entry.Value.Level > level)
                continue;
            keys.Add(entry.Key);
            if (entry.Value.Bundle == null)
                continue;
            entry.Value.Bundle.Unload(true);
            // Named as a single unload is, so a run's log pairs each load with its unload.
            Debug.Log("AssetBundleLoader: unloaded " + entry.Value.Name);
        }
        foreach (string key in keys)
            registry.Remove(key);
        if (prefabTable == null)
            return;
        var gone = new List<string>();
        foreach (KeyValuePair<string, GameObject> entry in prefabTable)
            if (entry.Value == null)
                gone.Add(entry.Key);
        foreach (string key in gone)
            prefabTable.Remove(key);
    }

    public static void RaiseBundleLevel(string name, int level, int version)
    {
        LoadedBundle record;
        if (!registry.TryGetValue(BundleKey(name, version), out record))
        {
            Debug.LogError("AssetBundleLoader: no bundle " + BundleKey(name, version) + " to raise");
            return;
        }
        if (record.Level < level)
            record.Level = level;
    }

    public static void DemoteBundles(int kind)
    {
        if (kind != 0 && kind != 1)
            return;
        foreach (KeyValuePair<string, LoadedBundle> entry in registry)
        {
            bool marked = entry.Key.ToLowerInvariant().Contains(KindMarker);
            if (marked == (kind == 1) && entry.Value.Level == 4)
                entry.Value.Level = 3;
        }
    }

    public static string BuildBundleUrl(string fileName)
    {
        var builder = new StringBuilder();
        if (RemoteMode)
            builder.Append(ServerBase.Replace(ServerMarker, string.Empty)).Append(fileName);
        else if (Application.platform == AndroidPlatform)
            builder.Append(AndroidPrefix).Append(Application.dataPath).Append(AndroidAssets).Append(fileName);
        else
            builder.Append(FilePrefix).Append(Application.streamingAssetsPath).Append('/').Append(fileName);
        string url = builder.ToString();
        builder.Length = 0;
        return url;
    }

    public GameObject NextSlotObject()
    {
        if (slotCursor >= slotObjects.Length)
        {
            Debug.LogError("AssetBundleLoader: every slot object was handed out");
            return null;
        }
        return slotObjects[slotCursor++];
    }

    // Back to the state of a fresh process (tests).
    public static void ResetState()
    {
        slotCursor = 0;
        prefabTable = null;
        sharedBundleA = null;
        sharedBundleB = null;
        registry.Clear();
        loadingKeys.Clear();
        startupPrefab = null;
        materialsBundle = null;
        lastRacerHolder = null;
    }
}
