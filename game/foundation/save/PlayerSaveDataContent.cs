using System;
using System.Collections.Generic;

// The catalogue's progress in the save: seen definitions (id hashes), the
// last completed and the current definition, objective points, the point
// total, the completion-pending flag, claimed and visited ids. The completed definitions are the
// recorded content (group id -> definition ids).
public sealed partial class PlayerSaveData
{
    public const string ObjectivePointsChangedEvent = "ObjectivePointsChanged";

    public List<int> seenDefinitionHashes = new List<int>();
    public string lastCompletedDefinitionId = string.Empty;
    public string currentDefinitionId = string.Empty;
    public bool currentDefinitionChanged;
    public int objectivePoints;
    public int pointTotal;
    public bool completionPending;
    // Played intro ids and claimed reward ids; definitions the map visited.
    public List<string> claimedIds = new List<string>();
    public List<string> visitedDefinitionIds = new List<string>();

    public void SetObjectivePointsAndNotify(int points)
    {
        objectivePoints = points;
        EventBus.Broadcast(ObjectivePointsChangedEvent);
    }

    public int CountCompletedDefinitions()
    {
        return CountRecordedContent();
    }

    public void SetCurrentContentId(string id)
    {
        if (!string.Equals(id, currentDefinitionId, StringComparison.Ordinal))
            currentDefinitionChanged = true;
        currentDefinitionId = id;
    }
}

public sealed partial class SaveManager
{
    public static class ContentKeys
    {
        public const string SeenDefinitions = "seenDefinitions";
        public const string LastCompletedDefinition = "lastCompletedDefinition";
        public const string CurrentDefinition = "currentDefinition";
        public const string ObjectivePoints = "objectivePoints";
        public const string PointTotal = "pointTotal";
        public const string CompletionPending = "completionPending";
        public const string ClaimedIds = "claimedIds";
        public const string VisitedDefinitions = "visitedDefinitions";
    }

    static void SaveContentFields(PlayerSaveData d)
    {
        Json(ContentKeys.SeenDefinitions, d.seenDefinitionHashes);
        Json(ContentKeys.LastCompletedDefinition, d.lastCompletedDefinitionId);
        Json(ContentKeys.CurrentDefinition, d.currentDefinitionId);
        Json(ContentKeys.ObjectivePoints, d.objectivePoints);
        Json(ContentKeys.PointTotal, d.pointTotal);
        Json(ContentKeys.CompletionPending, d.completionPending);
        Json(ContentKeys.ClaimedIds, d.claimedIds);
        Json(ContentKeys.VisitedDefinitions, d.visitedDefinitionIds);
    }

    static void LoadContentFields(PlayerSaveData d)
    {
        Json(ContentKeys.SeenDefinitions, ref d.seenDefinitionHashes);
        Json(ContentKeys.LastCompletedDefinition, ref d.lastCompletedDefinitionId);
        Json(ContentKeys.CurrentDefinition, ref d.currentDefinitionId);
        Json(ContentKeys.ObjectivePoints, ref d.objectivePoints);
        Json(ContentKeys.PointTotal, ref d.pointTotal);
        Json(ContentKeys.CompletionPending, ref d.completionPending);
        Json(ContentKeys.ClaimedIds, ref d.claimedIds);
        Json(ContentKeys.VisitedDefinitions, ref d.visitedDefinitionIds);
        // A stored null (a damaged save) reads as empty.
        if (d.seenDefinitionHashes == null)
            d.seenDefinitionHashes = new List<int>();
        if (d.claimedIds == null)
            d.claimedIds = new List<string>();
        if (d.visitedDefinitionIds == null)
            d.visitedDefinitionIds = new List<string>();
    }
}
