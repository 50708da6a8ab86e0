using OrvexEngine;

// What the player chases along the track: it starts on the track a start
// trigger names, keeps a desired gap ahead of the player (closing it over
// time when asked), loses lives to hits and announces its defeat.
public sealed class ChaseTarget : BaseBehaviour
{
    public const string ChaseStart = "ChaseStart";
    public const string ChaseTrackSwitch = "ChaseTrackSwitch";
    public const string ChaseTargetHit = PowerupProjectile.ChaseTargetHit;
    public const string ChaseTargetInRange = "ChaseTargetInRange";
    public const string ChaseTargetLives = "ChaseTargetLives";
    public const string ChaseTargetDefeated = "ChaseTargetDefeated";

    public MonoBehaviour follower;
    public AnimationCurve boostCurve;
    public float startGap = 150.0f;
    public float boostFactor = 1.2f;
    public float boostDuration;
    public bool closingEnabled;
    public float closingDuration = 120.0f;
    public float finalGap = 20.0f;
    public float inRangeDistance = 60.0f;
    public float desiredGap = 150.0f;
    public float closingElapsed;
    public bool boostActive;
    public bool tooClose;
    public bool tooFar;
    public float boostElapsed;
    public float speedFactor = 1.0f;
    public bool trackSwitched;
    public int lives = 3;
    public int initialLives = 3;
    public bool defeated;

    ILaneFollower Lane { get { return follower as ILaneFollower; } }

    public int Lives
    {
        get { return lives; }
    }

    public override void Start()
    {
        initialLives = lives;
        EventBus.AddListener(ChaseStart, this, OnChaseStart);
        EventBus.AddListener(ChaseTrackSwitch, this, OnTrackSwitch);
        EventBus.AddListener(ChaseTargetHit, this, OnChaseTargetHit);
        EventBus.AddListener(TrackInteractable.ObstacleHitEvent, this, OnInteractableHit);
        if (follower != null)
            follower.enabled = false;
        desiredGap = startGap;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnChaseStart(EventPayload payload)
    {
        // A copy kept switched off (a section's template) does not chase.
        if (!payload.Is<Component>(0) || !CachedGameObject.activeInHierarchy)
            return;
        CachedTransform.parent = null;
        // The laid sections and their switched-off templates share their
        // objects' names, so the named track's own object comes first; the
        // search by name is for a track whose object is not in the scene.
        Component named = payload.Get<Component>(0);
        GameObject found = named != null && named.gameObject.activeInHierarchy ? named.gameObject : null;
        if (found == null && named != null)
            found = GameObject.Find(named.name);
        IChaseTrack track = found != null ? FindTrack(found) : null;
        if (track == null)
            return;
        if (track.PathPart != null)
        {
            CachedTransform.position = track.PathPart.position;
            CachedTransform.rotation = track.PathPart.rotation;
        }
        if (follower != null)
        {
            follower.enabled = true;
            var chaseFollower = follower as IChaseFollower;
            if (chaseFollower != null)
            {
                chaseFollower.EndCallback = OnTrackEnd;
                chaseFollower.FollowTrack(track);
            }
            var placement = follower as ILanePlacement;
            if (placement != null && RaceServices.Session != null)
                placement.ResetSpeed(RaceServices.Session.GetTutorialOrTableValue());
            if (placement != null)
                placement.SetRunning(true);
        }
        boostActive = true;
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "ChaseTarget: {0} runs on {1} from {2:0}, keeping {3:0} ahead of the player", name, found.name,
                                CachedTransform.position.z, desiredGap));
    }

    static IChaseTrack FindTrack(GameObject holder)
    {
        foreach (MonoBehaviour component in holder.GetComponents<MonoBehaviour>())
        {
            var track = component as IChaseTrack;
            if (track != null)
                return track;
        }
        return null;
    }

    void OnTrackSwitch(EventPayload payload)
    {
        if (trackSwitched || !payload.Is<GameObject>(0) || payload.Get<GameObject>(0) != CachedGameObject)
            return;
        trackSwitched = true;
        var track = payload.Is<Component>(1) ? payload.Get<Component>(1) as IChaseTrack : null;
        var chaseFollower = follower as IChaseFollower;
        if (track != null && chaseFollower != null)
            chaseFollower.FollowTrack(track);
    }

    void OnChaseTargetHit(EventPayload payload)
    {
        if (payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject)
            LoseLife();
    }

    void OnInteractableHit(EventPayload payload)
    {
        if (!payload.Is<GameObject>(0) || payload.Get<GameObject>(0) != CachedGameObject)
            return;
        var obstacle = payload.Get<BreakableObstacle>(1);
        if (obstacle == null || obstacle.approachFromRear)
            return;
        LoseLife();
        Destroy(obstacle.gameObject);
    }

    public void LoseLife()
    {
        lives -= 1;
        EventBus.Broadcast(ChaseTargetLives, lives, initialLives, CachedGameObject);
        if (lives <= 0 && !defeated)
        {
            defeated = true;
            EventBus.Broadcast(ChaseTargetDefeated);
        }
    }

    public void OnTrackEnd()
    {
        Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                "ChaseTarget: {0} reaches its track's end at {1:0} with {2} lives", name,
                                CachedTransform.position.z, lives));
        Destroy(CachedGameObject);
    }

    public void Update()
    {
        ILaneFollower lane = Lane;
        if (follower == null || lane == null)
            return;
        IRaceSessionService session = RaceServices.Session;
        GameObject player = session != null ? session.PlayerObject : null;
        if (defeated || player == null)
        {
            lane.SetSpeed(0f, false);
            return;
        }
        float d = Vector3.Distance(CachedTransform.position, player.transform.position);
        if (closingEnabled)
        {
            desiredGap = Mathf.Lerp(startGap, finalGap, closingElapsed / closingDuration);
            closingElapsed += Time.deltaTime;
            if (d <= inRangeDistance)
                EventBus.Broadcast(ChaseTargetInRange);
        }
        tooClose = d < desiredGap;
        tooFar = desiredGap < d;
        if (boostActive)
        {
            float t = boostDuration > 0f ? boostElapsed / boostDuration : 1f;
            float shape = boostCurve != null ? boostCurve.Evaluate(t) : 1f;
            speedFactor = 1f + (boostFactor - 1f) * shape;
            boostElapsed += Time.deltaTime;
            if (boostElapsed >= boostDuration)
                boostActive = false;
        }
        float v = session.GetTutorialOrTableValue();
        if (tooClose)
            lane.SetSpeed(v * speedFactor, false);
        else if (tooFar)
            lane.SetSpeed(v * (1f - Mathf.Abs(1f - speedFactor)), false);
        else
            lane.SetSpeed(v, false);
        lane.Move(Vector3.zero, Vector3.zero, done => { });
    }
}
