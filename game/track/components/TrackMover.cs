using OrvexEngine;

// Moves a transform forward at a speed easing toward a target, or turns it
// around a pivot. Contacts switch between the two; each change of direction
// is announced to the object's children.
public class TrackMover : BaseBehaviour
{
    public const string StartEvent = "TrackMoverStart";
    public const string StopEvent = "TrackMoverStop";
    public const string ReverseTag = "TurnReverse";
    public const string ReverseRightTag = "TurnReverseRight";
    public const string DirectionMessage = "OnMoverDirection";
    public const int Idle = 0;
    public const int Forward = 1;
    public const int Turning = 2;
    const float SnapWindow = 0.1f;

    public Transform moved;
    public Transform pivot;
    // Moving at all (the start and stop events switch it).
    public bool running;
    public float currentSpeed;
    public float smoothing = 1.0f;
    public float targetSpeed;
    public float turnSpeed;
    public Vector3 axis;
    public bool reverse;
    public Vector3 startPosition = Vector3.zero;
    public int mode;

    public override void Awake()
    {
        base.Awake();
        RegisterEvents();
    }

    public void RegisterEvents()
    {
        EventBus.AddListener(StartEvent, this, p => Activate());
        EventBus.AddListener(StopEvent, this, p => Deactivate());
    }

    public void UnregisterEvents()
    {
        EventBus.RemoveListenersOf(this);
    }

    public override void OnDestroy()
    {
        UnregisterEvents();
        base.OnDestroy();
    }

    public override void Start()
    {
        base.Start();
        Begin();
    }

    public void Begin()
    {
        startPosition = CachedTransform.position;
        mode = Forward;
        targetSpeed = currentSpeed;
    }

    public void Update()
    {
        Tick(Time.deltaTime);
    }

    public void Tick(float frameTime)
    {
        if (!running)
            return;
        if (Mathf.Abs(currentSpeed - targetSpeed) < SnapWindow)
            currentSpeed = targetSpeed;
        else
            currentSpeed = Mathf.Lerp(currentSpeed, targetSpeed, smoothing != 0f ? frameTime / smoothing : 1f);
        if (moved == null)
            return;
        if (mode == Forward)
            moved.Translate(Vector3.forward * currentSpeed * frameTime, CachedTransform);
        else if (mode == Turning && pivot != null)
            moved.RotateAround(pivot.position, axis, (reverse ? -1f : 1f) * turnSpeed * frameTime);
    }

    // Each angle to the nearest quarter turn (halves to the even multiple).
    public static Vector3 SnapAngles(Vector3 angles)
    {
        return new Vector3(Snap(angles.x), Snap(angles.y), Snap(angles.z));
    }

    static float Snap(float angle)
    {
        return Mathf.Round(angle / 90f) * 90f;
    }

    public void SnapRotation()
    {
        if (mode != Turning)
            return;
        if (moved == null)
        {
            Debug.Log("Track mover: nothing to snap");
            return;
        }
        moved.eulerAngles = SnapAngles(moved.eulerAngles);
    }

    public void StopTurning()
    {
        SnapRotation();
        pivot = null;
        mode = Forward;
        BroadcastMessage(DirectionMessage, 0, SendMessageOptions.DontRequireReceiver);
    }

    public void TurnAroundUp(Collider other)
    {
        BeginTurn(other, ReverseTag, CachedTransform.up, currentSpeed);
        BroadcastMessage(DirectionMessage, reverse ? -1 : 1, SendMessageOptions.DontRequireReceiver);
    }

    public void TurnAroundRight(Collider other)
    {
        BeginTurn(other, ReverseRightTag, CachedTransform.right, 5f * currentSpeed);
    }

    void BeginTurn(Collider other, string reverseTag, Vector3 turnAxis, float speed)
    {
        SnapRotation();
        mode = Turning;
        reverse = other.tag == reverseTag;
        pivot = other.transform;
        axis = turnAxis;
        turnSpeed = speed;
    }

    public void SetPivot(Transform value)
    {
        pivot = value;
        if (value == null)
            return;
        mode = Turning;
        reverse = value.tag == ReverseTag;
        turnSpeed = currentSpeed;
    }

    public void SetAxis(Vector3 value) { axis = value; }
    public float TargetSpeed { set { targetSpeed = value; } }
    public float TurnSpeed { set { turnSpeed = value; } }
    public void SetActive(bool on) { running = on; }
    public void Activate() { running = true; }
    public void Deactivate() { running = false; }

    public void SlowToStop()
    {
        targetSpeed = 0f;
        smoothing = 1.0f;
    }
}
