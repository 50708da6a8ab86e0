using System.Collections;
using OrvexEngine;

// What a racer does: lane changes, jumps, ducks, launches and boosts, reached
// through a computer racer's steering, the player's steering events and the
// world's launch events.
public partial class RacerController
{
    // Above this ride height (or over a surface) a jump is twice as high.
    public const float HighRideHeight = 1.5f;
    public const float BounceHeight = 5.0f;
    // A boost announces its end this many seconds before it.
    public const float BoostEndingLead = 2.0f;

    void RegisterListeners()
    {
        EventBus.AddListener(RaceEvents.InputLeft, this, OnInputLeft);
        EventBus.AddListener(RaceEvents.InputRight, this, OnInputRight);
        EventBus.AddListener(RaceEvents.InputUp, this, OnInputUp);
        EventBus.AddListener(RaceEvents.InputDown, this, OnInputDown);
        EventBus.AddListener(EventDrivenBehaviour.InputActionEvent, this, payload => { });
        EventBus.AddListener(RaceEvents.LaunchRacer, this, OnLaunch);
        EventBus.AddListener(RaceEvents.BoostLaunchRacer, this, OnBoostLaunch);
        EventBus.AddListener(RaceEvents.LaunchRequest, this, OnLaunchRequest);
        EventBus.AddListener(RaceEvents.BoostLaunchRequest, this, OnBoostLaunchRequest);
        EventBus.AddListener(EventDrivenBehaviour.ActionsLockedEvent, this, payload => LockActions());
        EventBus.AddListener(EventDrivenBehaviour.ActionsUnlockedEvent, this, payload => UnlockActions());
        RegisterProtectionListeners();
        RegisterHitListeners();
        RegisterWiringListeners();
    }

    public void PollInput()
    {
        if (inputSource == null)
        {
            if (CompareTag(RacerTags.OpponentTag) || CompareTag(RacerTags.RivalTag))
                inputSource = GetComponent<EventDrivenBehaviour>();
        }
        if (inputSource != null)
            ApplyInput();
    }

    public void ApplyInput()
    {
        if (!RaceServices.IsPaused)
        {
            if (inputSource.horizontalStep == -1f)
                MoveLeft();
            else if (inputSource.horizontalStep == 1f)
                MoveRight();
            if (inputSource.verticalStep == -1f)
                RequestDuck();
            else if (inputSource.verticalStep == 1f)
                RequestJump();
        }
        inputSource.horizontalStep = 0f;
        inputSource.verticalStep = 0f;
    }

    public void MoveLeft()
    {
        ChangeLane(true);
    }

    public void MoveRight()
    {
        ChangeLane(false);
    }

    void ChangeLane(bool toLeft)
    {
        ILaneFollower lane = Follower;
        if (!canChangeLane || lane == null || !lane.CanChangeLane(toLeft))
            return;
        if (RaceServices.IsPaused)
            return;
        // The race's lane and last action are never a mirrored racer's.
        NetObserver observer = MultiplayerObserver;
        if (observer == null || observer.IsLocal)
        {
            RaceState.currentLane = lane.LaneIndex + (toLeft ? -1 : 1);
            RaceState.lastActionName = toLeft ? RaceEvents.LeftAction : RaceEvents.RightAction;
        }
        if (!lane.ChangeLane(toLeft))
            return;
        OnLaneChanged(toLeft);
        EventBus.Broadcast(RaceEvents.LaneChanged, CachedGameObject, GetLaneIndex());
    }

    public void OnLaneChanged(bool toLeft)
    {
        animationDriver.SetLaneChange(toLeft);
        Mirror(LaneChangeMessage, toLeft);
    }

    public void RequestJump()
    {
        if (!canJump)
            return;
        RaceState.lastActionName = RaceEvents.JumpAction;
        Jump();
    }

    public void RequestDuck()
    {
        if (!canJump)
            return;
        RaceState.lastActionName = RaceEvents.DuckAction;
        Duck();
    }

    bool TrackerHasSurfaces()
    {
        SurfaceZoneTracker tracker = ZoneTracker;
        return tracker != null && tracker.HasSurfaces();
    }

    public void Jump()
    {
        if (jumping)
            return;
        GameObject self = CachedGameObject;
        if (ducking)
            EffectRequest.Broadcast(EffectRequest.AirPhaseKind, true, self);
        impulse = airOffset;
        if (IsPlayer)
            EventBus.Broadcast(RaceEvents.JumpStarted, self, GetLaneIndex());
        if (actionsBlocked)
            return;
        airStartY = CachedTransform.position.y;
        airborne = true;
        airTime = 0f;
        jumping = true;
        ducking = false;
        airHeight = TrackerHasSurfaces() || rideHeight > HighRideHeight ? jumpHeight * 2f : jumpHeight;
        launchActive = false;
        airCurve = jumpCurve;
        airDuration = jumpDuration;
    }

    public void Duck()
    {
        if (ducking)
            return;
        GameObject self = CachedGameObject;
        rideHeight = 0f;
        impulse = airOffset;
        if (IsPlayer)
        {
            EventBus.Broadcast(RaceEvents.DuckStarted, self, GetLaneIndex());
            EffectRequest.Broadcast(EffectRequest.AirPhaseKind, true, self);
        }
        if (actionsBlocked)
            return;
        airborne = true;
        airTime = 0f;
        jumping = false;
        ducking = true;
        airHeight = TrackerHasSurfaces() ? duckDepth * 2f : duckDepth;
        airCurve = duckCurve;
        airDuration = duckDuration;
    }

    public void Land()
    {
        GameObject self = CachedGameObject;
        if (launchActive)
            EventBus.Broadcast(RaceEvents.LaunchLanded, self, rideHeight);
        airborne = false;
        airTime = 0f;
        jumping = false;
        ducking = false;
        launchActive = false;
        airHeight = 0f;
        airOffset = 0f;
        airCurve = null;
        airDuration = 0f;
        if (IsPlayer)
            EventBus.Broadcast(RaceEvents.JumpEnded, self);
    }

    public void StartLaunch(float height, float duration)
    {
        if (jumping)
            return;
        BeginLaunch(height, duration);
    }

    void BeginLaunch(float height, float duration)
    {
        ducking = false;
        airStartY = CachedTransform.position.y;
        airborne = true;
        airTime = 0f;
        jumping = true;
        airHeight = height;
        airCurve = launchCurve;
        airDuration = duration;
        launchActive = true;
    }

    public void Bounce()
    {
        StartLaunch(BounceHeight, launchDuration);
    }

    public void OnLaunch(EventPayload payload)
    {
        if (!MatchesOwnGameObject(payload) || boostLaunchActive)
            return;
        BeginLaunch(payload.Get<float>(1), launchDuration);
        EffectRequest.Broadcast(EffectRequest.LaunchKind, true, CachedGameObject);
    }

    public void OnBoostLaunch(EventPayload payload)
    {
        if (!MatchesOwnGameObject(payload))
            return;
        StartCoroutine(BoostLaunchRoutine());
        ducking = false;
        airStartY = CachedTransform.position.y;
        airborne = true;
        airTime = 0f;
        jumping = true;
        airHeight = payload.Get<float>(1);
        airCurve = boostLaunchCurve;
        airDuration = boostLaunchDuration;
        boostLaunchActive = true;
    }

    public void OnLaunchRequest(EventPayload payload)
    {
        ForwardLaunch(payload, RaceEvents.LaunchRacer);
    }

    public void OnBoostLaunchRequest(EventPayload payload)
    {
        ForwardLaunch(payload, RaceEvents.BoostLaunchRacer);
    }

    void ForwardLaunch(EventPayload payload, string launchEvent)
    {
        if (!MatchesOwnGameObject(payload))
            return;
        animationDriver.PlayLaunch();
        EventBus.Broadcast(launchEvent, CachedGameObject, payload.Get<float>(1));
    }

    IEnumerator BoostLaunchRoutine()
    {
        auraActive = true;
        EventBus.Broadcast(RaceEvents.BoostStateChanged, this, true);
        canJump = false;
        bool endingSent = false;
        float timer = 0f;
        while (timer < boostLaunchDuration)
        {
            if (!endingSent && CompareTag(RacerTags.PlayerTag) && boostLaunchDuration - timer <= BoostEndingLead)
            {
                endingSent = true;
                EventBus.Broadcast(RaceEvents.BoostEnding, CachedGameObject);
            }
            speedPercent += boostSpeedPercent;
            timer += Time.deltaTime;
            yield return null;
        }
        auraActive = false;
        canJump = true;
        EventBus.Broadcast(RaceEvents.BoostFinished, this);
    }

    // The boost pad's contact.
    public void StartBoost()
    {
        StartCoroutine(MemoryRoutine());
        StartCoroutine(BoostRoutine(firstBoost));
        if (RaceServices.Session != null)
            RaceServices.Session.IncrementBoostCounter();
        firstBoost = true;
    }

    IEnumerator MemoryRoutine()
    {
        IRaceSessionService session = RaceServices.Session;
        if (!IsPlayer || session == null || !session.IsCleanupDue())
            yield break;
        yield return Resources.UnloadUnusedAssets();
        if (RaceServices.Session != null)
            RaceServices.Session.MarkStartTime();
    }

    IEnumerator BoostRoutine(bool first)
    {
        boosting = true;
        var aura = auraEffect as IRacerEffect;
        if (aura != null)
            aura.Activate();
        EventBus.Broadcast(RaceEvents.BoostStateChanged, this, first);
        EventBus.Broadcast(RaceEvents.BoostStarted, CachedGameObject);
        bool endingSent = false;
        float timer = 0f;
        while (timer < boostDuration)
        {
            if (!endingSent && IsPlayer && boostDuration - timer <= BoostEndingLead && !auraActive && !magnetActive)
            {
                endingSent = true;
                EventBus.Broadcast(RaceEvents.BoostEnding, CachedGameObject);
            }
            if (RaceServices.IsPaused)
            {
                yield return null;
                continue;
            }
            speedPercent += boostSpeedPercent;
            timer += Time.deltaTime;
            yield return null;
        }
        boosting = false;
        if (!auraActive && !magnetActive)
        {
            if (aura != null)
                aura.Deactivate();
            EventBus.Broadcast(RaceEvents.BoostFinished, this);
            EventBus.Broadcast(RaceEvents.BoostEnded, CachedGameObject, CachedGameObject.tag);
        }
        // Protection follows every boost, even one whose end is left to a running launch or item boost.
        StartInvulnerability(AuraProtection, ProtectionSeconds(AuraProtection));
    }

    public void LockActions()
    {
        canJump = false;
        canAct = false;
        canChangeLane = false;
    }

    public void UnlockActions()
    {
        canJump = true;
        canAct = true;
        canChangeLane = true;
    }

    void OnInputLeft(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && Tutorial.AdmitsAction(Tutorial.CodeLeft))
            MoveLeft();
    }

    void OnInputRight(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && Tutorial.AdmitsAction(Tutorial.CodeRight))
            MoveRight();
    }

    void OnInputUp(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && Tutorial.AdmitsAction(Tutorial.CodeUp))
            RequestJump();
    }

    void OnInputDown(EventPayload payload)
    {
        if (MatchesOwnGameObject(payload) && Tutorial.AdmitsAction(Tutorial.CodeDown))
            RequestDuck();
    }
}
