using OrvexEngine;

// The racer's fixed step: distance, speed, impulse, air phase, tilt,
// separation from nearby racers, ride height over surfaces and the move.
public partial class RacerController
{
    // The player's speed bonus with the aura or the magnet on, in percent.
    public static float AuraSpeedPercent()
    {
        return 100f + GameConfig.GetFloat(RaceEvents.PowerupSpeedBonusKey);
    }

    public void FixedUpdate()
    {
        IRaceSessionService session = RaceServices.Session;
        ILaneFollower lane = Follower;
        if (session == null || session.IsPaused || lane == null || !lane.Ready)
            return;
        if (RaceServices.ModelPresenterBusy != null && RaceServices.ModelPresenterBusy())
            return;
        // The other device's racer moves by the states its device sends.
        NetObserver observer = MultiplayerObserver;
        if (observer != null && !observer.IsLocal)
            return;
        GameObject self = CachedGameObject;
        Transform own = CachedTransform;
        SurfaceZoneTracker tracker = ZoneTracker;

        if (IsPlayer)
            StepDistance(session, lane, self, own);
        if (observer != null)
            observer.RecordPosition();

        if (tracker != null && tracker.HasSurfaces() && lane.CurrentSegment != null &&
            Equals(lane.CurrentSegment, tracker.GetTriggeredSurfaceValue()))
        {
            tracker.ClearSurfaces();
            tracker.ResetRide();
        }

        float speed = StepSpeed(session);
        if ((!speedLocked && (CompareTag(RacerTags.PlayerTag) || CompareTag(RacerTags.RivalTag))) ||
            auraActive || boosting || magnetActive)
            lane.SetSpeed(speed, false);

        impulse *= impulseDecay;
        if (Mathf.Abs(impulse) < 0.05f)
            impulse = 0f;

        bool phaseEnded = StepAirPhase(session, self);
        StepTilt(own);
        UpdateSeparation();

        if (lane.OnTrack)
            StepOnTrack(lane, tracker, self, own, phaseEnded);
        else
            lane.AttachToCurrentSection();
        if (observer != null)
            observer.ReportMovement();
    }

    // The racer's network observer in a two-device race; none alone.
    public NetObserver MultiplayerObserver
    {
        get
        {
            if (MultiplayerState.Mode == MultiplayerMode.None)
                return null;
            if (netObserver == null)
                netObserver = GetComponent<NetObserver>();
            return netObserver;
        }
    }

    NetObserver netObserver;

    void StepDistance(IRaceSessionService session, ILaneFollower lane, GameObject self, Transform own)
    {
        Vector3 position = own.position;
        float d = Vector3.Distance(distanceMark, position);
        RaceState.distanceStat += d;
        distanceMark = position;
        if (lane.Stopped)
            return;
        if (Tutorial.Current != null &&
            (Tutorial.GetTutorialFloat() == -180f || !(session.GetTutorialOrTableValue() > 0f)))
            d = -d;
        if (EventBus.HasListeners(RaceEvents.DistanceTravelled))
            EventBus.Broadcast(RaceEvents.DistanceTravelled, d, self);
    }

    float StepSpeed(IRaceSessionService session)
    {
        float s = session.GetTutorialOrTableValue();
        if (session.SpeedBonusEnabled && !Tutorial.IsTutorialFloatZero())
            s += speedBonus;
        rideHeight = 0f;
        if (IsActive(auraEffect) || magnetActive)
            s = s * (AuraSpeedPercent() + speedPercent) / 100f;
        else if (speedPercent > 0f)
            s = s * speedPercent / 100f;
        s = Mathf.Min(s, session.TopSpeed);
        speedPercent = 0f;
        return s;
    }

    // True when the air phase ended in this step.
    bool StepAirPhase(IRaceSessionService session, GameObject self)
    {
        if (!airborne || session.IsPaused)
            return false;
        airTime += Time.deltaTime;
        float t = airDuration > 0f ? airTime / airDuration : 1f;
        float curve = airCurve != null ? airCurve.Evaluate(t) : 0f;
        float y = 0f;
        if (ducking)
            y = Mathf.Min(curve - 1f, 0f);
        else if (jumping)
            y = Mathf.Max(curve, 0f);
        airOffset = airHeight * y + impulse;
        if (airTime < airDuration || !(ducking || jumping || launchActive || boostLaunchActive))
            return false;
        airborne = false;
        airDuration = 0f;
        airTime = 0f;
        airOffset = 0f;
        airCurve = null;
        if (jumping)
            EventBus.Broadcast(RaceEvents.JumpEnded, self);
        if (ducking)
            EventBus.Broadcast(RaceEvents.DuckEnded, self);
        boostLaunchActive = false;
        launchActive = false;
        ducking = false;
        jumping = false;
        EffectRequest.Broadcast(EffectRequest.AirPhaseKind, false, self);
        return true;
    }

    void StepTilt(Transform own)
    {
        if (!tiltPending)
            return;
        tiltTimer += Time.deltaTime;
        if (tiltTimer < tiltDelay)
            return;
        float left = tiltTarget - tiltDone;
        if (Mathf.Abs(left) < tiltSnap)
        {
            own.Rotate(left, 0f, 0f);
            tiltPending = false;
            tiltTimer = 0f;
            tiltDone = 0f;
            tiltTarget = 0f;
            return;
        }
        float step = left / 5f;
        own.Rotate(step, 0f, 0f);
        tiltDone += step;
    }

    // Pushes the racer sideways away from racers closer than its capsule is
    // high: offline the player and the race's first two racers, in a race
    // of several devices the other players' racers, more gently.
    public void UpdateSeparation()
    {
        IRaceSessionService session = RaceServices.Session;
        if (MultiplayerState.Mode != MultiplayerMode.None && session != null)
        {
            bool near = false;
            foreach (Transform other in session.OtherPlayers)
                if (other != null && PushAwayFrom(other.gameObject, 3f))
                    near = true;
            if (!near)
                sidePush = Vector3.Lerp(sidePush, Vector3.zero, Time.fixedDeltaTime);
            return;
        }
        bool anyNear = false;
        foreach (GameObject other in SeparationCandidates())
            if (PushAwayFrom(other, 5f))
                anyNear = true;
        if (!anyNear)
            sidePush = Vector3.Lerp(sidePush, Vector3.zero, Time.deltaTime);
    }

    // One racer's push: towards the side of the racer it is on, half the
    // capsule's height, reached at the rate given (per second).
    bool PushAwayFrom(GameObject other, float rate)
    {
        if (other == null || other == CachedGameObject || !other.activeInHierarchy)
            return false;
        var capsule = GetComponent<CapsuleCollider>();
        float r = capsule != null ? capsule.height : 0f;
        Transform own = CachedTransform;
        Vector3 v = own.position - other.transform.position;
        if (v.magnitude >= r)
            return false;
        Vector3 right = own.right;
        Vector3 target = Vector3.Dot(v, right) <= 0f ? -right : right;
        target = target * (v.normalized.magnitude * r / 2f);
        sidePush = Vector3.Lerp(sidePush, target, rate * Time.deltaTime);
        return true;
    }

    // Refilled by each call; its one reader walks it before the next call.
    static readonly GameObject[] s_SeparationCandidates = new GameObject[3];

    static GameObject[] SeparationCandidates()
    {
        IRaceSessionService session = RaceServices.Session;
        IAssetSetLoader loader = RaceServices.Loader;
        s_SeparationCandidates[0] = session != null ? session.PlayerObject : null;
        s_SeparationCandidates[1] = loader != null ? loader.GetRacer(0) : null;
        s_SeparationCandidates[2] = loader != null ? loader.GetRacer(1) : null;
        return s_SeparationCandidates;
    }

    // The follower's callback made once: a method group passed on every step
    // would be a new delegate each time.
    System.Action<bool> followerMovedCallback;

    System.Action<bool> FollowerMovedCallback
    {
        get
        {
            if (followerMovedCallback == null)
                followerMovedCallback = OnFollowerMoved;
            return followerMovedCallback;
        }
    }

    void StepOnTrack(ILaneFollower lane, SurfaceZoneTracker tracker, GameObject self, Transform own, bool phaseEnded)
    {
        float surfaceHeight = 0f;
        bool hasSurfaces = false;
        if (tracker != null)
        {
            tracker.SetReferenceHeight(airStartY);
            tracker.SetGravityOn(!launchActive || (airDuration > 0f && airTime / airDuration > 0.75f));
            tracker.SetGroundHeight(airOffset);
            tracker.SetBaseHeight(lane.FollowerTransform.position.y);
            rideHeight = tracker.FixedStep(out landed, out surfaceHeight);
            if (landed)
                Land();
            hasSurfaces = tracker.HasSurfaces();
        }
        if (finished)
        {
            if (!lane.Stopped)
            {
                StopCoroutine(FollowUpRoutineName);
                // A racer finishing mid-blink is seen crossing the line.
                SetModelPartsVisible(true);
            }
            lane.Stopped = true;
            lane.SetSpeed(0f, false);
        }
        Vector3 m = Vector3.zero;
        if (rideHeight <= 0f || !ducking || hasSurfaces)
        {
            m += own.up * rideHeight;
        }
        else
        {
            rideHeight *= 0.75f;
            if (tracker != null)
                tracker.SetHeight(rideHeight);
            m += own.up * rideHeight;
        }
        bool onTriggered = tracker != null && tracker.IsOnTriggeredSurface();
        if (!hasSurfaces || !onTriggered)
            m += lane.FollowerTransform.up * airOffset;
        m += push + sidePush;
        lastPosition = own.position;
        lane.Move(m, Vector3.zero, FollowerMovedCallback);
        if (!mountSpinning && mountAnimator != null)
            TurnMount(own, tracker);
        if (IsPlayer)
            BroadcastVerticalState(tracker, self, surfaceHeight, phaseEnded, hasSurfaces, onTriggered);
        if (!jumping && !ducking)
            airOffset = 0f;
        lastRideHeight = rideHeight;
    }

    void TurnMount(Transform own, SurfaceZoneTracker tracker)
    {
        Transform mount = mountAnimator.transform;
        Vector3 pushVector = tracker != null ? tracker.GetPushVector() : Vector3.zero;
        Quaternion target = Quaternion.LookRotation(own.forward + pushVector, mount.up);
        if (Quaternion.Angle(mount.rotation, target) < 1f)
            mount.rotation = Quaternion.Lerp(mount.rotation, target, 5f * Time.deltaTime);
    }

    // [jump height, duck depth, ride height, ground flag, impulse flag]
    void BroadcastVerticalState(SurfaceZoneTracker tracker, GameObject self, float surfaceHeight, bool phaseEnded,
                                bool hasSurfaces, bool onTriggered)
    {
        float ride = rideHeight > 0f ? rideHeight : surfaceHeight;
        bool airborneWithoutSurface = tracker != null && tracker.IsAirborneWithoutSurface();
        float jumpValue = 0f;
        float duckValue = 0f;
        bool ground;
        if (launchActive || boostLaunchActive || holdFlag || (!hasSurfaces && airborneWithoutSurface) ||
            (jumping && onTriggered))
        {
            ground = onTriggered || phaseEnded;
        }
        else
        {
            if (jumping)
                jumpValue = airOffset + rideHeight;
            if (ducking)
                duckValue = rideHeight - (airOffset + rideHeight);
            if (impulse != 0f)
                ground = false;
            else if (onTriggered || phaseEnded)
                ground = true;
            else if (rideHeight == airOffset)
                ground = false;
            else
                ground = !hasSurfaces;
        }
        if (EventBus.HasListeners(RaceEvents.RacerVerticalState))
            EventBus.Broadcast(RaceEvents.RacerVerticalState, jumpValue, duckValue, ride, ground, impulse != 0f);
    }
}
