using System;
using OrvexEngine;

// Where sound definitions get and release their clips: the engine's resources
// by default. Replaceable so a scene (or a test) can serve clips it made.
public static class SoundClips
{
    public static Func<string, OrvexEngine.Object> Load = path => Resources.Load(path);
    public static Action<OrvexEngine.Object> Unload = asset => Resources.UnloadAsset(asset);

    public static void UseEngineResources()
    {
        Load = path => Resources.Load(path);
        Unload = asset => Resources.UnloadAsset(asset);
    }
}
