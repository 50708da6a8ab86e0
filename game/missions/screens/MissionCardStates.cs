using System;
using System.Collections;
using OrvexEngine;

// A card's state objects (open, completed, locked) and its reveal: the
// card's sequence, then its badge.
public partial class MissionCard
{
    public const string RevealSequence = "reveal";
    public const string FinalSequence = "final";

    public enum CardState
    {
        Open,
        Completed,
        Locked,
    }

    public GameObject activeObject;
    public GameObject completedObject;
    public GameObject lockedObject;
    public SequencePlayer revealPlayer;
    public GameObject badge;

    // Completed once done (announced or not); locked while the mission's
    // group is not yet the current one; open otherwise.
    public static CardState StateOf(MissionData mission)
    {
        if (mission.GetStatus() != 0 || SaveManager.Data.finishedMissionIds.Contains(mission.Id))
            return CardState.Completed;
        GeneralMissionManager manager = GeneralMissionManager.Exists ? GeneralMissionManager.Instance : null;
        MissionGroup current = manager != null ? manager.FindCurrentGroup() : null;
        MissionGroup own = mission.Group;
        if (own != null && current != null && !string.Equals(own.Id, current.Id, StringComparison.Ordinal))
            return CardState.Locked;
        return CardState.Open;
    }

    // Exactly one of the state objects shows; none without a mission.
    public void ShowState(GeneralMissionManager.MissionProgress entry)
    {
        MissionData mission = entry != null ? entry.Mission : null;
        CardState state = mission != null ? StateOf(mission) : (CardState)(-1);
        Show(activeObject, state == CardState.Open);
        Show(completedObject, state == CardState.Completed);
        Show(lockedObject, state == CardState.Locked);
    }

    public IEnumerator Reveal()
    {
        if (revealPlayer != null)
            yield return revealPlayer.PlayByName(RevealSequence, false);
        Show(badge, true);
    }

    // The reveal on the card itself; the handle ends with it.
    public Coroutine StartReveal()
    {
        return StartCoroutine(Reveal());
    }

    // A completed card ends on its final look, with its badge.
    public void ShowFinalState()
    {
        MissionData mission = boundEntry != null ? boundEntry.Mission : null;
        if (revealPlayer == null || mission == null || StateOf(mission) != CardState.Completed)
            return;
        revealPlayer.PlayByName(FinalSequence, false);
        Show(badge, true);
    }

    static void Show(GameObject part, bool shown)
    {
        if (part != null)
            part.SetActive(shown);
    }
}
