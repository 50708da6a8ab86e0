using System;
using System.Collections.Generic;
using OrvexEngine;

// Runs each owner's mission sets one after the other: the first set the
// owner has not completed is active, its missions collect progress from
// statistic changes and are collected as they reach their targets; advancing
// to the next set is a separate step. Only the current owner earns progress.
public sealed class MissionSetManager : MissionManager<MissionSetManager>
{
    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    static PlayerProgressTracker Tracker
    {
        get { return PlayerProgressTracker.Instance; }
    }

    static List<string> Owners()
    {
        return GameDataTables.Instance.GetTableEntries(0);
    }

    // A start that finds every record as it was saves nothing: a save would
    // only move the save's time, which the cloud's conflict question shows.
    public override void OnTablesReloaded()
    {
        bool changed = false;
        foreach (string owner in Owners())
            changed |= EnsureRecord(owner);
        if (changed)
            RequestSave();
    }

    public void EnsureOwnerRecord(string owner)
    {
        if (EnsureRecord(owner))
            RequestSave();
    }

    // Whether the owner's record was made or given its next set.
    bool EnsureRecord(string owner)
    {
        Dictionary<string, SavedMissionSetRecord> records = Data.missionSetRecords;
        SavedMissionSetRecord record;
        bool made = !records.TryGetValue(owner, out record);
        if (made)
        {
            record = new SavedMissionSetRecord();
            records[owner] = record;
        }
        if (record.activeSetId != null)
            return made;
        MissionSet next = Tracker.MissionSets.Find(s => Same(s.TextA, owner) && !record.completedSetIds.Contains(s.Id));
        if (next == null)
            return made;
        record.activeSetId = next.Id;
        record.reward = new MissionReward();
        if (next.Reward != null)
            record.reward.CopyFrom(next.Reward);
        record.missionRecords.Clear();
        foreach (MissionData mission in next.Missions)
            record.missionRecords.Add(new SavedMissionRecord(mission.Id));
        return true;
    }

    public override List<MissionProgress> GetActiveProgress()
    {
        var list = new List<MissionProgress>();
        foreach (string owner in Owners())
        {
            SavedMissionSetRecord record;
            if (Data.missionSetRecords.TryGetValue(owner, out record))
                AddProgress(list, record);
        }
        return list;
    }

    public List<MissionProgress> GetCurrentProgress()
    {
        var list = new List<MissionProgress>();
        SavedMissionSetRecord record = GetCurrentRecord();
        if (record != null)
            AddProgress(list, record);
        return list;
    }

    static void AddProgress(List<MissionProgress> list, SavedMissionSetRecord record)
    {
        foreach (SavedMissionRecord missionRecord in record.missionRecords)
        {
            MissionData mission = Tracker.FindMissionInSets(missionRecord.Id);
            if (mission == null)
            {
                Debug.LogError("MissionSetManager: no mission " + missionRecord.Id + " in the mission sets");
                continue;
            }
            list.Add(CreateProgress(mission, missionRecord));
        }
    }

    public override SavedMissionRecord GetRecord(string id)
    {
        SavedMissionSetRecord record = GetCurrentRecord();
        return record != null ? record.missionRecords.Find(r => Same(r.Id, id)) : null;
    }

    public SavedMissionRecord FindRecordOf(string id, string owner)
    {
        return Data.missionSetRecords[owner].missionRecords.Find(r => Same(r.Id, id));
    }

    public MissionData FindMissionInActiveSet(string id, string owner)
    {
        MissionSet set = GetActiveSet(owner);
        return set != null ? set.Missions.Find(m => Same(m.Id, id)) : null;
    }

    public MissionSet GetActiveSet(string owner)
    {
        SavedMissionSetRecord record;
        if (owner == null || Data.missionSetRecords == null || !Data.missionSetRecords.TryGetValue(owner, out record))
            return null;
        return Tracker.MissionSets.Find(s => Same(s.Id, record.activeSetId));
    }

    public MissionSet GetActiveSetOfCurrentOwner()
    {
        return GetActiveSet(Data.CurrentOwnerId);
    }

    public SavedMissionSetRecord GetCurrentRecord()
    {
        SavedMissionSetRecord record;
        Dictionary<string, SavedMissionSetRecord> records = Data.missionSetRecords;
        return records != null && records.TryGetValue(Data.CurrentOwnerId, out record) ? record : null;
    }

    public override void OnStatChanged(string key, string qualifier, float delta)
    {
        string owner = Data.CurrentOwnerId;
        MissionSet set = GetActiveSet(owner);
        if (set == null)
            return;
        bool matched = false;
        foreach (SavedMissionRecord record in Data.missionSetRecords[owner].missionRecords)
        {
            MissionData mission = Tracker.FindMissionInSets(record.Id);
            if (mission == null)
                continue;
            bool keyMatches = mission.StatKey == key;
            bool qualifierMatches = QualifierMatches(qualifier, mission);
            bool modeMatches = QualifierMatchesPlayMode(mission.RequiredPlayModeId);
            bool racerMatches = QualifierMatchesRacer(set.TextA);
            if (!(keyMatches && qualifierMatches && modeMatches && racerMatches))
                continue;
            record.Values[key] = record.GetValue(key) + delta;
            RequestSave();
            matched = true;
        }
        if (matched)
            CollectCompletedMissions();
    }

    public void ForceComplete(string id)
    {
        SavedMissionRecord record = GetRecord(id);
        if (record == null)
            return;
        record.Skipped = true;
        CollectCompletedMissions();
    }

    public static bool IsMissionCollectable(SavedMissionRecord record)
    {
        MissionData mission = Tracker.FindMissionInSets(record.Id);
        if (mission == null || record.Collected)
            return false;
        return record.GetValue(mission.StatKey) >= mission.Target || record.Skipped;
    }

    public void CollectCompletedMissions()
    {
        SavedMissionSetRecord current = GetCurrentRecord();
        if (current == null)
            return;
        List<SavedMissionRecord> ready = current.missionRecords.FindAll(IsMissionCollectable);
        foreach (SavedMissionRecord record in ready)
        {
            current.collectedMissionIds.Add(record.Id);
            CollectMission(record);
            EventBus.Broadcast(MissionEvents.MissionSetMissionCollected, record.Id);
        }
        if (ready.Count > 0)
        {
            RequestSave();
            CheckSetCompleted();
        }
    }

    public void CollectMission(SavedMissionRecord record)
    {
        MissionData mission = Tracker.FindMissionInSets(record.Id);
        if (mission != null)
            QueueReward(mission.Reward);
        record.Collected = true;
    }

    // Announces the active set once when every mission of it is collected.
    public void CheckSetCompleted()
    {
        SavedMissionSetRecord current = GetCurrentRecord();
        if (current == null || GetActiveSetOfCurrentOwner() == null || !current.missionRecords.TrueForAll(r => r.Collected))
            return;
        if (current.completedSetIds.Contains(current.activeSetId))
            return;
        SaveManager.Save();
        EventBus.Broadcast(MissionEvents.MissionSetCompleted, current.activeSetId);
    }

    public bool IsActiveSetComplete()
    {
        SavedMissionSetRecord current = GetCurrentRecord();
        if (current == null || current.completedSetIds.Contains(current.activeSetId))
            return false;
        foreach (MissionProgress entry in GetCurrentProgress())
        {
            SavedMissionRecord record = GetRecord(entry.Mission.Id);
            if (entry.Fraction < 1.0f && (record == null || !record.Skipped))
                return false;
        }
        return true;
    }

    // The next set becomes active; without one the completed set stays
    // active with all its missions collected.
    public void AdvanceSet()
    {
        SavedMissionSetRecord current = GetCurrentRecord();
        if (current == null)
            return;
        string completed = current.activeSetId;
        current.completedSetIds.Add(completed);
        if (HasPendingSet())
        {
            current.activeSetId = null;
            current.missionRecords.Clear();
        }
        OnTablesReloaded();
        SaveManager.Save();
        EventBus.Broadcast(MissionEvents.MissionSetAdvanced, completed);
    }

    public static bool HasPendingSet()
    {
        string owner = Data.CurrentOwnerId;
        SavedMissionSetRecord record;
        Data.missionSetRecords.TryGetValue(owner, out record);
        return Tracker.MissionSets.Exists(s => Same(s.TextA, owner) && (record == null || !record.completedSetIds.Contains(s.Id)));
    }

    static bool Same(string a, string b)
    {
        return string.Equals(a, b, StringComparison.Ordinal);
    }
}
