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
