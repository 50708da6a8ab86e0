using System;
using System.Collections;
using OrvexEngine;

// Tileset parts through the bundle cache: a part's main asset out of its
// bundle (kept in the pending bundles for the next tileset) and a part's bare
// bundle. Local reads hold the download slot; it is freed on every path.
public sealed partial class BundleCache
{
    public void RequestPartAsset(string tilesetName, Action<OrvexEngine.Object, int> callback, int kind)
    {
        StartCoroutine(LoadPartAsset(tilesetName, callback, kind, BundleSettings.BundlesEnabled));
    }

    public void RequestPartBundle(string tilesetName, Action<AssetBundle> callback, int kind)
    {
        StartCoroutine(LoadPartBundle(tilesetName, callback, kind, BundleSettings.BundlesEnabled));
    }

    public static string PartFileName(string tilesetName, int kind)
    {
        return tilesetName.Trim() + AssetPathHelper.BundleSuffix(kind);
    }

    LoadedBundle FindLoaded(string fileName)
    {
        foreach (LoadedBundle entry in loadedBundles)
            if (entry.Name == fileName)
                return entry;
        return null;
    }

    static WWW StartPartDownload(string tilesetName, int kind, bool remote)
    {
        string address = AssetPathHelper.GetBundleUrl(tilesetName, kind);
        int version = remote ? BundleDownloader.GetInstalledVersionForPath(address) : BundleDownloader.GetManifestVersion();
        Debug.Log("BundleCache: fetching " + address + " version " + version);
        return WWW.LoadFromCacheOrDownload(address, version);
    }

    IEnumerator LoadPartAsset(string tilesetName, Action<OrvexEngine.Object, int> callback, int kind, bool remote)
    {
        DownloadSlotTicket ticket = null;
        if (!remote)
        {
            ticket = new DownloadSlotTicket(this, "part asset " + tilesetName + " kind " + kind);
            yield return TakeSlot(ticket);
        }
        try
        {
            Debug.Log("BundleCache: part asset kind " + kind + " of " + tilesetName);
            string fileName = PartFileName(tilesetName, kind);
            LoadedBundle known = FindLoaded(fileName);
            AssetBundle bundle = known != null ? known.Bundle : null;
            if (known == null)
            {
                using (WWW download = StartPartDownload(tilesetName, kind, remote))
                {
                    yield return download;
                    if (string.IsNullOrEmpty(download.error))
                        bundle = download.assetBundle;
                    else
                        Debug.LogError("BundleCache: " + fileName + " failed: " + download.error);
                }
            }
            if (bundle == null)
            {
                callback(null, kind);
                yield break;
            }
            AssetBundleRequest request = bundle.LoadAsync(fileName, typeof(GameObject));
            yield return request;
            OrvexEngine.Object asset = request.asset;
            if (asset == null)
                Debug.LogError("BundleCache: no part asset of kind " + kind + " in " + tilesetName);
            callback(asset, kind);
            if (known == null)
                pendingBundles.Add(new LoadedBundle(fileName, 0, 0) { Bundle = bundle });
        }
        finally
        {
            FreeSlot(ticket);
        }
    }

    IEnumerator LoadPartBundle(string tilesetName, Action<AssetBundle> callback, int kind, bool remote)
    {
        DownloadSlotTicket ticket = null;
        if (!remote)
        {
            ticket = new DownloadSlotTicket(this, "part bundle " + tilesetName + " kind " + kind);
            yield return TakeSlot(ticket);
        }
        try
        {
            AssetBundle bundle = null;
            bool succeeded;
            using (WWW download = remote ? StartPartDownload(tilesetName, kind, true)
                                         : new WWW(AssetPathHelper.GetBundleUrl(tilesetName, kind)))
            {
                yield return download;
                succeeded = string.IsNullOrEmpty(download.error);
                if (succeeded)
                    bundle = download.assetBundle;
                else
                    Debug.LogError("BundleCache: part bundle of " + tilesetName + " failed: " + download.error);
            }
            if (remote || (succeeded && bundle != null))
                callback(bundle);
        }
        finally
        {
            FreeSlot(ticket);
        }
    }
}
