using System.Collections.Generic;

// The mission sets of one owner: which are completed, the active one and its missions.
public sealed class SavedMissionSetRecord
{
    public List<string> completedSetIds = new List<string>();
    public string activeSetId;
    public List<string> collectedMissionIds = new List<string>();
    public List<SavedMissionRecord> missionRecords = new List<SavedMissionRecord>();
    public MissionReward reward;
}
