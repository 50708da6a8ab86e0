using System.Collections.Generic;
using OrvexEngine;

// Counts the racers crossing the line while the race runs. The player's
// crossing ends the race: first when no opponent crossed before it, else
// placed, with the racers that crossed before it in crossing order; the race
// camera then plays its finish cinematic (when it has found its rig).
public sealed class FinishLine : BaseBehaviour
{
    public const string RegisteredEvent = "FinishLineRegistered";
    // The race mode whose stage counter rises on every player finish.
    public const int StagedRaceMode = 8;
    public const int MaxStage = 3;

    public List<GameObject> passedRacers = new List<GameObject>();
    public bool opponentAhead;
    public bool playerFinished;
    public int finishedCount;
    // The race ends once, whatever number of crossings follow.
    bool raceEnded;

    public override void Start()
    {
        EventBus.Broadcast(RegisteredEvent, this);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null)
            return;
        Cross(other.gameObject, other.name);
    }

    // One crossing of the racer object; name is the touching collider's.
    public void Cross(GameObject racer, string name)
    {
        IRaceFlow flow = RaceServices.Flow;
        if (flow == null || !flow.RaceRunning || racer == null)
            return;
        if (RacerTags.HasNoHitMark(name, true))
            return;
        if (racer.GetComponent<RacerController>() == null)
            return;
        if (passedRacers.Contains(racer))
            return;
        passedRacers.Add(racer);
        if (racer.CompareTag(RacerTags.PlayerTag))
        {
            ++finishedCount;
            if (opponentAhead)
                EndPlaced(finishedCount);
            else
            {
                playerFinished = true;
                EndFirst();
            }
            if (flow.RaceMode == StagedRaceMode)
                flow.StageCounter = System.Math.Min(flow.StageCounter + 1, MaxStage);
            PlayFinishCinematic();
            return;
        }
        if (racer.CompareTag(RacerTags.OpponentTag) || racer.CompareTag(RacerTags.ExtraRacerTag))
        {
            ++finishedCount;
            if (!playerFinished)
                opponentAhead = true;
            ILaneFollower follower = RaceServices.FindFollower(racer);
            if (follower != null)
                follower.SetSpeed(0f, false);
        }
    }

    // A camera still looking for its rig plays nothing.
    void PlayFinishCinematic()
    {
        if (!CameraDirector.Exists || CameraDirector.Instance.cinematicRig == null)
            return;
        StartCoroutine(CameraDirector.Instance.CreatePlayCinematic());
    }

    public void EndFirst()
    {
        if (raceEnded || RaceServices.Flow == null)
            return;
        raceEnded = true;
        RaceServices.Flow.EndRaceFirst();
    }

    public void EndPlaced(int place)
    {
        if (raceEnded || RaceServices.Flow == null)
            return;
        raceEnded = true;
        // A racer that crossed and is gone since (the other device's racer,
        // its player gone on) is no racer to stand or name; the place still
        // counts it.
        passedRacers.RemoveAll(racer => racer == null);
        RaceServices.Flow.EndRacePlaced(place, passedRacers);
    }
}
