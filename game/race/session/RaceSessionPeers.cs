using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// The race of two devices: the player's racer is this device's network
// object, the other device's racer its mirror (moved by the states it
// sends, taking its calls), each device sends its player's finish time, and
// both podiums stand the two players in the order of their times. A peer
// that leaves or falls silent takes its racer with it; the race goes on.
// A player who was away so long that the other gave them up ranks behind
// the other, as the other ranks them.
public partial class RaceSession
{
    // Number 7 of the session's shared list: [int player number, float seconds].
    public const string FinishTimeEvent = "mp_position";
    // The time a player knocked out of the race sends: it never reaches the
    // line, and ranks behind any finish.
    public const float KnockedOutTime = float.MaxValue;
    // No payload: the other player left the race, its racer with it.
    public const string PeerLeftEvent = "RacePeerLeft";
    // No payload: the session was lost while this player was away; the
    // other raced on.
    public const string LostWhileAwayEvent = "RaceLostWhileAway";
    public const int ObserverIdBase = NetworkIds.PerPlayer;
    const int ReliableOrdered = 67;
    // Seconds the podium waits for the other player's finish time.
    public float peerFinishWait = 30f;
    // Seconds this player's crossing waits for the time of the other, whose
    // racer here crossed ahead: that copy rides at most this long on the
    // other's last state, so the other crossed about then or is just behind
    // (its time on its way either way); none in that long, it is behind.
    public float crossingWait = NetObserver.ExtrapolationLimit;

    // What the two-player race needs of the session; tests stand in for them.
    public static System.Action<string, object[]> SendToPeer =
        (name, values) => Bluetooth.SendRemoteEvent(name, false, ReliableOrdered, values);
    public static System.Action EndPeerSession = Bluetooth.Stop;
    // Whether the session just lost ended by this side's own silence.
    public static System.Func<bool> LostByOwnSilence = () => Bluetooth.LostByOwnSilence;

    GameObject peerRacer;
    readonly List<Transform> otherPlayers = new List<Transform>();
    bool twoPlayers;
    bool peerGone;
    // The session was lost while this player was away: the other raced on.
    bool goneAway;
    // The other finished and was gone before this player's finish: it
    // waited for this one's time and gave up on it (or left its results),
    // and ranks itself first; this device ranks it so too.
    bool goneAfterItsFinish;
    float releaseTime = -1f;
    float ownFinish = -1f;
    // This player's time at its crossing, taken before its place is known.
    float crossedAt = -1f;
    float peerFinish = -1f;
    bool rankingSaid;
    bool podiumAfterPeer;
    // Set once the podium after the other's finish stands the ranking.
    bool podiumRanked;
    // Set once this player's race is over (finished or ended without it):
    // the HUD that would tell of the peer's leaving is gone by then.
    bool ownRaceOver;

    public static int LocalNumber
    {
        get { return MultiplayerState.LocalPlayerIndex + 1; }
    }

    public static int PeerNumber
    {
        get { return 3 - LocalNumber; }
    }

    public static string PlayerNameOf(int number)
    {
        return "Player" + number;
    }

    public bool IsTwoPlayerRace
    {
        get { return twoPlayers; }
    }

    public GameObject PeerRacer
    {
        get { return peerRacer; }
    }

    IList<Transform> IRaceSessionService.OtherPlayers
    {
        get { return otherPlayers; }
    }

    static void Say(string text)
    {
        Debug.Log("RaceSession: two players " + text);
    }

    // The race of two devices is over for this player, who goes on alone or
    // leaves it: the session with the other device ends, so the race the
    // player goes on to is a race of one, and the other device hears this
    // one leave.
    public void EndTwoPlayerRace()
    {
        if (!twoPlayers || MultiplayerState.Mode == MultiplayerMode.None)
            return;
        ScoreKeeper keeper = SingletonBehaviour<ScoreKeeper>.Exists ? SingletonBehaviour<ScoreKeeper>.Instance : null;
        AssetSetLoader run = SingletonBehaviour<AssetSetLoader>.Exists ? SingletonBehaviour<AssetSetLoader>.Instance : null;
        Say("final score " + (keeper != null ? keeper.Score : 0) + ", place " + (run != null ? run.finishPlace : 0));
        Say("race over; the session with " + PlayerNameOf(PeerNumber) + " ends");
        EndPeerSession();
    }

    // Registered with the other handlers when the race was reached from the
    // two-player lobby.
    void RegisterTwoPlayerHandlers()
    {
        if (MultiplayerState.Mode == MultiplayerMode.None)
            return;
        twoPlayers = true;
        PickupSyncGate.ClearTakes();
        Say("player " + LocalNumber + " of 2, seed " + BluetoothRaceLink.RaceSeed);
        // The lobby held the session's messages back while the level loaded.
        Bluetooth.ProcessGameMessages = true;
        EventBus.AddListener(BluetoothRaceLink.PeerLostEvent, this, p => OnPeerLost());
        EventBus.AddListener(FinishTimeEvent, this, OnPeerFinished);
        EventBus.AddListener(StartGate.RaceStaging, this, p => OnStaging());
        EventBus.AddListener(StartGate.RacersReleased, this, p => OnReleased());
        EventBus.AddListener(RacerController.RaceEndedFirst, this, p => OnOwnFinish());
        EventBus.AddListener(RacerController.RaceEndedPlaced, this, p => OnOwnFinish());
        EventBus.AddListener(RaceOverEvent, this, p => ownRaceOver = true);
        StartCoroutine(PlaceNetworkRacers());
    }

    // Once the player's racer and the road are there: the player's racer
    // becomes this device's network object and the other's racer joins.
    IEnumerator PlaceNetworkRacers()
    {
        while (PlayerObject == null || RaceServices.FindFollower(PlayerObject) == null ||
               !RaceServices.FindFollower(PlayerObject).Ready)
            yield return null;
        NetObserver own = PlayerObject.GetComponent<NetObserver>() ?? PlayerObject.AddComponent<NetObserver>();
        own.SetIsLocal(true);
        own.firstId = LocalNumber * ObserverIdBase + 1;
        own.BindTransport();
        if (peerGone)
            yield break;
        peerRacer = SpawnNetworkRacer(PlayerNameOf(PeerNumber));
        if (peerRacer == null)
            yield break;
        // On the grid it stands where the start lines it up; the states move
        // it from the release on.
        NetObserver mirror = peerRacer.GetComponent<NetObserver>();
        if (mirror != null)
            mirror.ReceivesState = releaseTime >= 0f;
        LineUpPeerRacer();
        otherPlayers.Add(peerRacer.transform);
        Say("racer of " + PlayerNameOf(PeerNumber) + " spawned as " + peerRacer.name + " on lane " + GridLaneOf(PeerNumber));
    }

    // The lanes the start gate lines the players up on: the first player's
    // the race's own, the second player's the next one.
    public static int GridLaneOf(int number)
    {
        return number == 2 ? 2 : 1;
    }

    public static int PlayerGridLane
    {
        get { return MultiplayerState.Mode != MultiplayerMode.None ? GridLaneOf(LocalNumber) : 1; }
    }

    void OnStaging()
    {
        LineUpPeerRacer();
    }

    void OnReleased()
    {
        releaseTime = Time.time;
        NetObserver mirror = peerRacer != null ? peerRacer.GetComponent<NetObserver>() : null;
        if (mirror != null)
            mirror.ReceivesState = true;
    }

    // The peer's racer, until its first state, stands level with the player
    // on its own lane; its follower only keeps its lane, the states move it.
    void LineUpPeerRacer()
    {
        if (peerRacer == null || PlayerObject == null)
            return;
        var player = RaceServices.FindFollower(PlayerObject) as SplineFollower;
        var follower = peerRacer.GetComponent<SplineFollower>();
        if (player == null || follower == null || Spline.IsGone(player.spline))
            return;
        NetObserver mirror = peerRacer.GetComponent<NetObserver>();
        if (mirror != null && mirror.LastSnapshot != null)
            return;
        follower.spline = player.spline;
        follower.PlaceOnLane(GridLaneOf(PeerNumber), player.NodeIndex, 0, player.GetSegmentFraction());
        follower.SetFollowing(false);
    }

    void OnOwnFinish()
    {
        ownRaceOver = true;
        if (ownFinish >= 0f)
            return;
        ownFinish = crossedAt >= 0f ? crossedAt : SinceRelease;
        Say(PlayerNameOf(LocalNumber) + FinishedIn(ownFinish));
        if (!peerGone && SendToPeer != null)
            SendToPeer(FinishTimeEvent, new object[] { LocalNumber, ownFinish });
        SayRanking();
    }

    void OnPeerFinished(EventPayload payload)
    {
        if (payload.Count != 2 || !payload.Is<int>(0) || !payload.Is<float>(1) || payload.Get<int>(0) != PeerNumber)
        {
            Debug.LogWarning("RaceSession: dropped a finish report of the wrong shape");
            return;
        }
        float seconds = payload.Get<float>(1);
        if (float.IsNaN(seconds) || float.IsInfinity(seconds) || seconds < 0f)
        {
            Debug.LogWarning("RaceSession: dropped a finish report of no time");
            return;
        }
        // The first report holds; the ranking may already stand on it.
        if (peerFinish >= 0f)
            return;
        peerFinish = seconds;
        Say(PlayerNameOf(PeerNumber) + FinishedIn(peerFinish));
        SayRanking();
    }

    void OnPeerLost()
    {
        if (peerGone)
            return;
        peerGone = true;
        goneAway = LostByOwnSilence != null && LostByOwnSilence();
        goneAfterItsFinish = peerFinish >= 0f && peerFinish < KnockedOutTime && ownFinish < 0f;
        if (goneAway)
            Say(PlayerNameOf(LocalNumber) + " was away too long, " + PlayerNameOf(PeerNumber) + " raced on and ranks first");
        Say(PlayerNameOf(PeerNumber) + " is gone; its racer leaves the race");
        if (peerRacer != null)
            Destroy(peerRacer);
        peerRacer = null;
        otherPlayers.Clear();
        // After its race the player is on the podium or the results, where
        // the race's HUD is hidden: the word would come unseen.
        if (ownRaceOver)
            Say("left after this player's race; the HUD is not told");
        else
            EventBus.Broadcast(goneAway ? LostWhileAwayEvent : PeerLeftEvent);
        SayRanking();
    }

    // The other player finished sooner (the first player first on a tie).
    bool PeerFinishedFirst
    {
        get
        {
            return peerFinish >= 0f && ownFinish >= 0f &&
                   (peerFinish < ownFinish || (peerFinish == ownFinish && PeerNumber == 1));
        }
    }

    // The other player ranks first: it finished sooner, or it raced on
    // while this player was away so long that it gave this one up, or it
    // finished and was gone before this player's finish. Its racer stands
    // first on the podium while it is still on this road.
    bool PeerAhead
    {
        get
        {
            return PeerFinishedFirst || ((goneAway || ownFinish == KnockedOutTime) && peerFinish < 0f) || goneAfterItsFinish;
        }
    }

    // Whether the one ranking both devices share stands the other first of
    // a player whose time is own: it finished sooner, or it is ahead though
    // no time of its came (it raced on while this player was away too
    // long, or finished and is gone).
    bool PeerRanksAheadOf(float own)
    {
        if ((goneAway && peerFinish < 0f) || goneAfterItsFinish)
            return true;
        return peerFinish >= 0f && (peerFinish < own || (peerFinish == own && PeerNumber == 1));
    }

    // This player was knocked out of a two-device race and goes on no more:
    // the time the other hears ranks it behind the other's finish, and
    // behind the other still racing when the podium's wait is over.
    public void KnockedOutOfTwoPlayerRace()
    {
        if (twoPlayers && ownFinish < 0f)
            crossedAt = KnockedOutTime;
    }

    // This player's crossing of a two-device race: the place is the one
    // ranking's, 1 or 2, and ends the race through end (with the racers the
    // line saw ahead). The other's racer here is a copy that may cross
    // ahead of this one though the other's time is the greater, or the
    // same and the other's loses the tie: with it ahead and its time not
    // in, the crossing waits a moment for that time. False in a race of one.
    public bool DecidesCrossing(List<GameObject> ahead, System.Action<int, List<GameObject>> end)
    {
        if (!twoPlayers || crossedAt >= 0f || ownFinish >= 0f)
            return false;
        crossedAt = SinceRelease;
        bool copyAhead = ahead != null && peerRacer != null && ahead.Contains(peerRacer);
        StartCoroutine(DecideCrossing(copyAhead, ahead, end));
        return true;
    }

    IEnumerator DecideCrossing(bool copyAhead, List<GameObject> ahead, System.Action<int, List<GameObject>> end)
    {
        float waited = 0f;
        while (copyAhead && peerFinish < 0f && !peerGone && waited < crossingWait)
        {
            waited += Time.deltaTime;
            yield return null;
        }
        // A knock-out meanwhile has ended the race already.
        if (ownFinish >= 0f)
            yield break;
        int place = PeerRanksAheadOf(crossedAt) ? 2 : 1;
        if ((place == 2) != copyAhead)
            Say(PlayerNameOf(LocalNumber) + " crossed in " + Seconds(crossedAt) + (copyAhead ? " behind the racer of " : " ahead of the racer of ") +
                PlayerNameOf(PeerNumber) + ", ranks " + place);
        end(place, ahead ?? new List<GameObject>());
    }

    // This player's race time so far, from its release (0 before it).
    float SinceRelease
    {
        get { return releaseTime >= 0f ? Mathf.Max(Time.time - releaseTime, 0f) : 0f; }
    }

    void SayRanking()
    {
        if (rankingSaid || ownFinish < 0f || (peerFinish < 0f && !peerGone))
            return;
        rankingSaid = true;
        string own = PlayerNameOf(LocalNumber) + " " + Seconds(ownFinish);
        if (peerFinish < 0f)
        {
            if (goneAway)
                Say("ranking " + PlayerNameOf(PeerNumber) + " gone ahead, " + own);
            else
                Say("ranking " + own + ", " + PlayerNameOf(PeerNumber) + " gone");
            return;
        }
        string peer = PlayerNameOf(PeerNumber) + " " + Seconds(peerFinish);
        Say("ranking " + (PeerAhead ? peer + ", " + own : own + ", " + peer));
    }

    // The race is over here once this device's player is through; the podium
    // stands the two players by their finish times, once the other's is in
    // (or it is gone, or it sent none in time).
    public bool StartPodiumAfterPeer()
    {
        if (!twoPlayers)
            return false;
        if (!podiumAfterPeer)
        {
            podiumAfterPeer = true;
            KeepTheRoadUnderThePodium();
            StartCoroutine(PodiumAfterPeer());
        }
        return true;
    }

    // The podium stands past the line on the road laid there, while the
    // player rides on until the other's time is in: pieces the ride lays
    // meanwhile must not take the podium's road away.
    static void KeepTheRoadUnderThePodium()
    {
        foreach (SegmentSpawner spawner in FindObjectsOfType<SegmentSpawner>())
            spawner.keepLaidPieces = true;
        if (SingletonBehaviour<IndexedChoice>.Exists)
            SingletonBehaviour<IndexedChoice>.Instance.keepLiveSections = true;
    }

    IEnumerator PodiumAfterPeer()
    {
        float waited = 0f;
        while (peerFinish < 0f && !peerGone && waited < peerFinishWait)
        {
            waited += Time.deltaTime;
            yield return null;
        }
        bool gaveUp = peerFinish < 0f && !peerGone;
        if (gaveUp)
            Say(PlayerNameOf(PeerNumber) + " sent no finish time in " + Seconds(peerFinishWait) + " seconds; it ranks " +
                (PeerAhead ? "first, this player knocked out" : "second"));
        bool peerFirst = PeerAhead;
        if (peerFirst && peerRacer == null)
        {
            // The winner's racer has left this road (gone after its finish,
            // or raced on meanwhile): no podium stands without it; the
            // results say the place.
            Say("no podium: " + PlayerNameOf(LocalNumber) + " ranks second behind " + PlayerNameOf(PeerNumber));
            PlaceByRanking(2);
            podiumRanked = true;
            yield break;
        }
        var placed = new List<GameObject>();
        if (peerFirst)
            placed.Add(peerRacer);
        if (PlayerObject != null)
            placed.Add(PlayerObject);
        if (peerRacer != null && !peerFirst)
            placed.Add(peerRacer);
        string local = PlayerNameOf(LocalNumber);
        string peer = PlayerNameOf(PeerNumber);
        Say("podium ranks " + (peerFirst ? peer + ", " + local : local + (peerRacer != null ? ", " + peer : "")));
        PlaceByRanking(peerFirst ? 2 : 1);
        PodiumLogic.StartPodium(placed);
        podiumRanked = true;
        if (gaveUp)
            GiveUpOnThePeer();
    }

    // Its time may yet come with a better figure than this player's (its
    // clock ran slower, or it started later): the session ends now, so that
    // the other device hears this one gone after its finish and ranks it
    // first as this one ranked itself.
    void GiveUpOnThePeer()
    {
        if (MultiplayerState.Mode == MultiplayerMode.None)
            return;
        Say("the session with " + PlayerNameOf(PeerNumber) + " ends; it ranks " + (PeerAhead ? "first" : "second") + " there too");
        if (EndPeerSession != null)
            EndPeerSession();
    }

    // The podium of a two-device race is busy from this player's finish on:
    // until the other's time (or its silence) ranks the two, the place and
    // the score the results read are not final.
    public bool PodiumAwaitsPeer
    {
        get { return podiumAfterPeer && !podiumRanked; }
    }

    // The results' place and reward stand by the one ranking both devices
    // share, not by the order the racers crossed this device's line, where
    // the other's racer is a copy a little behind its own.
    void PlaceByRanking(int place)
    {
        AssetSetLoader run = SingletonBehaviour<AssetSetLoader>.Exists ? SingletonBehaviour<AssetSetLoader>.Instance : null;
        if (run == null)
            return;
        if (run.finishPlace != place)
            Say(PlayerNameOf(LocalNumber) + " crossed the line " + run.finishPlace + ", ranks " + place);
        run.finishPlace = place;
    }

    static string FinishedIn(float seconds)
    {
        return seconds == KnockedOutTime ? " is knocked out" : " finished in " + Seconds(seconds);
    }

    static string Seconds(float value)
    {
        if (value == KnockedOutTime)
            return "knocked out";
        return value.ToString("0.00", CultureInfo.InvariantCulture);
    }
}
