using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Model bundles through the cache: two bundles per model, each kept in the
// downloaded registry while in use and its prefab kept in the bundle lookups.
// The loading set stops two requests from fetching one bundle twice; keys
// are removed on every path so a stopped request blocks no later one.
public sealed partial class BundleCache
{
    const string LoadingSeparator = "/";

    public void RequestModelBundles(string folder, string firstName, string secondName,
                                    Action<ModelBundleRecord, KeyValuePair<string, string>> callback, object extra)
    {
        StartCoroutine(LoadModelBundles(folder, firstName, secondName, callback, extra, BundleSettings.BundlesEnabled));
    }

    IEnumerator LoadModelBundles(string folder, string firstName, string secondName,
                                 Action<ModelBundleRecord, KeyValuePair<string, string>> callback, object extra,
                                 bool remote)
    {
        var ticket = new DownloadSlotTicket(this, "models " + folder + " " + firstName + " " + secondName);
        yield return TakeSlot(ticket);
        string firstKey = firstName.ToLowerInvariant();
        var keys = new KeyValuePair<string, string>(firstKey, secondName.ToLowerInvariant());
        string firstLoading = folder + LoadingSeparator + firstKey;
        string secondLoading = null;
        bool holdsFirst = false;
        try
        {
            while (loading.Contains(firstLoading))
                yield return new WaitForEndOfFrame();
            loading.Add(firstLoading);
            holdsFirst = true;
            var record = new ModelBundleRecord(extra);
            Debug.Log("BundleCache: loading models " + firstName + " and " + secondName + " from " + folder);

            AssetBundle firstBundle;
            if (!downloaded.TryGetValue(firstKey, out firstBundle) || firstBundle == null)
            {
                using (WWW download = StartDownload(BundleAddress(folder, firstKey, remote), remote))
                {
                    yield return download;
                    firstBundle = KeepDownloaded(firstKey, TakeBundle(download, firstKey));
                }
            }
            record.description = ModelBundleRecord.Describe(secondName);
            string secondKey = record.description[0].ToLowerInvariant();
            yield return StartCoroutine(LoadAssetIntoLookup(firstBundle, firstKey));
            record.first = LookedUp(firstBundle, firstKey);

            loading.Remove(firstLoading);
            holdsFirst = false;
            secondLoading = folder + LoadingSeparator + secondKey;
            loading.Add(secondLoading);

            AssetBundle secondBundle;
            if (!downloaded.TryGetValue(secondKey, out secondBundle) || secondBundle == null)
            {
                using (WWW download = StartDownload(BundleAddress(folder, secondKey, remote), remote))
                {
                    yield return download;
                    secondBundle = KeepDownloaded(secondKey, TakeBundle(download, secondKey));
                }
            }
            yield return StartCoroutine(LoadAssetIntoLookup(secondBundle, secondKey));
            record.second = LookedUp(secondBundle, secondKey);

            loading.Remove(secondLoading);
            secondLoading = null;
            if (callback != null)
                callback(record, keys);
            Debug.Log("BundleCache: models " + firstName + " and " + secondName + " loaded");
        }
        finally
        {
            if (holdsFirst)
                loading.Remove(firstLoading);
            if (secondLoading != null)
                loading.Remove(secondLoading);
            FreeSlot(ticket);
        }
    }

    // A failed download is not kept, so a later request tries again.
    AssetBundle KeepDownloaded(string key, AssetBundle bundle)
    {
        if (bundle != null)
            downloaded[key] = bundle;
        return bundle;
    }

    GameObject LookedUp(AssetBundle bundle, string assetName)
    {
        Dictionary<string, GameObject> lookup;
        GameObject asset;
        if (bundle != null && bundleLookups.TryGetValue(bundle, out lookup) && lookup.TryGetValue(assetName, out asset))
            return asset;
        return null;
    }
}
