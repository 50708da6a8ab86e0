using System;
using System.Collections.Generic;
using OrvexEngine;

// Each definition's state, derived from the save: locked, newly unlocked,
// seen, available, completed. Nothing here is stored but the seen list.
public sealed partial class ContentCatalog
{
    // Prerequisite loops already logged, by their first id in sort order.
    readonly HashSet<string> reportedCycles = new HashSet<string>();

    public bool IsRecordedComplete(ContentDefinition definition)
    {
        if (definition == null)
            return false;
        return string.IsNullOrEmpty(definition.MissionId) || SaveManager.Data.IsContentRecorded(definition);
    }

    public bool HasObjectivePoints(ContentDefinition definition)
    {
        return definition != null && SaveManager.Data.objectivePoints >= definition.RequiredObjectivePoints;
    }

    public bool HasPointTotal(ContentDefinition definition)
    {
        return definition != null && SaveManager.Data.pointTotal >= definition.RequiredPointTotal;
    }

    // The date is given in UTC.
    public bool IsDateReached(ContentDefinition definition)
    {
        if (definition == null)
            return false;
        DateTime from = DateTime.SpecifyKind(definition.AvailableFrom, DateTimeKind.Utc);
        return GameClock.Now().ToUniversalTime() >= from;
    }

    // A prerequisite id that names nothing counts as none; a looping chain
    // never opens.
    public bool IsPrerequisiteMet(ContentDefinition definition, bool deep)
    {
        ContentDefinition prerequisite = PrerequisiteOf(definition);
        if (prerequisite == null)
            return true;
        if (IsInLoopingChain(definition))
            return false;
        return IsRecordedComplete(prerequisite) && (!deep || IsUnlockable(prerequisite, false));
    }

    public bool IsUnlockable(ContentDefinition definition, bool deep)
    {
        return definition != null && IsPrerequisiteMet(definition, deep) && HasObjectivePoints(definition) &&
               HasPointTotal(definition) && IsDateReached(definition);
    }

    public bool IsCompleted(ContentDefinition definition)
    {
        return IsRecordedComplete(definition) && HasObjectivePoints(definition);
    }

    public bool IsCompletedWithPrerequisites(ContentDefinition definition)
    {
        if (definition == null || IsInLoopingChain(definition))
            return false;
        for (ContentDefinition d = definition; d != null; d = PrerequisiteOf(d))
            if (!IsCompleted(d))
                return false;
        return true;
    }

    public bool IsAvailable(ContentDefinition definition)
    {
        if (definition == null)
            return false;
        if (string.IsNullOrEmpty(definition.PrerequisiteId))
            return !IsCompleted(definition);
        ContentDefinition prerequisite = PrerequisiteOf(definition);
        return prerequisite != null && IsCompleted(prerequisite) && !IsCompleted(definition) && IsUnlockable(definition, true);
    }

    // 0 locked, 1 newly unlocked, 2 unlocked and seen. Marking seen happens
    // after the state is taken, so the first look still says 1.
    public int GetState(ContentDefinition definition, bool markSeen)
    {
        int state = StateOf(definition);
        if (markSeen)
            MarkSeen(definition);
        return state;
    }

    // Saves even when nothing changed.
    public void MarkSeen(ContentDefinition definition)
    {
        if (StateOf(definition) == 1)
            SaveManager.Data.seenDefinitionHashes.Add(GameUtility.HashString(definition.Id));
        SaveManager.Save();
    }

    int StateOf(ContentDefinition definition)
    {
        if (definition == null || !IsUnlockable(definition, true))
            return 0;
        return SaveManager.Data.seenDefinitionHashes.Contains(GameUtility.HashString(definition.Id)) ? 2 : 1;
    }

    public int GetObjectiveCount(ContentDefinition definition)
    {
        CatalogMission mission = MissionOf(definition);
        return mission != null ? mission.Objectives.Count : 0;
    }

    public int GetCompletedObjectiveCount(ContentDefinition definition)
    {
        CatalogMission mission = MissionOf(definition);
        if (mission == null)
            return 0;
        int count = 0;
        foreach (CatalogObjective objective in mission.Objectives)
            if (ContentCatalogServices.Missions.IsObjectiveCompleted(objective.Id))
                ++count;
        return count;
    }

    static CatalogMission MissionOf(ContentDefinition definition)
    {
        ICatalogMissions missions = ContentCatalogServices.Missions;
        return definition != null && missions != null ? missions.FindMission(definition.MissionId) : null;
    }

    // Stops at an empty or unknown prerequisite, and before a link repeats.
    public int CountPrerequisiteDepth(ContentDefinition definition, int start)
    {
        int depth = start;
        var visited = new HashSet<ContentDefinition>();
        for (ContentDefinition d = PrerequisiteOf(definition); d != null && visited.Add(d); d = PrerequisiteOf(d))
            ++depth;
        return depth;
    }

    public string GetDeepestAvailableDefinitionId()
    {
        int bestDepth = 0;
        string result = string.Empty;
        foreach (ContentDefinition definition in DefinitionsInOrder())
        {
            ContentDefinition prerequisite = PrerequisiteOf(definition);
            if (prerequisite == null || !IsCompletedWithPrerequisites(prerequisite) || IsCompleted(definition))
                continue;
            int depth = CountPrerequisiteDepth(definition, 0);
            if (depth > bestDepth)
            {
                bestDepth = depth;
                result = definition.Id;
            }
        }
        return result;
    }

    ContentDefinition PrerequisiteOf(ContentDefinition definition)
    {
        return definition != null ? TryGetDefinition(definition.PrerequisiteId) : null;
    }

    // True when following the prerequisites from the definition comes back to
    // a definition already passed. Each loop is logged once.
    bool IsInLoopingChain(ContentDefinition definition)
    {
        var visited = new HashSet<ContentDefinition>();
        for (ContentDefinition d = definition; d != null; d = PrerequisiteOf(d))
        {
            if (visited.Add(d))
                continue;
            var members = new List<string>();
            ContentDefinition member = d;
            do
            {
                members.Add(member.Id);
                member = PrerequisiteOf(member);
            } while (member != d);
            members.Sort(StringComparer.Ordinal);
            if (reportedCycles.Add(members[0]))
                Debug.LogError("ContentCatalog: the prerequisites " + string.Join(" -> ", members.ToArray()) + " form a loop; they stay locked");
            return true;
        }
        return false;
    }
}
