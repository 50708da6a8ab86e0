using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The tile-set bundle loader over the player's Raw folder: a tile set is the
// bundle file "<name>.bundle" there. Its text asset "Layout" is the layout,
// its material "Skybox" the sky, its textures named "Lightmap..." the
// lightmaps, its game objects the assets; every material in it is bound to
// the application's shader of the same name before the materials' callback.
// A missing or damaged file is named in one error and answers nothing, so
// the transition never completes and the track keeps the set it has.
public class TilesetBundleFiles : MonoBehaviour, ITilesetBundleLoader
{
    public const string LayoutName = "Layout";
    public const string SkyboxName = "Skybox";
    public const string LightmapPrefix = "Lightmap";
    public const string Extension = ".bundle";

    // Where the bundles lie; empty for the Raw folder beside the data.
    public string folder = string.Empty;

    sealed class Entry
    {
        public AssetBundle bundle;
        public bool loading;
        public bool failed;
        // The set asked for last; the others go at the next commit.
        public bool current;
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
            if (entry.bundle != null)
                entry.bundle.Unload(false);
        entries.Clear();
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

    // Everything this loader opened goes, with its objects when asked.
    public IEnumerator PurgeRoutine(bool bundles, bool objects, bool cache)
    {
        if (bundles)
        {
            foreach (Entry entry in entries.Values)
                if (entry.bundle != null)
                    entry.bundle.Unload(objects);
            entries.Clear();
        }
        yield return Resources.UnloadUnusedAssets();
    }

    // The sets asked for before the current one are unloaded with their objects.
    public IEnumerator UnloadCachedBundlesRoutine()
    {
        var old = new List<string>();
        foreach (KeyValuePair<string, Entry> pair in entries)
            if (!pair.Value.current)
                old.Add(pair.Key);
        foreach (string name in old)
        {
            Entry entry = entries[name];
            if (entry.bundle != null)
                entry.bundle.Unload(true);
            entries.Remove(name);
        }
        yield return null;
    }

    // Runs use once the set's bundle is open; nothing when it cannot be.
    IEnumerator WithBundle(string tileset, Action<AssetBundle> use)
    {
        Entry entry;
        if (!entries.TryGetValue(tileset, out entry))
        {
            entry = new Entry();
            entries[tileset] = entry;
            foreach (Entry other in entries.Values)
                other.current = false;
            entry.current = true;
            StartCoroutine(Open(tileset, entry));
        }
        while (entry.loading)
            yield return null;
        if (entry.failed || entry.bundle == null)
            yield break;
        use(entry.bundle);
    }

    IEnumerator Open(string tileset, Entry entry)
    {
        entry.loading = true;
        string path = PathOf(tileset);
        byte[] bytes = null;
        try
        {
            if (File.Exists(path))
                bytes = File.ReadAllBytes(path);
        }
        catch (IOException)
        {
            bytes = null;
        }
        if (bytes == null)
        {
            Fail(entry, "TilesetBundleFiles: the tile set's bundle " + path + " is missing; the track keeps its tile set");
            yield break;
        }
        AssetBundleCreateRequest request = AssetBundle.CreateFromMemory(bytes);
        while (request != null && !request.isDone)
            yield return null;
        entry.bundle = request != null ? request.assetBundle : null;
        if (entry.bundle == null)
        {
            Fail(entry, "TilesetBundleFiles: the tile set's bundle " + path + " is damaged; the track keeps its tile set");
            yield break;
        }
        entry.loading = false;
    }

    static void Fail(Entry entry, string message)
    {
        Debug.LogError(message);
        entry.failed = true;
        entry.loading = false;
    }
}
