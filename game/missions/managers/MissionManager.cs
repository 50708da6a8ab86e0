using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The common base of the mission managers: waits for the tracker's tables,
// hears statistic changes, turns saved progress into fractions, grants
// rewards and defers saving while a race runs.
public abstract class MissionManager<T> : SingletonBehaviour<T>, IOwedSave where T : MissionManager<T>
{
    // The view of one active mission.
    public sealed class MissionProgress
    {
        public MissionData Mission;
        // Saved value / target; 0 without a saved value; may exceed 1.
        public float Fraction;
    }

    public static readonly List<MissionReward> PendingRewards = new List<MissionReward>();

    // A save is owed; the race end writes it.
    public bool SavePending { get; set; }

    bool initialised;

    // Started on the loaded tables (Initialise ran).
    public bool IsInitialised
    {
        get { return initialised; }
    }

    public override void Start()
    {
        base.Start();
        StartCoroutine(WaitForTracker());
    }

    IEnumerator WaitForTracker()
    {
        while (!PlayerProgressTracker.Exists || !PlayerProgressTracker.Instance.IsLoaded)
            yield return null;
        if (!initialised)
            Initialise();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        MissionSaves.Unregister(this);
        base.OnDestroy();
    }

    public virtual void Initialise()
    {
        initialised = true;
        EventBus.AddListener(MissionEvents.StatChanged, this, OnStatChangedEvent);
        EventBus.AddListener(MissionEvents.RaceStarted, this, payload => ClearPendingRewards());
        EventBus.AddListener(MissionEvents.RaceOver, this, payload => MissionSaves.WriteOwed());
        EventBus.AddListener(MissionEvents.RaceAbandoned, this, payload => MissionSaves.WriteOwed());
        MissionSaves.Register(this);
        OnTablesReloaded();
    }

    public abstract void OnStatChanged(string statKey, string qualifier, float amount);

    public abstract SavedMissionRecord GetRecord(string missionId);

    public abstract List<MissionProgress> GetActiveProgress();

    public virtual void OnTablesReloaded()
    {
    }

    void OnStatChangedEvent(EventPayload payload)
    {
        string key = payload.Get<string>(0);
        if (key != null)
            OnStatChanged(key, payload.Get<string>(2), payload.Get<float>(1));
    }

    public static MissionProgress CreateProgress(MissionData mission, SavedMissionRecord record)
    {
        var progress = new MissionProgress { Mission = mission, Fraction = 0f };
        double value;
        if (mission != null && record != null && mission.StatKey != null && record.Values.TryGetValue(mission.StatKey, out value))
            progress.Fraction = mission.Target > 0f ? (float)(value / mission.Target) : 1.0f;
        return progress;
    }

    public static void QueueReward(MissionReward reward)
    {
        ApplyReward(reward);
        PendingRewards.Add(reward);
    }

    // Adds the reward's points and grants its ownable; the points stay when
    // the grant fails.
    public static bool ApplyReward(MissionReward reward)
    {
        if (reward == null)
            return false;
        if (reward.ProgressPoints > 0)
        {
            PlayerSaveData data = SaveManager.Data;
            data.SetProgressPoints(data.GetCappedProgressPoints() + reward.ProgressPoints);
        }
        if (string.IsNullOrEmpty(reward.OwnableId))
            return true;
        IOwnableGrants ownables = MissionServices.Ownables;
        if (ownables == null)
        {
            Debug.LogError("Missions: no ownable catalogue to grant " + reward.OwnableId);
            return false;
        }
        if (!ownables.HasEntry(reward.OwnableId))
        {
            Debug.LogError("Missions: no ownable entry " + reward.OwnableId);
            return false;
        }
        if (ownables.Grant(reward.OwnableId))
            return true;
        Debug.LogError("Missions: granting " + reward.OwnableId + " failed; the default entry is granted");
        ownables.GrantDefault();
        return false;
    }

    public static void ClearPendingRewards()
    {
        PendingRewards.Clear();
    }

    public static bool QualifierMatchesPlayMode(string qualifier)
    {
        if (string.IsNullOrEmpty(qualifier))
            return true;
        return MissionServices.RaceExists && string.Equals(qualifier, MissionServices.Race.PlayModeId, StringComparison.Ordinal);
    }

    public static bool QualifierMatchesRacer(string qualifier)
    {
        if (string.IsNullOrEmpty(qualifier))
            return true;
        return MissionServices.RaceExists && string.Equals(qualifier, MissionServices.Race.PlayerRacerId, StringComparison.Ordinal);
    }

    public static bool QualifierMatches(string qualifier, MissionData mission)
    {
        return mission == null || string.Equals(mission.Qualifier, qualifier, StringComparison.Ordinal);
    }

    // During a race only marks the save as owed.
    public void RequestSave()
    {
        if (MissionServices.RaceExists)
            SavePending = true;
        else
            SaveManager.Save();
    }

    public void ResetUnfinishedProgressA()
    {
        ResetUnfinished(mission => mission.ResetsBetweenRacesA);
    }

    public void ResetUnfinishedProgressB()
    {
        ResetUnfinished(mission => mission.ResetsBetweenRacesB);
    }

    void ResetUnfinished(Func<MissionData, bool> selected)
    {
        foreach (MissionProgress entry in GetActiveProgress())
        {
            if (entry.Mission == null || !selected(entry.Mission))
                continue;
            SavedMissionRecord record = GetRecord(entry.Mission.Id);
            double value;
            if (record != null && entry.Mission.StatKey != null &&
                record.Values.TryGetValue(entry.Mission.StatKey, out value) && value < entry.Mission.Target)
                record.Values.Remove(entry.Mission.StatKey);
        }
    }

    // Whether a change from old to new passes a step mark below the bound.
    public static bool CrossesStep(MissionData mission, float oldValue, float newValue)
    {
        if (mission.Step == -1)
            return false;
        float bound = mission.PerRace ? (float)((double)mission.Target + mission.Step - 0.0001f) : mission.Target;
        if (!(newValue < bound))
            return false;
        float oldSteps = (float)((double)oldValue / mission.Step);
        float newSteps = (float)((double)newValue / mission.Step);
        return Mathf.FloorToInt(oldSteps) < Mathf.FloorToInt(newSteps);
    }
}
