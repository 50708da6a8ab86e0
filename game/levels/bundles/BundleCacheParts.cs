using System;
using System.Collections;
using System.Collections.Generic;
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

    public void RequestPartAssetList(string tilesetName, Action<List<OrvexEngine.Object>, int> callback, int kind)
    {
        StartCoroutine(LoadPartAssetList(tilesetName, callback, kind, BundleSettings.BundlesEnabled));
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
        return StartDownload(AssetPathHelper.GetBundleUrl(tilesetName, kind), remote);
    }

    // Remote bundles at the version the downloader saved, local ones at the manifest's.
    static WWW StartDownload(string address, bool remote)
    {
        int version = remote ? BundleDownloader.GetInstalledVersionForPath(address) : BundleDownloader.GetManifestVersion();
        Debug.Log("BundleCache: fetching " + address + " version " + version);
        return WWW.LoadFromCacheOrDownload(address, version);
    }

    // Bundle address of a folder and file, remote or shipped with the application.
    static string BundleAddress(string folder, string fileName, bool remote)
    {
        return remote ? AssetPathHelper.GetCachedBundleUrl(folder, fileName)
                      : AssetPathHelper.GetLocalBundlePath(folder, fileName);
    }

    // The part's bundle record when it is loaded already; else none, and the
    // download that fetches it.
    LoadedBundle FindPartOrDownload(string tilesetName, int kind, bool remote, out string fileName, out WWW download)
    {
        fileName = PartFileName(tilesetName, kind);
        LoadedBundle known = FindLoaded(fileName);
        download = known == null ? StartPartDownload(tilesetName, kind, remote) : null;
        return known;
    }

    static AssetBundle TakeBundle(WWW download, string what)
    {
        if (string.IsNullOrEmpty(download.error))
            return download.assetBundle;
        Debug.LogError("BundleCache: " + what + " failed: " + download.error);
        return null;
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
            string fileName;
            WWW download;
            LoadedBundle known = FindPartOrDownload(tilesetName, kind, remote, out fileName, out download);
            AssetBundle bundle = known != null ? known.Bundle : null;
            if (download != null)
            {
                using (download)
                {
                    yield return download;
                    bundle = TakeBundle(download, fileName);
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

    // Name of the text asset listing a part bundle's assets, comma separated.
    public static string PartListName(string fileName)
    {
        return fileName + ListSuffix;
    }

    const string ListSuffix = "_list";
    const int MaterialKind = 2;
    const int ListOnlyKind = 4;

    IEnumerator LoadPartAssetList(string tilesetName, Action<List<OrvexEngine.Object>, int> callback, int kind,
                                  bool remote)
    {
        DownloadSlotTicket ticket = null;
        if (!remote)
        {
            ticket = new DownloadSlotTicket(this, "part asset list " + tilesetName + " kind " + kind);
            yield return TakeSlot(ticket);
        }
        try
        {
            Debug.Log("BundleCache: part asset list kind " + kind + " of " + tilesetName);
            string fileName;
            WWW download;
            LoadedBundle known = FindPartOrDownload(tilesetName, kind, remote, out fileName, out download);
            AssetBundle bundle = known != null ? known.Bundle : null;
            if (download != null)
            {
                using (download)
                {
                    yield return download;
                    bundle = TakeBundle(download, fileName);
                }
            }
            if (bundle == null)
            {
                callback(null, kind);
                yield break;
            }
            AssetBundleRequest listRequest = bundle.LoadAsync(PartListName(fileName), typeof(TextAsset));
            yield return listRequest;
            var list = listRequest.asset as TextAsset;
            if (list == null)
            {
                Debug.LogError("BundleCache: no asset list of kind " + kind + " in " + tilesetName);
                callback(null, kind);
            }
            else if (kind == MaterialKind)
            {
                Material[] materials = AsMaterials(bundle.LoadAll(typeof(Material)));
                yield return new WaitForEndOfFrame();
                foreach (Material material in materials)
                    MaterialShaderFixer.FixMaterialShader(material);
                callback(null, kind);
            }
            else if (kind == ListOnlyKind)
            {
                callback(null, kind);
            }
            else
            {
                var assets = new List<OrvexEngine.Object>();
                foreach (string name in list.text.Split(','))
                {
                    string assetName = name.Trim();
                    if (assetName.Length == 0)
                        continue;
                    AssetBundleRequest request = bundle.LoadAsync(assetName, typeof(GameObject));
                    yield return request;
                    if (request.asset == null)
                        Debug.LogError("BundleCache: no asset " + assetName + " in " + fileName);
                    assets.Add(request.asset);
                }
                callback(assets, kind);
            }
            if (known == null)
                pendingBundles.Add(new LoadedBundle(fileName, 0, 0) { Bundle = bundle });
        }
        finally
        {
            FreeSlot(ticket);
        }
    }

    static Material[] AsMaterials(OrvexEngine.Object[] loaded)
    {
        if (loaded == null)
            return null;
        var materials = new Material[loaded.Length];
        for (int i = 0; i < loaded.Length; ++i)
            materials[i] = loaded[i] as Material;
        return materials;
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
