using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The game's mission manager: group play (every mission of a started group
// active together, the group completed once all are collected) and free play
// (the tracker's templates and three daily slots refreshed at a configured
// time). Completed missions move through the player's finished and
// unannounced lists. Race flow and slot picking are in GeneralMissionManagerRace.cs.
// Other areas call FindCurrentGroup also FindEntryById; it is this.
public sealed partial class GeneralMissionManager : MissionManager<GeneralMissionManager>
{
    public const string TutorialTemplateA = "tutorial_first";
    public const string TutorialTemplateB = "tutorial_second";
    public const string EntryMarkerId = "entry_marker";
    public const string EntryMarkerName = "marker";
    public const string PromptConfigKey = "mission_prompt_entry";
    public const float RefreshPollSeconds = 5.0f;

    public string GroupSelectionId;
    public string CurrentGroupId;
    public List<string> ActiveMissionIds = new List<string>();
    public Dictionary<string, SavedMissionRecord> RaceRecords = new Dictionary<string, SavedMissionRecord>();
    public List<string> CompletedAtRaceStart = new List<string>();
    public List<string> CompleteNow = new List<string>();
    public List<string> CompletedAtRaceEnd = new List<string>();
    public List<SavedMissionRecord> NewlyCompleted = new List<SavedMissionRecord>();
    public bool PromptShown;
    public bool AutoCompleteGroups = true;
    public int CompletedCount;
    public int AnnouncedCount;

    // The ids this process added to the save's unannounced list; those of
    // earlier runs had their news then.
    static readonly HashSet<string> recordedThisRun = new HashSet<string>(StringComparer.Ordinal);

    public static bool RecordedThisRun(string id)
    {
        return recordedThisRun.Contains(id);
    }

    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    static PlayerProgressTracker Tracker
    {
        get { return PlayerProgressTracker.Instance; }
    }

    public override void Initialise()
    {
        base.Initialise();
        EventBus.AddListener(MissionEvents.StageKind, this, OnStageKind);
        EventBus.AddListener(MissionEvents.RunStep, this, CommitRaceProgress);
        EventBus.AddListener(MissionEvents.RaceLaunch, this, CommitRaceProgress);
        EventBus.AddListener(MissionEvents.RaceStarted, this, OnRaceStarted);
        EventBus.AddListener(MissionEvents.MissionCardsRefresh, this, OnMissionAnnounced);
        EventBus.AddListener(MissionEvents.TutorialStepA, this, payload => CompleteTemplateChain(TutorialTemplateA));
        EventBus.AddListener(MissionEvents.TutorialStepB, this, payload => CompleteTemplateChain(TutorialTemplateB));
        ResumeDaySlots();
        StartCoroutine(RefreshRoutine());
        AnnouncedCount = 0;
        CompletedCount = 0;
        NewlyCompleted.Clear();
    }

    IEnumerator RefreshRoutine()
    {
        while (true)
        {
            RefreshSlotsIfDue();
            yield return new WaitForSeconds(RefreshPollSeconds);
        }
    }

    // --- Records.

    public override SavedMissionRecord GetRecord(string missionId)
    {
        SavedMissionRecord record;
        if (missionId != null && RaceRecords.TryGetValue(missionId, out record))
            return record;
        return Data.FindMissionRecord(missionId);
    }

    // The active records with their missions, skipping ids without either.
    IEnumerable<KeyValuePair<SavedMissionRecord, MissionData>> ActiveRecords()
    {
        foreach (string id in ActiveMissionIds.ToArray())
        {
            SavedMissionRecord record = GetRecord(id);
            if (record == null)
                continue;
            MissionData mission = FindMission(record.Id);
            if (mission != null)
                yield return new KeyValuePair<SavedMissionRecord, MissionData>(record, mission);
        }
    }

    public override List<MissionProgress> GetActiveProgress()
    {
        var list = new List<MissionProgress>();
        foreach (string id in ActiveMissionIds)
        {
            SavedMissionRecord record = GetRecord(id);
            if (record == null)
            {
                Debug.LogError("GeneralMissionManager: no saved record of the active mission " + id);
                return new List<MissionProgress>();
            }
            list.Add(CreateProgress(FindMission(id), record));
        }
        // A stable sort: entries without mission compare equal.
        var ordered = new List<MissionProgress>(list.Count);
        foreach (MissionProgress entry in list)
        {
            int at = ordered.Count;
            while (at > 0 && Order(ordered[at - 1]) > Order(entry))
                --at;
            ordered.Insert(at, entry);
        }
        return ordered;
    }

    static int Order(MissionProgress entry)
    {
        return entry.Mission != null ? entry.Mission.SortOrder : int.MinValue;
    }

    public bool AddRecordIfAbsent(MissionData mission)
    {
        return AddRecordIfAbsent(mission.Id);
    }

    public bool AddRecordIfAbsent(MissionTemplate template)
    {
        return AddRecordIfAbsent(template.Id);
    }

    bool AddRecordIfAbsent(string id)
    {
        if (HasSavedRecord(id) || IsFinishedId(id))
            return true;
        Data.missionRecords.Add(new SavedMissionRecord(id));
        return false;
    }

    public bool HasSavedRecord(string id)
    {
        return Data.FindMissionRecord(id) != null;
    }

    public bool IsFinishedId(string id)
    {
        return Data.finishedMissionIds.Contains(id);
    }

    public bool IsActiveMission(string id)
    {
        return ActiveMissionIds.Contains(id);
    }

    // --- Statistic changes and completion.

    public override void OnStatChanged(string statKey, string qualifier, float amount)
    {
        foreach (KeyValuePair<SavedMissionRecord, MissionData> pair in ActiveRecords())
        {
            SavedMissionRecord record = pair.Key;
            MissionData mission = pair.Value;
            if (mission.StatKey != statKey || !QualifierMatches(qualifier, mission) ||
                !QualifierMatchesPlayMode(mission.RequiredPlayModeId) || !QualifierMatchesRacer(mission.RequiredRacerId))
                continue;
            if (IsFinishedId(mission.Id) && !IsCurrentEntryFlagSet())
                continue;
            bool template = IsTemplate(mission.Id);
            if (template && !IsTemplateUnlocked(mission.Id))
                continue;
            double old = record.GetValue(statKey);
            double now = old + amount;
            record.Values[statKey] = now;
            bool complete = IsComplete(record);
            bool lost = false;
            if (CompleteNow.Contains(record.Id) && !complete)
            {
                CompleteNow.Remove(record.Id);
                lost = true;
            }
            else if (complete && !CompleteNow.Contains(record.Id))
            {
                CompleteNow.Add(record.Id);
            }
            bool notify = lost || (!record.Skipped && CrossesStep(mission, (float)old, (float)now));
            EventBus.Broadcast(MissionEvents.MissionValueChanged, mission.Id, (int)now, notify);
            RequestSave();
            CheckCompletions(mission.Id, IsCurrentEntryFlagSet());
        }
    }

    public bool IsComplete(SavedMissionRecord record)
    {
        MissionData mission = record != null ? FindMission(record.Id) : null;
        if (mission == null)
            return false;
        double value = record.GetValue(mission.StatKey);
        bool complete = mission.AtLeast ? value >= mission.Target : value < mission.Target;
        if (mission.RaceTimeLimit > 0f && MissionServices.RaceExists)
        {
            float elapsed = MissionServices.Race.TotalTime;
            if (!float.IsNaN(elapsed) && !float.IsNaN(mission.RaceTimeLimit))
                complete = complete && mission.RaceTimeLimit >= elapsed;
        }
        return complete;
    }

    public bool IsRecordReady(SavedMissionRecord record, MissionData mission, bool strict)
    {
        if (mission == null)
            return false;
        if (!IsComplete(record) && !record.Skipped)
            return false;
        return strict || IsCurrentEntryFlagSet() || (mission.PerRace && !mission.AtLeast) ||
               (IsTemplate(mission.Id) && IsTemplateUnlocked(mission.Id));
    }

    public bool IsClaimable(SavedMissionRecord record)
    {
        return !record.Collected && !Data.unannouncedMissionIds.Contains(record.Id) &&
               !Data.finishedMissionHashes.Contains(GameUtility.HashString(record.Id));
    }

    public void CheckCompletions(string missionId, bool force)
    {
        foreach (KeyValuePair<SavedMissionRecord, MissionData> pair in ActiveRecords())
        {
            SavedMissionRecord record = pair.Key;
            MissionData mission = pair.Value;
            bool template = IsTemplate(mission.Id);
            if ((template || missionId != null) && !string.Equals(mission.Id, missionId, StringComparison.Ordinal))
                continue;
            if (!IsRecordReady(record, mission, true) || !(mission.AtLeast || force) || NewlyCompleted.Contains(record))
                continue;
            NewlyCompleted.Add(record);
            if (!template)
                ++CompletedCount;
            CountedItem selected = CountedItemCatalog.TryGetItem(Data.GetSelectionNameOrDefault());
            if (selected != null && selected.bonus && MissionServices.RaceExists)
                MissionServices.Race.IncrementMissionCounter();
            if (IsClaimable(record))
            {
                ++AnnouncedCount;
                EventBus.Broadcast(MissionEvents.MissionCompleted, record.Id);
                EventBus.Broadcast(MissionEvents.MissionCardsRefresh, record.Id);
                if (template)
                    CompleteTemplateChain(record.Id);
                MaybeOfferPrompt();
            }
        }
        foreach (SavedMissionRecord record in NewlyCompleted.ToArray())
        {
            if (!IsClaimable(record))
                continue;
            bool template = IsTemplate(record.Id);
            bool prerequisiteMet = template && IsTemplatePrerequisiteMet(record.Id);
            if (!template)
                CompleteObjective(record.Id);
            else if (prerequisiteMet)
                MarkFinished(record.Id);
            Data.unannouncedMissionIds.Add(record.Id);
            recordedThisRun.Add(record.Id);
            RequestSave();
            EventBus.Broadcast(MissionEvents.MissionCardsRefresh, record.Id);
            if (prerequisiteMet)
                ActiveMissionIds.Remove(record.Id);
        }
        if (NewlyCompleted.Count > 0)
            EventBus.Broadcast(MissionEvents.MissionListChanged);
    }

    void MarkFinished(string id)
    {
        if (!Data.finishedMissionIds.Contains(id))
            Data.finishedMissionIds.Add(id);
        Data.finishedMissionHashes.Add(GameUtility.HashString(id));
    }

    public bool CollectMissionReward(SavedMissionRecord record)
    {
        MissionData mission = FindMission(record.Id);
        if (mission != null)
            QueueReward(mission.Reward);
        record.Collected = true;
        return true;
    }

    // --- Templates.

    bool IsTemplate(string id)
    {
        return Tracker.HasMissionTemplate(id);
    }

    public bool IsTemplatePrerequisiteMet(string id)
    {
        MissionTemplate template = Tracker.FindMissionTemplate(id);
        return template == null || string.IsNullOrEmpty(template.FirstPrerequisiteId) ||
               IsFinishedId(template.FirstPrerequisiteId);
    }

    public bool IsTemplateUnlocked(string id)
    {
        if ((id == TutorialTemplateA || id == TutorialTemplateB) && IsCurrentEntryFlagSet())
            return false;
        MissionTemplate template = Tracker.FindMissionTemplate(id);
        return template == null || string.IsNullOrEmpty(template.SecondPrerequisiteId) ||
               IsFinishedId(template.SecondPrerequisiteId);
    }

    public void CompleteTemplateChain(string templateId)
    {
        foreach (string id in ActiveMissionIds.ToArray())
        {
            MissionTemplate template = Tracker.FindMissionTemplate(id);
            if (template != null && string.Equals(template.FirstPrerequisiteId, templateId, StringComparison.Ordinal))
            {
                MarkFinished(id);
                ActiveMissionIds.Remove(id);
            }
        }
        ActiveMissionIds.Remove(templateId);
        if (!IsFinishedId(templateId))
            MarkFinished(templateId);
        SaveManager.Save();
    }

    public void EnterFreePlay()
    {
        GroupSelectionId = null;
        CurrentGroupId = null;
        ActiveMissionIds.Clear();
        AddTemplateMissions();
    }

    public void AddTemplateMissions()
    {
        foreach (MissionTemplate template in Tracker.MissionTemplates)
        {
            if (IsFinishedId(template.Id))
                continue;
            AddRecordIfAbsent(template);
            ActiveMissionIds.Add(template.Id);
        }
    }

    // --- Look-ups.

    // A group mission, else a mission made from a template, else a daily
    // slot's candidate.
    public MissionData FindMission(string id)
    {
        if (!PlayerProgressTracker.Exists)
            return null;
        return Tracker.FindGroupMission(id) ?? Tracker.CreateMissionFromTemplate(id) ?? Tracker.FindMissionInKeyedLists(id);
    }

    // The progress of any mission by id, saved or not; null without the mission.
    public MissionProgress ProgressOf(string id)
    {
        MissionData mission = FindMission(id);
        return mission != null ? CreateProgress(mission, GetRecord(id)) : null;
    }

    public MissionGroup FindCurrentGroup()
    {
        return CurrentGroupId == null ? null : Tracker.FindMissionGroup(CurrentGroupId);
    }

    public MissionData FindMissionInCurrentGroup(string id)
    {
        MissionGroup group = FindCurrentGroup();
        return group != null ? group.Missions.Find(m => string.Equals(m.Id, id, StringComparison.Ordinal)) : null;
    }

    public static MissionGroup FindGroupOfMission(string id)
    {
        return Tracker.MissionGroups.Find(g => g.Missions.Exists(m => string.Equals(m.Id, id, StringComparison.Ordinal)));
    }

    public static int CountCompletedInGroup(string groupId)
    {
        MissionGroup group = Tracker.FindMissionGroup(groupId);
        return group == null ? 0 : group.Missions.FindAll(m => Data.finishedMissionIds.Contains(m.Id)).Count;
    }

    public List<string> NewReadyIds()
    {
        return CompleteNow.FindAll(id => !CompletedAtRaceStart.Contains(id));
    }

    public List<string> ReadyNotAtRaceEnd()
    {
        return CompleteNow.FindAll(id => !CompletedAtRaceEnd.Contains(id));
    }

    public List<string> CompletedDuringRace()
    {
        return CompletedAtRaceEnd.FindAll(id => !CompletedAtRaceStart.Contains(id));
    }

    public bool HasThreeCompletions()
    {
        return AnnouncedCount > 2;
    }

    public static bool HasThreeCompletionsNow()
    {
        return Exists && Instance.HasThreeCompletions();
    }

    // The flag of the current content entry; set when the catalogue has no definition.
    public static bool IsCurrentEntryFlagSet()
    {
        IMissionContent content = MissionServices.Content;
        bool? flag = content != null ? content.GetEntryFlag(RaceState.currentContentId) : null;
        return flag ?? true;
    }

    public static bool IsCurrentEntryKind45()
    {
        IMissionContent content = MissionServices.Content;
        if (content == null || content.GetEntryFlag(RaceState.currentContentId) == null)
            return false;
        int kind = content.GetEntryKind(RaceState.currentContentId);
        return kind == 4 || kind == 5;
    }

    public void NotifyEntryMarker(string id)
    {
        if (string.Equals(id, EntryMarkerId, StringComparison.Ordinal))
            EventBus.Broadcast(MissionEvents.EntryMarker, EntryMarkerName);
    }

    void OnMissionAnnounced(EventPayload payload)
    {
        string id = payload.Get<string>(0);
        if (Tracker.HasMissionTemplate(id))
            EventBus.Broadcast(MissionEvents.ShowMissionHint, id);
    }

    // Offers the configured slot entry once per race while the current entry allows it.
    void MaybeOfferPrompt()
    {
        IMissionContent content = MissionServices.Content;
        if (!IsCurrentEntryFlagSet() || content == null || content.GetEntryValue(RaceState.currentContentId) <= 1 ||
            PromptShown || MissionServices.SlotPrompt == null)
            return;
        string id;
        GameConfig.TryGetString(PromptConfigKey, out id, null);
        if (id != null && MissionServices.SlotPrompt(id))
            PromptShown = true;
    }

    // --- Reward values.

    // The mission table's reward values ("extra_values") by index, such as
    // the share panel's channels; 0 past the list's end or before the table
    // is read.
    public int GetRewardValue(int index)
    {
        PlayerProgressTracker tracker = PlayerProgressTracker.Exists ? Tracker : null;
        if (tracker == null || index < 0 || index >= tracker.ExtraValues.Count)
            return 0;
        return tracker.ExtraValues[index];
    }
}
