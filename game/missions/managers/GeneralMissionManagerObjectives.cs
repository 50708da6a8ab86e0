using System;
using OrvexEngine;

// Completing an objective: the active missions of the key are marked done;
// the progress is saved, the reward of the current group's content
// definition is granted (its unlocks join the pending notices) and the
// pending notices are shown.
public sealed partial class GeneralMissionManager
{
    // How many objectives this manager has completed.
    public int CompletionCount { get; private set; }

    public bool CompleteObjective(string objectiveKey)
    {
        bool marked = false;
        foreach (string id in ActiveMissionIds.ToArray())
        {
            if (!string.Equals(id, objectiveKey, StringComparison.Ordinal) || IsFinishedId(id))
                continue;
            MarkFinished(id);
            ++CompletionCount;
            marked = true;
        }
        if (!marked)
            return false;
        SaveManager.Save();
        ContentDefinition definition = CurrentGroupId != null ? ContentCatalog.Instance.FindDefinitionByMission(CurrentGroupId) : null;
        if (definition != null)
            ContentRewardGrant.Grant(definition);
        int pending = SaveManager.Data.pendingUnlockNotices.Count;
        if (pending > 0)
            Debug.Log("GeneralMissionManager: objective " + objectiveKey + " completed, " + pending + " unlock notices pending");
        ShowPendingUnlockNotices();
        return true;
    }
}
