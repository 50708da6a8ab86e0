using System;

// The general mission manager's missions as the catalogue reads them: a
// mission group is a catalogue mission and its missions are the objectives,
// each worth its reward's progress points.
public sealed class GeneralMissionCatalog : ICatalogMissions
{
    public CatalogMission FindMissionOfObjective(string objectiveId)
    {
        return PlayerProgressTracker.Exists ? ToCatalog(GeneralMissionManager.FindGroupOfMission(objectiveId)) : null;
    }

    public CatalogMission FindMission(string missionId)
    {
        return PlayerProgressTracker.Exists ? ToCatalog(PlayerProgressTracker.Instance.FindMissionGroup(missionId)) : null;
    }

    public bool IsObjectiveCompleted(string objectiveId)
    {
        return objectiveId != null && SaveManager.Data.finishedMissionIds.Contains(objectiveId);
    }

    public void NotifyDefinitionCompleted(string definitionId)
    {
        if (GeneralMissionManager.Exists)
            GeneralMissionManager.Instance.NotifyEntryMarker(definitionId);
    }

    static CatalogMission ToCatalog(MissionGroup group)
    {
        if (group == null)
            return null;
        var mission = new CatalogMission { Id = group.Id };
        foreach (MissionData data in group.Missions)
            mission.Objectives.Add(new CatalogObjective { Id = data.Id, RewardPoints = data.Reward != null ? data.Reward.ProgressPoints : 0,
                                                           ImageName = data.Icon });
        return mission;
    }
}
