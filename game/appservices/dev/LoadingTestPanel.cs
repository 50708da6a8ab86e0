#if DEVELOPMENT_BUILD
using System.Collections;
using OrvexEngine;

// Exercises the level streaming by hand: a tileset transition, the next
// track section, and a routine of its own.
public class LoadingTestPanel : BaseBehaviour
{
    public const string TransitionCaption = "Load tileset";
    public const string SectionCaption = "Next section";
    public const string RoutineCaption = "Run test routine";
    public const string TestTileset = "tileset_city";

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (gui.Button(TransitionCaption))
            StartTransition();
        if (gui.Button(SectionCaption))
            LaneServices.NotifySectionEntered();
        if (gui.Button(RoutineCaption))
            StartCoroutine(TestRoutine());
    }

    void StartTransition()
    {
        Debug.Log("Loading test: tileset transition to " + TestTileset);
        TilesetTransitionManager manager = TilesetTransitionManager.Instance;
        if (manager == null)
        {
            Debug.LogWarning("Loading test: no tileset transition manager in the scene");
            return;
        }
        manager.StartCoroutine(manager.TransitionRoutine(TestTileset, false));
    }

    // Shows that a routine started from a button steps across frames.
    IEnumerator TestRoutine()
    {
        Debug.Log("Loading test: routine started");
        yield return null;
        Debug.Log("Loading test: routine resumed after a frame");
    }
}
#endif
