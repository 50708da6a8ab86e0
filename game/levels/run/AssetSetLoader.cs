using System.Collections.Generic;
using OrvexEngine;

// The race run's controller: which asset records the run's racers use, the
// stage counter and run clock, and the per-stage tuning values.
public partial class AssetSetLoader : SingletonBehaviour<AssetSetLoader>
{
    public const string RacingStartedEvent = "RacingStartedEvent";
    // [int stage number]
    public const string RacingStoppedEvent = "RacingStoppedEvent";

    public static int runKind = 2;
    static int stageIndex;

    public int runNumber;
    public bool isFirstStage = true;
    public int stageNumber;
    public float startTime;
    public float endTime;
    public bool isRacing;
    public bool resultShown;
    public bool isHeld;
    // The computer racers' view of this loader's difficulty, while it lives.
    System.Func<int> difficultyChance;

    public static int StageIndex
    {
        get { return stageIndex; }
        set { stageIndex = value; }
    }

    public bool IsFirstStage { get { return isFirstStage; } }
    public int StageNumber { get { return stageNumber; } }
    public float StartTime { get { return startTime; } set { startTime = value; } }
    public float EndTime { get { return endTime; } set { endTime = value; } }
    public bool IsHeld { get { return isHeld; } }

    public void Hold() { isHeld = true; }
    public void Release() { isHeld = false; }

    public override void Awake()
    {
        base.Awake();
        if (!ReferenceEquals(Instance, this))
            return;
        RaceServices.Loader = this;
        // A race run set up before the loader (a scene's own) is kept.
        if (RaceServices.Flow == null)
            RaceServices.Flow = this;
        difficultyChance = GetDifficultyChance;
        OpponentServices.DifficultyChance = difficultyChance;
        ShareEasing();
    }

    public override void OnDestroy()
    {
        if (ReferenceEquals(RaceServices.Loader, this))
        {
            RaceServices.Loader = null;
            ForgetEasing();
        }
        if (ReferenceEquals(RaceServices.Flow, this))
            RaceServices.Flow = null;
        if (difficultyChance != null && OpponentServices.DifficultyChance == difficultyChance)
            OpponentServices.DifficultyChance = null;
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    // The stage's level from the tuning table, the last one past its end.
    public static int GetStageLevel()
    {
        int[] levels = RaceTuning.Exists ? RaceTuning.Instance.stageLevels : null;
        if (levels == null || levels.Length == 0)
            return 0;
        return levels[Mathf.Clamp(stageIndex, 0, levels.Length - 1)];
    }

    public static float GetStageFactor()
    {
        float[] factors = RaceTuning.Exists ? RaceTuning.Instance.stageFactors : null;
        if (factors == null || factors.Length == 0)
            return 1f;
        return factors[Mathf.Clamp(stageIndex, 0, factors.Length - 1)];
    }

    public static float GetStageBonus()
    {
        if (!RaceTuning.Exists)
            return 0f;
        RaceTuning tuning = RaceTuning.Instance;
        return Mathf.Max(0f, tuning.decayStart - stageIndex * tuning.decayStep);
    }

    public static void SetRunKind(int settingsMode)
    {
        runKind = settingsMode == 2 ? 1 : settingsMode == 3 ? 2 : 0;
    }

    // At most count records of the selection's entry, never the player's
    // own character, in random order.
    public static List<AssetRecord> PickRandomRecords(int count)
    {
        var records = new List<AssetRecord>();
        string name = SaveManager.Data.GetSelectionNameOrDefault();
        NamedAssetEntry entry = string.IsNullOrEmpty(name) ? null : NamedAssetTable.Instance.TryGetEntry(name);
        if (entry == null)
            return records;
        string player = SaveManager.Data.GetSelectedItemId(0);
        foreach (AssetRecord record in entry.primaryRecords)
            if (record != null && record.itemId != player)
                records.Add(record);
        int n = records.Count;
        for (int i = 0; i < n; ++i)
        {
            int j = Random.Range(0, n);
            AssetRecord swap = records[i];
            records[i] = records[j];
            records[j] = swap;
        }
        if (count < n)
            records.RemoveRange(Mathf.Max(count, 0), n - Mathf.Max(count, 0));
        return records;
    }

    public void SetRacing(bool on)
    {
        bool was = isRacing;
        isRacing = on;
        if (on)
            resultShown = false;
        if (was == on)
            return;
        if (on)
            EventBus.Broadcast(RacingStartedEvent);
        else
            EventBus.Broadcast(RacingStoppedEvent, stageNumber);
    }

    public void StopClock()
    {
        isRacing = false;
        endTime = Time.time;
    }

    public void AdvanceStage()
    {
        ++stageIndex;
        SetRacing(false);
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null)
            session.pendingSetup = false;
        isHeld = false;
    }
}
