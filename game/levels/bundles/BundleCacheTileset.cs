using System;
using System.Collections;
using OrvexEngine;

// The tileset's material bundle: loaded for the next tileset (or reused when
// it is the current one), then its materials are rebound to the
// application's shaders once every one of them has its shader.
public sealed partial class BundleCache
{
    // Passed to the callback beside the part kinds 0 to 5.
    public const int MaterialsAnswerKind = 6;
    public const float MaterialSettleSeconds = 1.0f;
    const string MaterialBundleSuffix = "_materials";

    public void RequestTilesetMaterials(string tilesetName, Action<OrvexEngine.Object, int> callback)
    {
        StartCoroutine(LoadTilesetMaterials(tilesetName, callback, BundleSettings.BundlesEnabled));
    }

    public static string TilesetMaterialFileName(string tilesetName)
    {
        return tilesetName.Trim() + MaterialBundleSuffix;
    }

    IEnumerator LoadTilesetMaterials(string tilesetName, Action<OrvexEngine.Object, int> callback, bool remote)
    {
        var ticket = new DownloadSlotTicket(this, "tileset materials " + tilesetName);
        yield return TakeSlot(ticket);
        try
        {
            string fileName = TilesetMaterialFileName(tilesetName);
            bool isNew = currentTileset == null || currentTileset.Name != fileName;
            AssetBundle bundle = isNew ? null : currentTileset.Bundle;
            if (isNew)
            {
                string folder = remote ? tilesetName.Trim() : tilesetName.Trim().ToLowerInvariant();
                string file = remote ? fileName : fileName.ToLowerInvariant();
                using (WWW download = StartDownload(BundleAddress(folder, file, remote), remote))
                {
                    yield return download;
                    bundle = TakeBundle(download, fileName);
                }
            }
            if (bundle != null)
            {
                if (isNew)
                    ReplacePendingTileset(new LoadedBundle(fileName, 0, 0) { Bundle = bundle });
                Material[] materials = AsMaterials(bundle.LoadAll(typeof(Material)));
                while (materials == null)
                {
                    yield return new WaitForEndOfFrame();
                    materials = AsMaterials(bundle.LoadAll(typeof(Material)));
                }
                yield return StartCoroutine(WaitForShaders(materials));
                yield return new WaitForSeconds(MaterialSettleSeconds);
                IEnumerator rebind = RebindMaterials(materials);
                while (rebind.MoveNext())
                    yield return rebind.Current;
            }
            if (callback != null)
                callback(null, MaterialsAnswerKind);
            Debug.Log("BundleCache: materials of " + tilesetName + " ready");
        }
        finally
        {
            FreeSlot(ticket);
        }
    }

    // A replaced pending bundle is no one's any more: unloaded so it does not leak.
    void ReplacePendingTileset(LoadedBundle next)
    {
        if (pendingTileset != null && pendingTileset.Bundle != next.Bundle)
            UnloadAndDestroy(pendingTileset, true);
        pendingTileset = next;
    }

    // Holds until every material has a named shader, looking again from the
    // first one after each frame; missing materials are reported later.
    public static IEnumerator WaitForShaders(Material[] materials)
    {
        int i = 0;
        while (i < materials.Length)
        {
            Material material = materials[i];
            if (material != null && (material.shader == null || string.IsNullOrEmpty(material.shader.name)))
            {
                yield return new WaitForEndOfFrame();
                i = 0;
                continue;
            }
            ++i;
        }
    }
}
