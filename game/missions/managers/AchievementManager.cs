using System;
using System.Collections.Generic;
using OrvexEngine;

// The permanent achievements: one saved record each from the first run on;
// a record that reaches its target is completed, reported to the game
// services and announced; its reward is claimed later, or at once with AutoClaim.
public sealed class AchievementManager : MissionManager<AchievementManager>
{
    public bool AutoClaim;

    static PlayerSaveData Data
    {
        get { return SaveManager.Data; }
    }

    public static AchievementData FindAchievement(string id)
    {
        return PlayerProgressTracker.Exists ? PlayerProgressTracker.Instance.FindAchievement(id) : null;
    }

    public static int PendingCount
    {
        get { return Data.completedAchievementIds.Count; }
    }

    public override void OnStatChanged(string statKey, string qualifier, float amount)
    {
        bool changed = false;
        foreach (SavedMissionRecord record in Data.achievementRecords)
        {
            AchievementData achievement = FindAchievement(record.Id);
            if (achievement == null || achievement.StatKey != statKey || !QualifierMatches(qualifier, achievement))
                continue;
            record.Values[statKey] = record.GetValue(statKey) + amount;
            SavePending = true;
            changed = true;
        }
        if (changed)
            CheckCompletions();
    }

    public override SavedMissionRecord GetRecord(string id)
    {
        return Data.achievementRecords.Find(r => string.Equals(r.Id, id, StringComparison.Ordinal));
    }

    public override List<MissionProgress> GetActiveProgress()
    {
        var list = new List<MissionProgress>();
        foreach (SavedMissionRecord record in Data.achievementRecords)
        {
            AchievementData achievement = FindAchievement(record.Id);
            if (achievement != null)
                list.Add(CreateProgress(achievement, record));
        }
        return list;
    }

    // On a first run (all three lists empty) one record per achievement.
    public override void OnTablesReloaded()
    {
        PlayerSaveData data = Data;
        if (data.achievementRecords.Count > 0 || data.completedAchievementIds.Count > 0 || data.claimedAchievementIds.Count > 0)
            return;
        foreach (AchievementData achievement in PlayerProgressTracker.Instance.Achievements)
        {
            data.achievementRecords.Add(new SavedMissionRecord(achievement.Id));
            // New records are a change of the saved values like any other.
            SavePending = true;
        }
    }

    public static bool IsReadyToComplete(SavedMissionRecord record)
    {
        AchievementData achievement = FindAchievement(record.Id);
        if (achievement == null || record.Collected)
            return false;
        return record.GetValue(achievement.StatKey) >= achievement.Target || record.Skipped;
    }

    public void CheckCompletions()
    {
        List<SavedMissionRecord> ready = Data.achievementRecords.FindAll(IsReadyToComplete);
        foreach (SavedMissionRecord record in ready)
        {
            CompleteAchievement(record.Id);
            if (AutoClaim)
            {
                Debug.LogError("Achievements: claimed at once (auto claim " + AutoClaim + ")");
                ClaimAchievement(record.Id);
            }
            RequestSave();
            IAchievementReporter reporter = MissionServices.Achievements;
            if (reporter != null && reporter.IsAuthenticated)
            {
                reporter.ShowCompletionBanner(false);
                reporter.ReportAchievementProgress(record.Id, 100.0);
            }
            SaveManager.Save();
            EventBus.Broadcast(MissionEvents.AchievementCompleted, record.Id);
        }
    }

    public void CompleteAchievement(string id)
    {
        Data.completedAchievementIds.Add(id);
        Data.achievementRecords.RemoveAll(r => string.Equals(r.Id, id, StringComparison.Ordinal));
    }

    // The reward is queued even when the id was not among the completed ones.
    public void ClaimAchievement(string id)
    {
        PlayerSaveData data = Data;
        data.claimedAchievementIds.Add(id);
        if (data.completedAchievementIds.Remove(id))
            EventBus.Broadcast(MissionEvents.AchievementClaimed, id);
        AchievementData achievement = FindAchievement(id);
        if (achievement != null)
            QueueReward(achievement.Reward);
        SaveManager.Save();
    }
}
