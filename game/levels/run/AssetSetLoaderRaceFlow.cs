using System.Collections.Generic;
using OrvexEngine;

// The race run as the start gate, the finish line, the podium and the charge
// meters ask after it: the race-running flag, the two race ends, the start
// placement and the racers' progress are the loader's; the protection times,
// the coin look, the race record and the start counter are the session's.
public partial class AssetSetLoader : IRaceFlow
{
    public const int DifficultyCount = 6;

    // 0 to 5.
    public int difficultyIndex;
    // The player's place at the last race end (1 when first); 0 before it.
    public int finishPlace;

    public bool RaceRunning
    {
        get { return isRacing; }
    }

    public void SetRaceRunning(bool running)
    {
        SetRacing(running);
    }

    // In a two-device race the crossing ranks by the two players' times,
    // not by this line's order, where the other's racer is a copy: the
    // session decides the place and ends the race with it.
    public void EndRaceFirst()
    {
        RaceSession session = Session;
        if (session != null && session.DecidesCrossing(null, EndCrossing))
            return;
        EndCrossing(1, null);
    }

    public void EndRacePlaced(int place, List<GameObject> passed)
    {
        RaceSession session = Session;
        if (session != null && session.DecidesCrossing(passed, EndCrossing))
            return;
        EndCrossing(place, passed);
    }

    void EndCrossing(int place, List<GameObject> passed)
    {
        if (place == 1)
        {
            finishPlace = 1;
            EventBus.Broadcast(RacerController.RaceEndedFirst);
            StartPodium(null);
            return;
        }
        EndPlaced(place, passed);
    }

    void EndPlaced(int place, List<GameObject> passed)
    {
        SetRacing(false);
        finishPlace = place;
        EventBus.Broadcast(RacerController.RaceEndedPlaced, place);
        StartPodium(passed);
    }

    // A knock-out the player did not continue from ends the race placed and
    // goes to the results at once: no podium, and no wait in which the
    // stopped racer stands under no HUD. A two-device race still waits for
    // the other player.
    public void EndRaceKnockedOut(int place, List<GameObject> passed)
    {
        RaceSession session = Session;
        if (session == null || session.IsTwoPlayerRace)
        {
            if (session != null)
                session.KnockedOutOfTwoPlayerRace();
            EndPlaced(place, passed);
            return;
        }
        SetRacing(false);
        finishPlace = place;
        EventBus.Broadcast(RacerController.RaceEndedPlaced, place);
        session.StartCoroutine(session.EndAfterKnockOut());
    }

    // The session's end sequence waits out the podium and leaves the race
    // with the results. In a two-device race the race is over once this
    // device's player is through, and the session stands the two players
    // by their times.
    static void StartPodium(List<GameObject> passed)
    {
        EventBus.Broadcast(RaceSession.EndWithReasonRequestEvent);
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null && session.IsTwoPlayerRace)
        {
            IRaceFlow flow = RaceServices.Flow;
            if (flow != null)
                flow.SetRaceRunning(false);
            session.StartPodiumAfterPeer();
            return;
        }
        PodiumLogic.StartPodium(passed);
    }

    // The session puts each racer on its lane at the current piece's start;
    // a special race places only the player's racer.
    public void PlaceRacersAt(Transform gate, Transform piece)
    {
        if (gate == null)
        {
            Debug.LogError("AssetSetLoader: no start gate to place the racers at");
            return;
        }
        CreateRacerHolders(gate, stageNumber);
    }

    public bool IsSpecialRace
    {
        get { return IsForcedCharacterActive(); }
    }

    public float GetRaceProgress(GameObject racer)
    {
        return GetProgressOf(racer);
    }

    public int DifficultyIndex
    {
        get { return Mathf.Clamp(difficultyIndex, 0, DifficultyCount - 1); }
    }

    // The computer racers' reaction floor for this race's difficulty, in
    // percent: the tuning table's element, its last one past its end.
    public int GetDifficultyChance()
    {
        int[] table = OpponentTuning.Instance.difficultyChances;
        if (table == null || table.Length == 0)
            return 0;
        return table[Mathf.Min(DifficultyIndex, table.Length - 1)];
    }

    public int RaceMode
    {
        get { return RaceSession.raceMode; }
    }

    public int StageCounter
    {
        get { return RaceSession.stageCounter; }
        set { RaceSession.stageCounter = value; }
    }

    public int StartCounter
    {
        get { return Session != null ? Session.startCounter : 0; }
    }

    public float ProtectionSeconds(int kind)
    {
        return Session != null ? Session.GetProtectionSeconds(kind) : 0f;
    }

    public bool AlternativeCoins
    {
        get { return Session != null && Session.alternativeCoins; }
    }

    static RaceSession Session
    {
        get { return SingletonBehaviour<RaceSession>.Instance; }
    }
}
