using OrvexEngine;

// The run's flow, driven by events: stage set-ups and ends, the two-device
// time checks, the daily reward notice and the track's ready and cleared
// notices; the first and later stages, and the end of a run.
public partial class AssetSetLoader : IAssetSetLoader
{
    // [float peer run time]
    public const string TimeCheckEvent = "TimeCheckEvent";
    public const string RestartEvent = "RestartEvent";
    // [float peer run time]
    public const string TimeLimitEvent = "TimeLimitEvent";
    public const string TrackClearedEvent = "TrackClearedEvent";
    public const string TrackReadyEvent = "TrackReadyEvent";
    // [int amount, int stage, int kind]
    public const string ShowNoticeEvent = "ShowNoticeEvent";
    public const string FirstStageScene = "race_first";
    public const string LaterStageScene = "race_next";
    // The message kind of the run's two-device messages.
    const int PeerMessageKind = 'C';

    // Races run in this process, counted at each stage set-up.
    public static int runCount;
    // The scene the ended run leaves for.
    public static string nextScene;
    // Sends a run message to the other device of a two-device race.
    public static System.Action<string, object[]> SendToPeer = (name, values) =>
    {
        if (Bluetooth.IsStarted)
            Bluetooth.SendRemoteEvent(name, false, PeerMessageKind, values);
    };

    public GameObject[] racerHolders = new GameObject[SelectionController.slotCount];
    public bool trackReady;
    public Vector3 startPosition;

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(RaceSession.StageSetupEvent, this, p => OnStageSetup());
        EventBus.AddListener(RaceSession.RaceStarted, this, p => BeginRun());
        EventBus.AddListener(Loader.RaceReadyEventName, this, p => OnRaceHandedOver());
        EventBus.AddListener(RaceSession.StageEndEvent, this, p => AdvanceStage());
        EventBus.AddListener(TimeCheckEvent, this, p => OnTimeCheck(p.Get<float>(0)));
        EventBus.AddListener(RestartEvent, this, p => OnRestart());
        EventBus.AddListener(TimeLimitEvent, this, p => CheckTimeLimit(p.Get<float>(0)));
        EventBus.AddListener(DailyClock.RewardEvent, this, OnReward);
        EventBus.AddListener(TrackClearedEvent, this, p => trackReady = false);
        EventBus.AddListener(TrackReadyEvent, this, p =>
        {
            trackReady = true;
            FindLeader();
        });
        SetRunKind(SettingsMode);
        SpawnRacerModels();
        isHeld = false;
    }

    static int PlayMode
    {
        get { return SettingsMode; }
    }

    void OnStageSetup()
    {
        ++runCount;
        GameObject holder = GetRacer(0);
        string id = holder != null ? holder.name : null;
        if (holder == null)
            Debug.LogError("AssetSetLoader: no racer in slot 0 to name the race's character");
        int mode = PlayMode;
        if (mode == 2)
            EventBus.Broadcast(ProgressEvents.RaceCharacterAlt, holder, id);
        else if (mode == 3 || mode == 5 || mode >= 9 || mode < 0)
            Debug.LogError("AssetSetLoader: play mode " + mode + " has no race character");
        else
            EventBus.Broadcast(ProgressEvents.RaceCharacter, holder, id);
        AdvanceStage();
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null)
            session.pendingSetup = false;
    }

    // A race's start is its run's first stage, so every race, one device or
    // two, is counted at the stage set-up.
    void BeginRun()
    {
        Debug.Log("AssetSetLoader: the run starts with its first stage");
        StartFirstStage();
    }

    float OwnRunTime(float until)
    {
        return until - startTime;
    }

    void OnTimeCheck(float peerTime)
    {
        if (isRacing)
        {
            if (OwnRunTime(Time.time) < peerTime)
                return;
            Debug.Log("AssetSetLoader: the other device's time " + peerTime + " is reached");
            SendToPeer(RestartEvent, new object[0]);
            EventBus.Broadcast(RaceSession.StageEndEvent);
            return;
        }
        Debug.Log("AssetSetLoader: the other device finished in " + peerTime);
        SendToPeer(TimeLimitEvent, new object[] { OwnRunTime(endTime) });
        CheckTimeLimit(peerTime);
    }

    void OnRestart()
    {
        Debug.Log("AssetSetLoader: the other device restarts the run");
        StartFirstStage();
    }

    public void CheckTimeLimit(float peerTime)
    {
        float own = OwnRunTime(endTime);
        Debug.Log("AssetSetLoader: own time " + own + ", the other device's " + peerTime);
        if (own > peerTime)
            EventBus.Broadcast(RaceSession.StageEndEvent);
        else if (own < peerTime)
            StartFirstStage();
    }

    // The daily reward of a bonus race claimed at a stage: its notice, once.
    void OnReward(EventPayload payload)
    {
        if (!DailyClock.Exists || DailyClock.Instance.PendingReward == null)
            return;
        DailyClock.Instance.PendingReward = null;
        resultShown = true;
        var entry = payload.Get<DailyScheduleEntry>(0);
        int index = payload.Get<int>(1);
        MissionReward reward = entry != null && index >= 0 && index < entry.Rewards.Length ? entry.Rewards[index] : null;
        if (reward == null)
            return;
        int a = reward.CurrencyAmount, b = reward.SecondCurrencyAmount, c = reward.CounterAmount, d = reward.DisplayAmount;
        if (a > 0 && b == 0 && d == 0)
            EventBus.Broadcast(ShowNoticeEvent, a, index + 1, 4);
        else if (b > 0 && a == 0 && d == 0)
            EventBus.Broadcast(ShowNoticeEvent, b, index + 1, 6);
        else if (a == 0 && b == 0 && (d > 0 || c > 0))
            EventBus.Broadcast(ShowNoticeEvent, d, index + 1, 5);
    }

    public void StartStage(int stage, int kind)
    {
        isFirstStage = false;
        stageNumber = stage;
        AdvanceStage();
        AnnouncePlayMode();
        EventBus.Broadcast(RaceSession.StageEndEvent, RaceSession.Settings.playMode, stage, StageSet(stage));
        SetupStage(false, kind);
        if (!resultShown)
            EventBus.Broadcast(ShowNoticeEvent, 0, stage, 3);
    }

    public void StartFirstStage()
    {
        isFirstStage = true;
        stageNumber = 1;
        EventBus.Broadcast(RaceSession.StageSetupEvent, PlayMode, StageSet(1));
        AnnouncePlayMode();
        SetupStage(true, 0);
        if (!resultShown)
            EventBus.Broadcast(ShowNoticeEvent, 0, 1, 3);
    }

    // The named set's records of a stage (its primary records for the first,
    // the secondary ones after); none without a named set.
    static AssetRecord[] StageSet(int stage)
    {
        string name = SaveManager.Data.GetSelectionNameOrDefault();
        NamedAssetEntry entry = string.IsNullOrEmpty(name) ? null : NamedAssetTable.Instance.TryGetEntry(name);
        if (entry == null)
            return new AssetRecord[0];
        return stage <= 1 ? entry.primaryRecords : entry.secondaryRecords;
    }

    void SetupStage(bool isFirst, int kind)
    {
        int mode = PlayMode;
        if ((mode != 6 && mode != 7) || GeneralMissionManager.IsCurrentEntryFlagSet())
            return;
        if (!isFirst)
            EventBus.Broadcast(RaceSession.StageKindEvent, 2);
        EventBus.Broadcast(RaceSession.RunStepEvent, gameObject);
    }

    public void EndStage()
    {
        if (runKind == 0)
            EventBus.Broadcast(ProgressEvents.RunSummary, RaceSession.PlayerObject, RaceSession.StageEndEvent);
        EventBus.Broadcast(RaceSession.StageEndEvent, RaceSession.Settings.playMode);
    }

    static void AnnouncePlayMode()
    {
        if (PlayMode == 1)
            EventBus.Broadcast(ProgressEvents.SinglePlay);
    }

    // The end of a run of a named set or a two-stage run: the next scene is
    // stored and the race session ends the race for it.
    public void OnEndOfRun()
    {
        if (SettingsMode != 3 && runKind != 1 && runKind != 2)
            return;
        EventBus.Broadcast(RaceSession.PauseEvent);
        EventBus.Broadcast(RaceSession.RunStepEvent, RaceSession.PlayerObject);
        nextScene = isFirstStage || stageNumber == 1 ? FirstStageScene : LaterStageScene;
        Debug.Log("AssetSetLoader: the run ends for " + nextScene);
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null)
            session.EndRace(nextScene);
    }

    // IAssetSetLoader: the race's racers and their models.
    public GameObject GetRacer(int index)
    {
        if (index >= 0 && index < racerHolders.Length && racerHolders[index] != null)
            return racerHolders[index];
        if (SelectionController.Exists && index >= 0 && index < SelectionController.Instance.Slots.Length)
            return SelectionController.Instance.Slots[index].racer;
        return null;
    }

    void IAssetSetLoader.PrepareAssets()
    {
        PrepareAssets();
    }

    public GameObject GetRacerPrefab(string name)
    {
        return null;
    }

    // Builds the racer's character on its board from the model bundles.
    public void LoadRacerModel(GameObject racer, RacerLoadRequest request, System.Action<GameObject> done)
    {
        string boardId = BoardIdOf(request);
        string boardVariant = request.texts.Length > 1 ? request.texts[1] : DefaultBoardVariant;
        var model = new RacerModelRequest(racer, request.itemId, request.variant, boardId, boardVariant);
        PersistentCoroutineHost.Get().StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(racer, model, false, () =>
        {
            if (done != null)
                done(racer);
        }));
    }

    public string LoadedLevelName
    {
        get { return Application.loadedLevelName; }
    }

    public int GetRaceIndex(string itemId)
    {
        return preparedRecords.FindIndex(r => r.itemId == itemId);
    }
}
