using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The game's progression content: definitions grouped into one ordered chain
// of groups, read from the JSON text kept in the preferences, looked up by
// id, with each definition's state derived from the save. A plain object and
// one of the start-up load steps.
public sealed partial class ContentCatalog : ILoadable
{
    // A completed mission of a group is a completed objective of its mission.
    public const string ObjectiveCompletedEvent = MissionEvents.MissionCompleted;
    public const string MissionEvent = "MissionEvent";
    public const string SpecialDefinitionEvent = "SpecialDefinitionEvent";
    public const string CatalogLoadedEvent = "ContentCatalogLoaded";
    public const string AppendixLoadedEvent = "ContentAppendixLoaded";
    public const string MainTextKey = "content_catalog";
    public const string AppendixTextKey = "content_catalog_appendix";

    static ContentCatalog instance;

    // Insertion order matters: the first group starts the chain.
    readonly List<string> groupOrder = new List<string>();
    readonly Dictionary<string, ContentGroup> groups = new Dictionary<string, ContentGroup>();
    readonly List<string> definitionOrder = new List<string>();
    readonly Dictionary<string, ContentDefinition> definitions = new Dictionary<string, ContentDefinition>();
    List<ContentGroup> orderedGroups;
    LoadResponse status;

    public static ContentCatalog Instance
    {
        get
        {
            if (instance == null)
                instance = new ContentCatalog();
            return instance;
        }
    }

    // A fresh instance for the next get_Instance (tests, a reset run).
    public static void ResetInstance()
    {
        instance = null;
    }

    public LoadResponse Status
    {
        get { return status; }
    }

    public void SetStatus(bool done, bool succeeded, string message)
    {
        status = new LoadResponse(done, succeeded, message);
    }

    public IEnumerator LoadRoutine()
    {
        return Initialize();
    }

    public LoadResponse GetLoadResponse()
    {
        return status;
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        SetStatus(done, succeeded, message);
    }

    public ContentDefinition TryGetDefinition(string id)
    {
        ContentDefinition definition;
        if (string.IsNullOrEmpty(id) || !definitions.TryGetValue(id, out definition))
            return null;
        if (definition.EndsWithTheWeekend)
            definition.endTime = ContentDefinition.EndOfTheWeekend(GameClock.Now());
        return definition;
    }

    public ContentDefinition GetCurrentDefinition()
    {
        return TryGetDefinition(SaveManager.Data.currentDefinitionId);
    }

    public ContentGroup FindGroup(string id)
    {
        ContentGroup group;
        return id != null && groups.TryGetValue(id, out group) ? group : null;
    }

    // The chain is built once: later loads change the groups, not the chain.
    public List<ContentGroup> GetOrderedGroups()
    {
        if (orderedGroups == null && groupOrder.Count > 0)
            orderedGroups = BuildChain();
        return orderedGroups != null ? new List<ContentGroup>(orderedGroups) : new List<ContentGroup>();
    }

    List<ContentGroup> BuildChain()
    {
        var chain = new List<ContentGroup>();
        ContentGroup current = groups[groupOrder[0]];
        while (current != null)
        {
            chain.Add(current);
            ContentGroup next = FindGroup(current.NextGroupId);
            if (next != null && chain.Contains(next))
            {
                Debug.LogError("ContentCatalog: the group chain loops back at '" + current.NextGroupId + "'");
                break;
            }
            current = next;
        }
        return chain;
    }

    public List<ContentGroup> GetGroupsWithTag(string tag)
    {
        var result = new List<ContentGroup>();
        foreach (ContentGroup group in GroupsInOrder())
            if (string.Equals(group.Tag, tag, StringComparison.Ordinal))
                result.Add(group);
        return result;
    }

    public ContentDefinition FindDefinitionByMission(string missionId)
    {
        foreach (ContentGroup group in GroupsInOrder())
            foreach (ContentDefinition definition in group.Definitions)
                if (string.Equals(definition.MissionId, missionId, StringComparison.Ordinal))
                    return definition;
        return null;
    }

    public string FindGroupIdByMission(string missionId)
    {
        foreach (ContentGroup group in GroupsInOrder())
            foreach (ContentDefinition definition in group.Definitions)
                if (string.Equals(definition.MissionId, missionId, StringComparison.Ordinal))
                    return group.Id;
        return null;
    }

    public List<string> GetSpecialDefinitionIds()
    {
        var result = new List<string>();
        foreach (ContentDefinition definition in DefinitionsInOrder())
            if (definition.Type == ContentDefinitionType.Special || definition.Type == ContentDefinitionType.Showcase)
                result.Add(definition.Id);
        return result;
    }

    public List<ContentDefinition> GetKeyedDefinitions(string key)
    {
        var result = new List<ContentDefinition>();
        foreach (ContentDefinition definition in DefinitionsInOrder())
            if (definition.Type == ContentDefinitionType.Keyed && string.Equals(definition.ListKey, key, StringComparison.Ordinal))
                result.Add(definition);
        return result;
    }

    public List<ContentDefinition> GetDefinitionsInGroupOfType(string groupId, ContentDefinitionType type)
    {
        var result = new List<ContentDefinition>();
        foreach (ContentDefinition definition in DefinitionsInOrder())
            if (definition.Type == type && string.Equals(definition.GroupId, groupId, StringComparison.Ordinal))
                result.Add(definition);
        return result;
    }

    // Groups and definitions in the order their ids were first added.
    IEnumerable<ContentGroup> GroupsInOrder()
    {
        foreach (string id in groupOrder)
            yield return groups[id];
    }

    // The definitions the screens mark as new: the first flag set, the race's clear.
    public List<ContentDefinition> GetNewDefinitions()
    {
        var result = new List<ContentDefinition>();
        foreach (ContentDefinition definition in DefinitionsInOrder())
            if (definition.FlagA && !definition.RaceFlag)
                result.Add(definition);
        return result;
    }

    IEnumerable<ContentDefinition> DefinitionsInOrder()
    {
        foreach (string id in definitionOrder)
            yield return definitions[id];
    }
}
