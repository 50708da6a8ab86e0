using System;
using System.Collections;
using OrvexEngine;
using Object = OrvexEngine.Object;

// The tile-set bundle loader as the transition manager asks it for the parts
// of a tile set by name and kind; each request answers through its callback.
public interface ITilesetBundleLoader
{
    void RequestObject(string tileset, TilesetTransitionManager.BundleType kind, Action<Object, TilesetTransitionManager.BundleType> done, bool flag);
    void RequestObjects(string tileset, TilesetTransitionManager.BundleType kind, Action<Object[], TilesetTransitionManager.BundleType> done, bool flag);
    void RequestMaterials(string tileset, Action<Object, TilesetTransitionManager.BundleType> done);
    void RequestContentBundle(string tileset, Action<AssetBundle> done);
    // Drops the loaded tile-set bundles and caches.
    IEnumerator PurgeRoutine(bool bundles, bool objects, bool cache);
    IEnumerator UnloadCachedBundlesRoutine();
}

// The track layout manager: takes the layout text, drops the track pieces,
// selects a layout by name and rebuilds the track.
public interface ITrackLayoutManager
{
    void OnLayoutLoaded(TextAsset layout);
    void ClearPieces(bool release);
    void SelectByName(string name);
    IEnumerator RebuildRoutine();
    // Forgets the shared spline groups of the old track.
    void ClearSplineCache();
    // The track piece of that number, or null.
    GameObject GetPiece(int number);
    // The piece's start marker, found by the layout's component lookup.
    Transform FindStartMarker(GameObject piece);
}

// The neighbours of the transition manager, filled by their owners.
public static class TilesetServices
{
    public static ITilesetBundleLoader Loader;
    public static ITrackLayoutManager Layout;
    // The content-bundle slot: takes the tile set's content bundle (null
    // empties it) and answers the bundle it holds.
    public static Action<AssetBundle> SetContentBundle;
    public static Func<AssetBundle> ContentBundle;
    // The engine's lightmap list and the sky material.
    public static Action<LightmapData[]> SetEngineLightmaps = lightmaps => LightmapSettings.lightmaps = lightmaps;
    public static Action<Material> SetSkybox = sky => RenderSettings.skybox = sky;

    public static void Clear()
    {
        Loader = null;
        Layout = null;
        SetContentBundle = null;
        ContentBundle = null;
        SetEngineLightmaps = lightmaps => LightmapSettings.lightmaps = lightmaps;
        SetSkybox = sky => RenderSettings.skybox = sky;
    }
}
