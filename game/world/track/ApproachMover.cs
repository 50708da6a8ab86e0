using System.Collections;
using OrvexEngine;

// Slides one child along a local axis in step with the player's approach, so
// that the child comes to rest at its local origin when the player is
// offset units short of the mover.
public class ApproachMover : BaseBehaviour
{
    public const float PushedOut = 100.0f;
    public const float PlacementDelay = 0.25f;

    public Transform movedObject;
    public Transform target;
    public string animatorParameter;
    public Animator animator;
    public bool invert;
    public bool stopAtRest;
    public MoveAxis axis = MoveAxis.Z;
    public float offset;
    public float range = 100.0f;
    public float axisValue;
    public Vector3 localPos;
    public bool useAnimator;
    public float animatorThreshold;
    public bool animatorPending;
    public bool animatorDone;
    public float speedPercent = 100.0f;
    public Vector3 localDirection;
    public Vector3 previousLocalDirection;
    public Vector3 step;
    public Vector3 lastStep;
    public bool coasting;
    public int smashMode;
    public Vector3 toTarget;

    public static Vector3 AxisVector(MoveAxis axis)
    {
        switch (axis)
        {
            case MoveAxis.X: return Vector3.right;
            case MoveAxis.Y: return Vector3.up;
            default: return Vector3.forward;
        }
    }

    static float Coordinate(Vector3 v, MoveAxis axis)
    {
        return axis == MoveAxis.X ? v.x : axis == MoveAxis.Y ? v.y : v.z;
    }

    public override void Start()
    {
        Initialise();
        BeginPlacement();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public virtual void Initialise()
    {
        if (movedObject == null)
            return;
        ResetMovedObject();
        if (useAnimator)
            animator = GetComponent<Animator>();
        EventBus.AddListener(TrackInteractable.InteractableLaunched, this, OnInteractableLaunched);
    }

    public void BeginPlacement()
    {
        StartCoroutine(PlacementRoutine());
        PrepareSmashables();
    }

    public void Update()
    {
        UpdateMovement();
    }

    void OnInteractableLaunched(EventPayload payload)
    {
        if (payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject)
            enabled = false;
    }

    public void StartCoasting()
    {
        coasting = true;
    }

    public void ResetMovedObject()
    {
        localPos = AxisVector(axis) * (invert ? -PushedOut : PushedOut);
        movedObject.localPosition = localPos;
    }

    public void PrepareSmashables()
    {
        foreach (BreakableObstacle obstacle in GetComponentsInChildren<BreakableObstacle>(true))
        {
            if (obstacle.gameObject.layer == TrackLayers.MarkedParent && TrackLayers.MarkedParent >= 0)
                continue;
            TrackLayers.Assign(obstacle.gameObject, TrackLayers.Smashable);
            obstacle.smashMode = smashMode;
        }
    }

    public static GameObject GetRootObject(GameObject target)
    {
        Transform t = target.transform;
        while (t.parent != null)
            t = t.parent;
        return t.gameObject;
    }

    IEnumerator PlacementRoutine()
    {
        GameObject player = null;
        while (player == null)
        {
            IRaceSessionService session = RaceServices.Session;
            if (session != null)
                player = session.PlayerObject;
            if (player == null)
                yield return new WaitForEndOfFrame();
        }
        target = GetRootObject(player).transform;
        yield return new WaitForSeconds(PlacementDelay);
        if (movedObject == null || target == null)
            yield break;
        Vector3 own = CachedTransform.position;
        movedObject.position = own - (target.position - own);
        localPos = movedObject.localPosition;
        float z = localPos.z;
        float k = speedPercent / 100f;
        float d = invert ? (offset - z) * k : (z - offset) * k;
        Vector3 v = AxisVector(axis) * d;
        localPos = new Vector3(Mathf.Clamp(v.x, 0f, range), Mathf.Clamp(v.y, 0f, range), Mathf.Clamp(v.z, 0f, range));
        movedObject.localPosition = localPos;
    }

    public virtual void UpdateMovement()
    {
        if (target == null || movedObject == null)
            return;
        if (!CheckTravel())
            return;
        localPos = movedObject.localPosition;
        Transform own = CachedTransform;
        Vector3 position = own.position;
        localDirection = own.InverseTransformDirection(position - (target.position - position));
        toTarget = target.position - position;
        float dist = toTarget.magnitude;
        if (invert ? dist < range - offset : dist < range + offset)
        {
            float s = step.z * speedPercent / 100f;
            if (invert)
                s = -s;
            localPos = localPos + AxisVector(axis) * s;
            movedObject.localPosition = localPos;
            if (useAnimator && animator != null && !animatorDone)
            {
                if (animatorPending)
                {
                    animatorPending = false;
                    animatorDone = true;
                }
                else if (animatorThreshold >= Coordinate(movedObject.localPosition, axis) * (invert ? -1f : 1f))
                {
                    animator.SetBool(animatorParameter, true);
                    animatorPending = true;
                }
            }
        }
        step = coasting ? lastStep : localDirection - previousLocalDirection;
        if (step != Vector3.zero)
            lastStep = step;
        previousLocalDirection = localDirection;
    }

    public bool CheckTravel()
    {
        if (!stopAtRest)
            return true;
        axisValue = Coordinate(movedObject.localPosition, axis);
        if (invert ? axisValue < 0f : axisValue > 0f)
            return true;
        // At rest every frame: a moved object put at its origin once stays there, and each write
        // would move its bodies through the physics scene again.
        Vector3 at = movedObject.localPosition;
        if (at.x != 0f || at.y != 0f || at.z != 0f)
            movedObject.localPosition = Vector3.zero;
        return false;
    }
}
