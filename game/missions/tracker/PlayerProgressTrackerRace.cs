using System.Collections.Generic;
using OrvexEngine;

// The tracker's handlers of the race run: racing time, best time and score,
// and the run ends counted per stage number.
public sealed partial class PlayerProgressTracker
{
    public const string TotalRaceTime = "total_race_time";
    public const string BestRaceTime = "best_race_time";
    public const string BestScore = "best_score";
    public const string SectionEntries = "section_entries";
    public const string RunsEnded = "runs_ended";
    public const string CleanRuns = "clean_runs";
    public const string MarkedRuns = "marked_runs";
    public const string RunsStopped = "runs_stopped";
    public const string NumberPrefix = "place_";
    const string OtherNumberText = "place_other";
    const int NumberTexts = 10;

    // The racing time already counted.
    public float lastRaceValue;
    // Seconds of the marked passes by name.
    public readonly Dictionary<string, float> markTimes = new Dictionary<string, float>();

    void RegisterRaceHandlers()
    {
        EventBus.AddListener(RaceSession.AfterRaceEvent, this, p => OnAfterRace());
        EventBus.AddListener(AssetSetLoader.RacingStartedEvent, this, p => OnRacingStarted());
        EventBus.AddListener(AssetSetLoader.RacingStoppedEvent, this, OnRacingStopped);
        RegisterPlayHandlers();
        RegisterCountHandlers();
    }

    // Adds the racing time since the last count to the player's total.
    public void CountRaceTime()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session == null)
            return;
        AddStatForPlayer(RaceSession.PlayerObject, TotalRaceTime, session.totalTime - lastRaceValue, string.Empty);
        lastRaceValue = session.totalTime;
    }

    void OnAfterRace()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null)
            RaiseStatTo(BestRaceTime, session.totalTime, string.Empty);
        ScoreKeeper keeper = SingletonBehaviour<ScoreKeeper>.Instance;
        if (keeper != null)
            RaiseStatTo(BestScore, keeper.Score, string.Empty);
        CountRaceTime();
    }

    void OnRacingStarted()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session == null)
            return;
        session.counterC = false;
        session.counterD = (int)System.Math.Floor(SaveManager.GetStat(SectionEntries));
    }

    void OnRacingStopped(EventPayload payload)
    {
        int stage = payload.Get<int>(0);
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null && session.counterD == SaveManager.GetStat(SectionEntries))
            CountGlobal(CleanRuns, string.Empty);
        float marked;
        if (markTimes.TryGetValue(MarkedName, out marked) && marked > 0f)
            CountGlobal(MarkedRuns, string.Empty);
        CountGlobal(RunsStopped, string.Empty);
        CountGlobal(RunsEnded, string.Empty);
        for (int place = stage; place <= SelectionController.slotCount; ++place)
            EventBus.Broadcast(MissionEvents.StatChanged, RunsEnded, 1f, NumberText(place));
    }

    public static string NumberText(int number)
    {
        return number >= 1 && number <= NumberTexts ? NumberPrefix + number : OtherNumberText;
    }

    static void CountGlobal(string key, string qualifier)
    {
        SaveManager.AddToStat(key, 1f);
        EventBus.Broadcast(MissionEvents.StatChanged, key, 1f, qualifier);
    }
}
