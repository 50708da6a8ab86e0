using System;
using OrvexEngine;

// The daily bonus race's calendar: one claim per calendar day, consecutive
// claims walk the calendar forward, a missed day starts it again at day 0.
// While it lives it is the popups' countdown: the time to the next day.
public partial class DailyClock : SingletonBehaviour<DailyClock>, ICountdownTimer
{
    // [DailyScheduleEntry entry, int option]
    public const string RewardEvent = "DailyRewardEvent";
    // [GameObject player, int amount]
    public const string RewardPopupEvent = "DailyRewardPopup";

    public MissionReward PendingReward;
    public string[] BonusLevelNames = new string[0];
    public bool ClaimAllowed;
    public int ClaimedOption = -1;
    public bool ScheduleLoaded;
    public bool ForceAdvance;
    public bool SavePending;

    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    public static int DayIndex
    {
        get { return Data.dayIndex; }
    }

    public static int ClaimedDays
    {
        get { return Data.claimedDays; }
    }

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(RaceSession.StageEndEvent, this, OnStageEnd);
        EventBus.AddListener(RaceSession.StageSetupEvent, this, p => Claim(0));
        EventBus.AddListener(AssetSetLoader.RacingStartedEvent, this, p => ClaimedOption = -1);
        ClaimedOption = -1;
        if (PopupServices.Countdown == null)
            PopupServices.Countdown = this;
        ListenForDaySelection();
        StartCoroutine(LoadBonusLevelNames());
        StartCoroutine(LoadRewardRecords());
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
        if (ReferenceEquals(PopupServices.Countdown, this))
            PopupServices.Countdown = null;
    }

    public TimeSpan Remaining
    {
        get { return GetTimeUntilRollover(); }
    }

    void OnStageEnd(EventPayload payload)
    {
        int stage = payload.Is<int>(1) ? payload.Get<int>(1) : 0;
        Claim(stage - 1);
    }

    public void AddScheduleEntry(int day, int option, MissionReward reward, TimeSpan timeOfDay)
    {
        DailyScheduleEntry entry = Data.schedule.Find(e => e.Day == day);
        if (entry == null)
        {
            entry = new DailyScheduleEntry { Day = day, TimeOfDay = timeOfDay };
            Data.schedule.Add(entry);
        }
        if (option >= 0 && option < entry.Rewards.Length)
            entry.Rewards[option] = reward;
    }

    // The schedule is in place: the dates follow it from now on.
    public void MarkScheduleLoaded()
    {
        ScheduleLoaded = true;
        RecomputeDates();
    }

    public int ClampDay(int day)
    {
        return Math.Min(Math.Max(day, 0), Data.schedule.Count - 1);
    }

    public DailyScheduleEntry FindEntryForDay(int day)
    {
        int clamped = ClampDay(day);
        return Data.schedule.Find(e => e.Day == clamped);
    }

    public DailyScheduleEntry FindEntryForCurrentDay()
    {
        return FindEntryForDay(Data.dayIndex);
    }

    public DateTime GetDayStart(int day, int addDays)
    {
        DailyScheduleEntry entry = FindEntryForDay(day);
        if (entry == null)
            return default(DateTime);
        return GameClock.Now().Date + entry.TimeOfDay + TimeSpan.FromDays(addDays);
    }

    public void RecomputeDates()
    {
        Data.periodStart = GetDayStart(Data.dayIndex, 0);
        Data.nextRollover = GetDayStart(Data.dayIndex + 1, 1);
    }

    public bool IsRolloverDue()
    {
        return GameClock.Now() > Data.nextRollover;
    }

    // Also named GetElapsedSinceSavedDate by the screens that show it.
    public TimeSpan GetTimeUntilRollover()
    {
        TimeSpan left = Data.nextRollover - GameClock.Now();
        if (left < TimeSpan.Zero)
        {
            Debug.LogWarning("DailyClock: the rollover has passed; the dates are recomputed");
            RecomputeDates();
            left = Data.nextRollover - GameClock.Now();
        }
        return left;
    }

    public bool IsCurrentDayClaimed()
    {
        return Data.dayIndex < Data.claimedDays;
    }

    public void ResetClaimAllowed()
    {
        ClaimAllowed = false;
    }

    public MissionReward GetRewardOption(int day, int option)
    {
        DailyScheduleEntry entry = FindEntryForDay(day);
        if (entry == null)
        {
            Debug.LogError("DailyClock: no calendar entry for day " + day);
            return null;
        }
        return option >= 0 && option < entry.Rewards.Length ? entry.Rewards[option] : null;
    }

    public void Claim(int option)
    {
        if (IsCurrentDayClaimed() || !ClaimAllowed)
            return;
        PendingReward = GetRewardOption(Data.dayIndex, option);
        DailyScheduleEntry entry = FindEntryForCurrentDay();
        Data.claimedDays += 1;
        Data.claimedOption = option;
        ClaimedOption = option;
        ApplyPendingReward();
        RequestSave();
        EventBus.Broadcast(RewardEvent, entry, option);
        Debug.Log("DailyClock: day " + Data.dayIndex + " claimed with option " + option);
    }

    public void AdvanceDay()
    {
        if (IsCurrentDayClaimed())
        {
            Data.dayIndex += 1;
        }
        else
        {
            Data.dayIndex = 0;
            Data.claimedDays = 0;
        }
        RecomputeDates();
        PendingReward = null;
        Data.claimedOption = -1;
        ClaimedOption = -1;
        RequestSave();
    }

    public void ApplyPendingReward()
    {
        MissionReward reward = PendingReward;
        if (reward == null)
            return;
        if (SingletonBehaviour<RaceSession>.Exists)
            EventBus.Broadcast(RewardPopupEvent, RaceSession.PlayerObject, reward.DisplayAmount);
        else
            Debug.LogWarning("DailyClock: a reward without a race to show it in");
        Data.SetCounterB(Data.counterB + reward.CounterAmount);
        Data.walletBalanceB += reward.SecondCurrencyAmount;
        Data.walletBalanceA += reward.CurrencyAmount;
    }

    public string PickBonusLevelName()
    {
        if (BonusLevelNames == null || BonusLevelNames.Length == 0)
            return null;
        return BonusLevelNames[OrvexEngine.Random.Range(0, BonusLevelNames.Length)];
    }

    public bool HasPendingReward()
    {
        return PendingReward != null;
    }

    public MissionReward TakePendingReward(bool clear)
    {
        MissionReward reward = PendingReward;
        if (clear)
            PendingReward = null;
        return reward;
    }

    public void ClearPendingReward()
    {
        PendingReward = null;
    }

    // Saves now, or owes the save while a race runs.
    public void RequestSave()
    {
        SavePending = false;
        if (SingletonBehaviour<RaceSession>.Exists)
            SavePending = true;
        else
            SaveManager.Save();
    }

    public void Update()
    {
        if (!ScheduleLoaded)
            return;
        if (IsRolloverDue() || ForceAdvance)
        {
            AdvanceDay();
            ForceAdvance = false;
        }
        if (SavePending)
            RequestSave();
    }
}
