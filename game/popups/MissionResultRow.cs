using System.Collections;
using OrvexEngine;

// One mission on the group results popup: its state objects, a reveal and
// the claim of its reward.
public class MissionResultRow : BaseBehaviour
{
    // [MissionGroup] when the last mission of a group was claimed.
    public const string GroupFinishedEvent = "MissionGroupFinishedEvent";
    public const string RevealSequenceName = "reveal";

    public GameObject openObject;
    public GameObject completedObject;
    public GameObject collectedObject;
    public GameObject completedMarker;
    public SequencePlayer revealSequence;
    public MissionData mission;
    public OwnableEntry rewardEntry;

    public void Bind(MissionData boundMission)
    {
        mission = boundMission;
        rewardEntry = null;
        if (mission != null && mission.Reward != null && !string.IsNullOrEmpty(mission.Reward.OwnableId) && OwnableCatalog.Instance != null)
            rewardEntry = OwnableCatalog.Instance.TryGetEntry(mission.Reward.OwnableId);
        int status = mission != null ? mission.GetStatus() : 0;
        SetActive(openObject, status == 0);
        SetActive(completedObject, status == 1);
        SetActive(collectedObject, status == 2);
    }

    static void SetActive(GameObject target, bool on)
    {
        if (target != null)
            target.SetActive(on);
    }

    public Coroutine StartReveal()
    {
        return StartCoroutine(Reveal());
    }

    IEnumerator Reveal()
    {
        if (mission != null && mission.GetStatus() == 1 && revealSequence != null)
            yield return revealSequence.PlayByName(RevealSequenceName, true);
    }

    public void CompleteReveal()
    {
        if (mission == null || mission.GetStatus() != 1)
            return;
        if (revealSequence != null)
            revealSequence.PlayByName(RevealSequenceName, true);
        SetActive(completedMarker, true);
    }

    // Grants once: a mission whose hash is already collected grants nothing.
    public bool ClaimReward()
    {
        if (mission == null || mission.Reward == null || mission.GetStatus() != 1)
            return false;
        PlayerSaveData data = SaveManager.Data;
        int hash = mission.GetIdHash();
        if (data.finishedMissionHashes.Contains(hash))
            return false;
        GeneralMissionManager.QueueReward(mission.Reward);
        if (!data.finishedMissionIds.Contains(mission.Id))
            data.finishedMissionIds.Add(mission.Id);
        data.finishedMissionHashes.Add(hash);
        MissionGroup group = mission.Group;
        if (group != null && group.Missions.Count > 0 && group.Missions[group.Missions.Count - 1] == mission)
            EventBus.Broadcast(GroupFinishedEvent, group);
        return true;
    }
}
