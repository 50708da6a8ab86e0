using System;
using System.Collections.Generic;
using OrvexEngine;

// The race flow, group play and the daily slots of the general mission manager.
public sealed partial class GeneralMissionManager
{
    // The result of a slot without a mission.
    public const string NoMission = "none";
    // The stage kind after which the race goes on.
    const int ContinuingStage = 2;

    // --- Race flow.

    void OnRaceStarted(EventPayload payload)
    {
        // Only the per-race missions start afresh: clearing every record
        // would lose the progress of missions that span races (a day's
        // races, coins over several races) at each start after the tutorial.
        ResetRecordValues(false);
        CompletedAtRaceStart.Clear();
        CompleteNow.Clear();
        CompletedAtRaceEnd.Clear();
        RaceRecords.Clear();
        NewlyCompleted.Clear();
        CompletedCount = 0;
        AnnouncedCount = 0;
        RaceSinceMenu = true;
        List<MissionProgress> progress = GetActiveProgress();
        foreach (MissionProgress entry in progress)
        {
            if (entry.Mission == null)
                continue;
            SavedMissionRecord record = GetRecord(entry.Mission.Id);
            if (!entry.Mission.AtLeast)
                record.Values.Clear();
            if (entry.Mission.PerRace)
                RaceRecords[record.Id] = new SavedMissionRecord(record);
        }
        foreach (MissionProgress entry in progress)
        {
            if (entry.Mission == null)
                continue;
            string id = entry.Mission.Id;
            if (IsFinishedId(id))
            {
                CompleteNow.Add(id);
                CompletedAtRaceStart.Add(id);
            }
            else if (IsRecordReady(GetRecord(id), entry.Mission, true))
            {
                CompleteNow.Add(id);
            }
        }
        PromptShown = false;
    }

    // Clears the values of every active record (only the per-race missions'
    // with false) when a tutorial exists and is not running.
    void ResetRecordValues(bool all)
    {
        if (Tutorial.Current == null || Tutorial.IsRunning())
            return;
        foreach (KeyValuePair<SavedMissionRecord, MissionData> pair in ActiveRecords())
            if (all || pair.Value.PerRace)
                pair.Key.Values.Clear();
    }

    void OnStageKind(EventPayload payload)
    {
        if (payload.Get<int>(0) != ContinuingStage)
        {
            RaceRecords.Clear();
            NewlyCompleted.Clear();
            AddFinishedToRaceEnd();
        }
        PromptShown = false;
    }

    void CommitRaceProgress(EventPayload payload)
    {
        foreach (string id in ActiveMissionIds)
        {
            SavedMissionRecord copy;
            MissionData mission = FindMission(id);
            SavedMissionRecord saved = Data.FindMissionRecord(id);
            if (mission == null || saved == null || !RaceRecords.TryGetValue(id, out copy))
                continue;
            saved.Values[mission.StatKey] = copy.GetValue(mission.StatKey);
        }
        RaceRecords.Clear();
        NewlyCompleted.Clear();
        CheckCompletions(null, true);
        AddFinishedToRaceEnd();
        PromptShown = false;
    }

    void AddFinishedToRaceEnd()
    {
        foreach (string id in ActiveMissionIds)
            if (IsFinishedId(id))
                CompletedAtRaceEnd.Add(id);
    }

    // --- Group play.

    public void StartGroup(string groupId, string selectionId)
    {
        if (Data.FindOwnedItem(0, selectionId) == null)
        {
            Debug.LogError("GeneralMissionManager: the player does not own " + selectionId);
            return;
        }
        MissionGroup group = Tracker.FindMissionGroup(groupId);
        if (group == null)
        {
            Debug.LogError("GeneralMissionManager: no mission group " + groupId);
            return;
        }
        GroupSelectionId = selectionId;
        CurrentGroupId = groupId;
        foreach (MissionData mission in group.Missions)
        {
            AddRecordIfAbsent(mission);
            ActiveMissionIds.Add(mission.Id);
        }
        RequestSave();
    }

    public bool CheckGroupCollected()
    {
        foreach (string id in ActiveMissionIds)
        {
            SavedMissionRecord record = Data.FindMissionRecord(id);
            if (record != null && !record.Collected)
                return false;
        }
        MissionGroup group = FindCurrentGroup();
        if (group != null && !Data.completedGroupIds.Contains(group.Id))
        {
            SaveManager.Save();
            if (AutoCompleteGroups)
            {
                QueueReward(group.Reward);
                CompleteCurrentGroup();
            }
            else
            {
                EventBus.Broadcast(MissionEvents.MissionGroupReady, group.Id);
            }
        }
        return true;
    }

    public void CompleteCurrentGroup()
    {
        Data.completedGroupIds.Add(CurrentGroupId);
        SaveManager.Save();
        EventBus.Broadcast(MissionEvents.MissionProgress, CurrentGroupId);
    }

    // The purchased skip: the mission counts as reached.
    public bool ForceComplete(string missionId)
    {
        SavedMissionRecord saved = Data.FindMissionRecord(missionId);
        SavedMissionRecord copy;
        RaceRecords.TryGetValue(missionId, out copy);
        if (saved == null && copy == null)
            return false;
        if (saved != null)
            saved.Skipped = true;
        if (copy != null)
            copy.Skipped = true;
        CheckCompletions(missionId, true);
        if (MissionServices.Content != null && CurrentGroupId != null)
            MissionServices.Content.GrantContentRewards(CurrentGroupId);
        return true;
    }

    public void SkipAllActive()
    {
        if (CurrentGroupId == null)
        {
            Debug.LogError("GeneralMissionManager: no mission group to skip");
            return;
        }
        foreach (string id in ActiveMissionIds.ToArray())
            if (Data.FindMissionRecord(id) != null)
                ForceComplete(id);
    }

    public bool AreAllMissionsDone()
    {
        if (CurrentGroupId != null && Data.completedGroupIds.Contains(CurrentGroupId))
            return false;
        foreach (MissionProgress entry in GetActiveProgress())
        {
            SavedMissionRecord record = entry.Mission != null ? GetRecord(entry.Mission.Id) : null;
            if (entry.Fraction < 1.0f && (record == null || !record.Skipped))
                return false;
        }
        return true;
    }

    // --- Daily slots.

    // Slots filled for the first time are renewed at the end of their period,
    // not at the next poll: without a renewal time yet the poll would find it
    // passed and replace the new missions with their progress at once.
    public void FillSlots()
    {
        for (int slot = 1; slot <= 3; ++slot)
            PickMissionForSlot(slot);
        if (Data.nextRefreshTime == DateTime.MinValue)
            Data.nextRefreshTime = GameClock.Now().Date + Data.refreshPeriod;
        SaveManager.Save();
    }

    // The day's missions' own screen enters them when it opens before any
    // race did, so a new player finds the day's missions there, not
    // placeholders; a running group keeps its missions.
    public bool EnterDaysMissionsIfNone()
    {
        if (ActiveMissionIds.Count > 0 || !string.IsNullOrEmpty(CurrentGroupId) || Tracker.GetMissionsForKey(1) == null)
            return false;
        FillSlots();
        return true;
    }

    // The day's missions a race entered stay the day's across starts: the
    // saved slots are entered again as they are, none picked anew.
    void ResumeDaySlots()
    {
        if (Data.slotMissionIds.Count == 0 || ActiveMissionIds.Count > 0 || Tracker.GetMissionsForKey(1) == null)
            return;
        for (int slot = 1; slot <= Data.slotMissionIds.Count; ++slot)
            if (!string.IsNullOrEmpty(Data.slotMissionIds[slot - 1]))
                PickMissionForSlot(slot);
    }

    // Keeps the slot's mission while it is a candidate, else picks one at
    // random among the unfinished candidates whose category no earlier slot
    // holds. When none is left the finished lists are emptied once and the
    // pick is tried again; a slot that still has none stays empty.
    public string PickMissionForSlot(int slot)
    {
        List<MissionData> candidates = Tracker.GetMissionsForKey(slot);
        if (candidates == null)
        {
            Debug.LogError("GeneralMissionManager: no candidate list for daily slot " + slot);
            return NoMission;
        }
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            string current = slot <= Data.slotMissionIds.Count ? Data.slotMissionIds[slot - 1] : null;
            var pool = new List<MissionData>();
            foreach (MissionData candidate in candidates)
            {
                if (current != null && string.Equals(current, candidate.Id, StringComparison.Ordinal))
                {
                    AddRecordIfAbsent(candidate);
                    ActiveMissionIds.Add(candidate.Id);
                    return candidate.Id;
                }
                if (!IsFinishedId(candidate.Id) && !CategoryHeldBefore(slot, candidate.Category))
                    pool.Add(candidate);
            }
            if (!string.IsNullOrEmpty(current))
                return NoMission;
            if (pool.Count > 0)
            {
                MissionData picked = pool[PickIndex(pool.Count)];
                AddRecordIfAbsent(picked);
                ActiveMissionIds.Add(picked.Id);
                if (Data.slotMissionIds.Count < slot)
                    Data.slotMissionIds.Add(picked.Id);
                else
                    Data.slotMissionIds[slot - 1] = picked.Id;
                return picked.Id;
            }
            if (attempt == 0)
            {
                Debug.Log("GeneralMissionManager: every candidate of daily slot " + slot + " is finished; they are offered again");
                Data.finishedMissionIds.Clear();
                Data.finishedMissionHashes.Clear();
            }
        }
        return NoMission;
    }

    static int PickIndex(int count)
    {
        return OrvexEngine.Random.Range(0, count);
    }

    bool CategoryHeldBefore(int slot, string category)
    {
        if (string.IsNullOrEmpty(category))
            return false;
        for (int i = 0; i < slot - 1 && i < Data.slotMissionIds.Count; ++i)
        {
            MissionData held = FindMission(Data.slotMissionIds[i]);
            if (held != null && string.Equals(held.Category, category, StringComparison.Ordinal))
                return true;
        }
        return false;
    }

    // Before the manager has started the candidates are not read yet, and a
    // renewal would drop the saved slots and their records for nothing: they
    // stay, and the refresh routine renews them once the manager starts.
    public void RefreshSlots()
    {
        List<string> slots = Data.slotMissionIds;
        if (slots.Count == 0 || !IsInitialised)
            return;
        for (int i = 0; i < slots.Count; ++i)
        {
            string old = slots[i];
            slots[i] = string.Empty;
            ActiveMissionIds.Remove(old);
            Data.missionRecords.RemoveAll(r => string.Equals(r.Id, old, StringComparison.Ordinal));
            PickMissionForSlot(i + 1);
        }
        Data.nextRefreshTime = GameClock.Now().Date + Data.refreshPeriod;
        SaveManager.Save();
    }

    // The day's missions renewed once their refresh time has come; until
    // then they stay, with the progress their records hold.
    public void RefreshSlotsIfDue()
    {
        if (GameClock.Now() >= Data.nextRefreshTime)
            RefreshSlots();
    }

    public TimeSpan GetTimeUntilRefresh()
    {
        return Data.nextRefreshTime - GameClock.Now();
    }
}
