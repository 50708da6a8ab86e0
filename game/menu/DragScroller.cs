using System;
using OrvexEngine;

// Drags a content transform with one finger inside a rectangle of local
// positions, lets it glide on with a damped velocity after the finger lifts
// and can move it smoothly to a requested point. Touches count only while
// the menu's touch dispatch has this object under the main camera's touch.
public class DragScroller : BaseBehaviour
{
    public const string ScrollLockEvent = "ScrollLock";
    public const string ScrollUnlockEvent = "ScrollUnlock";
    public const float GlideThreshold = 0.1f;
    public const float ArrivedSquaredDistance = 2f;
    static readonly Func<int, Touch> EngineTouch = Input.GetTouch;

    public Transform content;
    public float minX, maxX, minY, maxY;
    public float damping = 0.98f;
    public float lerpSpeed = 0.02f;
    public int fingerId = -1;
    public Vector3 current;
    public Vector3 previous;
    public Vector3 velocity = Vector3.zero;
    public bool inputEnabled = true;
    public bool moving;
    public Vector3 target = Vector3.zero;

    public bool IsMoving
    {
        get { return moving; }
    }

    public Vector3 Target
    {
        get { return target; }
    }

    public override void Start()
    {
        EventBus.AddListener(ScrollLockEvent, this, OnInputLocked);
        EventBus.AddListener(ScrollUnlockEvent, this, OnInputUnlocked);
    }

    public void OnInputLocked(EventPayload payload)
    {
        inputEnabled = false;
        fingerId = -1;
    }

    public void OnInputUnlocked(EventPayload payload)
    {
        inputEnabled = true;
    }

    public Vector3 Clamp(float x, float y, float z)
    {
        return new Vector3(ClampAxis(x, minX, maxX), ClampAxis(y, minY, maxY), z);
    }

    static float ClampAxis(float value, float min, float max)
    {
        if (value < min)
            return min;
        return value > max ? max : value;
    }

    public void ClampNow()
    {
        Vector3 p = content.localPosition;
        content.localPosition = Clamp(p.x, p.y, p.z);
    }

    public void MoveTo(float x, float y, bool immediate, float speed)
    {
        lerpSpeed = speed;
        Vector3 p = content.localPosition;
        target = Clamp(x, y, p.z);
        if (immediate)
        {
            content.localPosition = target;
            moving = false;
        }
        else
        {
            moving = true;
        }
    }

    public void Update()
    {
        HandleTouches(Input.touchCount, EngineTouch);
        if (moving)
            StepTowardsTarget();
        else if (Mathf.Abs(velocity.x) > GlideThreshold || Mathf.Abs(velocity.y) > GlideThreshold)
            Glide();
    }

    void StepTowardsTarget()
    {
        Vector3 p = Vector3.Lerp(content.localPosition, target, lerpSpeed * Time.deltaTime);
        content.localPosition = p;
        if ((p - target).sqrMagnitude <= ArrivedSquaredDistance)
            moving = false;
    }

    // Only the bound on the side the glide heads for stops it.
    void Glide()
    {
        Vector3 p = content.localPosition + velocity;
        if (velocity.x < 0f && p.x < minX)
            p.x = minX;
        if (velocity.x > 0f && p.x > maxX)
            p.x = maxX;
        if (velocity.y < 0f && p.y < minY)
            p.y = minY;
        if (velocity.y > 0f && p.y > maxY)
            p.y = maxY;
        content.localPosition = p;
        velocity.x *= damping;
        velocity.y *= damping;
    }

    public void HandleTouches(int count, Func<int, Touch> touchAt)
    {
        MenuControllerServices registry = MenuControllerServices.Current;
        GameObject under = registry != null ? registry.MainCameraPressedObject() : null;
        if (!inputEnabled || under == null || under != CachedGameObject)
        {
            fingerId = -1;
            return;
        }
        float zoom = RegistryZoom(registry);
        Camera camera = Camera.main;
        for (int i = 0; i < count; ++i)
        {
            Touch touch = touchAt(i);
            Vector3 screen = new Vector3(touch.position.x / zoom, touch.position.y / zoom, 0f);
            if (HandleTouch(touch, camera.ScreenToWorldPoint(screen)))
                return;
        }
    }

    static float RegistryZoom(MenuControllerServices registry)
    {
        ToolkitCamera kitCamera = registry.Host != null ? registry.Host.GetComponent<ToolkitCamera>() : null;
        return kitCamera != null ? kitCamera.Zoom : 1f;
    }

    bool HandleTouch(Touch touch, Vector3 world)
    {
        switch (touch.phase)
        {
            case TouchPhase.Began:
                if (fingerId != -1)
                    return false;
                fingerId = touch.fingerId;
                if (inputEnabled)
                    current = previous = world;
                return true;
            case TouchPhase.Moved:
                if (touch.fingerId != fingerId)
                    return false;
                if (inputEnabled)
                {
                    previous = current;
                    current = world;
                    velocity = current - previous;
                    moving = false;
                }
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

    // Only the listeners go; the base teardown is not this component's to run.
    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
