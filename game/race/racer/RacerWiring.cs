using System;
using System.Collections;
using OrvexEngine;

// The racer's event wiring: the bus listeners of the race's own events (race
// start, finishing, carrying, cues, pausing), the tag-keyed contact
// callbacks, and the state mirrored to the other device in a two-device race.
public partial class RacerController
{
    public const int ContactEnter = 1;
    public const int ContactExit = 2;
    public const int ContactStay = 4;

    public const string RacerCueA = "RacerCueA";
    public const string RacerCueB = "RacerCueB";
    public const string AnimatorsEnabled = RacerAnimatorEnabler.AnimatorsEnabled;
    public const string CarryCue = "CarryCue";
    public const string CarryStart = "CarryStart";
    public const string CarryEnd = "CarryEnd";
    public const string CarryCancel = "CarryCancel";
    public const string CarryChanged = "CarryChanged";
    public const string OpponentReset = "OpponentReset";
    public const string OpponentResume = "OpponentResume";
    public const string RacerQuery = "RacerQuery";
    public const string RacerQueryReply = "RacerQueryReply";
    public const string RaceEndedFirst = "RaceEndedFirst";
    public const string RaceEndedPlaced = "RaceEndedPlaced";
    public const string RaceStartCue = "RaceStartCue";
    public const string RacerReadyToRun = "RacerReadyToRun";
    public const string FinishLineCrossed = "FinishLineCrossed";
    public const string SurfaceZoneSignal = "SurfaceZoneSignal";
    public const string RaceSessionCue = "RaceSessionCue";
    public const string ContactCueA = "ContactCueA";
    public const string ContactCueB = "ContactCueB";
    public const string ContactCueC = "ContactCueC";
    public const string ContactCueD = "ContactCueD";
    public const string FirstCueReached = "FirstCueReached";
    public const string RacerCueFlag = "RacerCueFlag";
    public const string RacerCueDone = "RacerCueDone";
    public const string ZoneStateChanged = "ZoneStateChanged";
    public const string ZoneLatched = "ZoneLatched";
    public const string ExitMarkerPassed = "ExitMarkerPassed";
    public const string RacerLogCue = "RacerLogCue";
    public const string RacerLogLine = "RacerController: log cue";
    public const string ContactMessageName = "OnZoneMessage";
    public const string RacerInputDisabled = "RacerInputDisabled";
    public const string MoveStateMessage = "MoveState";
    public const string LaneChangeMessage = "LaneChange";
    public const string AuraOnMessage = "AuraOn";
    public const string AuraOffMessage = "AuraOff";
    public const string ShieldOnMessage = "ShieldOn";
    public const string ShieldOffMessage = "ShieldOff";
    public const string InputDisabledMessage = "InputDisabled";

    // The tags of the contact callbacks.
    public const string SurfaceZoneSignalTag = "SurfaceSignal";
    public const string TimerContactTag = "TimerContact";
    public const string TimerTagA = "TimerA";
    public const string TimerTagB = "TimerB";
    public const string PickupTag = "Pickup";
    public const string PickupNameA = "ProjectileMark";
    public const string ContactCueDTag = "CueD";
    public const string LockZoneTag = "LockZone";
    public const string UnlockZoneTag = "UnlockZone";
    public const string MessageZoneTag = "MessageZone";
    public const string CarryCueTag = "CarryCue";
    public const string CarryStartTag = "CarryStart";
    public const string CarryEndTag = "CarryEnd";
    public const string CarryCancelTag = "CarryCancel";
    public const string SectionEnterTag = "SectionEnter";
    public const string SectionExitTag = "SectionExit";
    public const string PoseOnTag = "PoseOn";
    public const string PoseResetTag = "PoseReset";
    public const string PoseOffTag = "PoseOff";
    public const string PoseResetTagB = "PoseResetB";
    public const string ZoneEnterTag = "ZoneEnter";
    public const string ZoneMarkTag = "ZoneMark";
    public const string ZoneExitTag = "ZoneExit";
    public const string ZoneMarkTagB = "ZoneMarkB";
    public const string BoostPadTag = "BoostPad";
    public const string ExitMarkerTag = "ExitMarker";
    public const string AnimCueTagA = "AnimCueA";
    public const string AnimCueTagB = "AnimCueB";
    public const string AnimCueTagC = "AnimCueC";
    public const string TimedCueTag = "TimedCue";
    public const string ContactCueATag = "CueA";
    public const string ContactCueBTag = "CueB";
    public const string ContactCueCTag = "CueC";
    public const string FinishLineTag = "FinishLine";
    public const string SlowMotionStartTag = "SlowMotionStart";
    public const string SlowMotionEndTag = "SlowMotionEnd";

    // Rider animation flags of the cues, carrying and zones.
    public const int CueFlag = 4;
    public const int CarryFlag = 5;
    public const int HoldCueFlag = 6;
    public const int HoldCueBFlag = 7;
    public const int ZoneFlag = 8;
    public const int CarryEffectKind = 7;
    public const int RaceStartEffectKind = 4;
    public const int TimerEffectKind = 21;
    public const int TimerEffectFlag = 10;
    public const float CueSeconds = 1.5f;
    public const float RaceStartDelay = 1.0f;
    public const float FinishStopSpeed = 0.2f;

    public bool zoneLatch;
    public bool inZone;
    public bool cueLatch;
    // The player's racer hears the session's start and the race-start event
    // in one frame; it starts once.
    int raceStartFrame = -1;

    void RegisterWiringListeners()
    {
        EventBus.AddListener(RacerCueA, this, p => { if (NamesMe(p)) animationDriver.SetFlag(CueFlag, true, true); });
        EventBus.AddListener(RacerCueB, this, p => { if (NamesMe(p)) animationDriver.SetFlag(CueFlag, false, true); });
        EventBus.AddListener(AnimatorsEnabled, this, OnAnimatorsEnabled);
        EventBus.AddListener(RaceEvents.RaceStart, this, p => OnRaceStart());
        EventBus.AddListener(CarryCue, this, p => { if (Targets(p)) animationDriver.SetFlag(CarryFlag, true, false); });
        EventBus.AddListener(CarryStart, this, p => { if (Targets(p)) OnCarryStart(); });
        EventBus.AddListener(CarryEnd, this, p => { if (Targets(p)) OnCarryEnd(); });
        EventBus.AddListener(CarryCancel, this, p => { if (Targets(p)) OnCarryCancel(); });
        EventBus.AddListener(ChargeMeter.PlayResumed, this, p => OnPlayResumed());
        EventBus.AddListener(ChargeMeter.PlayPaused, this, p => OnPlayPaused());
        EventBus.AddListener(RacerQuery, this, p => { if (Targets(p)) EventBus.Broadcast(RacerQueryReply, CachedGameObject); });
        EventBus.AddListener(RaceEndedFirst, this, p => OnRaceEnded(true));
        EventBus.AddListener(RaceEndedPlaced, this, p => OnRaceEnded(false));
        EventBus.AddListener(ChaseTarget.ChaseTargetDefeated, this, p => OnChaseTargetDefeated());
        EventBus.AddListener(ChargeMeter.RaceFinished, this, p => OnRaceFinished());
    }

    bool NamesMe(EventPayload payload)
    {
        return payload.Is<string>(1) && payload.Get<string>(1) == CachedGameObject.name;
    }

    void OnAnimatorsEnabled(EventPayload payload)
    {
        if (!Targets(payload) || !payload.Is<bool>(1))
            return;
        bool on = payload.Get<bool>(1);
        if (riderAnimator != null)
            riderAnimator.enabled = on;
        if (mountAnimator != null)
            mountAnimator.enabled = on;
    }

    public void OnRaceStart()
    {
        GameObject self = CachedGameObject;
        if (!self.activeInHierarchy || raceStartFrame == Time.frameCount)
            return;
        raceStartFrame = Time.frameCount;
        if (riderAnimator != null)
            riderAnimator.speed = 1f;
        if (mountAnimator != null)
            mountAnimator.speed = 1f;
        EventBus.Broadcast(ChargeMeter.PlayResumed, self);
        EventBus.Broadcast(RaceStartCue);
        if (MountObject != null)
            MountObject.transform.localPosition = Vector3.zero;
        push = Vector3.zero;
        StartCoroutine(RaceStartRoutine());
    }

    IEnumerator RaceStartRoutine()
    {
        yield return new WaitForSeconds(RaceStartDelay);
        // The player's follower starts afresh from standing; a computer
        // racer's speed is its driver's, and zeroing it a second into the
        // ride (the countdown's go has released it) stalls it into the
        // first barriers.
        if (IsPlayer)
            ResetFollowerSpeed(0f);
        enabled = true;
        if (ZoneTracker != null)
            ZoneTracker.ClearSurfaces();
        GameObject self = CachedGameObject;
        EventBus.Broadcast(RacerReadyToRun, self);
        EventBus.Broadcast(EventDrivenBehaviour.ObjectInputEnabledEvent, self, true);
        EffectRequest.Broadcast(RaceStartEffectKind, true, self);
    }

    void OnPlayResumed()
    {
        stats = GetComponent<RacerLoadout>();
        if (CompareTag(RacerTags.OpponentTag))
            EventBus.Broadcast(OpponentReset, CachedGameObject);
    }

    void OnPlayPaused()
    {
        if (CompareTag(RacerTags.OpponentTag))
            EventBus.Broadcast(OpponentResume, CachedGameObject);
    }

    void PlayWinPose()
    {
        animationDriver.ShowPodiumPlace(0);
    }

    void OnRaceEnded(bool first)
    {
        if (first)
            PlayWinPose();
        else
            animationDriver.PlayPlacedPose();
        if (!CompareTag(RacerTags.OpponentTag))
            return;
        if (first && !CachedGameObject.activeInHierarchy)
            return;
        finished = true;
        if (CachedGameObject.activeInHierarchy)
            StartCoroutine(FinishRoutine());
    }

    void OnChaseTargetDefeated()
    {
        PlayWinPose();
        finished = true;
    }

    void OnRaceFinished()
    {
        if (RaceServices.SessionExists)
        {
            if (RaceModeWins)
                PlayWinPose();
            else
                animationDriver.PlayPlacedPose();
            finished = true;
        }
        EventBus.Broadcast(EventDrivenBehaviour.ActionsLockedEvent);
    }

    // The race mode's win flag: a finished race shows the win pose.
    public static bool RaceModeWins;

    IEnumerator FinishRoutine()
    {
        while (true)
        {
            var placement = Follower as ILanePlacement;
            float speed = placement != null ? placement.CurrentSpeed : 0f;
            if (speed <= FinishStopSpeed)
                break;
            yield return null;
        }
        finished = false;
        CachedGameObject.SetActive(false);
    }

    void OnCarryStart()
    {
        carried = true;
        EventBus.Broadcast(CarryChanged, true, CachedGameObject);
        EventBus.Broadcast(RacerEvents.PartialReleaseStarted, CachedGameObject);
    }

    void OnCarryEnd()
    {
        animationDriver.SetFlag(CarryFlag, false, true);
        carried = false;
        EffectRequest.Broadcast(CarryEffectKind, true, CachedGameObject);
        EventBus.Broadcast(CarryChanged, false, CachedGameObject);
        EventBus.Broadcast(ChargeMeter.ReleaseEnded, CachedGameObject);
    }

    void OnCarryCancel()
    {
        EffectRequest.Broadcast(CarryEffectKind, true, CachedGameObject);
        EventBus.Broadcast(CarryChanged, false, CachedGameObject);
    }

    ITagContactRouter FindContactRouter()
    {
        foreach (MonoBehaviour component in GetComponents<MonoBehaviour>())
        {
            var router = component as ITagContactRouter;
            if (router != null)
                return router;
        }
        return null;
    }

    // The racer's contact callbacks, registered into its object's router.
    public void RegisterContactHandlers(ITagContactRouter router)
    {
        if (router == null)
            return;
        GameObject self = CachedGameObject;
        router.Register(SurfaceZoneSignalTag, () => EventBus.Broadcast(SurfaceZoneSignal), ContactEnter);
        router.Register(TimerContactTag, OnTimerContact, ContactEnter);
        router.Register(PickupTag, OnPickupContact, ContactEnter);
        router.Register(PickupNameA, OnMarkedProjectileContact, ContactEnter);
        router.Register(ContactCueDTag, () => EventBus.Broadcast(ContactCueD, self), ContactEnter);
        router.Register(RacerTags.OpponentTag, OnRacerContact, ContactEnter);
        router.Register(LockZoneTag, () => EventBus.Broadcast(EventDrivenBehaviour.ActionsLockedEvent, self), ContactEnter);
        router.Register(UnlockZoneTag, () => EventBus.Broadcast(EventDrivenBehaviour.ActionsUnlockedEvent, self), ContactEnter);
        router.Register(MessageZoneTag, () => BroadcastMessage(ContactMessageName, SendMessageOptions.DontRequireReceiver), ContactEnter);
        router.Register(CarryCueTag, () => EventBus.Broadcast(CarryCue, self), ContactEnter);
        router.Register(CarryStartTag, () => EventBus.Broadcast(CarryStart, self), ContactEnter);
        router.Register(CarryEndTag, () => EventBus.Broadcast(CarryEnd, self), ContactEnter);
        router.Register(CarryCancelTag, () => EventBus.Broadcast(CarryCancel, self), ContactEnter);
        router.Register(SectionEnterTag, OnSectionEnter, ContactEnter);
        router.Register(SectionExitTag, OnSectionExit, ContactEnter);
        router.Register(PoseOnTag, () => animationDriver.SetPose(true), ContactEnter);
        router.Register(PoseResetTag, () => animationDriver.posing = false, ContactEnter);
        router.Register(PoseOffTag, () => animationDriver.SetPose(false), ContactEnter);
        router.Register(PoseResetTagB, () => animationDriver.posing = false, ContactEnter);
        router.Register(ZoneEnterTag, () => { SetZoneState(true); animationDriver.SetFlag(ZoneFlag, true, true); }, ContactEnter);
        router.Register(ZoneMarkTag, () => { MarkZone(); animationDriver.SetFlag(ZoneFlag, false, true); }, ContactEnter);
        router.Register(ZoneExitTag, () => { SetZoneState(false); animationDriver.SetFlag(ZoneFlag, false, true); }, ContactEnter);
        router.Register(ZoneMarkTagB, () => { MarkZone(); animationDriver.SetFlag(ZoneFlag, false, true); }, ContactEnter);
        router.Register(BoostPadTag, StartBoost, ContactEnter);
        router.Register(ExitMarkerTag, () => EventBus.Broadcast(ExitMarkerPassed, 1), ContactExit);
        router.Register(AnimCueTagA, () => animationDriver.SetFlag(HoldCueFlag, true, true), ContactEnter);
        router.Register(AnimCueTagB, () => animationDriver.SetFlag(HoldCueFlag, false, true), ContactEnter);
        router.Register(AnimCueTagC, () => { EventBus.Broadcast(RacerCueFlag, true); animationDriver.SetFlag(HoldCueBFlag, true, true); }, ContactEnter);
        router.Register(TimedCueTag, () => StartCoroutine(ShortCueRoutine()), ContactEnter);
        router.Register(ContactCueATag, () => EventBus.Broadcast(ContactCueA, self), ContactEnter);
        router.Register(ContactCueBTag, () => EventBus.Broadcast(ContactCueB, self), ContactEnter);
        router.Register(ContactCueCTag, () => { EventBus.Broadcast(ContactCueC, self); EffectRequest.Broadcast(CarryEffectKind, true, self); }, ContactEnter);
        router.Register(FinishLineTag, OnFinishLineContact, ContactEnter);
        router.Register(SlowMotionStartTag, EnterSlowMotion, ContactEnter);
        router.Register(SlowMotionEndTag, ExitSlowMotion, ContactEnter);
    }

    void OnFinishLineContact()
    {
        if (GeneralMissionManager.IsCurrentEntryFlagSet())
            return;
        EventBus.Broadcast(ChargeMeter.RaceFinished, CachedGameObject);
        EventBus.Broadcast(FinishLineCrossed, CachedGameObject);
    }

    void OnMarkedProjectileContact(Collider other)
    {
        var projectile = other != null ? other.GetComponent<PowerupProjectile>() : null;
        if (projectile != null && projectile.markTag == tag)
            EventBus.Broadcast(PowerupProjectile.ProjectileDeclaredEventA, tag);
    }

    void OnTimerContact(Collider other)
    {
        GameObject self = CachedGameObject;
        if (other != null && other.CompareTag(TimerTagA))
        {
            EventBus.Broadcast(RaceSessionCue, self);
            return;
        }
        if (other != null && other.CompareTag(TimerTagB))
            EventBus.Broadcast(RaceEvents.TimerCue, self, true);
        else
            EventBus.Broadcast(RaceEvents.TimerCue, self, new CountdownValue(1.0f, 1.0f));
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(TimerEffectKind, true, self, true));
    }

    void OnSectionEnter()
    {
        GameObject self = CachedGameObject;
        EventBus.Broadcast(RacerCueA, self, self.name);
        if (cueLatch)
            return;
        EventBus.Broadcast(FirstCueReached, self);
        cueLatch = true;
    }

    void OnSectionExit()
    {
        EventBus.Broadcast(RacerCueB, tag, CachedGameObject.name);
        if (cueLatch)
            StartCoroutine(CueRoutine());
    }

    IEnumerator CueRoutine()
    {
        EventBus.Broadcast(RacerCueFlag, true);
        yield return new WaitForSeconds(CueSeconds);
        EventBus.Broadcast(RacerCueFlag, false);
        cueLatch = false;
        animationDriver.SetFlag(CueFlag, false, true);
        EventBus.Broadcast(RacerCueDone);
    }

    IEnumerator ShortCueRoutine()
    {
        EventBus.Broadcast(RacerCueFlag, true);
        yield return new WaitForSeconds(CueSeconds);
        EventBus.Broadcast(RacerCueFlag, false);
        animationDriver.SetFlag(HoldCueBFlag, false, true);
    }

    public void SetZoneState(bool on)
    {
        if (on)
        {
            if (!zoneLatch && inZone)
            {
                zoneLatch = false;
                return;
            }
            inZone = true;
        }
        else
        {
            if (!zoneLatch && !inZone)
            {
                zoneLatch = false;
                return;
            }
            inZone = false;
        }
        if (CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(ZoneStateChanged, inZone);
        zoneLatch = false;
    }

    public void MarkZone()
    {
        if (zoneLatch)
            return;
        zoneLatch = true;
        if (CompareTag(RacerTags.PlayerTag))
            EventBus.Broadcast(ZoneLatched);
    }

    public const int PulseEffectKind = 1;
    public const float PulseSeconds = 1.0f;
    public const float FloatAwaySeconds = 2.0f;
    public const float FloatAwayStep = 0.25f;
    public const float AnimatorFlagDelay = 0.5f;
    public const string DelayedAnimatorFlag = "Cue";

    // Routines other components start on the racer by name.
    IEnumerator EffectPulseRoutine()
    {
        EffectRequest.Broadcast(PulseEffectKind, true, CachedGameObject);
        yield return new WaitForSeconds(PulseSeconds);
        EffectRequest.Broadcast(PulseEffectKind, false, CachedGameObject);
    }

    IEnumerator FloatAwayRoutine()
    {
        float elapsed = 0f;
        while (elapsed < FloatAwaySeconds)
        {
            airOffset += FloatAwayStep;
            elapsed += Time.deltaTime;
            yield return null;
        }
        Transform parent = CachedTransform.parent;
        if (parent != null)
            Destroy(parent.gameObject);
    }

    IEnumerator DelayedAnimatorFlagRoutine()
    {
        yield return new WaitForSeconds(AnimatorFlagDelay);
        if (riderAnimator != null)
            riderAnimator.SetBool(DelayedAnimatorFlag, false);
    }

    // Writes the fixed log line and announces it.
    public static void LogCue()
    {
        Debug.Log(RacerLogLine);
        EventBus.Broadcast(RacerLogCue);
    }

    // The racer's state in a two-device race goes to the other device
    // through its own network observer only.
    public void Mirror(string message, params object[] arguments)
    {
        if (MultiplayerState.Mode == MultiplayerMode.None)
            return;
        var observer = GetComponent<NetObserver>();
        if (observer != null && observer.IsLocal)
            observer.SendCall(message, arguments);
    }

    // The mirrored calls, applied by the copy of this racer on the other
    // device (the observer delivers each to the racer with its id only).
    [ObserverCall]
    public void MoveState(bool done)
    {
        OnFollowerMoved(done);
    }

    [ObserverCall]
    public void LaneChange(bool toLeft)
    {
        NetObserver observer = MultiplayerObserver;
        if (observer != null && !observer.IsLocal)
            MirrorLaneChange(toLeft);
        else
            ChangeLane(toLeft);
    }

    // The other device's racer changed lane there: its copy takes the lane
    // however this device's racers stand beside it (its states move it).
    // Where it cannot attach yet (a section's first node with the one
    // before removed, as behind this device's player, or a connector under
    // it) the owner's lane waits and is taken once the states have moved the
    // copy on; a change arriving meanwhile goes on from that lane.
    int mirroredLane = -1;
    bool mirroredToLeft;

    void MirrorLaneChange(bool toLeft)
    {
        var follower = Follower as SplineFollower;
        if (follower == null)
        {
            Debug.LogWarning("RacerController: " + name + " dropped a mirrored lane change: it follows no lane");
            return;
        }
        bool waiting = mirroredLane >= 0;
        int from = waiting ? mirroredLane : CopyLaneNumber(follower);
        mirroredLane = Mathf.Max(from + (toLeft ? -1 : 1), 0);
        mirroredToLeft = toLeft;
        if (TakeMirroredLane(follower) || waiting)
            return;
        Debug.Log("RacerController: " + name + " waits to take lane " + mirroredLane + ", frame " + Time.frameCount);
        StartCoroutine(MirroredLaneRoutine(follower));
    }

    IEnumerator MirroredLaneRoutine(SplineFollower follower)
    {
        while (mirroredLane >= 0 && follower != null)
        {
            yield return null;
            if (follower != null && TakeMirroredLane(follower))
                Debug.Log("RacerController: " + name + " took lane " + GetLaneIndex() + " it waited for, frame " + Time.frameCount);
        }
    }

    int CopyLaneNumber(SplineFollower follower)
    {
        Spline lane = LaneUnderCopy(follower);
        if (lane != null)
            return lane.id;
        return !ReferenceEquals(follower.spline, null) ? follower.spline.id : follower.startLane;
    }

    bool TakeMirroredLane(SplineFollower follower)
    {
        Spline lane = LaneUnderCopy(follower);
        if (lane == null)
            return false;
        Spline target = lane.group.GetSpline(mirroredLane);
        if (Spline.IsGone(target))
            return false;
        // An outer lane the road does not have: the nearest one stands.
        mirroredLane = target.id;
        if (!follower.AttachToSpline(lane) || !follower.AttachToSpline(target))
            return false;
        mirroredLane = -1;
        OnLaneChanged(mirroredToLeft);
        EventBus.Broadcast(RaceEvents.LaneChanged, CachedGameObject, GetLaneIndex());
        return true;
    }

    // The states move the copy, not its lanes, so the lane it was last put
    // on may belong to a piece of road left behind or already removed: the
    // copy's lane is the one of the same number nearest to where it stands
    // now on the road laid so far.
    Spline LaneUnderCopy(SplineFollower follower)
    {
        Spline last = follower.spline;
        // A removed lane still knows its number.
        int laneId = !ReferenceEquals(last, null) ? last.id : follower.startLane;
        Vector3 position = CachedTransform.position;
        var road = RaceServices.Streamer as ISplineSet;
        ITrackSpline first = road != null ? road.SplineAt(laneId) : null;
        var nearest = (first != null ? road.NearestNode(first, position, float.PositiveInfinity) : null) as SplineNode;
        if (nearest != null && !Spline.IsGone(nearest.spline) && !SplineGroup.IsGone(nearest.spline.group))
            return nearest.spline;
        return Spline.IsGone(last) || SplineGroup.IsGone(last.group) ? null : last;
    }

    [ObserverCall]
    public void AuraOn()
    {
        ActivateAura();
    }

    [ObserverCall]
    public void AuraOff()
    {
        DeactivateAura();
    }

    [ObserverCall]
    public void ShieldOn(float seconds)
    {
        ActivateShieldFor(seconds);
    }

    [ObserverCall]
    public void ShieldOff()
    {
        DeactivateShield();
    }

    [ObserverCall]
    public void InputDisabled()
    {
        EventBus.Broadcast(EventDrivenBehaviour.OwnerInputEnabledEvent, CachedGameObject, false);
    }
}
