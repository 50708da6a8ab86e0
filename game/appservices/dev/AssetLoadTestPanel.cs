#if DEVELOPMENT_BUILD
using System;
using OrvexEngine;

// Loads one asset through the game's asset loading and places a copy of it.
public class AssetLoadTestPanel : BaseBehaviour
{
    public const string LoadCaption = "Load asset";
    public const string TestLocation = "shared";
    public const string TestName = "StartupPrefab";

    // The game's asset-loading routine (location, name, completion); the
    // economy's loader fills it. Empty, the button only logs.
    public static Action<string, string, Action<OrvexEngine.Object>> StartLoad;

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (!gui.Button(LoadCaption))
            return;
        if (StartLoad == null)
        {
            Debug.LogWarning("Asset load test: no asset loader is installed");
            return;
        }
        StartLoad(TestLocation, TestName, OnLoaded);
    }

    public static void OnLoaded(OrvexEngine.Object loaded)
    {
        if (loaded == null)
        {
            Debug.LogWarning("Asset load test: " + TestName + " did not load");
            return;
        }
        Instantiate(loaded);
    }
}
#endif
