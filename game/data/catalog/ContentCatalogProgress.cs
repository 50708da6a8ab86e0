using System;
using System.Collections.Generic;

// Recording completions: a completed mission objective adds its points and
// completes the definition linked to the mission.
public sealed partial class ContentCatalog
{
    // A report to the app tracking at every fifth completed definition.
    const int ProgressReportStep = 5;

    public void OnObjectiveCompleted(EventPayload payload)
    {
        ICatalogMissions missions = ContentCatalogServices.Missions;
        string objectiveId = payload.Count > 0 ? payload.Get<string>(0) : null;
        CatalogMission mission = missions != null ? missions.FindMissionOfObjective(objectiveId) : null;
        if (mission == null)
            return;
        PlayerSaveData data = SaveManager.Data;
        CatalogObjective objective = mission.Objectives.Find(o => string.Equals(o.Id, objectiveId, StringComparison.Ordinal));
        if (objective != null)
            data.SetObjectivePointsAndNotify(data.objectivePoints + objective.RewardPoints);
        string groupId = FindGroupIdByMission(mission.Id);
        ContentDefinition definition = FindDefinitionByMission(mission.Id);
        if (groupId == null || definition == null)
            return;
        if (ContentCatalogServices.GrantReward != null)
            ContentCatalogServices.GrantReward(definition);
        RecordCompletion(data, definition, missions);
        if (!RaceSession.Exists)
            SaveManager.Save();
    }

    static void RecordCompletion(PlayerSaveData data, ContentDefinition definition, ICatalogMissions missions)
    {
        List<string> ids;
        if (!data.RecordedContent.TryGetValue(definition.GroupId, out ids) || ids == null)
        {
            ids = new List<string>();
            data.RecordedContent[definition.GroupId] = ids;
        }
        if (ids.Contains(definition.Id))
            return;
        ids.Add(definition.Id);
        data.lastCompletedDefinitionId = definition.Id;
        missions.NotifyDefinitionCompleted(definition.Id);
        int total = data.CountCompletedDefinitions();
        if (total != 0 && total % ProgressReportStep == 0 && ContentCatalogServices.ReportProgress != null)
            ContentCatalogServices.ReportProgress(total);
        data.completionPending = false;
    }

    public void OnMissionEvent(EventPayload payload)
    {
        string missionId = payload.Count > 0 ? payload.Get<string>(0) : null;
        ContentDefinition definition = FindDefinitionByMission(missionId);
        if (definition != null && definition.Type == ContentDefinitionType.MissionEvent)
            EventBus.Broadcast(SpecialDefinitionEvent);
    }
}
