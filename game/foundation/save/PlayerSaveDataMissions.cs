using System;
using System.Collections.Generic;

// The player's mission, achievement and mission-set progress.
public sealed partial class PlayerSaveData
{
    public List<SavedMissionRecord> missionRecords = new List<SavedMissionRecord>();
    public List<SavedMissionRecord> achievementRecords = new List<SavedMissionRecord>();
    public List<string> finishedMissionIds = new List<string>();
    public List<string> unannouncedMissionIds = new List<string>();
    public HashSet<int> finishedMissionHashes = new HashSet<int>();
    public List<string> completedAchievementIds = new List<string>();
    public List<string> claimedAchievementIds = new List<string>();
    public List<string> completedGroupIds = new List<string>();
    public List<string> slotMissionIds = new List<string>();
    public DateTime nextRefreshTime = DateTime.MinValue;
    public TimeSpan refreshPeriod = TimeSpan.FromDays(1);
    public Dictionary<string, SavedMissionSetRecord> missionSetRecords = new Dictionary<string, SavedMissionSetRecord>();
    // Items whose unlock notice has not been shown yet, oldest first.
    public List<string> pendingUnlockNotices = new List<string>();

    // The owner whose mission sets earn progress: the selected first-table item.
    public string CurrentOwnerId
    {
        get
        {
            string owner = selectedItemIds[0];
            if (owner == null)
                throw new InvalidOperationException("no current selection");
            return owner;
        }
    }

    // A plain loop: every stat change of a race looks records up, and a
    // predicate over the id would be a closure and a delegate each time.
    public SavedMissionRecord FindMissionRecord(string id)
    {
        for (int i = 0; i < missionRecords.Count; ++i)
        {
            SavedMissionRecord record = missionRecords[i];
            if (string.Equals(record.Id, id, StringComparison.Ordinal))
                return record;
        }
        return null;
    }
}
