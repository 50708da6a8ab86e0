using System;
using System.Collections.Generic;
using OrvexEngine;

// The statistic operations (every change is announced as StatChanged) and
// the look-ups over the loaded tables.
public sealed partial class PlayerProgressTracker
{
    // The tag of the player's racer objects.
    public const string PlayerTag = RacerTags.PlayerTag;
    public const string KindCountA = "kind_count_a";
    public const string KindCountB = "kind_count_b";
    public const string MarkerText = "_marked";
    public const string MarkedName = "marked_gate";
    public const string MarkQualifier = "marked";

    static Dictionary<string, int> markNames;

    public void AddStatForPlayer(GameObject racer, string key, float amount, string qualifier)
    {
        if (racer == null || !racer.CompareTag(PlayerTag))
            return;
        SaveManager.AddToStat(key, amount);
        EventBus.Broadcast(MissionEvents.StatChanged, key, amount, qualifier);
    }

    public void SetStatAndNotify(string key, float value, string qualifier)
    {
        float old = SaveManager.GetStat(key);
        SaveManager.SetStat(key, value);
        EventBus.Broadcast(MissionEvents.StatChanged, key, value - old, qualifier);
    }

    // A high-score update: only a strictly higher value is stored and announced.
    public void RaiseStatTo(string key, float value, string qualifier)
    {
        float old = SaveManager.GetStat(key);
        if (!(old < value))
            return;
        SaveManager.SetStat(key, value);
        EventBus.Broadcast(MissionEvents.StatChanged, key, value - old, qualifier);
    }

    // A count that matters with and without its context: stored once,
    // announced with the qualifier and then, when there is one, without.
    public void CountQualified(string key, float amount, string qualifier)
    {
        qualifier = qualifier ?? string.Empty;
        SaveManager.AddToStat(key, amount);
        EventBus.Broadcast(MissionEvents.StatChanged, key, amount, qualifier);
        if (qualifier.Length > 0)
            EventBus.Broadcast(MissionEvents.StatChanged, key, amount, string.Empty);
    }

    // Every racer's event counts unqualified; the player's also with its kind.
    public void CountKindA(GameObject racer, string kind)
    {
        CountKind(racer, KindCountA, kind);
    }

    public void CountKindB(GameObject racer, string kind)
    {
        CountKind(racer, KindCountB, kind);
    }

    void CountKind(GameObject racer, string key, string kind)
    {
        EventBus.Broadcast(MissionEvents.StatChanged, key, 1.0f, string.Empty);
        AddStatForPlayer(racer, key, 1.0f, kind);
    }

    public bool IsMarkedName(string name)
    {
        return name != null && name.IndexOf(MarkerText, StringComparison.OrdinalIgnoreCase) >= 0;
    }

    public string GetMarkQualifier(string name)
    {
        if (name == null)
            return null;
        if (markNames == null)
            markNames = new Dictionary<string, int> { { MarkedName, 0 } };
        int index;
        return markNames.TryGetValue(name, out index) && index == 0 ? MarkQualifier : null;
    }

    // --- Look-ups. Ids compare ordinally; the first match wins.

    public List<MissionGroup> MissionGroups
    {
        get { return missionGroups; }
    }

    public List<MissionSet> MissionSets
    {
        get { return missionSets; }
    }

    public List<AchievementData> Achievements
    {
        get { return achievements; }
    }

    public List<MissionData> Missions
    {
        get { return missions; }
    }

    public List<int> ExtraValues
    {
        get { return extraValues; }
    }

    public List<MissionTemplate> MissionTemplates
    {
        get { return missionTemplates; }
    }

    public AchievementData FindAchievement(string id)
    {
        return achievements.Find(a => Same(a.Id, id));
    }

    public MissionData FindMission(string id)
    {
        return missions.Find(m => Same(m.Id, id));
    }

    public MissionGroup FindMissionGroup(string id)
    {
        return missionGroups.Find(g => Same(g.Id, id));
    }

    public MissionData FindMissionInKeyedLists(string id)
    {
        foreach (List<MissionData> list in missionsByKey.Values)
        {
            MissionData found = list.Find(m => Same(m.Id, id));
            if (found != null)
                return found;
        }
        return null;
    }

    public MissionSet FindMissionSet(string id)
    {
        return missionSets.Find(s => Same(s.Id, id));
    }

    // The match of the last set that has one.
    public MissionData FindMissionInSets(string id)
    {
        MissionData found = null;
        foreach (MissionSet set in missionSets)
        {
            MissionData match = set.Missions.Find(m => Same(m.Id, id));
            if (match != null)
                found = match;
        }
        return found;
    }

    public MissionData CreateMissionFromTemplate(string id)
    {
        MissionTemplate template = FindMissionTemplate(id);
        return template != null ? new MissionData(template) : null;
    }

    public bool HasMissionTemplate(string id)
    {
        return FindMissionTemplate(id) != null;
    }

    public MissionTemplate FindMissionTemplate(string id)
    {
        return missionTemplates.Find(t => Same(t.Id, id));
    }

    static bool Same(string a, string b)
    {
        return string.Equals(a, b, StringComparison.Ordinal);
    }
}
