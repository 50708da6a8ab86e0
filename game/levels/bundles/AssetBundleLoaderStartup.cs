using System.Collections;
using OrvexEngine;

// The loader's start-up: the two shared model bundles, the start-up prefab
// and the shared materials, loaded one after another behind the start-up
// step gate; the shared prefabs; the scene check that drops the race's
// bundles when the selected tile set changed.
public partial class AssetBundleLoader
{
    public const string SharedFolder = "shared";
    public const string SharedAssetA = "shared_a";
    public const string SharedAssetB = "shared_b";
    public const string SharedFileA = "shared_a" + BundleDownloader.BundleExtension;
    public const string SharedFileB = "shared_b" + BundleDownloader.BundleExtension;
    public const string StartupFile = "startup" + BundleDownloader.BundleExtension;
    public const string StartupPrefabName = "StartupPrefab";
    public const string MaterialsFile = "materials" + BundleDownloader.BundleExtension;

    bool sharedLoadingBegun;

    public override void Start()
    {
        base.Start();
        if (!RemoteMode)
            LoadSharedBundles();
    }

    // The bundle downloader's hand-over: the start-up bundles, once, from
    // where the remote switch now says (the host, or the game's own folder
    // after a start that found no host).
    public void BeginLoading()
    {
        if (!sharedLoadingBegun)
            LoadSharedBundles();
    }

    public void LoadSharedBundles()
    {
        sharedLoadingBegun = true;
        StartCoroutine(SharedBundlesRoutine());
        StartCoroutine(StartupPrefabRoutine());
        StartCoroutine(SharedMaterialsRoutine());
    }

    public override void OnDestroy()
    {
        // A loader that goes away mid-step must not keep the others waiting.
        if (ReferenceEquals(StartupStepGate.Holder, this))
            StartupStepGate.Release();
        base.OnDestroy();
    }

    public void OnLevelWasLoaded(int level)
    {
        CountedItem item = CountedItemCatalog.TryGetItem(SaveManager.Data.GetSelectionNameOrDefault());
        TilesetTransitionManager tiles = TilesetTransitionManager.Instance;
        string selected = item != null && item.levelName != null ? item.levelName.ToLowerInvariant() : null;
        string current = tiles != null && tiles.CurrentTileset != null ? tiles.CurrentTileset.ToLowerInvariant() : null;
        if (selected != current)
            UnloadBundlesAtOrBelow(3);
    }

    public static GameObject GetSharedPrefabA()
    {
        return SharedPrefab(sharedBundleA, SharedAssetA);
    }

    public static GameObject GetSharedPrefabB()
    {
        return SharedPrefab(sharedBundleB, SharedAssetB);
    }

    static GameObject SharedPrefab(AssetBundle bundle, string name)
    {
        return bundle != null ? bundle.Load(name, typeof(GameObject)) as GameObject : null;
    }

    IEnumerator SharedBundlesRoutine()
    {
        LogMissingHosts();
        yield return StartCoroutine(StartupStepGate.Acquire(this, "shared bundles"));
        try
        {
            var bundle = new AssetBundle[1];
            yield return StartCoroutine(Fetch(SharedFolder, SharedAssetA, SharedFileA, bundle));
            sharedBundleA = bundle[0];
            yield return StartCoroutine(Fetch(SharedFolder, SharedAssetB, SharedFileB, bundle));
            sharedBundleB = bundle[0];
            yield return new WaitForEndOfFrame();
        }
        finally
        {
            ReleaseGate();
        }
    }

    IEnumerator StartupPrefabRoutine()
    {
        LogMissingHosts();
        yield return StartCoroutine(StartupStepGate.Acquire(this, "start-up prefab"));
        try
        {
            var bundle = new AssetBundle[1];
            yield return StartCoroutine(Fetch(null, null, StartupFile, bundle));
            if (bundle[0] != null)
            {
                AssetBundleRequest request = bundle[0].LoadAsync(StartupPrefabName, typeof(GameObject));
                yield return request;
                startupPrefab = request.asset as GameObject;
                if (startupPrefab == null)
                    Debug.LogError("AssetBundleLoader: " + StartupFile + " holds no " + StartupPrefabName);
                QueueMaterialFix(startupPrefab);
                yield return new WaitForEndOfFrame();
                // The prefab outlives its bundle.
                bundle[0].Unload(false);
            }
            yield return new WaitForEndOfFrame();
        }
        finally
        {
            ReleaseGate();
        }
    }

    IEnumerator SharedMaterialsRoutine()
    {
        yield return StartCoroutine(StartupStepGate.Acquire(this, "shared materials"));
        try
        {
            if (materialsBundle == null)
            {
                var bundle = new AssetBundle[1];
                yield return StartCoroutine(Fetch(null, null, MaterialsFile, bundle));
                materialsBundle = bundle[0];
            }
            if (materialsBundle != null)
            {
                int bound = 0;
                foreach (Object asset in materialsBundle.LoadAll(typeof(Material)))
                {
                    var material = asset as Material;
                    MaterialShaderFixer.FixMaterialShader(material);
                    if (material != null && material.shader != null)
                        ++bound;
                }
                Debug.Log("AssetBundleLoader: " + bound + " shared materials bound to the application's shaders");
            }
        }
        finally
        {
            ReleaseGate();
        }
    }

    void ReleaseGate()
    {
        if (ReferenceEquals(StartupStepGate.Holder, this))
            StartupStepGate.Release();
    }

    // One start-up bundle: from the download server's shared folder (a
    // server name given) or the bundle address of its file, through the
    // bundle cache in remote mode; a failed download keeps none.
    static IEnumerator Fetch(string folder, string serverName, string file, AssetBundle[] result)
    {
        result[0] = null;
        string address = RemoteMode && serverName != null ? BundleDownloader.BundleUrl(folder, serverName) : BuildBundleUrl(file);
        WWW request;
        if (RemoteMode)
        {
            int version = BundleDownloader.GetInstalledVersionForPath(address);
            Debug.Log("AssetBundleLoader: start-up bundle " + address + " version " + version);
            request = WWW.LoadFromCacheOrDownload(address, version);
        }
        else
        {
            request = new WWW(address);
        }
        try
        {
            while (!request.isDone)
                yield return null;
            result[0] = TakeBundle(request, address);
            if (result[0] != null)
                Debug.Log("AssetBundleLoader: start-up bundle " + address + " loaded");
        }
        finally
        {
            request.Dispose();
        }
    }

    static void LogMissingHosts()
    {
        if (!Exists)
            Debug.Log("AssetBundleLoader: no loader in this scene");
        // The app host is the start-up loader, which holds the bundle switch.
        if (!Loader.Exists)
            Debug.Log("AssetBundleLoader: no app host");
    }
}
