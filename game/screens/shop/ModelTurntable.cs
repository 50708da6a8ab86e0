using System;
using OrvexEngine;

// Lets the player spin the model of a menu screen with one finger: the
// finger's displacement from where it went down sets a turning speed, which
// keeps turning the model after release and decays by a constant factor
// each frame. Popups switch it off while they cover the screen.
public class ModelTurntable : MonoBehaviour
{
    public const string TurntableOnEvent = "ModelTurntableOn";
    public const string TurntableOffEvent = "ModelTurntableOff";
    public const float StopSpeed = 0.1f;
    public const float Damping = 0.97f;
    const float Pi = 3.1415927f;
    static readonly Vector3 SpinAxis = new Vector3(0f, -1f, 0f);
    // Cached so the per-frame touch walk allocates nothing.
    static readonly Func<int, Touch> EngineTouch = Input.GetTouch;

    public GameObject target;
    public Transform pivot;
    public Transform secondPivot;
    public bool requireTouchOnModel;
    public bool useSecondPivot;
    public Vector3 savedLocalPosition;
    public Vector3 offsetFromPivot;
    public Vector3 offsetFromSecondPivot;
    public Quaternion savedLocalRotation;
    public int fingerId;
    public Vector2 touchStart;
    public Vector2 dragVelocity;
    public Vector3 screenMin;
    public Vector3 screenMax;

    public ModelTurntable()
    {
        savedLocalPosition = Vector3.zero;
        offsetFromPivot = Vector3.zero;
        offsetFromSecondPivot = Vector3.zero;
        savedLocalRotation = Quaternion.identity;
        fingerId = -1;
        touchStart = Vector2.zero;
        dragVelocity = Vector2.zero;
        screenMin = Vector3.zero;
        screenMax = Vector3.zero;
    }

    public void Awake()
    {
        RefreshScreenRect();
    }

    public void Start()
    {
        if (target != null)
        {
            Transform model = target.transform;
            savedLocalRotation = model.localRotation;
            savedLocalPosition = model.localPosition;
            if (pivot != null)
                offsetFromPivot = model.position - pivot.position;
            if (secondPivot != null)
                offsetFromSecondPivot = model.position - secondPivot.position;
        }
        EventBus.AddListener(TurntableOnEvent, this, payload => SwitchOn(true));
        EventBus.AddListener(TurntableOffEvent, this, payload => SwitchOn(false));
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    void SwitchOn(bool on)
    {
        enabled = on;
        dragVelocity = Vector2.zero;
    }

    public void SetTarget(GameObject model)
    {
        target = model;
        if (model == null)
            return;
        savedLocalRotation = model.transform.localRotation;
        savedLocalPosition = model.transform.localPosition;
        if (pivot != null)
            offsetFromPivot = model.transform.position - pivot.position;
    }

    public void ResetPose()
    {
        if (target != null)
        {
            target.transform.localRotation = savedLocalRotation;
            target.transform.localPosition = savedLocalPosition;
        }
        dragVelocity = Vector2.zero;
    }

    public bool ContainsScreenPoint(float x, float y)
    {
        return screenMin.x < x && x < screenMax.x && screenMin.y < y && y < screenMax.y;
    }

    public void ReleaseTouch()
    {
        fingerId = -1;
    }

    public void Update()
    {
        RefreshScreenRect();
        HandleTouches(Input.touchCount, EngineTouch);
        Camera camera = Camera.main;
        if (camera != null)
            Turn(camera.pixelWidth);
    }

    // Without a model, collider or camera the last rectangle stays.
    public void RefreshScreenRect()
    {
        Camera camera = Camera.main;
        Collider collider = target != null ? target.GetComponent<Collider>() : null;
        if (camera == null || collider == null)
            return;
        Bounds bounds = collider.bounds;
        screenMin = camera.WorldToScreenPoint(bounds.min);
        screenMax = camera.WorldToScreenPoint(bounds.max);
    }

    // Handles at most one touch a frame: the first that starts, moves or
    // ends the tracked drag.
    public void HandleTouches(int count, Func<int, Touch> touchAt)
    {
        for (int i = 0; i < count; ++i)
        {
            if (HandleTouch(touchAt(i)))
                return;
        }
    }

    bool HandleTouch(Touch touch)
    {
        switch (touch.phase)
        {
        case TouchPhase.Began:
            if (fingerId != -1)
                return false;
            if (requireTouchOnModel && !ContainsScreenPoint(touch.position.x, touch.position.y))
                return false;
            fingerId = touch.fingerId;
            touchStart = touch.position;
            return true;
        case TouchPhase.Moved:
            if (touch.fingerId != fingerId)
                return false;
            dragVelocity = touch.position - touchStart;
            return true;
        case TouchPhase.Ended:
        case TouchPhase.Canceled:
            if (touch.fingerId != fingerId)
                return false;
            fingerId = -1;
            return true;
        default:
            return false;
        }
    }

    // Turns the model by the current speed for one frame of a screen
    // pixelWidth wide, then damps the speed; below the stop speed nothing moves.
    public void Turn(float pixelWidth)
    {
        if (Mathf.Abs(dragVelocity.x) <= StopSpeed && Mathf.Abs(dragVelocity.y) <= StopSpeed)
            return;
        float yaw = Mathf.Atan2(dragVelocity.x, pixelWidth) * 0.5f;
        Quaternion spin = Quaternion.AngleAxis(180f * yaw / Pi, SpinAxis);
        if (target != null)
        {
            Transform model = target.transform;
            model.localRotation = spin * model.localRotation;
            if (pivot != null)
                Orbit(model);
        }
        dragVelocity = dragVelocity * Damping;
    }

    void Orbit(Transform model)
    {
        Quaternion relative = model.localRotation * Quaternion.Inverse(savedLocalRotation);
        if (useSecondPivot && secondPivot != null)
            model.position = secondPivot.position + relative * offsetFromSecondPivot;
        else
            model.position = pivot.position + relative * offsetFromPivot;
    }
}
