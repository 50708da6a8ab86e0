using OrvexEngine;

// Starting a race from a node, and the gate and intro callbacks.
public sealed partial class ContentMapNode
{
    public const string TouchInputEvent = "TouchInputEnabled";
    public const string RaceFlowEndedEvent = "RaceFlowEnded";
    public const string CoinsChangedEvent = "CoinsChanged";
    public const string HighlightDismissEvent = "HighlightDismiss";
    public const string IntroStartedEvent = "MapIntroStarted";
    public const string IntroEndedEvent = "MapIntroEnded";
    public const string RaceEnteringEventA = "RaceEnteringA";
    public const string RaceEnteringEventB = "RaceEnteringB";
    public const string RaceStartEvent = "MapRaceStart";
    public const string GateFocusEvent = "MapGateFocus";
    public const string GateEffectEvent = "MapGateEffect";

    // The global touch-input flag an intro holds off while it plays.
    public static bool TouchInputEnabled = true;

    static IMapNodeServices Services
    {
        get { return MapNodeServices.Current; }
    }

    public void OnRaceButtonA(UIItem button)
    {
        if (!HasServices())
            return;
        Debug.Log("ContentMapNode: race mode " + raceMode);
        Services.SetRaceMode(raceMode);
        PrepareRace();
        StartCoroutine(RunRaceStartA());
    }

    public void OnRaceButtonB(UIItem button)
    {
        if (!HasServices())
            return;
        Services.SelectTrackOptions(definition.Options);
        Services.SetRaceMode(raceMode);
        Services.SetRaceParameter(definition.IntegerC);
        PrepareRace();
        StartCoroutine(RunRaceStartB());
    }

    bool HasServices()
    {
        if (Services != null)
            return true;
        Debug.LogError("ContentMapNode: no race services; '" + definition.Id + "' cannot start");
        return false;
    }

    void PrepareRace()
    {
        Services.MarkRaceStarted(definition.Id);
        Services.SetRaceParameter(definition.IntegerC);
        Services.ResetCurrentMission();
        Services.StartMission(definition.MissionId, SaveManager.Data.selectedItemIds[0]);
    }

    void PrepareLevelAssets()
    {
        Services.SelectTrackOptions(definition.Options);
        Services.UnloadBundlesUpTo(3);
        Services.PrepareLevelAssets();
    }

    public void OnGateEvent(EventPayload payload)
    {
        if (gateListener == null || Catalog.GetState(definition, false) != 1)
            return;
        StartCoroutine(IsConfiguredGate() ? PlayConfiguredGateOpening() : PlayGateOpening());
    }

    public void OnIntroLoaded(GameObject intro)
    {
        if (intro == null)
        {
            TouchInputEnabled = savedInputFlag;
            StartCoroutine(EnterRace());
        }
        else
        {
            StartCoroutine(PlayIntro(intro));
        }
    }
}
