using System;
using System.Collections;
using OrvexEngine;

// What leaving a race early asks of services that live elsewhere: loading
// the tile set for the next scene, switching scenes and letting go of the
// track's shared cache. Each is replaceable; an empty one is skipped.
public static class RaceExitServices
{
    // The tile-set loader's routine for the scene to come (0, 0, true).
    public static Func<IEnumerator> LoadTileset;
    // (scene name, first flag, second flag)
    public static Action<string, bool, bool> SwitchScene = DefaultSwitch;
    public static Action ReleaseTrackCache;

    static void DefaultSwitch(string scene, bool first, bool second)
    {
        Application.LoadLevelAsync(scene);
    }

    public static void Reset()
    {
        LoadTileset = null;
        SwitchScene = DefaultSwitch;
        ReleaseTrackCache = null;
    }
}
