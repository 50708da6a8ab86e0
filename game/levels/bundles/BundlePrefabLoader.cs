using System;
using System.Collections;
using OrvexEngine;

// Loads a prefab kept alone in its own bundle (reward models, shop models)
// and hands it to a callback; the bundle is unloaded again, keeping the
// objects taken from it. The callback is answered exactly once, with null
// when the download fails or the bundle holds no prefab.
public static class BundlePrefabLoader
{
    public const string PrefabFolder = "prefabs/";
    // Joins the two parts of a combined name into the address variant.
    public const string VariantJoin = "_";

    public static string GetBundleUrl(string bundleName, string variant)
    {
        string lower = bundleName.ToLowerInvariant();
        if (BundleSettings.BundlesEnabled)
            return BundleSettings.ContentBase + PrefabFolder + lower + "/" + variant + BundleDownloader.BundleExtension;
        return "file://" + Application.streamingAssetsPath + "/" + lower + "/" + variant + BundleDownloader.BundleExtension;
    }

    public static void StartLoadPrefab(string bundleName, string variant, Action<GameObject> callback)
    {
        PersistentCoroutineHost.Get().StartCoroutine(LoadPrefab(bundleName, variant, callback));
    }

    // "kart_red": the bundle "kart", the variant "kart_red".
    public static void StartLoadPrefabByParts(string combinedName, Action<GameObject> callback)
    {
        string[] parts = combinedName.Split('_');
        if (parts.Length < 2)
        {
            Debug.LogError("BundlePrefabLoader: \"" + combinedName + "\" names no bundle and variant");
            callback(null);
            return;
        }
        StartLoadPrefab(parts[0], parts[0] + VariantJoin + parts[1], callback);
    }

    public static IEnumerator LoadPrefab(string bundleName, string variant, Action<GameObject> callback)
    {
        string address = GetBundleUrl(bundleName, variant);
        AssetBundle bundle = null;
        bool remote = BundleSettings.BundlesEnabled;
        int version = remote ? BundleDownloader.GetInstalledVersionForPath(address) : 0;
        if (remote)
            Debug.Log("BundlePrefabLoader: " + address + " version " + version);
        using (WWW download = remote ? WWW.LoadFromCacheOrDownload(address, version) : new WWW(address))
        {
            yield return download;
            if (!string.IsNullOrEmpty(download.error))
            {
                Debug.LogError("BundlePrefabLoader: loading " + address + " failed: " + download.error);
                callback(null);
                yield break;
            }
            bundle = download.assetBundle;
        }
        GameObject prefab = bundle != null ? bundle.mainAsset as GameObject : null;
        if (prefab == null)
            Debug.LogError("BundlePrefabLoader: " + address + " holds no prefab");
        try
        {
            callback(prefab);
        }
        finally
        {
            if (bundle != null)
                bundle.Unload(false);
        }
    }
}
