using System.Collections;
using OrvexEngine;

// The player's racer running into the gate while no race runs stages the
// start: the racers are moved to the gate and lined up on the player's lanes
// with their input blocked, the start sequence plays, and all of them are
// released onto the track together.
public sealed class StartGate : BaseBehaviour
{
    public const string RegisteredEvent = "StartGateRegistered";
    public const string RaceStaging = "RaceStaging";
    public const string RacersReleased = "RacersReleased";
    public const string ScreenFade = "ScreenFade";
    public const string AbilityRefill = "AbilityRefill";
    public const string GrantCharge = "GrantCharge";
    public const string StartGateLogText = "Race started at the start gate";
    public const string GridTriggerA = "GridRider";
    public const string GridTriggerB = "GridMount";
    public const string GridStateA = "GridRiderIdle";
    public const string GridStateB = "GridMountIdle";
    public const int LineupSize = 6;
    public const string MainCameraTag = "MainCamera";
    // Seconds of the fade when the main camera comes back.
    public const float FadeSeconds = 0.5f;
    // Opponents start this many segments apart.
    public const float SpreadStep = 0.25f;
    public const float SpecialStartBehind = 5.0f;
    static readonly Vector3 OutOfSight = new Vector3(1000f, 1000f, 1000f);

    public GameObject[] lineup = new GameObject[LineupSize];
    bool staging;

    public override void Start()
    {
        EventBus.Broadcast(RegisteredEvent, this);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null)
            return;
        Enter(other.gameObject, other.name);
    }

    // The racer object touched the gate; name is the touching collider's.
    public void Enter(GameObject racer, string name)
    {
        IRaceFlow flow = RaceServices.Flow;
        if (racer == null || !racer.CompareTag(RacerTags.PlayerTag) || flow == null || flow.RaceRunning)
            return;
        if (RacerTags.HasNoHitMark(name, false) || staging)
            return;
        staging = true;
        StartCoroutine(StartSequence());
    }

    IEnumerator StartSequence()
    {
        EventBus.Broadcast(RaceStaging);
        while (RaceServices.ModelPresenterBusy != null && RaceServices.ModelPresenterBusy())
            yield return new WaitForEndOfFrame();
        PlaceRacers();
        LineUp();
        BeginRace();
        staging = false;
    }

    public void PlaceRacers()
    {
        Transform own = CachedTransform;
        RaceServices.Flow.PlaceRacersAt(own, own.parent);
    }

    public void BeginRace()
    {
        Debug.Log(StartGateLogText);
        RaceServices.Flow.SetRaceRunning(true);
        GameObject player = PlayerObject;
        RacerLoadout loadout = player != null ? player.GetComponent<RacerLoadout>() : null;
        if (loadout != null && loadout.flagB)
        {
            EventBus.Broadcast(GrantCharge, player);
            EventBus.Broadcast(AbilityRefill, player);
        }
    }

    static GameObject PlayerObject
    {
        get { return RaceServices.Session != null ? RaceServices.Session.PlayerObject : null; }
    }

    static GameObject LoaderRacer(int index)
    {
        return RaceServices.Loader != null ? RaceServices.Loader.GetRacer(index) : null;
    }

    static RacerController Controller(GameObject racer)
    {
        return racer != null ? racer.GetComponent<RacerController>() : null;
    }

    static ILanePlacement Placement(GameObject racer)
    {
        return RaceServices.FindFollower(racer) as ILanePlacement;
    }

    public void LineUp()
    {
        if (RaceServices.Flow.IsSpecialRace)
            LineUpSpecial();
        else
            LineUpNormal();
        StartCoroutine(ReleaseSequence());
    }

    void LineUpNormal()
    {
        GameObject player = PlayerObject;
        ILaneFollower playerFollower = RaceServices.FindFollower(player);
        int gridLane = RaceSession.PlayerGridLane;
        if (playerFollower != null && playerFollower.LaneIndex != gridLane)
            playerFollower.ChangeLane(playerFollower.LaneIndex > gridLane);
        lineup[0] = player;
        for (int slot = 1; slot < LineupSize; ++slot)
            lineup[slot] = slot > SelectionController.slotCount ? null : LoaderRacer(slot - 1);
        if (player == null)
            return;
        Vector3 p = player.transform.position;
        Quaternion r = player.transform.rotation;
        ILanePlacement first = Placement(player);
        for (int i = 0; i < LineupSize; ++i)
        {
            RacerController racer = Controller(lineup[i]);
            if (racer == null)
                continue;
            if (i != 0 && racer.MountObject != null)
                racer.MountObject.transform.localPosition = OutOfSight;
            Hold(racer);
            racer.Animation.ShowGridSlot(i);
            if (i > 0)
                PutBeside(racer, first, p, r);
        }
    }

    void LineUpSpecial()
    {
        GameObject player = PlayerObject;
        lineup[0] = player;
        lineup[1] = LoaderRacer(0);
        lineup[2] = LoaderRacer(1);
        if (player == null)
            return;
        Transform own = player.transform;
        Vector3 behind = own.position - own.forward.normalized * SpecialStartBehind;
        ILanePlacement first = Placement(player);
        for (int i = 0; i < LineupSize; ++i)
        {
            RacerController racer = Controller(lineup[i]);
            if (racer == null)
                continue;
            Hold(racer);
            if (i == 0)
            {
                if (racer.riderAnimator != null)
                    racer.riderAnimator.SetTrigger(GridTriggerA);
                if (racer.mountAnimator != null)
                    racer.mountAnimator.SetTrigger(GridTriggerB);
            }
            else if (i == 1)
            {
                if (racer.riderAnimator != null)
                    racer.riderAnimator.Play(GridStateA);
                if (racer.mountAnimator != null)
                    racer.mountAnimator.Play(GridStateB);
                PutBeside(racer, first, behind, own.rotation);
            }
        }
    }

    static void Hold(RacerController racer)
    {
        racer.Animation.posing = true;
        racer.inputBlocked = true;
    }

    static void PutBeside(RacerController racer, ILanePlacement first, Vector3 position, Quaternion rotation)
    {
        racer.transform.position = position;
        racer.transform.rotation = rotation;
        ILanePlacement own = Placement(racer.gameObject);
        if (own != null && first != null)
            own.TakeLaneOf(first, position);
    }

    IEnumerator ReleaseSequence()
    {
        GameObject cameraObject = GameObject.FindWithTag(MainCameraTag);
        if (cameraObject != null)
            cameraObject.SetActive(false);
        AsyncOperation unloading = Resources.UnloadUnusedAssets();
        yield return new WaitForSeconds(0.25f);
        while (unloading != null && !unloading.isDone)
            yield return null;
        if (RaceServices.Session != null)
            RaceServices.Session.MarkStartTime();
        for (int i = 1; i < LineupSize; ++i)
        {
            RacerController racer = Controller(lineup[i]);
            if (racer != null && racer.MountObject != null)
                racer.MountObject.transform.localPosition = Vector3.zero;
        }
        for (int i = 0; i < 5; ++i)
            yield return new WaitForEndOfFrame();
        if (CameraDirector.Exists)
            yield return StartCoroutine(CameraDirector.Instance.StartSequence());
        if (cameraObject != null)
            cameraObject.SetActive(true);
        EventBus.Broadcast(ScreenFade, FadeSeconds);
        yield return new WaitForEndOfFrame();
        EventBus.Broadcast(RacersReleased);
        for (int i = 0; i < LineupSize; ++i)
        {
            RacerController racer = Controller(lineup[i]);
            if (racer == null)
                continue;
            ILanePlacement follower = Placement(lineup[i]);
            if (follower != null)
                follower.SetRunning(true);
            racer.Animation.posing = false;
            racer.inputBlocked = false;
            racer.Animation.ShowStartGo();
        }
        yield return new WaitForEndOfFrame();
        SpreadOpponents();
    }

    // Opponent i starts i quarter-segments ahead of the player, each on the
    // next lane round the player's lane group.
    public void SpreadOpponents()
    {
        ILanePlacement first = Placement(lineup[0]);
        ILaneFollower firstLane = RaceServices.FindFollower(lineup[0]);
        if (first == null || firstLane == null)
            return;
        int laneCount = System.Math.Max(1, first.LaneCount);
        int lane = firstLane.LaneIndex;
        int node = first.NodeIndex;
        float fraction = first.GetSegmentFraction();
        for (int i = 1; i < LineupSize; ++i)
        {
            if (Controller(lineup[i]) == null)
                continue;
            ILanePlacement follower = Placement(lineup[i]);
            if (follower == null)
                continue;
            float d = fraction + SpreadStep * i;
            int k = 0;
            while (d >= 1.0f)
            {
                ++k;
                d -= 1.0f;
            }
            follower.PlaceOnLane((lane + i) % laneCount, node, k, d);
            follower.ApplySpeed();
        }
    }
}
