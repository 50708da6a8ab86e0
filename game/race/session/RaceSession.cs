using System.Collections.Generic;
using OrvexEngine;

// The race scene's central controller: the player's racer, the speed curve,
// the per-race counters and the start, pause, resume and end of a race. It
// fills the race, mission and foundation session slots while it lives.
public partial class RaceSession : SingletonBehaviour<RaceSession>, IRaceSessionService, IMissionRaceSession, IRaceSession,
                                   IRaceClock
{
    public const string RaceStarted = MissionEvents.RaceStarted;
    public const string RaceLaunchEvent = MissionEvents.RaceLaunch;
    public const string RunStepEvent = MissionEvents.RunStep;
    public const string StageKindEvent = MissionEvents.StageKind;
    public const string RaceOverEvent = MissionEvents.RaceOver;
    public const string StageSetupEvent = "StageSetupEvent";
    public const string StageEndEvent = "StageEndEvent";
    public const string RacingBegins = "RacingBegins";
    public const string PauseEvent = "RacePaused";
    public const string ResumeEvent = "RaceResumed";
    public const string RacingHaltEvent = "RacingHalt";
    public const string RivalNearEvent = "RivalNear";
    public const string RivalGoneEvent = "RivalGone";
    public const string ResultOnEvent = "ResultShown";
    public const string ResultOffEvent = "ResultHidden";
    // [string scene] once the race is over
    public const string ResultsEvent = "RaceResults";
    public const string AfterRaceEvent = "AfterRaceEvent";
    public const string ClearEvent = "RaceSessionClear";
    // [string id]
    public const string CollectEvent = "CollectEvent";
    public const string PopupShownEvent = "PopupShownEvent";
    public const string AllPopupsClosedEvent = "AllPopupsClosedEvent";
    public const string ExtraContinueEvent = "ExtraContinueEvent";
    // [string marker name]
    public const string MarkerEvent = MissionEvents.EntryMarker;
    public const string FinishMarkerName = "FinishMarker";
    // [string pickup name]
    public const string PickupEvent = "RacePickup";
    public const string FlagDEvent = "RaceFlagD";
    public const string OfferShownEvent = "OfferShown";
    public const string OfferClearedEvent = "OfferCleared";
    public const string OfferTakenEvent = "OfferTaken";
    public const string OfferTakenClearedEvent = "OfferTakenCleared";
    public const string CameraRigName = "CameraRig";
    // [GameObject] an object the session runs its object routine for.
    public const string ObjectEvent = "RaceObjectEvent";
    // The pickups the race counts.
    static readonly string[] CountedPickups = { "pickup_boost", "pickup_shield", "pickup_magnet" };

    const float RivalDistance = 10.0f;
    const float RunLongSeconds = 120.0f;
    const int MissionCheckTicks = 10;

    // Set by popups, the pause menu, continue offers and pausing hints.
    public static bool isPausedGlobal = true;
    // Handed to the tile-set transition when a race scene is prepared; the two-device lobby clears it.
    public static bool TransitionFlag;
    public static RaceSettings Settings = new RaceSettings();
    static bool controlsLocked;
    public static int racePhase;
    public static GameObject PlayerObject;
    public static RacerController PlayerRacer;
    // The player's fallback track node: its segment is the one rivals must share.
    public static ILaneFollower PlayerNode;
    // Set by the continue panel when the last continue was paid by a video.
    public static bool lastContinueByVideo;
    static RacerController cachedPlayerController;

    public float[] layerCullDistances = new float[32];
    public readonly List<string> collectedIds = new List<string>();
    // The speed curve, one value per level.
    public float[] speedTable = new float[0];
    public float raceStartTime;
    public float cullDistanceA = 200.0f;
    public float cullDistanceB = 200.0f;
    public float cullDistanceC = 400.0f;
    public float cullDistanceD = 700.0f;
    // Track objects closer than this to the player's racer at the race
    // start hide themselves (the grid is cleared); 0 hides nothing.
    public float startClearanceDistance;
    public bool rivalNear;
    public bool savedPause;
    public bool finished;
    public bool pendingSetup;
    public bool raceBegun;
    public bool resultFlag;
    public bool racing;
    // From the race's end to the next start: a popup closing over the
    // results resumes the pause it took, not the race clock.
    public bool raceEnded;
    public bool offerShown;
    public bool offerTaken;
    public bool flagD;
    public int pickupCount;
    public float totalTime;
    public Cost continueCost;
    public bool continuedByVideo;
    public bool pendingRefund;
    public int continuesUsed;
    public int freeContinues;
    public int freeContinuesUsed;
    public int tickCount;
    public int speedLevel;
    public bool counterC;
    public int counterD;
    public bool flagC = true;
    public float valueE;
    public bool hold;
    // The countdown releases the race (set) or hands the menu back to the
    // model presenter (clear); the quit clears it.
    public bool countdownReleasesRace = true;
    // Seconds of the player's start effect (timed effect 6) at the release.
    public float startEffectSeconds = 2.0f;
    public const int StartEffectKind = 6;

    // The player's racer controller (not the session: that is
    // SingletonBehaviour<RaceSession>.Instance), fetched again once the
    // cached one is gone.
    public static new RacerController Instance
    {
        get
        {
            if (PlayerObject == null)
                return null;
            if (cachedPlayerController == null)
                cachedPlayerController = PlayerObject.GetComponent<RacerController>();
            return cachedPlayerController;
        }
    }

    public static string PlayerName
    {
        get { return PlayerObject != null ? PlayerObject.name : null; }
    }

    public static bool ControlsLocked
    {
        get { return controlsLocked; }
    }

    public static void SetControlsLocked(bool locked)
    {
        RacerController controller = Instance;
        if (controller != null)
            controller.inputBlocked = locked;
        controlsLocked = locked;
    }

    public static bool IsLowEndDevice()
    {
        return IsLowEndGeneration(DeviceFacts.Generation());
    }

    public static bool IsLowEndGeneration(int generation)
    {
        return (generation >= 4 && generation <= 11) || generation == 14 || generation == 15;
    }

    public override void Awake()
    {
        base.Awake();
        if (!ReferenceEquals(SingletonBehaviour<RaceSession>.Instance, this))
            return;
        // A race level loaded after another race holds its racers until its
        // own start, as the first one did, and a quit to the menu before it
        // is no reason to give this one up.
        isPausedGlobal = true;
        if (racePhase == 5)
            racePhase = 0;
        RaceServices.Session = this;
        RaceServices.LowEndDevice = IsLowEndDevice;
        MissionServices.Race = this;
        FoundationServices.RaceSession = this;
        FoundationServices.RaceClock = this;
        RegisterHandlers();
        FillFlowSlots();
        // The level comes up under its own plain cover; the loading line
        // stands over it until the racers are up.
        TakeLoadingCover();
    }

    // Once the handlers are in, the race waits for the start-up loader and
    // then brings the saved level in.
    public override void Start()
    {
        base.Start();
        if (!ReferenceEquals(SingletonBehaviour<RaceSession>.Instance, this))
            return;
        StartCoroutine(CreateWaitForLoader());
        if (!string.IsNullOrEmpty(missionGroup))
            StartCoroutine(StartRaceMissions());
    }

    public override void OnDestroy()
    {
        bool current = ReferenceEquals(SingletonBehaviour<RaceSession>.Instance, this);
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
        if (!current)
            return;
        LiftLoadingCover();
        SaveManager.SaveEverything();
        if (ReferenceEquals(RaceServices.Session, this))
            RaceServices.Session = null;
        if (ReferenceEquals(MissionServices.Race, this))
            MissionServices.Race = null;
        if (ReferenceEquals(FoundationServices.RaceSession, this))
            FoundationServices.RaceSession = null;
        if (ReferenceEquals(FoundationServices.RaceClock, this))
            FoundationServices.RaceClock = null;
        EmptyFlowSlots();
    }

    void RegisterHandlers()
    {
        EventBus.AddListener(PeerRacerEvent, this, p => { if (p.Is<string>(0)) SpawnNetworkRacer(p.Get<string>(0)); });
        EventBus.AddListener(PuppetRacer.RacerTransformRegistered, this, p => { if (p.Is<Transform>(0)) AddRacerTransform(p.Get<Transform>(0)); });
        EventBus.AddListener(RaceLaunchEvent, this, p =>
        {
            EventBus.Broadcast(RacingBegins);
            RunSequence(StartSequenceBody);
            GrantContentRewards();
            // A selected rider or board held with trial tokens spends one per race.
            SaveManager.Data.ConsumeSelectedItems();
        });
        EventBus.AddListener(RunStepEvent, this, p =>
        {
            RunSequence(StepSequenceBody);
            GrantContentRewards();
        });
        EventBus.AddListener(ExtraContinueEvent, this, p => freeContinues = 1);
        EventBus.AddListener(MarkerEvent, this, p => { if (p.Is<string>(0)) OnFinishMarker(p.Get<string>(0)); });
        EventBus.AddListener(ResumeEvent, this, p => { if (!raceEnded) racing = true; });
        EventBus.AddListener(PauseEvent, this, p => racing = false);
        EventBus.AddListener(RacingHaltEvent, this, p => racing = false);
        EventBus.AddListener(RacingBegins, this, p => OnRacingBegins());
        EventBus.AddListener(ObjectEvent, this, OnObjectEvent);
        EventBus.AddListener(StageSetupEvent, this, p => pendingSetup = true);
        EventBus.AddListener(StageEndEvent, this, p => pendingSetup = true);
        EventBus.AddListener(CollectEvent, this, OnCollect);
        EventBus.AddListener(PopupShownEvent, this, p => Pause());
        EventBus.AddListener(AllPopupsClosedEvent, this, p => Resume());
        EventBus.AddListener(OfferShownEvent, this, p => offerShown = true);
        EventBus.AddListener(OfferClearedEvent, this, p => offerShown = false);
        EventBus.AddListener(OfferTakenEvent, this, p => offerTaken = true);
        EventBus.AddListener(OfferTakenClearedEvent, this, p => offerTaken = false);
        EventBus.AddListener(CueTrigger.CueRequest, this, OnCue);
        EventBus.AddListener(MultiplayerStopEvent, this, p => { if (StopMultiplayer != null) StopMultiplayer(); });
        EventBus.AddListener(FlagDEvent, this, p => flagD = true);
        EventBus.AddListener(EndRequestEvent, this, p => OnEndRequested());
        EventBus.AddListener(EndWithReasonRequestEvent, this, p => OnEndWithReasonRequested());
        EventBus.AddListener(RaceStarted, this, p =>
        {
            pickupCount = 0;
            flagD = false;
            flagC = true;
            RacerController player = Instance;
            if (player != null)
                player.OnRaceStart();
        });
        EventBus.AddListener(PickupEvent, this, p => { if (p.Is<string>(0)) OnPickup(p.Get<string>(0)); });
        rivalNear = false;
        RegisterTwoPlayerHandlers();
    }

    void OnRacingBegins()
    {
        MemoryJanitor janitor = SingletonBehaviour<MemoryJanitor>.Instance;
        if (janitor != null)
            janitor.CollectNow();
        ResetRunTimer();
        racing = true;
        continuedByVideo = lastContinueByVideo;
    }

    void OnObjectEvent(EventPayload payload)
    {
        GameObject target = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
        if (target != null && ObjectRoutineBody != null)
            StartCoroutine(ObjectRoutineBody(this, target));
    }

    void OnCollect(EventPayload payload)
    {
        if (!payload.Is<string>(0))
            return;
        string id = payload.Get<string>(0);
        if (!collectedIds.Contains(id))
            collectedIds.Add(id);
    }

    public void OnPickup(string pickupName)
    {
        if (System.Array.IndexOf(CountedPickups, pickupName) >= 0)
            ++pickupCount;
    }

    public int PickupCount
    {
        get { return pickupCount; }
    }

    // The podium is free unless it is being shown.
    public static bool IsPodiumFree()
    {
        return !PodiumLogic.IsShowing;
    }

    public void OnFinishMarker(string markerName)
    {
        if (markerName == FinishMarkerName)
            finished = true;
    }

    // The race speed: a running tutorial's value when it is 0 or the special
    // -180, else the curve's value for the speed level.
    public float GetTutorialOrTableValue()
    {
        if (Tutorial.IsRunning())
        {
            float value = Tutorial.GetTutorialFloat();
            if (value == 0f || value == -180.0f)
                return value;
        }
        return TableValue(speedLevel);
    }

    float TableValue(int level)
    {
        if (speedTable == null || speedTable.Length == 0)
            return Tutorial.DefaultFloat;
        return speedTable[GetSpeedRowFor(level)];
    }

    int GetSpeedRowFor(int level)
    {
        if (speedTable == null || speedTable.Length == 0)
            return 0;
        return Mathf.Clamp(level, 0, speedTable.Length - 1);
    }

    public int GetSpeedRow()
    {
        return GetSpeedRowFor(speedLevel);
    }

    public float GetSpeedMin()
    {
        return SpeedExtreme(false);
    }

    public float GetSpeedMax()
    {
        return SpeedExtreme(true);
    }

    float SpeedExtreme(bool largest)
    {
        if (speedTable == null || speedTable.Length == 0)
            return Tutorial.DefaultFloat;
        float extreme = speedTable[0];
        foreach (float v in speedTable)
            extreme = largest ? Mathf.Max(extreme, v) : Mathf.Min(extreme, v);
        return extreme;
    }

    public float GetSpeedFraction()
    {
        float min = GetSpeedMin();
        float max = GetSpeedMax();
        if (min >= max)
            return 0f;
        return (TableValue(speedLevel) - min) / (max - min);
    }

    public bool IsRunLong()
    {
        return Time.time - raceStartTime > RunLongSeconds;
    }

    public void ResetRunTimer()
    {
        raceStartTime = Time.time;
    }

    public void SetResultFlag(bool on)
    {
        resultFlag = on;
        EventBus.Broadcast(on ? ResultOnEvent : ResultOffEvent);
    }

    public void Pause()
    {
        savedPause = isPausedGlobal;
        isPausedGlobal = true;
        EventBus.Broadcast(PauseEvent);
    }

    public void Resume()
    {
        isPausedGlobal = savedPause;
        if (!isPausedGlobal)
            EventBus.Broadcast(ResumeEvent);
    }

    public void ApplyLayerCullDistances()
    {
        layerCullDistances[8] = cullDistanceA;
        layerCullDistances[14] = cullDistanceB;
        layerCullDistances[15] = cullDistanceC;
        layerCullDistances[16] = cullDistanceD;
        GameObject rig = GameObject.Find(CameraRigName);
        if (rig != null)
            GiveCamerasCullDistances(rig);
    }

    // Apart so that scenes without a camera rig never touch the camera calls.
    void GiveCamerasCullDistances(GameObject rig)
    {
        foreach (Camera camera in rig.GetComponentsInChildren<Camera>(true))
            camera.layerCullDistances = layerCullDistances;
    }
}
