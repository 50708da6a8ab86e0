using OrvexEngine;

// The tracker's handlers of play: the race start and the mission resets,
// damage, the gap to the next collectible, pickups and score, progress
// steps, marked names and passes, numbered and counted events, sections and
// definition levels.
public sealed partial class PlayerProgressTracker
{
    public const string RacesStarted = "races_started";
    public const string RaceStartsQualified = "race_starts_qualified";
    public const string TimeSinceCollectible = "time_since_collectible";
    public const string CollectiblesCollected = "collectibles_collected";
    public const string MarkedPasses = "marked_passes";
    public const string MarkedPassesQualified = "marked_passes_qualified";
    public const string CountedEventTotal = "counted_event_total";
    public const string SectionCleanRuns = "section_clean_runs";
    public const string RacingQualifier = "racing";
    // The qualifier that a track object keeps for pickups in state B.
    public const string StateBPickupQualifier = "state_b_pickup";
    // The enumeration member named for score while the race flag is set.
    public const string FlaggedScoreQualifier = "Flagged";
    const string GapLogPrefix = "PlayerProgressTracker: gap ";

    // Set and cleared by the race-flag events; reset when a race starts.
    public bool raceFlag;

    static readonly string[,] NumberedCounts =
    {
        { ProgressEvents.NumberedEventA, "numbered_a" },
        { ProgressEvents.NumberedEventB, "numbered_b" },
        { ProgressEvents.NumberedEventC, ProgressEvents.NumberedEventC },
    };

    void RegisterPlayHandlers()
    {
        EventBus.AddListener(RaceSession.RaceStarted, this, OnRaceStarted);
        EventBus.AddListener(ProgressEvents.ManagerReset, this, p => ResetMissions(false));
        EventBus.AddListener(ProgressEvents.RaceTimeCheck, this, p => OnRaceTimeCheck());
        EventBus.AddListener(ProgressEvents.RacerDamaged, this, p => OnPlayerHit(RacerAt(p, 0), "racer_damaged", true));
        EventBus.AddListener(ProgressEvents.RacerEventZ, this, p => OnPlayerHit(RacerAt(p, 0), "racer_event_z", false));
        EventBus.AddListener(ProgressEvents.GapValue, this, OnGapValue);
        EventBus.AddListener(ProgressEvents.RaceFlagSet, this, p => raceFlag = true);
        EventBus.AddListener(ProgressEvents.RaceFlagCleared, this, p => raceFlag = false);
        EventBus.AddListener(ProgressEvents.CollectiblePickedUp, this, OnCollectiblePickedUp);
        EventBus.AddListener(ScoreKeeper.ScoreEvent, this, OnScoreAdded);
        EventBus.AddListener(ProgressEvents.ProgressStep, this, OnProgressStep);
        EventBus.AddListener(ProgressEvents.MarkedNameEventA, this, p => OnMarkedName(p, ProgressEvents.MarkedNameEventA));
        EventBus.AddListener(ProgressEvents.MarkedNameEventB, this, p => OnMarkedName(p, ProgressEvents.MarkedNameEventB));
        EventBus.AddListener(ProgressEvents.MarkedPass, this, OnMarkedPass);
        for (int i = 0; i < NumberedCounts.GetLength(0); ++i)
        {
            string stat = NumberedCounts[i, 1];
            EventBus.AddListener(NumberedCounts[i, 0], this, p =>
            {
                GameObject racer = RacerAt(p, 0);
                AddStatForPlayer(racer, stat, 1f, string.Empty);
                AddStatForPlayer(racer, stat, 1f, NumberPrefix + p.Get<int>(1));
            });
        }
        EventBus.AddListener(ProgressEvents.CountedEvent, this, OnCountedEvent);
        EventBus.AddListener(ProgressEvents.SectionEntered, this, OnSectionEntered);
        EventBus.AddListener(ProgressEvents.SectionLeft, this, OnSectionLeft);
        EventBus.AddListener(ProgressEvents.DefinitionLevelChanged, this, OnDefinitionLevelChanged);
    }

    static RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Instance; }
    }

    static bool Racing
    {
        get { return AssetSetLoader.Exists && AssetSetLoader.Instance.isRacing; }
    }

    static float RaceClock
    {
        get { return Time.time - RaceState.raceStartTime; }
    }

    void OnRaceStarted(EventPayload p)
    {
        lastRaceValue = 0f;
        raceFlag = false;
        ResetMissions(false);
        if (p.Is<int>(2) && p.Get<int>(2) == 1)
        {
            string qualifier = TextAt(p, 1);
            Announce(RaceStartsQualified, 1f, qualifier);
            Announce(RaceStartsQualified, 1f, string.Empty);
        }
        CountGlobal(RacesStarted, string.Empty);
        SaveManager.SetStat(TimeSinceCollectible, 0f);
    }

    // The mission managers drop unfinished progress that does not outlast
    // a race (A) or a hit (B).
    static void ResetMissions(bool onHit)
    {
        if (GeneralMissionManager.Exists)
            Reset(GeneralMissionManager.Instance, onHit);
        if (MissionSetManager.Exists)
            Reset(MissionSetManager.Instance, onHit);
        if (AchievementManager.Exists)
            Reset(AchievementManager.Instance, onHit);
    }

    static void Reset<T>(MissionManager<T> manager, bool onHit) where T : MissionManager<T>
    {
        if (onHit)
            manager.ResetUnfinishedProgressB();
        else
            manager.ResetUnfinishedProgressA();
    }

    void OnRaceTimeCheck()
    {
        RaceSession session = Session;
        if (session != null)
            RaiseStatTo(BestRaceTime, session.totalTime, string.Empty);
    }

    void OnPlayerHit(GameObject racer, string stat, bool resetMissions)
    {
        if (racer == null || !racer.CompareTag(PlayerTag))
            return;
        CountRaceTime();
        Announce(stat, 1f, string.Empty);
        if (resetMissions)
            ResetMissions(true);
    }

    void OnGapValue(EventPayload p)
    {
        float value = p.Get<float>(0);
        Debug.Log(GapLogPrefix + value);
        SaveManager.SetStat(TimeSinceCollectible, value);
        Announce(TimeSinceCollectible, p.Get<float>(1), string.Empty);
    }

    void OnCollectiblePickedUp(EventPayload p)
    {
        // Every racer's pickup arrives here, also in races without a selected
        // item; a throw would escape into the event bus's other listeners.
        if (SaveManager.Data.selectedItemIds[0] == null)
        {
            Debug.LogWarning("PlayerProgressTracker: a pickup without a current selection counts nothing");
            return;
        }
        string owner = SaveManager.Data.CurrentOwnerId;
        GameObject racer = RacerAt(p, 0);
        CollectiblePickup pickup = p.Get<CollectiblePickup>(1);
        float amount = pickup != null ? pickup.amount : 0f;
        AddStatForPlayer(racer, CollectiblesCollected, amount, string.Empty);
        AddStatForPlayer(racer, CollectiblesCollected, amount, NumberPrefix + p.Get<int>(2));
        Announce(CollectiblesCollected, amount, owner);
        if (pickup != null && pickup.flag)
            CountAndAnnounce(racer, "kind_pickups", amount, KindPickup);
        IRacerProgressState state = PlayerState();
        if (state != null && state.RecordBFlag)
            CountAndAnnounce(racer, "state_b_pickups", amount, StateBPickupQualifier);
        if (Racing)
            CountAndAnnounce(racer, "racing_pickups", amount, RacingQualifier);
        RaceSession session = Session;
        if (session != null)
            session.valueE = RaceClock;
    }

    void CountAndAnnounce(GameObject racer, string stat, float amount, string qualifier)
    {
        AddStatForPlayer(racer, stat, amount, qualifier);
        Announce(stat, amount, string.Empty);
    }

    void OnScoreAdded(EventPayload p)
    {
        float points = p.Get<float>(0);
        string qualifier = TextAt(p, 1);
        SaveManager.AddToStat(ScoreKeeper.ScoreEvent, points);
        Announce(ScoreKeeper.ScoreEvent, points, string.Empty);
        // The score keeper sends no text there: an empty qualifier would
        // count the points twice for unqualified missions.
        if (qualifier.Length > 0)
            Announce(ScoreKeeper.ScoreEvent, points, qualifier);
        if (raceFlag)
            Announce(ScoreKeeper.ScoreEvent, points, FlaggedScoreQualifier);
        RaceSession session = Session;
        SetStatAndNotify(TimeSinceCollectible, RaceClock - (session != null ? session.valueE : 0f), string.Empty);
    }

    void OnProgressStep(EventPayload p)
    {
        float step = p.Get<float>(1);
        AddStatForPlayer(RacerAt(p, 0), ProgressEvents.ProgressStep, step, SaveManager.Data.GetSelectionNameOrDefault());
        Announce(ProgressEvents.ProgressStep, step, string.Empty);
    }

    void OnMarkedName(EventPayload p, string stat)
    {
        string qualifier = IsMarkedName(TextAt(p, 1)) ? MarkQualifier : string.Empty;
        AddStatForPlayer(RacerAt(p, 0), stat, 1f, qualifier);
        if (qualifier.Length > 0)
            Announce(stat, 1f, string.Empty);
    }

    void OnMarkedPass(EventPayload p)
    {
        GameObject racer = RacerAt(p, 0);
        IRacerProgressState state = PlayerState();
        if (racer == null || !racer.CompareTag(PlayerTag) || state == null || !state.Passing)
            return;
        AddStatForPlayer(racer, MarkedPasses, 1f, string.Empty);
        AddStatForPlayer(racer, MarkedPassesQualified, 1f, string.Empty);
        RaceSession session = Session;
        if (IsMarkedName(TextAt(p, 2)))
            Announce(MarkedPassesQualified, 1f, MarkQualifier);
        bool firstOrSecond = state.FirstFlag || state.SecondFlag;
        if (firstOrSecond)
        {
            Announce(MarkedPassesQualified, 1f, state.ThirdFlag ? KindStateA : KindStateB);
            if (session != null)
                session.flagC = true;
        }
        if (state.RecordAFlag)
            Announce(MarkedPassesQualified, 1f, KindStateC);
        if (Racing)
            Announce(MarkedPassesQualified, 1f, RacingQualifier);
    }

    void OnCountedEvent(EventPayload p)
    {
        string qualifier = TextAt(p, 0);
        SaveManager.AddToStat(CountedEventTotal, 1f);
        SaveManager.AddToStat(SharedCountD, 1f);
        Announce(CountedEventTotal, 1f, qualifier);
        if (qualifier.Length > 0)
            Announce(CountedEventTotal, 1f, string.Empty);
        if (Racing)
            CountGlobal(CountedEventTotal, RacingQualifier);
    }

    void OnSectionEntered(EventPayload p)
    {
        GameObject racer = RacerAt(p, 0);
        string name = TextAt(p, 1);
        string qualifier = GetMarkQualifier(name);
        RaceSession session = Session;
        if (racer == null || !racer.CompareTag(PlayerTag) || string.IsNullOrEmpty(qualifier) || session == null)
            return;
        markTimes[name] = session.totalTime;
        SaveManager.AddToStat(SectionEntries, 1f);
        Announce(SectionEntries, 1f, qualifier);
        Announce(SectionEntries, 1f, string.Empty);
        session.flagC = false;
    }

    void OnSectionLeft(EventPayload p)
    {
        GameObject racer = RacerAt(p, 0);
        string name = TextAt(p, 1);
        string qualifier = GetMarkQualifier(name);
        RaceSession session = Session;
        float entered;
        if (racer == null || !racer.CompareTag(PlayerTag) || string.IsNullOrEmpty(qualifier) || session == null ||
            !markTimes.TryGetValue(name, out entered))
            return;
        AddStatForPlayer(racer, qualifier, session.totalTime - entered, string.Empty);
        markTimes.Remove(name);
        if (!session.flagC)
            Announce(SectionCleanRuns, 1f, string.Empty);
    }

    void OnDefinitionLevelChanged(EventPayload p)
    {
        var definition = p.Count > 0 ? p.Get<DefinitionEntry>(0) : null;
        if (definition == null)
        {
            Announce("definition_levels", 1f, string.Empty);
            return;
        }
        bool firstKind = definition.IsAbilityDefinition;
        AnnounceTwice("definition_levels", definition.id);
        AnnounceTwice(firstKind ? "ability_levels" : "item_levels", definition.id);
        if (definition.GetSavedFlag() >= definition.LastLevelIndex)
        {
            AnnounceTwice("definition_levels_max", definition.id);
            AnnounceTwice(firstKind ? "ability_levels_max" : "item_levels_max", definition.id);
        }
    }

    static void AnnounceTwice(string stat, string id)
    {
        Announce(stat, 1f, string.Empty);
        Announce(stat, 1f, id);
    }

    // The player racer's state component, or null.
    static IRacerProgressState PlayerState()
    {
        GameObject player = RaceSession.PlayerObject;
        if (player == null)
            return null;
        foreach (MonoBehaviour component in player.GetComponents<MonoBehaviour>())
        {
            var state = component as IRacerProgressState;
            if (state != null)
                return state;
        }
        return null;
    }
}
