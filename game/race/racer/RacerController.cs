using System.Collections;
using OrvexEngine;

// The component on every racer object: the player's, the opponents' and the
// rivals' (told apart by tag). The racer runs along a lane carried by its
// lane follower; every fixed step this sets the follower's speed and hands it
// the racer's vertical and sideways offset, every frame it polls a computer
// racer's steering and keeps the rider's animation in step. The actions are
// in RacerActions.cs, the fixed step in RacerStep.cs.
public partial class RacerController : BaseBehaviour
{
    public static readonly float FlightThreshold;
    // The child that carries the racer's aura effect.
    public const string AuraChildName = "Aura";

    public Animator riderAnimator;
    public Animator mountAnimator;
    public EventDrivenBehaviour inputSource;
    public Object modelExtra;
    public RacerLoadout stats;
    public AnimationCurve jumpCurve;
    public AnimationCurve launchCurve;
    public AnimationCurve boostLaunchCurve;
    public AnimationCurve duckCurve;
    public AnimationCurve airCurve;
    // Timed power-up effects (IRacerEffect components).
    public MonoBehaviour shieldEffect;
    public MonoBehaviour magnetEffect;
    public MonoBehaviour auraEffect;
    public Renderer modelRenderer;
    public RiderAnimationDriver animationDriver = new RiderAnimationDriver();
    ILaneFollower follower;
    SurfaceZoneTracker zoneTracker;
    public float startValue;
    public float tiltDelay;
    public float tiltSnap;
    public float jumpHeight;
    public float jumpDuration;
    public float launchDuration;
    public float boostLaunchDuration;
    public float duckDepth;
    public float duckDuration;
    public float boostDuration = 1.0f;
    public float boostSpeedPercent = 150.0f;
    public float speedPercent;
    public bool canJump = true;
    public bool canAct = true;
    public bool canChangeLane = true;
    public float airStartY;
    public float airOffset;
    public bool launchActive;
    public bool boostLaunchActive;
    public bool holdFlag;
    public float impulseDecay = 0.99f;
    public float impulse;
    public float startValueCopy;
    public bool tiltPending;
    public float tiltTimer;
    public bool airborne;
    public float airTime;
    public Vector3 lastPosition;
    public bool actionsBlocked;
    public bool landed;
    bool isPlayer;
    bool isPlayerKnown;
    public bool speedLocked;
    public float tiltTarget;
    public float airDuration;
    public float tiltDone;
    public float airHeight;
    public float rideHeight;
    public float lastRideHeight;
    public bool carried;
    public Vector3 push;
    public bool inputBlocked;
    public bool finished;
    // The racer brings one free continue into the race.
    public bool extraFlag;
    public float speedBonus;
    public Vector3 sidePush;
    public float flightMark;
    public bool flying;
    public bool mountSpinning;
    public Vector3 distanceMark;
    public bool firstBoost = true;
    public bool auraActive;
    public bool boosting;
    public bool hitShield;
    public bool magnetActive;
    public bool jumping;
    public bool ducking;

    static RacerController()
    {
        FlightThreshold = 0.2f;
    }

    public GameObject RiderObject
    {
        get { return riderAnimator != null ? riderAnimator.gameObject : null; }
    }

    public GameObject MountObject
    {
        get { return mountAnimator != null ? mountAnimator.gameObject : null; }
    }

    public RiderAnimationDriver Animation
    {
        get { return animationDriver; }
    }

    public bool ExtraFlag
    {
        get { return extraFlag; }
    }

    public bool InputBlocked
    {
        get { return inputBlocked; }
        set { inputBlocked = value; }
    }

    public ILaneFollower Follower
    {
        get
        {
            var component = follower as MonoBehaviour;
            if (follower == null || component == null)
                follower = RaceServices.FindFollower(gameObject);
            return follower;
        }
    }

    public SurfaceZoneTracker ZoneTracker
    {
        get
        {
            if (zoneTracker == null)
            {
                zoneTracker = GetComponent<SurfaceZoneTracker>();
                if (zoneTracker != null)
                    zoneTracker.racer = this;
            }
            return zoneTracker;
        }
    }

    public int GetLaneIndex()
    {
        ILaneFollower lane = Follower;
        return lane != null ? lane.LaneIndex : -1;
    }

    public bool IsVisible
    {
        get { return modelRenderer != null && modelRenderer.isVisible; }
    }

    public bool IsPlayer
    {
        get
        {
            if (!isPlayerKnown)
            {
                isPlayer = CompareTag(RacerTags.PlayerTag);
                isPlayerKnown = true;
            }
            return isPlayer;
        }
    }

    public void SetModel(Animator rider, Animator mount, Object extra, Renderer renderer)
    {
        riderAnimator = rider;
        mountAnimator = mount;
        modelExtra = extra;
        modelRenderer = renderer;
        animationDriver.BindAnimators(rider, mount);
    }

    // Runs once, when the racer object comes alive.
    public override void Awake()
    {
        base.Awake();
        Setup();
    }

    public void Setup()
    {
        startValueCopy = startValue;
        RegisterListeners();
        RegisterContactHandlers(FindContactRouter());
        stats = GetComponent<RacerLoadout>();
        distanceMark = CachedTransform.position;
        var meter = GetComponent<ChargeMeter>();
        if (meter != null)
            meter.Setup(null);
        // A prefab that names its model's animators rides with them until
        // the model loader gives it others.
        if (riderAnimator != null || mountAnimator != null)
            animationDriver.BindAnimators(riderAnimator, mountAnimator);
    }

    // Takes the aura effect of the racer's aura child, switched off.
    public void AttachAuraChild()
    {
        Transform child = ChildLookup.Find(CachedTransform, AuraChildName);
        if (child == null)
            return;
        foreach (MonoBehaviour component in child.GetComponents<MonoBehaviour>())
        {
            var effect = component as IRacerEffect;
            if (effect == null)
                continue;
            auraEffect = component;
            effect.Owner = CachedGameObject;
            child.gameObject.SetActive(true);
            effect.Deactivate();
            return;
        }
    }

    public override void Start()
    {
        var launcher = GetComponent<PowerupLauncher>();
        if (launcher != null)
            launcher.Init(this);
        StartCoroutine(StartRoutine());
    }

    IEnumerator StartRoutine()
    {
        while (!RaceServices.SessionExists)
            yield return null;
        IRaceSessionService session = RaceServices.Session;
        ILaneFollower lane = Follower;
        if (lane != null)
            lane.SetSpeed(session.GetTutorialOrTableValue(), false);
        EventBus.Broadcast(RaceEvents.RacerSpawned, this, lane);
        stats = GetComponent<RacerLoadout>();
        if (stats != null)
            speedBonus = GameDataTables.GetCombinedStat(
                GameDataTables.Instance.GetPair(stats.firstDefinitionId, stats.secondDefinitionId),
                GameDataTables.SpeedBonusStat);
        if (lane != null)
            lane.SetSpeedBounds(session.FirstTableValue, session.LastTableValue);
        while (RiderObject == null)
            yield return null;
        Transform parent = RiderObject.transform.parent;
        EventBus.Broadcast(RaceEvents.RiderModelReady, CachedGameObject, parent);
    }

    public override void OnDestroy()
    {
        // The game never stays slowed after its racer is gone.
        ExitSlowMotion();
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public void Update()
    {
        if (!RaceServices.SessionExists)
            return;
        if (!inputBlocked)
            PollInput();
        UpdateFlight();
        var shield = shieldEffect as IRacerEffect;
        if (shield != null && shield.IsRunning)
            shieldEffect.transform.position = CachedTransform.position;
        TickEffect(shieldEffect);
        TickEffect(magnetEffect);
        TickEffect(auraEffect);
        animationDriver.SetJumping(jumping);
        animationDriver.SetDucking(ducking);
        if (animationDriver.posing)
        {
            animationDriver.SetAuraState(false);
            animationDriver.ClearLaneChange();
        }
        else
        {
            animationDriver.SetAuraState(auraActive);
        }
        animationDriver.ApplyParameters();
    }

    // Flight: being carried above the lane by surfaces, not by a jump.
    void UpdateFlight()
    {
        GameObject self = CachedGameObject;
        if (jumping || rideHeight < FlightThreshold)
        {
            if (flying)
                EventBus.Broadcast(RaceEvents.FlightEnded, self);
            flying = false;
            return;
        }
        if (flying)
        {
            float d = RaceState.distanceStat - flightMark;
            if (d >= GameConfig.GetFloat(RaceEvents.FlightDistanceStepKey))
            {
                EventBus.Broadcast(RaceEvents.FlightDistance, self, d);
                flightMark = RaceState.distanceStat;
            }
        }
        else
        {
            EventBus.Broadcast(RaceEvents.FlightStarted, self);
            flightMark = RaceState.distanceStat;
        }
        flying = true;
    }

    // The follower's callback after every move.
    public void OnFollowerMoved(bool done)
    {
        animationDriver.ClearLaneChange();
        Mirror(MoveStateMessage, done);
    }

    // The racer ticks its effects every frame while they are shown.
    static void TickEffect(MonoBehaviour effect)
    {
        var timed = effect as TimedEffect;
        if (timed != null && timed.gameObject.activeInHierarchy)
            timed.Tick();
    }

    static bool IsActive(MonoBehaviour effect)
    {
        var running = effect as IRacerEffect;
        return running != null && running.IsRunning;
    }
}
