using OrvexEngine;

// The race's run: the per-frame clock, the near-rival rule, the start and
// the end of a race, and what the racers and missions read of the session.
public partial class RaceSession
{
    // Adds the racing time to the player's statistics, every tenth racing frame.
    public static System.Action CountRaceTime = CountWithTracker;

    static void CountWithTracker()
    {
        PlayerProgressTracker tracker = SingletonBehaviour<PlayerProgressTracker>.Instance;
        if (tracker != null)
            tracker.CountRaceTime();
    }

    public void Update()
    {
        if (!racing)
            return;
        totalTime += Time.deltaTime;
        if (RaceServices.Loader != null && RaceServices.Flow != null && RaceServices.Flow.RaceRunning)
            UpdateRivalNear();
        if (++tickCount >= MissionCheckTicks)
        {
            CountRaceTime();
            tickCount = 0;
        }
    }

    // Broadcasts the rival-near event once a marked rival closes in and the
    // rival-gone event once none is near any more.
    public void UpdateRivalNear()
    {
        IAssetSetLoader loader = RaceServices.Loader;
        for (int i = 0; loader != null && i < SelectionController.activeCount; ++i)
        {
            GameObject racer = loader.GetRacer(i);
            if (racer == null || !IsNearRival(racer))
                continue;
            if (!rivalNear)
            {
                rivalNear = true;
                EventBus.Broadcast(RivalNearEvent);
            }
            return;
        }
        if (rivalNear)
        {
            EventBus.Broadcast(RivalGoneEvent);
            rivalNear = false;
        }
    }

    // A marked rival within reach, behind or beside the player on the
    // player's own track segment.
    static bool IsNearRival(GameObject racer)
    {
        if (PlayerObject == null || racer == PlayerObject || !racer.CompareTag(RacerTags.RivalTag))
            return false;
        ILaneFollower node = RaceServices.FindFollower(racer);
        Vector3 playerPosition = PlayerObject.transform.position;
        if (node == null || SideOf(node, playerPosition) != 1)
            return false;
        if (Vector3.Distance(playerPosition, racer.transform.position) >= RivalDistance)
            return false;
        ILaneFollower playerNode = PlayerNode ?? RaceServices.FindFollower(PlayerObject);
        return playerNode != null && node.CurrentSegment != null && Equals(node.CurrentSegment, playerNode.CurrentSegment);
    }

    // The track node's side test: 1 when the position lies on or ahead of the
    // node's plane, -1 behind it.
    public static int SideOf(ILaneFollower node, Vector3 position)
    {
        Transform own = node.FollowerTransform;
        if (own == null)
            return -1;
        return Vector3.Dot(own.forward, position - own.position) >= 0f ? 1 : -1;
    }

    // The stat of the selected definition that starts the player with a head
    // start on its total, and the one that grants free continues.
    const int StartTotalStat = 24;

    public void StartRace()
    {
        Debug.Log("RaceSession: race started");
        CheckSharedPrefab();
        isPausedGlobal = false;
        raceEnded = false;
        raceBegun = true;
        offerShown = false;
        continueCost = new Cost(0, 0, null);
        continuesUsed = 0;
        continuedByVideo = false;
        finished = false;
        if (Settings != null)
        {
            if (!CurrencyWallet.TrySpend(Settings.entryCost))
                Debug.LogWarning("RaceSession: the wallet does not cover the entry cost " + Settings.entryCost);
            if (Settings.playMode != null)
                speedLevel = Settings.playMode.level;
        }
        lastContinueByVideo = false;
        RaceState.raceStartTime = Time.time;
        raceStartTime = Time.time;
        PlayerSaveData data = SaveManager.Data;
        if (data != null)
            MarkFirstRaceCounters(data);
        RacerLoadout stats = PlayerRacer != null ? PlayerRacer.GetComponent<RacerLoadout>() : null;
        float headStart = DefinitionRecord.Instance.GetStatValue(StartTotalStat);
        if (stats != null && headStart > 0f)
            stats.collected += (int)headStart;
        PlayModeRecord mode = GetPlayMode();
        EventBus.Broadcast(RaceStarted, PlayerObject, PlayerRacerDefinitionId(), mode != null ? mode.mode : 0);
        EventBus.Broadcast(ResumeEvent);
        if (PlayerObject != null)
            EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, PlayerObject, true);
        ApplyLayerCullDistances();
        racePhase = 2;
        if (PlayerRacer != null)
            freeContinues = (PlayerRacer.ExtraFlag ? 1 : 0) + (int)DefinitionRecord.Instance.GetStatValue(FreeContinueStat);
        freeContinuesUsed = 0;
        StartCoroutine(PlayContentHint());
    }

    static string PlayerRacerDefinitionId()
    {
        RacerLoadout stats = PlayerRacer != null ? PlayerRacer.GetComponent<RacerLoadout>() : null;
        if (stats != null && !string.IsNullOrEmpty(stats.firstDefinitionId))
            return stats.firstDefinitionId;
        return SaveManager.Data != null ? SaveManager.Data.GetSelectedItemId(0) : null;
    }

    // The shared prefab belongs in the bundle; a live copy in the scene at
    // race start means a scene was saved with it.
    static void CheckSharedPrefab()
    {
        GameObject stray = GameObject.Find(AssetBundleLoader.SharedAssetA);
        if (stray != null && stray.activeInHierarchy)
            Debug.LogError("RaceSession: the shared object " + AssetBundleLoader.SharedAssetA + " is active in the scene");
    }

    // Ends the race: saves, hands the recording its metadata, announces the
    // results, then leaves for the results screen.
    public void EndRace(string sceneName)
    {
        racePhase = 4;
        SaveManager.SaveEverything();
        IGameplayRecorder recorder = GameplayRecording.Recorder;
        if (recorder != null)
        {
            PlayerSaveData data = SaveManager.Data;
            ScoreKeeper keeper = SingletonBehaviour<ScoreKeeper>.Instance;
            recorder.SetMetadata(0, "selection", data.GetSelectionNameOrDefault() ?? string.Empty);
            recorder.SetMetadata(1, "score", ((int)(keeper != null ? keeper.Score : 0f)).ToString(System.Globalization.CultureInfo.InvariantCulture));
            recorder.SetMetadata(1000, "racer", data.GetSelectedItemId(0) ?? string.Empty);
            recorder.SetMetadata(1000, "board", data.GetSelectedItemId(1) ?? string.Empty);
            recorder.FinishRecording();
        }
        if (string.IsNullOrEmpty(RaceState.resultKey))
            RaceState.resultKey = pendingSetup ? "result_stage" : "result_race";
        racing = false;
        raceEnded = true;
        EventBus.Broadcast(RaceOverEvent);
        EventBus.Broadcast(ResultsEvent, ResultValues());
        // The next race draws a seed of its own.
        BluetoothRaceLink.RaceSeed = -1;
        CountRaceWithoutMission();
        AfterRace(sceneName);
    }

    // The race's timed start sequence; the game coroutines provide its body.
    public static System.Func<RaceSession, System.Collections.IEnumerator> StartSequenceBody;
    public int startSequencesQueued;

    // Queues the start sequence on channel 0 of the routine host's scheduler.
    public void QueueStartSequence()
    {
        ++startSequencesQueued;
        System.Collections.IEnumerator routine = StartSequenceRoutine();
        CoroutineScheduler scheduler = CoroutineScheduler.Instance;
        if (scheduler != null)
            scheduler.Enqueue(routine, 0);
        else
            StartCoroutine(routine);
    }

    // Without a body of its own the sequence is the race set-up, driven here
    // so that it runs on the scheduler and ends with its session.
    System.Collections.IEnumerator StartSequenceRoutine()
    {
        if (StartSequenceBody != null)
        {
            yield return StartCoroutine(StartSequenceBody(this));
            yield break;
        }
        System.Collections.IEnumerator setup = RaceSetup();
        while (setup.MoveNext())
            yield return setup.Current;
    }

    // The results: the finish sound's name twice, the run count, the first
    // music's and the boost sound's names.
    public static object[] ResultValues()
    {
        string finish = System.Enum.GetName(typeof(TrevanConstants.Sound), 7);
        return new object[]
        {
            finish, finish, AssetSetLoader.runCount,
            System.Enum.GetName(typeof(TrevanConstants.BackgroundMusic), 0),
            System.Enum.GetName(typeof(TrevanConstants.Sound), 5),
        };
    }

    // The menu level: a race that ends for it returns to the menu.
    public const string MenuSceneName = Loader.MenuSceneName;
    public const int ResultsScreen = 1;
    // The return to the menu through the reward routine starter.
    public static System.Action<bool> StartReturnRoutine = ReturnToMenu;
    // The screen manager's request: screen number and argument.
    public static System.Action<int, object> ShowScreen;
    // Empties the model presenter's mount.
    public static System.Action ClearModelPresenter;
    // The argument the results screen opens with.
    public static object ResultsScreenArgument;
    // The race start-up data's pending flag, cleared once the race is over.
    public static bool startupPending;
    public static System.Func<RaceSession, System.Collections.IEnumerator> StepSequenceBody;
    public static System.Func<RaceSession, GameObject, System.Collections.IEnumerator> ObjectRoutineBody;

    void RunSequence(System.Func<RaceSession, System.Collections.IEnumerator> body)
    {
        if (body != null)
            StartCoroutine(body(this));
    }

    public void AfterRace(string sceneName)
    {
        EventBus.Broadcast(AfterRaceEvent, gameObject);
        GrantContentRewards();
        startupPending = false;
        if (ClearModelPresenter != null)
            ClearModelPresenter();
        if (sceneName == MenuSceneName)
        {
            if (StartReturnRoutine != null)
                StartReturnRoutine(true);
        }
        else if (ShowScreen != null)
        {
            ShowScreen(ResultsScreen, ResultsScreenArgument);
        }
    }

    // IRaceSessionService
    public bool IsPaused { get { return isPausedGlobal; } }
    public bool InputOff { get { return controlsLocked; } }
    GameObject IRaceSessionService.PlayerObject { get { return PlayerObject; } }
    public float TopSpeed { get { return GetSpeedMax(); } }
    public bool SpeedBonusEnabled { get { return true; } }
    public float FirstTableValue { get { return speedTable.Length > 0 ? speedTable[0] : Tutorial.DefaultFloat; } }
    public float LastTableValue { get { return speedTable.Length > 0 ? speedTable[speedTable.Length - 1] : Tutorial.DefaultFloat; } }
    public float StartClearanceDistance { get { return startClearanceDistance; } }
    public int boostCount;
    public void IncrementBoostCounter() { ++boostCount; }
    public bool IsCleanupDue() { return IsRunLong(); }
    public void MarkStartTime() { ResetRunTimer(); }
    public readonly System.Collections.Generic.List<GameObject> racers = new System.Collections.Generic.List<GameObject>();
    // Every racer's transform announced to the race, puppets among them, once each.
    public readonly System.Collections.Generic.List<Transform> racerTransforms = new System.Collections.Generic.List<Transform>();

    void AddRacerTransform(Transform racer)
    {
        if (racer != null && !racerTransforms.Contains(racer))
            racerTransforms.Add(racer);
    }
    public void SetRacer(int index, GameObject racer)
    {
        if (index < 0)
            return;
        while (racers.Count <= index)
            racers.Add(null);
        racers[index] = racer;
    }

    // IMissionRaceSession
    public float TotalTime { get { return totalTime; } }
    public string PlayModeId { get { PlayModeRecord mode = GetPlayMode(); return mode != null ? mode.id : null; } }
    public string PlayerRacerId { get { return PlayerObject != null ? PlayerObject.name : null; } }
    public bool Racing { get { return raceBegun && !finished; } }
    public void IncrementMissionCounter() { ++counterD; }

    // IRaceSession
    bool IRaceSession.Exists { get { return true; } }
    public bool Hold { get { return hold; } set { hold = value; } }
    public string ClearEventName { get { return ClearEvent; } }

    // IRaceClock: the debug session log's stamps, the racing time so far.
    bool IRaceClock.Exists { get { return true; } }
    float IRaceClock.ElapsedTime { get { return totalTime; } }
}
