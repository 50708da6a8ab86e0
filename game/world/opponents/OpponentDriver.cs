using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// The driving brain of a computer racer: dodges what its forward sensor
// reports, follows lane strategies when calm, keeps its distance to the
// player, decides on a timer whether to use its ability or release its
// charge, and changes lane after idling.
public class OpponentDriver : EventDrivenBehaviour, IRacerSettingsTarget
{
    public const string SensorObjectName = "ForwardSensor";
    public const string FollowerTuningKey = "opponent_follower_tuning";
    public const string AbilityAimStart = "AbilityAimStart";
    public const string AbilityAimEnd = "AbilityAimEnd";
    public const float RayOffset = 5f;
    public const float RayLength = 100f;
    public const float EaseOffPerUnit = 0.1f;
    public const int ReactionFlagBase = 9;
    public const string HintGroupName = "LaneHints";
    public const string HintSetName = "HintSet";
    public const string HintListName = "HintList";
    public const string HintSpotA = "HintSpotA";
    public const string HintSpotB = "HintSpotB";

    // Seconds since the game started at which any computer racer last began
    // an ability; the next one is due a cooldown later.
    public static float lastAbilityTime;

    public bool reacting;
    public int lastLane;
    public BreakableObstacle lastObstacle;
    public Collider lastCollider;
    public PassHint lastPassHint;
    public float lastHorizontalStep;
    public float lastVerticalStep;
    public float lastReactionTime;
    public int playerAheadState = 1;
    public Collider sensedCollider;
    public BreakableObstacle sensedObstacle;
    public PassHint sensedPassHint;
    public Transform player;
    public ILaneFollower follower;
    public IDriverGate gate;
    public RacerController racer;
    public ForwardTriggerSensor sensor;
    public RacerTuning decisionProfile = new RacerTuning { first = 5f };
    public float fastMultiplier = 1.1f;
    public float normalMultiplier = 1.0f;
    public float slowMultiplier = 0.9f;
    public float minimumMultiplier = 0.9f;
    public float easeOffDistance;
    public float catchUpDistance;
    public float decisionTimer;
    public int abilityUses;
    public float useCooldown;
    public int chargeReleases;
    public float chargeReleaseDelay;
    public int rivalIndex;
    public int handicap;
    public int lastDodgeChoice;
    public Vector3 playerPosition;
    public float playerDot;
    public float playerDistance;
    public int easingOff;
    public bool abilityBlocked;
    public float laneMatchTimer;
    public float laneHintTimer;
    public bool farBehindFlag;
    public float reactionChance = 100f;
    public float playerStat;
    public float speedBias;
    public float idleTime;
    public bool usingAbility;
    public int obstacleMask = -1;
    public float directionMemory = 0.25f;
    public float rememberedDirection;
    public float directionMemoryTimer;

    static OpponentTuning Tuning
    {
        get { return OpponentTuning.Instance; }
    }

    public void ApplySettings(float bias, RacerTuning profile)
    {
        speedBias = bias;
        if (profile != null)
            decisionProfile = profile;
    }

    public override void Awake()
    {
        base.Awake();
        CreateSensor();
    }

    public override void Start()
    {
        base.Start();
        ResetForRace();
    }

    public override void OnDestroy()
    {
        Teardown();
        base.OnDestroy();
    }

    public void CreateSensor()
    {
        var go = new GameObject(SensorObjectName);
        go.transform.parent = CachedTransform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localRotation = Quaternion.identity;
        // The capsule rides on the racer's own body: a kinematic body of its
        // own on a moving child gets no contacts from the physics layer.
        go.AddComponent<CapsuleCollider>().isTrigger = true;
        sensor = go.AddComponent<ForwardTriggerSensor>();
        sensor.AddContactHandler(OnSensorContact);
    }

    public void Teardown()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void ResetForRace()
    {
        lastAbilityTime = 0f;
        usingAbility = false;
        IRaceSessionService session = RaceServices.Session;
        GameObject playerObject = session != null ? session.PlayerObject : null;
        player = playerObject != null ? playerObject.transform : null;
        easingOff = 0;
        lastObstacle = null;
        lastCollider = null;
        lastPassHint = null;
        lastHorizontalStep = 0f;
        lastVerticalStep = 0f;
        lastLane = 0;
        reacting = false;
        lastReactionTime = 0f;
        playerAheadState = 1;
        abilityBlocked = false;
        laneMatchTimer = 0f;
        laneHintTimer = 0f;
        reactionChance = Tuning.initialReactionChance;
        if (follower == null)
            follower = RaceServices.FindFollower(CachedGameObject);
        if (racer == null)
            racer = GetComponent<RacerController>();
        ResetDecisionTimer();
        LoadStats();
        playerStat = GameDataTables.GetCombinedStat(GameDataTables.Instance.GetSelectedEntries(),
                                                    GameDataTables.SpeedBonusStat);
        EventBus.AddListener(RaceEvents.RaceStart, this, OnRaceStart);
        EventBus.AddListener(RaceSession.RacingBegins, this, payload => ReleaseHeldSpeed());
        EventBus.AddListener(RacerController.RaceEndedFirst, this, payload => abilityBlocked = true);
        EventBus.AddListener(RacerController.RaceEndedPlaced, this, payload => abilityBlocked = true);
    }

    void OnRaceStart(EventPayload payload)
    {
        var tuned = follower as IOpponentFollower;
        float value;
        if (tuned != null && GameConfig.TryGetFloat(FollowerTuningKey, out value, 0f))
            tuned.TuningValue = value;
    }

    // The player's knock-out stops and locks every racer's follower; once the
    // race goes on again (after a continue or a pause) the driver sets the
    // speed again, or the computer racers would stand for the rest of the race.
    void ReleaseHeldSpeed()
    {
        var held = follower as SplineFollower;
        if (held != null && held.speedLocked)
            held.speedLocked = false;
    }

    public void ResetDecisionTimer()
    {
        float jitter = Tuning.profileJitter;
        decisionTimer = decisionProfile.first * (1f + Random.Range(-jitter, jitter));
    }

    public void LoadStats()
    {
        OpponentStatsRecord stats = SelectionController.Exists
            ? SelectionController.Instance.GetStatsFor(CachedGameObject) : null;
        if (stats == null)
        {
            Debug.LogError("OpponentDriver: no stats for " + name + "; the defaults stay");
            return;
        }
        easeOffDistance = stats.easeOffDistance;
        catchUpDistance = stats.catchUpDistance;
        normalMultiplier = stats.normalMultiplier;
        fastMultiplier = stats.fastMultiplier;
        slowMultiplier = stats.slowMultiplier;
        minimumMultiplier = stats.minimumMultiplier;
        abilityUses = stats.abilityUses;
        useCooldown = stats.useCooldown;
        chargeReleases = stats.chargeReleases;
        chargeReleaseDelay = stats.chargeReleaseDelay;
        Debug.Log("OpponentDriver: stats loaded for " + name);
    }

    // The sensor sits at the racer's origin. Each write to a transform moves its kinematic body and
    // triggers through the physics scene, so only a sensor that has left it is put back.
    static void KeepSensorOnRacer(Transform own)
    {
        Vector3 at = own.localPosition;
        if (at.x != 0f || at.y != 0f || at.z != 0f)
            own.localPosition = Vector3.zero;
        Quaternion turn = own.localRotation;
        if (turn.x != 0f || turn.y != 0f || turn.z != 0f || turn.w != 1f)
            own.localRotation = Quaternion.identity;
    }

    public void OnSensorContact(Collider other)
    {
        if (other == null || !(other.CompareTag(RacerTags.SensedTag) || other.CompareTag(TrackLayers.SensedLayerName)))
            return;
        SurfaceZoneTracker tracker = racer != null ? racer.ZoneTracker : null;
        if (tracker != null && tracker.HasSurfaces() && tracker.IsOnTriggeredSurface())
            return;
        sensedCollider = other;
        sensedObstacle = other.GetComponent<BreakableObstacle>();
        sensedPassHint = other.GetComponent<PassHint>();
    }

    public bool IsAhead(Vector3 target)
    {
        Transform own = CachedTransform;
        playerDot = Vector3.Dot((target - own.position).normalized, own.forward);
        return playerDot > 0f;
    }

    public void SetPlayer(GameObject playerObject)
    {
        Debug.LogWarning("OpponentDriver: player set to " + (playerObject != null ? playerObject.name : "(none)"));
        player = playerObject != null ? playerObject.transform : null;
    }

    public bool HasAbilityUses() { return abilityUses > 0; }
    public void ConsumeAbilityUse() { --abilityUses; }
    public float UseCooldown { get { return useCooldown; } }
    public bool HasChargeReleases() { return chargeReleases > 0; }
    public void ConsumeChargeRelease() { --chargeReleases; }
    public float ChargeReleaseDelay { get { return chargeReleaseDelay; } }
    public int EasingOff { set { easingOff = value; } }
    public bool IsLaneHintCoolingDown() { return laneHintTimer >= 0f; }

    int CurrentLane
    {
        get { return follower != null ? follower.LaneIndex : -1; }
    }

    bool RacerBusy
    {
        get { return racer.auraActive || racer.carried; }
    }

    public override void PollInput()
    {
        if (follower == null || racer == null)
            return;
        if (gate == null)
            gate = FindGate();
        if (gate != null && !(gate.IsOpen && follower.OnTrack))
            return;
        if (racer.inputBlocked)
            return;
        float dt = Time.deltaTime;
        idleTime += dt;
        if (sensor != null)
            KeepSensorOnRacer(sensor.transform);
        if (!RacerBusy)
            ReactToObstacle();
        if (!reacting)
            ChooseLaneWhenCalm();
        if (Tuning.useDistancePolicy && player != null)
            SpeedPolicy();
        else
            SetSpeedMultiplier(normalMultiplier);
        TrackPlayerSide();
        WatchPowerupSpeed();
        lastCollider = sensedCollider;
        lastObstacle = sensedObstacle;
        lastPassHint = sensedPassHint;
        lastLane = CurrentLane;
        lastHorizontalStep = horizontalStep;
        lastVerticalStep = verticalStep;
        laneMatchTimer -= dt;
        laneHintTimer -= dt;
        ActionDecision();
        if (horizontalStep == 0f && verticalStep == 0f)
        {
            if (idleTime > Tuning.idleLaneChangeTime)
            {
                PickLaneChange();
                idleTime = 0f;
            }
        }
        else
            idleTime = 0f;
    }

    // Filled and emptied by each search: the search runs every frame while
    // no gate is found, and allocates nothing.
    static readonly List<MonoBehaviour> s_Components = new List<MonoBehaviour>();

    IDriverGate FindGate()
    {
        IDriverGate found = null;
        GetComponents(s_Components);
        foreach (MonoBehaviour component in s_Components)
        {
            found = component as IDriverGate;
            if (found != null)
                break;
        }
        s_Components.Clear();
        return found;
    }

    void ReactToObstacle()
    {
        bool newHint = sensedPassHint != null && sensedPassHint != lastPassHint;
        bool newCollider = sensedCollider != null && sensedCollider != lastCollider;
        bool chance = RollReaction();
        if ((newHint || newCollider) && chance)
        {
            if (TryDodge() || PickLaneChange())
            {
                reacting = true;
                lastReactionTime = Time.time;
            }
            return;
        }
        if (sensedCollider != null && sensedCollider == lastCollider && CurrentLane == lastLane)
        {
            if (verticalStep == 0f && reacting)
                horizontalStep = -lastHorizontalStep;
            else
            {
                horizontalStep = 0f;
                verticalStep = 0f;
            }
            reacting = false;
            return;
        }
        horizontalStep = 0f;
        verticalStep = 0f;
        lastDodgeChoice = 0;
        reacting = false;
    }

    public bool RollReaction()
    {
        if (sensedObstacle == lastObstacle)
            return false;
        reactionChance = Mathf.Max(reactionChance - Tuning.reactionChanceDecay,
                                   OpponentServices.GetDifficultyChance());
        float r = Random.Range(0, 99);
        if (reactionChance >= r)
            return true;
        Debug.LogError("OpponentDriver: " + name + " missed its reaction");
        return false;
    }

    public bool TryDodge()
    {
        bool slidable = (sensedObstacle != null && sensedObstacle.reportFlag2) ||
                        (sensedPassHint != null && sensedPassHint.slidable);
        bool jumpable = (sensedObstacle != null && sensedObstacle.reportFlag1) ||
                        (sensedPassHint != null && sensedPassHint.jumpable);
        if (jumpable && slidable)
        {
            lastDodgeChoice = Random.Range(0, 2) == 0 ? 1 : -1;
            verticalStep = lastDodgeChoice;
        }
        else if (jumpable)
            verticalStep = 1f;
        else if (slidable)
            verticalStep = -1f;
        else
            return false;
        return true;
    }

    public bool PickLaneChange()
    {
        if (directionMemoryTimer > 0f)
        {
            directionMemoryTimer -= Time.deltaTime;
            if (directionMemoryTimer <= 0f)
                rememberedDirection = 0f;
        }
        int lane = CurrentLane;
        if (lane == 0)
            horizontalStep = 1f;
        else if (lane == 2)
            horizontalStep = -1f;
        else
        {
            if (obstacleMask == -1)
                obstacleMask = TrackLayers.MaskOf(TrackLayers.Sensed);
            Transform own = CachedTransform;
            RaycastHit hit;
            if (Physics.Raycast(new Ray(own.position - own.right * RayOffset, own.forward), out hit, RayLength,
                                obstacleMask))
                horizontalStep = 1f;
            else if (Physics.Raycast(new Ray(own.position + own.right * RayOffset, own.forward), out hit, RayLength,
                                     obstacleMask))
                horizontalStep = -1f;
            else if (rememberedDirection != 0f)
                horizontalStep = rememberedDirection;
            else
                horizontalStep = Random.Range(0, 2) == 0 ? 1f : -1f;
            // A road of more than three lanes: from its outer lane the one
            // way left is inwards, or the racer stays on it for good.
            if (!follower.CanChangeLane(horizontalStep < 0f) && follower.CanChangeLane(horizontalStep > 0f))
                horizontalStep = -horizontalStep;
        }
        directionMemoryTimer = directionMemory;
        rememberedDirection = horizontalStep;
        return true;
    }

    void SteerTowards(int target)
    {
        int lane = CurrentLane;
        if (target < lane)
            horizontalStep = -1f;
        else if (target > lane)
            horizontalStep = 1f;
    }

    GameObject WatchedRival()
    {
        IAssetSetLoader loader = RaceServices.Loader;
        GameObject rival = loader != null ? loader.GetRacer(rivalIndex != 0 ? 0 : 1) : null;
        return rival != null ? rival : null;
    }

    void ChooseLaneWhenCalm()
    {
        if (MatchPlayerLane() || SeekContact() || SideStepRival())
            return;
        FollowLaneHints();
    }

    bool MatchPlayerLane()
    {
        if (!IsAhead(playerPosition) || !RacerBusy || laneMatchTimer > 0f)
            return false;
        if (Random.Range(0, 99) > OpponentServices.GetDifficultyChance())
            return false;
        laneMatchTimer = Tuning.decisionCooldown;
        IRaceSessionService session = RaceServices.Session;
        ILaneFollower playerLane = session != null ? RaceServices.FindFollower(session.PlayerObject) : null;
        if (playerLane != null)
            SteerTowards(playerLane.LaneIndex);
        return true;
    }

    bool SeekContact()
    {
        GameObject rival = WatchedRival();
        if (!racer.carried || rival == null ||
            Vector3.Distance(rival.transform.position, CachedTransform.position) >= Tuning.contactDistance)
            return false;
        ILaneFollower rivalLane = RaceServices.FindFollower(rival);
        if (rivalLane != null)
            SteerTowards(rivalLane.LaneIndex);
        return true;
    }

    bool SideStepRival()
    {
        GameObject rival = WatchedRival();
        if (rival == null || !(IsAhead(rival.transform.position) || rivalIndex == 1))
            return false;
        if (Time.time - lastReactionTime <= Tuning.reactionSettleTime)
            return false;
        Vector3 offset = rival.transform.position - CachedTransform.position;
        if (offset.magnitude >= Tuning.laneRivalDistance || Random.Range(1, 4) != 1)
            return false;
        ILaneFollower rivalLane = RaceServices.FindFollower(rival);
        int lane = CurrentLane;
        if (rivalLane == null || rivalLane.LaneIndex != lane)
            return false;
        bool side = Vector3.Dot(offset.normalized, CachedTransform.right) > 0f;
        if (lane == 0 && side)
            horizontalStep = 1f;
        else if (lane == 1)
            horizontalStep = side ? 1f : -1f;
        else if (lane == 2 && !side)
            horizontalStep = -1f;
        else
            return false;
        return true;
    }

    // Steers to the lane of the nearest hint spot laid out in the tile the
    // racer runs on.
    public bool FollowLaneHints()
    {
        // Asked every calm frame: the cool-down first, as it needs no lookups,
        // and the record's name once, as each read makes a new string.
        if (IsLaneHintCoolingDown())
            return false;
        var record = follower as ILaneRecordFollower;
        Transform root = OpponentServices.CurrentTilesetRoot();
        string tileName = record != null && root != null ? record.LaneRecordName : null;
        if (tileName == null)
            return false;
        Transform tile = root.Find(tileName);
        Transform group = tile != null ? tile.Find(HintGroupName) : null;
        Transform set = group != null ? group.Find(HintSetName) : null;
        if (set == null)
            return false;
        Transform list = set.Find(HintListName);
        if (list == null)
            return false;
        Transform nearest = null;
        float best = float.MaxValue;
        Vector3 own = CachedTransform.position;
        for (int i = 0; i < list.childCount; ++i)
        {
            Transform spot = list.GetChild(i);
            if (spot.name != HintSpotA && spot.name != HintSpotB)
                continue;
            float d = Vector3.Distance(spot.position, own);
            if (d < best)
            {
                best = d;
                nearest = spot;
            }
        }
        var marker = nearest != null ? nearest.GetComponent<LaneMarker>() : null;
        if (marker == null)
            return false;
        SteerTowards(marker.lane);
        laneHintTimer = Tuning.decisionCooldown;
        if (horizontalStep == 0f)
            return false;
        Debug.Log(string.Format("OpponentDriver: {0} steers from lane {1} towards lane {2}, the {3} of {4}'s lane hints", name,
                                CurrentLane, marker.lane, nearest.name, tile.name));
        return true;
    }

    object[] grantArguments;

    void SpeedPolicy()
    {
        playerPosition = player.position;
        playerDistance = Vector3.Distance(CachedTransform.position, playerPosition);
        bool ahead = IsAhead(playerPosition);
        if (playerDistance >= catchUpDistance && ahead)
        {
            easingOff = 0;
            if (!farBehindFlag && playerDistance > Tuning.farBehindDistance)
            {
                farBehindFlag = true;
                // Far ahead this repeats every frame: the one racer argument is
                // gathered once (a payload is read-only).
                if (grantArguments == null)
                    grantArguments = new object[] { CachedGameObject };
                EventBus.Broadcast(ChargeMeter.GrantCharge, grantArguments);
            }
        }
        else if (playerDistance >= easeOffDistance - handicap && !ahead)
            easingOff = 1;
        bool force = OpponentServices.ForceEaseOff;
        if (!force && easingOff == 0)
        {
            SetSpeedMultiplier(fastMultiplier);
            return;
        }
        if (OpponentServices.ProgressEasing)
        {
            float progress = RaceServices.Flow != null ? RaceServices.Flow.GetRaceProgress(CachedGameObject) : -1f;
            SetSpeedMultiplier(progress < OpponentServices.EaseOffProgressLimit || force
                                   ? EasedMultiplier() : normalMultiplier);
        }
        else
            SetSpeedMultiplier(normalMultiplier);
    }

    float EasedMultiplier()
    {
        var scaled = follower as IOpponentFollower;
        if (scaled != null && scaled.DistanceScaling && playerDistance > easeOffDistance)
            return Mathf.Max(slowMultiplier - (playerDistance - easeOffDistance) * EaseOffPerUnit, minimumMultiplier);
        return slowMultiplier;
    }

    public void SetSpeedMultiplier(float m)
    {
        IRaceSessionService session = RaceServices.Session;
        float speed = 0f;
        if (follower.OnTrack && session != null)
            speed = Tuning.ComputeSpeed(session.GetTutorialOrTableValue(), playerStat, speedBias) * m - handicap;
        follower.SetSpeed(speed, false);
        farBehindFlag = false;
    }

    // While a power-up runs the racer's own step sets the speed above the
    // one this driver asks for; logged once each power-up ends.
    bool poweredUp;
    float speedBeforePowerup;
    float highestPoweredSpeed;

    void WatchPowerupSpeed()
    {
        var placement = follower as ILanePlacement;
        if (placement == null)
            return;
        bool powered = racer.auraActive || racer.boosting || racer.magnetActive;
        float current = placement.CurrentSpeed;
        if (powered && !poweredUp)
        {
            speedBeforePowerup = current;
            highestPoweredSpeed = current;
        }
        else if (powered)
            highestPoweredSpeed = Mathf.Max(highestPoweredSpeed, current);
        else if (poweredUp)
            Debug.Log(string.Format(System.Globalization.CultureInfo.InvariantCulture,
                                    "OpponentDriver: {0}'s boost raised its speed from {1:0.0} to {2:0.0}",
                                    name, speedBeforePowerup, highestPoweredSpeed));
        poweredUp = powered;
    }

    void TrackPlayerSide()
    {
        if (player == null)
            return;
        bool ahead = IsAhead(player.position);
        if (playerAheadState == 1 && !ahead)
            racer.Animation.SetFlag(ReactionFlagBase + Random.Range(1, 3), true, false);
        playerAheadState = ahead ? 1 : 0;
    }

    void ActionDecision()
    {
        if (racer.inputBlocked || Tutorial.IsTutorialFloatZero() || OpponentServices.IsHalted)
            return;
        decisionTimer -= Time.deltaTime;
        if (decisionTimer > 0f)
            return;
        float r = Random.Range(0, 99);
        float abilityChance = decisionProfile.second;
        if (r < abilityChance)
            StartAbility();
        else if (r - abilityChance < decisionProfile.third && !racer.auraActive)
            EventBus.Broadcast(ChargeMeter.ReleaseCharge, CachedGameObject);
        ResetDecisionTimer();
    }

    public void StartAbility()
    {
        if (usingAbility || abilityBlocked)
            return;
        StartCoroutine(AbilityRoutine());
    }

    IEnumerator AbilityRoutine()
    {
        usingAbility = true;
        // The next slot is taken now, so that racers starting together use
        // their abilities a cooldown apart in the order they started.
        float now = Time.time;
        float elapsed = now - lastAbilityTime;
        float wait = elapsed < Tuning.decisionCooldown ? Tuning.decisionCooldown - elapsed : 0f;
        lastAbilityTime = now + wait;
        if (wait > 0f)
            yield return new WaitForSeconds(wait);
        GameObject self = CachedGameObject;
        if (player != null && IsAhead(player.position))
        {
            EventBus.Broadcast(AbilityAimStart, self, racer);
            yield return new WaitForSeconds(Tuning.aimHoldTime);
            EventBus.Broadcast(AbilityAimEnd, self, racer);
        }
        EventBus.Broadcast(RacerEvents.UseAbility, self);
        usingAbility = false;
    }
}
