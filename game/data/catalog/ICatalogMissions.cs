// The missions the catalogue's definitions are linked to.
public interface ICatalogMissions
{
    // The first mission that lists the objective; null when none does.
    CatalogMission FindMissionOfObjective(string objectiveId);
    // Null when no mission has the id.
    CatalogMission FindMission(string missionId);
    bool IsObjectiveCompleted(string objectiveId);
    void NotifyDefinitionCompleted(string definitionId);
}
