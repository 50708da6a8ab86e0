using System;
using OrvexEngine;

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
