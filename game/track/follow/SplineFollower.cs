using System;
using System.Collections;
using OrvexEngine;

// Carries one rider along the lanes: its owner calls Move once per fixed
// step. On top of plain following it merges onto a neighbouring lane, hops
// towards something found beside the rider, and approaches a target speed.
public partial class SplineFollower : CachedComponentBehaviour, ILaneFollower
{
    public const string LaneHopRequested = "LaneHopRequested";
    public const string LaneChanged = "LaneChanged";
    public const string RailTransitionFinished = "RailTransitionFinished";
    public const string HopPeakReached = "HopPeakReached";
    public const string ProbeLayerName = "LaneProbe";
    const string PlayerLayerName = "Player";
    const float ProbeLength = 5f;
    const float RetryDelay = 2f;

    // Side probes: forward reach divisor, lift divisor and lift factor.
    static readonly float[] ProbeA = { 1f, 0.5f, 1.5f, 2f, 2.5f, 5f };
    static readonly float[] ProbeB = { 1f, 0.5f, 1.5f, 2f, 2.5f, 3f };
    static readonly float[] ProbeC = { 1f, 2f, 3f, 4f, 5f, 6f };

    public Action routeEndHandler;
    public Spline spline;
    public SplineNode node;
    public AnimationCurve laneChangeCurve;
    public AnimationCurve hopCurve;
    public GameObject debugMarker;
    public Collider hopTarget;
    public int startLane;
    public float baseSpeed = 1f;
    public float speed;
    public float targetSpeed;
    public float speedMultiplier = 1f;
    public bool fixedRateBlend;
    public float minSpeed;
    public float maxSpeed;
    public Vector3 debugPoint = Vector3.zero;
    public float laneChangeTimer;
    public float fastLaneChangeTime = 0.25f;
    public float slowLaneChangeTime = 0.6f;
    public float laneChangeDuration = 0.6f;
    public bool merging;
    public bool hopping;
    public bool hopPeakSent;
    public Vector3 hopPoint = Vector3.zero;
    public float hopDuration = 5f;
    public float hopTimer;
    public float hopLastValue;
    public float gentleBlendTime;
    public bool following;
    public Vector3 mergeOffset = Vector3.zero;
    public bool speedLocked;
    public bool laneChangeLeft = true;
    public Vector3 mergePoint = Vector3.zero;
    public Vector3 smoothedDirection = Vector3.zero;
    public Vector3 targetDirection = Vector3.zero;
    public Vector3 lookDirection;
    public int laneChangeLayerMask = -1;
    public float nodeReachDistance = 15f;
    public float directionSharpness = 4f;
    public Vector3 railPosition = Vector3.zero;
    public bool attached;
    public bool playerTagChecked;
    public bool hasPlayerTag;
    public Vector3 frameDisplacement = Vector3.zero;
    public Vector3 lastOffset = Vector3.zero;

    static float FixedStep
    {
        get { return Time.fixedDeltaTime; }
    }

    public override void Start()
    {
        base.Start();
        speed = baseSpeed;
        targetSpeed = baseSpeed;
        railPosition = CachedTransform.position;
        if (targetSpeed <= 0f && RaceServices.Session != null)
            targetSpeed = RaceServices.Session.GetTutorialOrTableValue();
        SelectStartRoute();
    }

    void SelectStartRoute()
    {
        if (node == null && spline == null)
        {
            SplineGroup active = SplineGroup.GetActiveGroup();
            if (active != null && startLane >= 0 && startLane < active.splines.Count)
                spline = active.splines[startLane];
        }
        if (spline == null)
        {
            Debug.LogError("SplineFollower " + name + ": no lane to start on");
            enabled = false;
            return;
        }
        if (node == null)
        {
            node = spline.GetFirstNode();
            if (node == null)
                enabled = false;
        }
    }

    public void OnEnable()
    {
        EventBus.AddListener(ChargeMeter.PlayPaused, this, payload => SetFollowing(false));
        EventBus.AddListener(ChargeMeter.PlayResumed, this, payload =>
        {
            SetFollowing(true);
            fixedRateBlend = false;
        });
        EventBus.AddListener(BranchingSplineGroup.SpecialBranchEntered, this, payload => following = false);
    }

    // Editor view of where the rider aims and probes; the player draws no gizmos.
    public void OnDrawGizmos()
    {
        Transform own = CachedTransform;
        Vector3 position = own.position;
        Vector3 ahead = position + own.forward * 2f;
        var cube = new Vector3(0.5f, 0.5f, 0.5f);
        Gizmos.color = Color.blue;
        Gizmos.DrawCube(debugPoint, cube);
        Gizmos.DrawCube(ahead, cube);
        Gizmos.DrawCube(ahead - own.right * 5f, cube);
        Gizmos.color = Color.black;
        Gizmos.DrawLine(position, position + smoothedDirection.normalized * 10f);
        if (HasNode)
        {
            Gizmos.color = Color.blue;
            Gizmos.DrawSphere(node.transform.position, 0.5f);
        }
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    bool HasNode
    {
        get { return !SplineNode.IsGone(node); }
    }

    public float Move(Vector3 offset, Vector3 lookOffset, Action<bool> onTransitionFinished)
    {
        frameDisplacement = Vector3.zero;
        Transform own = CachedTransform;
        Vector3 startPosition = own.position;
        if (!following)
            return 0f;
        UpdateSpeed();
        if (!HasNode)
        {
            if (routeEndHandler != null)
                routeEndHandler();
            return 0f;
        }
        float step = FixedStep;
        Vector3 startRail = railPosition;
        targetDirection = node.Position - railPosition;
        smoothedDirection = Vector3.Lerp(smoothedDirection, targetDirection, step * directionSharpness);
        SplineNode previous = node.GetPreviousNode();
        if (merging && previous != null && !hopping)
            StepLaneChange(previous, step, onTransitionFinished);
        else if (hopping && hopPoint != Vector3.zero)
            offset += StepHop(own, step, onTransitionFinished);
        else
            railPosition += smoothedDirection.normalized * speed * step;
        own.localPosition = railPosition + offset;
        UpdateRotation(lookOffset);
        AdvanceNode();
        frameDisplacement = own.position - startPosition;
        lastOffset = offset;
        return (railPosition - startRail).magnitude;
    }

    void StepLaneChange(SplineNode previous, float step, Action<bool> onTransitionFinished)
    {
        SetMarkerShown(Debug.isDebugBuild);
        laneChangeTimer += step;
        bool done = laneChangeTimer >= laneChangeDuration;
        float c = done ? 1f : Evaluate(laneChangeCurve, laneChangeTimer / laneChangeDuration);
        mergePoint += (node.Position - previous.Position).normalized * speed * step;
        railPosition = mergePoint - mergeOffset * (1f - c);
        if (!done)
            return;
        merging = false;
        SetMarkerShown(false);
        onTransitionFinished(laneChangeLeft);
        EventBus.Broadcast(RailTransitionFinished, laneChangeLeft, CachedGameObject);
        smoothedDirection = targetDirection;
    }

    // The pull of the hop this step, added to the owner's offset.
    Vector3 StepHop(Transform own, float step, Action<bool> onTransitionFinished)
    {
        hopTimer += step;
        float v = Evaluate(hopCurve, hopTimer / hopDuration);
        if (v < hopLastValue && !hopPeakSent)
        {
            EventBus.Broadcast(HopPeakReached, CachedGameObject);
            hopPeakSent = true;
        }
        hopLastValue = v;
        bool done = hopTimer >= hopDuration;
        if (done)
            v = 0f;
        railPosition += smoothedDirection.normalized * speed * step;
        Vector3 pull = (hopPoint - own.position) * v;
        if (done)
        {
            hopPeakSent = false;
            hopping = false;
            merging = false;
            hopPoint = Vector3.zero;
            hopTarget = null;
            onTransitionFinished(laneChangeLeft);
            EventBus.Broadcast(RailTransitionFinished);
        }
        return pull;
    }

    static float Evaluate(AnimationCurve curve, float time)
    {
        return curve != null ? curve.Evaluate(time) : time;
    }

    void SetMarkerShown(bool shown)
    {
        if (debugMarker == null)
            return;
        var marker = debugMarker.GetComponent<Renderer>();
        if (marker != null)
            marker.enabled = shown;
    }

    public void UpdateSpeed()
    {
        float target = targetSpeed * speedMultiplier;
        if (gentleBlendTime > 0f)
        {
            speed = Mathf.Lerp(speed, target, 0.01f);
            gentleBlendTime -= Time.deltaTime;
            if (gentleBlendTime < 0f)
                gentleBlendTime = 0f;
        }
        else if (fixedRateBlend)
        {
            speed = Mathf.Lerp(speed, target, 0.06f);
        }
        else
        {
            speed = Mathf.Lerp(speed, target, 2f * Time.deltaTime * FollowServices.SpeedFactor);
        }
    }

    void UpdateRotation(Vector3 lookOffset)
    {
        Transform own = CachedTransform;
        SplineNode previous = node.GetPreviousNode();
        SplineNode next = previous == null ? node.GetNextNode(false, false) : null;
        if (previous != null)
            lookDirection = node.Position - previous.Position + lookOffset;
        else if (next != null)
            lookDirection = next.Position - node.Position + lookOffset;
        else
            lookDirection = own.forward * 10f + lookOffset;
        if (lookDirection == Vector3.zero)
            return;
        Quaternion goal = Quaternion.LookRotation(lookDirection, node.transform.up);
        if (Quaternion.Angle(own.rotation, goal) >= 1f)
            own.rotation = Quaternion.Lerp(own.rotation, goal, 0.09f);
    }

    public bool IsNodeAhead(SplineNode candidate)
    {
        Vector3 d = candidate.Position - railPosition;
        if (d.magnitude < nodeReachDistance)
            return false;
        return Vector3.Dot(d.normalized, CachedTransform.forward) >= 0f;
    }

    // Steps past reached nodes; backwards travel steps one node at a time.
    public bool AdvanceNode()
    {
        if (!HasNode || IsNodeAhead(node))
            return true;
        bool notify = IsPlayerOnPlayerLayer();
        while (true)
        {
            SplineNode p = baseSpeed < 0f ? node.GetPreviousNode() : node.GetNextNode(notify, false);
            if (p == node)
                break;
            node = p;
            if (p == null || IsNodeAhead(p) || baseSpeed < 0f)
                break;
        }
        if (!HasNode)
        {
            node = null;
            if (routeEndHandler != null)
                routeEndHandler();
            else
                Debug.LogError("SplineFollower " + name + ": the lane ends here");
            return false;
        }
        spline = node.spline;
        return true;
    }

    bool IsPlayerOnPlayerLayer()
    {
        return CachedGameObject.CompareTag(RacerTags.PlayerTag) &&
               CachedGameObject.layer == LayerMask.NameToLayer(PlayerLayerName);
    }

    bool HasPlayerTag()
    {
        if (!playerTagChecked)
        {
            hasPlayerTag = CachedGameObject.CompareTag(RacerTags.PlayerTag);
            playerTagChecked = true;
        }
        return hasPlayerTag;
    }

    public bool CanChangeLane(bool left)
    {
        if (!following || !HasNode || !node.laneChangeAllowed || Spline.IsGone(node.spline))
            return false;
        if (left)
            return node.spline.id != 0;
        SplineGroup group = node.spline.group;
        return SplineGroup.IsGone(group) || node.spline.id != group.splines.Count - 1;
    }

    public bool ChangeLane(bool left)
    {
        if (hopping || baseSpeed < 0f)
            return false;
        float t = GetLaneChangeTime();
        float side = left ? -1f : 1f;
        Transform own = CachedTransform;
        Vector3 direction = own.right * side;
        int mask = GetLaneChangeLayerMask();
        for (int k = 0; k < ProbeA.Length; ++k)
        {
            Vector3 origin = own.position + own.forward * (speed * FixedStep) / (t / ProbeA[k])
                + own.up * (frameDisplacement.y / (t / ProbeB[k])) * ProbeC[k];
            RaycastHit hit;
            if (!Physics.Raycast(origin, direction, out hit, ProbeLength, mask))
                continue;
            var request = new LaneHopRequest(hit.point, hit.collider.gameObject);
            EventBus.Broadcast(LaneHopRequested, request);
            if (!request.allowed)
                continue;
            hopping = true;
            hopPeakSent = false;
            hopPoint = hit.point;
            hopTimer = 0f;
            hopTarget = hit.collider;
            return false;
        }
        if (Spline.IsGone(spline) || SplineGroup.IsGone(spline.group))
            return true;
        Spline target = spline.group.GetSpline(spline.id + (left ? -1 : 1));
        if (AttachToSpline(target))
        {
            laneChangeTimer = 0f;
            merging = true;
            laneChangeLeft = left;
            laneChangeDuration = t;
            if (HasPlayerTag())
                EventBus.Broadcast(LaneChanged, left, CachedGameObject);
        }
        return true;
    }

    public float GetLaneChangeTime()
    {
        return Mathf.Lerp(fastLaneChangeTime, slowLaneChangeTime, (maxSpeed - speed) / (maxSpeed - minSpeed));
    }

    public int GetLaneChangeLayerMask()
    {
        if (laneChangeLayerMask == -1)
            laneChangeLayerMask = 1 << (LayerMask.NameToLayer(ProbeLayerName) % 32);
        return laneChangeLayerMask;
    }

    public bool AttachToSpline(Spline target)
    {
        if (Spline.IsGone(target))
            return false;
        SplineNode n = Spline.FindNearestNode(target, CachedTransform.position, false, true);
        if (n == null || !n.attachable)
            return false;
        node = n;
        spline = n.spline;
        SplineNode previous = n.GetPreviousNode();
        if (previous == null)
            return false;
        mergePoint = SplineMath.ClosestPointOnRay(n.Position, previous.Position, CachedTransform.position);
        merging = true;
        mergeOffset = mergePoint - railPosition;
        return true;
    }

    public void SetFollowing(bool on)
    {
        following = on;
        if (!on)
        {
            speed = targetSpeed * 0.5f;
            return;
        }
        if (!FollowServices.TutorialValueIsZero)
            railPosition = CachedTransform.position - lastOffset;
        if (attached)
            return;
        Debug.Log("SplineFollower " + name + ": attaching to its lane");
        if (HasNode)
        {
            AttachToCurrentLane();
            return;
        }
        Debug.LogWarning("SplineFollower " + name + ": no node yet, attaching once there is one");
        StartCoroutine(AttachWhenNodeRoutine());
    }

    IEnumerator AttachWhenNodeRoutine()
    {
        yield return new WaitForSeconds(RetryDelay);
        Debug.Log("SplineFollower " + name + ": waiting for a node to attach to");
        while (!HasNode)
            yield return null;
        AttachToCurrentLane();
    }

    void AttachToCurrentLane()
    {
        try
        {
            AttachToSpline(node.spline);
        }
        catch (Exception error)
        {
            Debug.LogError("SplineFollower " + name + ": attaching failed: " + error.Message);
        }
        attached = true;
    }

    public bool HasRoute()
    {
        return following && HasNode && !Spline.IsGone(spline);
    }

    public void PlaceOnSpline(Spline target, int nodeIndex, int steps, float t)
    {
        if (Spline.IsGone(target) || nodeIndex < 0 || nodeIndex >= target.nodes.Count)
        {
            Debug.LogError("SplineFollower " + name + ": no node " + nodeIndex + " on the lane to place on");
            return;
        }
        PlaceFrom(target.nodes[nodeIndex].GetPreviousNode() ?? target.nodes[nodeIndex], nodeIndex, steps, t);
    }

    // The follower heads for the node steps past at, the fraction t of the
    // way from the node before it.
    void PlaceFrom(SplineNode at, int nodeIndex, int steps, float t)
    {
        for (int i = 0; i < steps && at != null; ++i)
            at = at.GetNextNode(false, false);
        if (at == null)
        {
            Debug.LogError("SplineFollower " + name + ": no node " + steps + " steps past node " + nodeIndex);
            return;
        }
        node = at;
        spline = at.spline;
        SplineNode from = at.GetPreviousNode() ?? at;
        Transform own = CachedTransform;
        own.localPosition = Vector3.Lerp(from.Position, at.Position, t);
        own.rotation = Quaternion.Slerp(from.transform.rotation, at.transform.rotation, t);
        railPosition = own.localPosition;
        mergePoint = railPosition;
        merging = false;
    }

    public Vector3 GetSegmentDirection()
    {
        if (!HasNode)
            return Vector3.zero;
        SplineNode next = node.GetNextNode(false, false);
        return next != null ? next.Position - node.Position : Vector3.zero;
    }

    public float GetSegmentProgress()
    {
        SplineNode previous = HasNode ? node.GetPreviousNode() : null;
        if (previous == null || previous == node)
            return 0f;
        Vector3 d = node.Position - previous.Position;
        float length = d.magnitude;
        if (length <= float.Epsilon)
            return 0f;
        return Vector3.Project(CachedTransform.position - previous.Position, d).magnitude / length;
    }

    public Collider GetHopTarget()
    {
        return hopTarget;
    }

    public Vector3 GetRailPosition()
    {
        return railPosition;
    }

    public void SetRailPosition(Vector3 value)
    {
        railPosition = value;
    }

    public void SetRouteEndHandler(Action handler)
    {
        routeEndHandler = handler;
    }

    public void SetMerging(bool on)
    {
        merging = on;
    }

    public void ResetDirection()
    {
        targetDirection = Vector3.zero;
        smoothedDirection = Vector3.zero;
    }

    public bool RequestTargetSpeed(float value, bool lockSpeed)
    {
        if (speedLocked)
            return true;
        speedLocked = lockSpeed;
        targetSpeed = value;
        return lockSpeed;
    }

    public void ResetSpeed(float value, bool lockSpeed)
    {
        speedLocked = lockSpeed;
        targetSpeed = value;
        baseSpeed = value;
        speed = value;
    }

    public void SnapSpeedToTarget()
    {
        baseSpeed = targetSpeed;
        speed = targetSpeed;
    }

    public void StopSpeed()
    {
        targetSpeed = 0f;
    }

    public void SetSpeedMultiplier(float factor)
    {
        speedMultiplier = factor;
    }

    public void SetSpeedRange(float min, float max)
    {
        minSpeed = min;
        maxSpeed = max;
    }

    public void SetGentleBlendTime(float seconds)
    {
        gentleBlendTime = seconds;
    }

    public void EnableFixedRateBlend()
    {
        fixedRateBlend = true;
    }

    public bool IsFixedRateBlend()
    {
        return fixedRateBlend;
    }

    // The racer's view of its follower.
    bool ILaneFollower.Ready
    {
        get { return HasNode && !Spline.IsGone(spline); }
    }

    bool ILaneFollower.Stopped
    {
        get { return !following; }
        set { SetFollowing(!value); }
    }

    bool ILaneFollower.OnTrack
    {
        get { return HasNode && !Spline.IsGone(spline); }
    }

    int ILaneFollower.LaneIndex
    {
        get { return Spline.IsGone(spline) ? -1 : spline.id; }
    }

    object ILaneFollower.CurrentSegment
    {
        get { return Spline.IsGone(spline) || SplineGroup.IsGone(spline.group) ? null : spline.group; }
    }

    Transform ILaneFollower.FollowerTransform
    {
        get { return CachedTransform; }
    }

    float ILaneFollower.SetSpeedValue
    {
        get { return targetSpeed; }
    }

    void ILaneFollower.SetSpeed(float value, bool lockSpeed)
    {
        RequestTargetSpeed(value, lockSpeed);
    }

    void ILaneFollower.SetSpeedBounds(float minimum, float maximum)
    {
        SetSpeedRange(minimum, maximum);
    }

    void ILaneFollower.Move(Vector3 offset, Vector3 secondOffset, Action<bool> done)
    {
        Move(offset, secondOffset, done);
    }

    void ILaneFollower.AttachToCurrentSection()
    {
        Spline lane = HasNode ? node.spline : null;
        SplineGroup active = SplineGroup.GetActiveGroup();
        if (Spline.IsGone(lane) && active != null)
            lane = active.GetSpline(startLane);
        AttachToSpline(lane);
    }
}
