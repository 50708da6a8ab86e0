using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using WyndleUtils;

// The registry changes of the bundle cache: the next tileset takes over
// (commit) or is dropped (discard), everything is released, one model bundle
// is unloaded. Each change holds the download slot.
public sealed partial class BundleCache
{
    // Leading character of model bundle names that their keys drop.
    const string ModelKeyMarker = "_";

    Coroutine TakeSlot(DownloadSlotTicket ticket)
    {
        return StartCoroutine(WaitForDownloadSlot(ticket));
    }

    public Coroutine StartCommitPendingBundles()
    {
        return StartCoroutine(CommitPendingBundles());
    }

    public IEnumerator CommitPendingBundles()
    {
        if (pendingTileset != null)
        {
            var ticket = new DownloadSlotTicket(this, "commit pending tileset");
            yield return TakeSlot(ticket);
            try
            {
                UnloadAndDestroy(currentTileset, true);
                currentTileset = pendingTileset;
                pendingTileset = null;
            }
            finally
            {
                FreeSlot(ticket);
            }
            yield return new WaitForEndOfFrame();
        }
        if (pendingBundles.Count > 0)
        {
            var ticket = new DownloadSlotTicket(this, "commit pending bundles");
            yield return TakeSlot(ticket);
            try
            {
                foreach (LoadedBundle entry in loadedBundles)
                    UnloadAndDestroy(entry, true);
                loadedBundles.Clear();
                yield return new WaitForEndOfFrame();
                loadedBundles.AddRange(pendingBundles);
                pendingBundles.Clear();
            }
            finally
            {
                FreeSlot(ticket);
            }
        }
    }

    public IEnumerator DiscardPendingBundles()
    {
        var ticket = new DownloadSlotTicket(this, "discard pending bundles");
        yield return TakeSlot(ticket);
        try
        {
            foreach (LoadedBundle entry in pendingBundles)
                UnloadAndDestroy(entry, true);
            pendingBundles.Clear();
            if (pendingTileset != null)
            {
                UnloadAndDestroy(pendingTileset, true);
                pendingTileset = null;
            }
            Resources.UnloadUnusedAssets();
        }
        finally
        {
            FreeSlot(ticket);
        }
    }

    public IEnumerator CreateReleaseRoutine(bool releaseLoadedBundles, bool releaseCurrentTileset, bool unloadObjects)
    {
        return ReleaseAll(releaseLoadedBundles, releaseCurrentTileset, unloadObjects);
    }

    IEnumerator ReleaseAll(bool releaseLoadedBundles, bool releaseCurrentTileset, bool unloadObjects)
    {
        WyndleLog.Log("BundleCache: releasing bundles", LogChannel);
        if (downloaded.Count > 0)
        {
            var ticket = new DownloadSlotTicket(this, "release model bundles");
            yield return TakeSlot(ticket);
            try
            {
                foreach (AssetBundle bundle in downloaded.Values)
                {
                    if (bundle == null)
                        continue;
                    Dictionary<string, GameObject> lookup;
                    if (bundleLookups.TryGetValue(bundle, out lookup))
                    {
                        foreach (GameObject asset in lookup.Values)
                            ModelAssets.UnloadMaterials(asset);
                        lookup.Clear();
                        bundleLookups.Remove(bundle);
                    }
                    UnloadAndDestroy(bundle, unloadObjects);
                }
            }
            finally
            {
                FreeSlot(ticket);
            }
            downloaded.Clear();
        }
        if (releaseLoadedBundles && loadedBundles.Count > 0)
        {
            var ticket = new DownloadSlotTicket(this, "release loaded bundles");
            yield return TakeSlot(ticket);
            try
            {
                foreach (LoadedBundle entry in loadedBundles)
                    UnloadAndDestroy(entry, unloadObjects);
                loadedBundles.Clear();
            }
            finally
            {
                FreeSlot(ticket);
            }
        }
        if (releaseCurrentTileset && currentTileset != null)
        {
            var ticket = new DownloadSlotTicket(this, "release current tileset");
            yield return TakeSlot(ticket);
            try
            {
                UnloadAndDestroy(currentTileset, unloadObjects);
                currentTileset = null;
            }
            finally
            {
                FreeSlot(ticket);
            }
        }
        Resources.UnloadUnusedAssets();
    }

    public Coroutine StartUnloadModelBundle(string name, bool unloadObjects)
    {
        return StartCoroutine(UnloadModelBundle(name, unloadObjects));
    }

    IEnumerator UnloadModelBundle(string name, bool unloadObjects)
    {
        yield return new WaitForEndOfFrame();
        string key = ModelBundleKey(name);
        AssetBundle bundle;
        if (!downloaded.TryGetValue(key, out bundle))
        {
            WyndleLog.Log("BundleCache: model bundle " + key + " is not loaded", LogChannel);
            yield break;
        }
        Dictionary<string, GameObject> lookup;
        if (bundle != null && bundleLookups.TryGetValue(bundle, out lookup))
        {
            lookup.Clear();
            bundleLookups.Remove(bundle);
        }
        downloaded.Remove(key);
        UnloadAndDestroy(bundle, unloadObjects);
    }

    // "_Rider-red" and "rider-blue" both name the model bundle "rider".
    public static string ModelBundleKey(string name)
    {
        string key = name.ToLowerInvariant();
        int hyphen = key.IndexOf('-');
        if (hyphen >= 0)
            key = key.Substring(0, hyphen);
        if (key.StartsWith(ModelKeyMarker, System.StringComparison.Ordinal))
            key = key.Substring(1);
        return key;
    }
}
