using System.Collections.Generic;

// Saving and loading of the statistics, the mission progress and the item
// records of the levels, under keys of their own (never change one).
public sealed partial class SaveManager
{
    public static class ProgressKeys
    {
        public const string Statistics = "statistics";
        public const string MissionRecords = "missionRecords";
        public const string AchievementRecords = "achievementRecords";
        public const string FinishedMissionIds = "finishedMissionIds";
        public const string UnannouncedMissionIds = "unannouncedMissionIds";
        public const string FinishedMissionHashes = "finishedMissionHashes";
        public const string CompletedAchievementIds = "completedAchievementIds";
        public const string ClaimedAchievementIds = "claimedAchievementIds";
        public const string CompletedGroupIds = "completedGroupIds";
        public const string SlotMissionIds = "slotMissionIds";
        public const string NextRefreshTime = "nextRefreshTime";
        public const string RefreshPeriod = "refreshPeriod";
        public const string MissionSetRecords = "missionSetRecords";
        public const string PendingUnlockNotices = "pendingUnlockNotices";
    }

    static void SaveProgressFields(PlayerSaveData d)
    {
        Json(ProgressKeys.Statistics, d.statistics);
        Json(ProgressKeys.MissionRecords, d.missionRecords);
        Json(ProgressKeys.AchievementRecords, d.achievementRecords);
        Json(ProgressKeys.FinishedMissionIds, d.finishedMissionIds);
        Json(ProgressKeys.UnannouncedMissionIds, d.unannouncedMissionIds);
        Json(ProgressKeys.FinishedMissionHashes, d.finishedMissionHashes);
        Json(ProgressKeys.CompletedAchievementIds, d.completedAchievementIds);
        Json(ProgressKeys.ClaimedAchievementIds, d.claimedAchievementIds);
        Json(ProgressKeys.CompletedGroupIds, d.completedGroupIds);
        Json(ProgressKeys.SlotMissionIds, d.slotMissionIds);
        Date(ProgressKeys.NextRefreshTime, d.nextRefreshTime);
        Json(ProgressKeys.RefreshPeriod, d.refreshPeriod.Ticks);
        Json(ProgressKeys.MissionSetRecords, d.missionSetRecords);
        Json(ProgressKeys.PendingUnlockNotices, d.pendingUnlockNotices);
        SaveItemFields(d);
        SaveContentFields(d);
        SaveMenuFields(d);
        SaveDailyFields(d);
    }

    static void LoadProgressFields(PlayerSaveData d)
    {
        Json(ProgressKeys.Statistics, ref d.statistics);
        Json(ProgressKeys.MissionRecords, ref d.missionRecords);
        Json(ProgressKeys.AchievementRecords, ref d.achievementRecords);
        Json(ProgressKeys.FinishedMissionIds, ref d.finishedMissionIds);
        Json(ProgressKeys.UnannouncedMissionIds, ref d.unannouncedMissionIds);
        Json(ProgressKeys.FinishedMissionHashes, ref d.finishedMissionHashes);
        Json(ProgressKeys.CompletedAchievementIds, ref d.completedAchievementIds);
        Json(ProgressKeys.ClaimedAchievementIds, ref d.claimedAchievementIds);
        Json(ProgressKeys.CompletedGroupIds, ref d.completedGroupIds);
        Json(ProgressKeys.SlotMissionIds, ref d.slotMissionIds);
        Date(ProgressKeys.NextRefreshTime, ref d.nextRefreshTime);
        long ticks = d.refreshPeriod.Ticks;
        Json(ProgressKeys.RefreshPeriod, ref ticks);
        d.refreshPeriod = new System.TimeSpan(ticks);
        Json(ProgressKeys.MissionSetRecords, ref d.missionSetRecords);
        Json(ProgressKeys.PendingUnlockNotices, ref d.pendingUnlockNotices);
        LoadItemFields(d);
        LoadContentFields(d);
        LoadMenuFields(d);
        LoadDailyFields(d);
        // A stored null (an old or damaged save) reads as empty.
        if (d.statistics == null)
            d.statistics = new Dictionary<string, float>();
        if (d.missionSetRecords == null)
            d.missionSetRecords = new Dictionary<string, SavedMissionSetRecord>();
        if (d.pendingUnlockNotices == null)
            d.pendingUnlockNotices = new List<string>();
    }
}
