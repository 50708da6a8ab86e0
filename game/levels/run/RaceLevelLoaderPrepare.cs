using System.Collections;
using OrvexEngine;

// The race's preparation once the race-start event arrives: the menu's
// leftovers go, the track and the player's racer are waited for, the race
// screen plays its intro, the racers get the race's controllers, and the
// race starts once others have marked it prepared.
public partial class RaceLevelLoader
{
    // Starts the preparation (no payload).
    public const string RaceStartEvent = "RaceLevelStart";
    // Broadcast one frame apart while the race is prepared (no payload): the
    // scene starter's start-up events, the selected item applied, then the
    // loadout checked twice; the item's application marks the race prepared.
    public static readonly string[] PreparationEvents =
    {
        RaceSceneStarter.ItemAppliedEvent, RaceSceneStarter.LoadoutEventA, RaceSceneStarter.LoadoutEventB
    };
    // What the menu leaves in the scene, destroyed before the race.
    public const string MenuObjectName = "MenuRoot";
    public const float PrepareDelaySeconds = 0.25f;

    // The race screen; its owner plugs it in. The preparation waits for it.
    public static IRaceScreen Screen;
    // The piece chooser has laid a piece, and knows the sections it lays.
    public static System.Func<bool> PiecesLaid = () =>
        SingletonBehaviour<IndexedChoice>.Exists && SingletonBehaviour<IndexedChoice>.Instance.LiveSectionCount > 0;
    public static System.Func<bool> SectionsKnown = () =>
        SingletonBehaviour<IndexedChoice>.Exists && SingletonBehaviour<IndexedChoice>.Instance.Sections.Count > 0;
    // The engine's quality level and fog; replaceable where there is no renderer.
    public static System.Action<int> SetQualityLevel = level => QualitySettings.SetQualityLevel(level, true);
    public static System.Action EnableFog = () => RenderSettings.fog = true;
    static readonly System.Action IntroDone = () => { };

    public bool racePrepared;
    // Handed to the race screen's intro and follow.
    public object startArgument;

    void OnRaceStart()
    {
        racePrepared = false;
        StartCoroutine(PrepareRace());
    }

    public IEnumerator PrepareRace()
    {
        loading = true;
        GameObject menu = GameObject.Find(MenuObjectName);
        if (menu != null)
            DestroyImmediate(menu);
        yield return Resources.UnloadUnusedAssets();
        yield return new WaitForSeconds(PrepareDelaySeconds);
        RaceSession.firstLoad = true;
        foreach (string preparation in PreparationEvents)
        {
            EventBus.Broadcast(preparation);
            yield return null;
        }
        while (!PiecesLaid())
            yield return EndOfFrame;
        TilesetTransitionManager.FlushLightmaps();
        while (!PlayerSeated())
            yield return EndOfFrame;
        SetQualityLevel(0);
        Debug.Log("RaceLevelLoader: the track and the player's racer are in");
        while (Screen == null)
            yield return EndOfFrame;
        Debug.Log("RaceLevelLoader: the race screen is up");
        while (!SectionsKnown() || RaceSession.Instance == null)
            yield return EndOfFrame;
        Screen.PlayIntro(startArgument, IntroDone);
        EnableFog();
        RaceSession.ReleaseAnimatorControllers(true);
        yield return Resources.UnloadUnusedAssets();
        RaceSession.SetRaceControllersOfAll();
        yield return null;
        RaceSession.RefreshCompetitors();
        while (!racePrepared)
            yield return EndOfFrame;
        yield return null;
        if (SingletonBehaviour<RaceSession>.Exists)
            SingletonBehaviour<RaceSession>.Instance.StartRace();
        Screen.Follow(startArgument, 0f, IntroDone);
        loading = false;
    }

    // The racer's models are assembled once its seat is there.
    static bool PlayerSeated()
    {
        GameObject player = RaceSession.PlayerObject;
        return SingletonBehaviour<RaceSession>.Exists && player != null &&
               ChildLookup.Find(player.transform, AssetBundleLoader.MainMountName) != null;
    }
}
