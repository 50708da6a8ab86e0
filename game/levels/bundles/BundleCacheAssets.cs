using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Assets taken out of the cache's bundles: model prefabs kept in the bundle
// lookups, single materials, and the tileset's materials rebound to the
// application's shaders a few at a time.
public sealed partial class BundleCache
{
    // Materials rebound between two frames, so a large tileset does not stall one frame.
    public const int MaterialsPerFrame = 10;

    public IEnumerator LoadAssetIntoLookup(AssetBundle bundle, string assetName)
    {
        if (bundle == null)
            yield break;
        Dictionary<string, GameObject> lookup;
        if (bundleLookups.TryGetValue(bundle, out lookup) && lookup.ContainsKey(assetName))
            yield break;
        AssetBundleRequest request = StartAssetLoad(bundle, assetName, typeof(GameObject));
        if (request == null)
            yield break;
        while (!request.isDone)
            yield return new WaitForEndOfFrame();
        if (!bundleLookups.TryGetValue(bundle, out lookup))
        {
            lookup = new Dictionary<string, GameObject>();
            bundleLookups[bundle] = lookup;
        }
        if (lookup.ContainsKey(assetName))
            yield break;
        var asset = request.asset as GameObject;
        if (asset != null)
            lookup.Add(assetName, asset);
        else
            Debug.LogError("BundleCache: no asset " + assetName + " in its bundle");
    }

    static AssetBundleRequest StartAssetLoad(AssetBundle bundle, string assetName, Type type)
    {
        try
        {
            return bundle.LoadAsync(assetName, type);
        }
        catch (Exception e)
        {
            Debug.LogError("BundleCache: loading " + assetName + " failed: " + e.Message);
            return null;
        }
    }

    public static IEnumerator LoadMaterial(AssetBundle bundle, string assetName, bool asynchronous)
    {
        if (bundle == null || string.IsNullOrEmpty(assetName))
            yield break;
        Material material;
        if (asynchronous)
        {
            AssetBundleRequest request = bundle.LoadAsync(assetName, typeof(Material));
            yield return request;
            material = request.asset as Material;
        }
        else
        {
            material = bundle.Load(assetName, typeof(Material)) as Material;
        }
        if (material == null)
            yield break;
        yield return new WaitForEndOfFrame();
        MaterialShaderFixer.FixMaterialShader(material);
    }

    // Waits a frame before every tenth material; a missing one is logged.
    public static IEnumerator RebindMaterials(Material[] materials)
    {
        Debug.Log("BundleCache: rebinding " + materials.Length + " materials");
        for (int i = 0; i < materials.Length; ++i)
        {
            if (i % MaterialsPerFrame == 0)
                yield return new WaitForEndOfFrame();
            if (materials[i] == null)
            {
                Debug.LogError("BundleCache: material " + i + " is missing");
                continue;
            }
            MaterialShaderFixer.FixMaterialShader(materials[i]);
        }
    }
}
