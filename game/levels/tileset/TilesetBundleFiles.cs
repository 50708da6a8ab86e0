using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The tile-set bundle loader over the player's Raw folder: a tile set is the
// bundle file "<name>.bundle" there, read through the game's asset-bundle
// loader (whose registry holds it until this loader lets it go). Its text
// asset "Layout" is the layout, its material "Skybox" the sky, its textures
// named "Lightmap..." the lightmaps, its game objects the assets; every
// material in it is bound to the application's shader of the same name
// before the materials' callback. A missing or damaged file is named in one
// error and answers nothing, so the transition never completes and the
// track keeps the set it has. The track's own set (the one the level lays
// first) stays open until the level goes; without it the race does not start.
public class TilesetBundleFiles : MonoBehaviour, ITilesetBundleLoader
{
    public const string LayoutName = "Layout";
    public const string SkyboxName = "Skybox";
    public const string LightmapPrefix = "Lightmap";
    public const string Extension = ".bundle";
    // The registry's version and unload level of a tile set: above the
    // racers' level 3, which the race's ways out and offers unload, so a set
    // goes only when this loader lets it go.
    public const int BundleVersion = 1;
    public const int BundleLevel = 4;

    // Where the bundles lie; empty for the Raw folder beside the data.
    public string folder = string.Empty;

    sealed class Entry
    {
        public AssetBundle bundle;
        public bool loading;
        public bool failed;
        // The set asked for last; the others go at the next commit.
        public bool current;
        // The track's own set: never unloaded with the sets it changes to.
        public bool kept;
        public string address;
    }

    readonly Dictionary<string, Entry> entries = new Dictionary<string, Entry>(StringComparer.Ordinal);

    public void Awake()
    {
        if (TilesetServices.Loader == null)
            TilesetServices.Loader = this;
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(TilesetServices.Loader, this))
            TilesetServices.Loader = null;
        foreach (Entry entry in entries.Values)
            Release(entry, false);
        entries.Clear();
    }

    static void Release(Entry entry, bool withObjects)
    {
        if (entry.address != null)
            AssetBundleLoader.UnloadBundle(entry.address, BundleVersion, withObjects);
        else if (entry.bundle != null)
            entry.bundle.Unload(withObjects);
        entry.bundle = null;
    }

    // Where the asset-bundle loader reads a set from: the file the
    // application carries, whether or not bundles come from the server.
    public string AddressOf(string tileset)
    {
        return "file://" + PathOf(tileset);
    }

    public string PathOf(string tileset)
    {
        string root = string.IsNullOrEmpty(folder) ? Path.Combine(Application.dataPath, "Raw") : folder;
        return Path.Combine(root, tileset + Extension);
    }

    public void RequestObject(string tileset, TilesetTransitionManager.BundleType kind,
                              Action<Object, TilesetTransitionManager.BundleType> done, bool flag)
    {
        StartCoroutine(WithBundle(tileset, bundle =>
        {
            Object found = null;
            if (kind == TilesetTransitionManager.BundleType.Layout)
                found = bundle.Load(LayoutName, typeof(TextAsset));
            else if (kind == TilesetTransitionManager.BundleType.Skybox)
                found = bundle.Load(SkyboxName, typeof(Material));
            if (found == null)
            {
                Debug.LogError("TilesetBundleFiles: " + PathOf(tileset) + " holds no " + kind);
                return;
            }
            done(found, kind);
        }));
    }

    // The lightmap flag asks the manager to hold the lightmaps back; the
    // files themselves load the same way.
    public void RequestObjects(string tileset, TilesetTransitionManager.BundleType kind,
                               Action<Object[], TilesetTransitionManager.BundleType> done, bool flag)
    {
        StartCoroutine(WithBundle(tileset, bundle =>
        {
            var found = new List<Object>();
            if (kind == TilesetTransitionManager.BundleType.Lightmaps)
            {
                foreach (Object texture in bundle.LoadAll(typeof(Texture2D)))
                    if (texture != null && texture.name.StartsWith(LightmapPrefix, StringComparison.Ordinal))
                        found.Add(texture);
            }
            else if (kind == TilesetTransitionManager.BundleType.Assets)
                found.AddRange(bundle.LoadAll(typeof(GameObject)));
            done(found.ToArray(), kind);
        }));
    }

    public void RequestMaterials(string tileset, Action<Object, TilesetTransitionManager.BundleType> done)
    {
        StartCoroutine(WithBundle(tileset, bundle =>
        {
            foreach (Object material in bundle.LoadAll(typeof(Material)))
                MaterialShaderFixer.FixMaterialShader(material as Material);
            done(null, TilesetTransitionManager.BundleType.Assets);
        }));
    }

    public void RequestContentBundle(string tileset, Action<AssetBundle> done)
    {
        StartCoroutine(WithBundle(tileset, bundle => done(bundle)));
    }

    // The track's own set, which the level lays itself: answered with its
    // bundle, or with null once a missing or damaged file has been named.
    public void RequestTrackBundle(string tileset, Action<AssetBundle> done)
    {
        Entry entry;
        if (!entries.TryGetValue(tileset, out entry))
            entry = Begin(tileset, true);
        entry.kept = true;
        StartCoroutine(Answer(entry, done));
    }

    static IEnumerator Answer(Entry entry, Action<AssetBundle> done)
    {
        while (entry.loading)
            yield return null;
        done(entry.failed ? null : entry.bundle);
    }

    // Everything this loader opened goes, with its objects when asked.
    public IEnumerator PurgeRoutine(bool bundles, bool objects, bool cache)
    {
        if (bundles)
        {
            foreach (Entry entry in entries.Values)
                Release(entry, objects);
            entries.Clear();
        }
        yield return Resources.UnloadUnusedAssets();
    }

    // The sets asked for before the current one are unloaded with their objects.
    public IEnumerator UnloadCachedBundlesRoutine()
    {
        var old = new List<string>();
        foreach (KeyValuePair<string, Entry> pair in entries)
            if (!pair.Value.current && !pair.Value.kept)
                old.Add(pair.Key);
        foreach (string name in old)
        {
            Release(entries[name], true);
            entries.Remove(name);
        }
        yield return null;
    }

    // Runs use once the set's bundle is open; nothing when it cannot be.
    IEnumerator WithBundle(string tileset, Action<AssetBundle> use)
    {
        Entry entry;
        if (!entries.TryGetValue(tileset, out entry))
            entry = Begin(tileset, false);
        while (entry.loading)
            yield return null;
        if (entry.failed || entry.bundle == null)
            yield break;
        use(entry.bundle);
    }

    Entry Begin(string tileset, bool track)
    {
        var entry = new Entry();
        entries[tileset] = entry;
        foreach (Entry other in entries.Values)
            other.current = false;
        entry.current = true;
        entry.loading = true;
        StartCoroutine(Open(tileset, entry, track));
        return entry;
    }

    IEnumerator Open(string tileset, Entry entry, bool track)
    {
        entry.loading = true;
        string path = PathOf(tileset);
        string consequence = track ? "; the race does not start" : "; the track keeps its tile set";
        string what = track ? "TilesetBundleFiles: the track's bundle " : "TilesetBundleFiles: the tile set's bundle ";
        // A file that is not there is named here; the asset-bundle loader
        // names one that cannot be read as a bundle.
        if (!File.Exists(path))
        {
            Fail(entry, what + path + " is missing" + consequence, true);
            yield break;
        }
        string address = AddressOf(tileset);
        yield return StartCoroutine(AssetBundleLoader.CreateBundleLoadRoutine(address, BundleVersion, BundleLevel));
        entry.address = address;
        entry.bundle = AssetBundleLoader.GetLoadedBundle(address, BundleVersion);
        if (entry.bundle == null)
        {
            // The failed record goes, so that a later race reads the file afresh.
            AssetBundleLoader.registry.Remove(AssetBundleLoader.BundleKey(address, BundleVersion));
            entry.address = null;
            Fail(entry, what + path + " is damaged" + consequence, false);
            yield break;
        }
        if (!track)
            yield return StartCoroutine(LoadNamedParts(entry.bundle));
        entry.loading = false;
    }

    // A set changed to during the race reads its named parts, and what they
    // pull in with them, on the loading thread; the requests then find them
    // in memory rather than reading the file in one frame.
    static IEnumerator LoadNamedParts(AssetBundle bundle)
    {
        AssetBundleRequest sky = bundle.LoadAsync(SkyboxName, typeof(Material));
        AssetBundleRequest layout = bundle.LoadAsync(LayoutName, typeof(TextAsset));
        yield return sky;
        yield return layout;
    }

    static void Fail(Entry entry, string message, bool asError)
    {
        if (asError)
            Debug.LogError(message);
        else
            Debug.Log(message);
        entry.failed = true;
        entry.loading = false;
    }
}
