using System.Collections.Generic;
using OrvexEngine;

// Turns the world-map globe by mouse or touch drag: the grabbed point follows
// the pointer, each frame's turn goes out as a GlobeRotated delta, and on
// release the globe coasts with friction and springs back from its ends.
// The visible tilt is carried by the pivot child, so this object returns to
// identity between drags.
public class GlobeSpinner : BaseBehaviour
{
    public const float MaxStep = 45f;
    const int RecentCount = 4;
    const float StopSpeed = 0.1f;

    public Camera dragCamera;
    public Component pivot;
    public List<float> recentDeltas = new List<float>();
    public bool inputEnabled = true;
    public bool canTurnOn = true;
    public bool canTurnBack;
    public float frontierAngle;
    public bool dragging;
    public Vector3 grabVector;
    public Vector3 startEuler;
    public Vector3 pointerVector;
    public float total;
    public float velocity;
    public float friction = 0.75f;
    public float startEdge = 5f;
    public float startPush = 1.25f;
    public float endEdge = 15f;
    public float endPush = 3.5f;
    public float edgePower = 3f;
    public float tiltBase;
    public Vector2 lastPointer;
    public int lastTouchIndex;
    bool dragEnded;

    public override void Start()
    {
        EventBus.AddListener(GlobeEvents.InputEnabled, this, p => inputEnabled = p.Get<bool>(0));
        EventBus.AddListener(GlobeEvents.CanTurnOn, this, OnCanTurnOn);
        EventBus.AddListener(GlobeEvents.CanTurnBack, this, OnCanTurnBack);
        EventBus.AddListener(GlobeEvents.SetAngle, this, OnSetAngle);
        EventBus.AddListener(GlobeEvents.SetTilt, this, p => OnSetTilt(p.Get<float>(0)));
        EventBus.AddListener(GlobeEvents.SetRotation, this, p => OnSetRotation(p.Get<Quaternion>(0)));
        EventBus.AddListener(GlobeEvents.FrontierAngle, this, p => frontierAngle = p.Get<float>(0));
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public void AddDelta(float d)
    {
        if (recentDeltas.Count > RecentCount - 1)
            recentDeltas.RemoveAt(0);
        recentDeltas.Add(d);
    }

    public float AverageDelta()
    {
        if (recentDeltas.Count == 0)
            return 0f;
        float sum = 0f;
        foreach (float d in recentDeltas)
            sum += d;
        return sum / recentDeltas.Count;
    }

    public void ResetTilt()
    {
        CachedTransform.eulerAngles = Vector3.zero;
        if (pivot != null)
            pivot.transform.eulerAngles = new Vector3(tiltBase, 0f, 0f);
    }

    public void SetTilt(float x)
    {
        CachedTransform.eulerAngles = Vector3.zero;
        if (pivot != null)
            pivot.transform.eulerAngles = new Vector3(x + tiltBase, 0f, 0f);
    }

    void OnCanTurnOn(EventPayload p)
    {
        canTurnOn = p.Get<bool>(0);
        if (canTurnOn)
            return;
        if (p.Count > 1)
            SetTilt(p.Get<float>(1));
        velocity = 0f;
    }

    void OnCanTurnBack(EventPayload p)
    {
        canTurnBack = p.Get<bool>(0);
        if (canTurnBack)
            return;
        if (p.Count == 1 || p.Get<bool>(1))
            ResetTilt();
        velocity = 0f;
    }

    void OnSetAngle(EventPayload p)
    {
        float a = p.Get<float>(0);
        if (pivot != null)
            pivot.transform.eulerAngles = new Vector3(p.Get<float>(1), 0f, 0f);
        Send(a);
    }

    void OnSetRotation(Quaternion q)
    {
        float d = Wrap(q.eulerAngles.x - CachedTransform.eulerAngles.x);
        CachedTransform.rotation = q;
        CarryOverToPivot();
        Send(d);
    }

    void OnSetTilt(float x)
    {
        tiltBase = x;
        if (x == 0f)
            return;
        if (x % 360f == 180f)
            tiltBase += 180f;
        else if (tiltBase % 360f != 0f && tiltBase < 180f)
            tiltBase = 0f;
        if (tiltBase % 360f == 0f)
            tiltBase += 180f;
    }

    void Send(float d)
    {
        total += d;
        EventBus.Broadcast(GlobeEvents.Rotated, d);
    }

    // Into (-180, 180].
    static float Wrap(float d)
    {
        return d > 180f ? d - 360f : d;
    }

    // The Euler-x change of one drag step: NaN when the wrapped change
    // reaches half a turn (a flip through the pole), else clamped to 45.
    public static float DragStepDelta(float newX, float startX)
    {
        if (startX > 180f && newX < 180f)
            startX -= 360f;
        float d = newX - startX;
        if (Mathf.Abs(d) > 180f)
            d -= 360f;
        if (Mathf.Abs(d) >= 180f)
            return float.NaN;
        return Mathf.Clamp(d, -MaxStep, MaxStep);
    }

    public void Update()
    {
        if (Input.GetMouseButton(0))
            Drag(Input.mousePosition);
        else if (inputEnabled && Input.touchCount > 0)
            Drag(PickTouch());
        else
            Coast();
    }

    Vector2 PickTouch()
    {
        int picked = 0;
        if (Input.touchCount >= 2 && dragging)
        {
            float best = Screen.width;
            for (int i = 0; i < Input.touchCount; ++i)
            {
                float distance = (Input.GetTouch(i).position - lastPointer).magnitude;
                if (distance < best)
                {
                    best = distance;
                    picked = i;
                }
            }
        }
        if (picked != lastTouchIndex)
            ResetDrag();
        lastTouchIndex = picked;
        lastPointer = Input.GetTouch(picked).position;
        return lastPointer;
    }

    void ResetDrag()
    {
        CarryOverToPivot();
        dragging = false;
        grabVector = startEuler = pointerVector = Vector3.zero;
    }

    bool HitPoint(Vector2 pointer, out Vector3 relative)
    {
        relative = Vector3.zero;
        if (dragCamera == null)
            return false;
        RaycastHit hit;
        int mask = 1 << Mathf.Max(0, LayerMask.NameToLayer(GlobeEvents.GlobeLayer));
        Ray ray = dragCamera.ScreenPointToRay(new Vector3(pointer.x, pointer.y, 0f));
        if (!Physics.Raycast(ray, out hit, float.PositiveInfinity, mask) || hit.transform != CachedTransform)
            return false;
        Vector3 point = hit.point;
        point.x = CachedTransform.position.x;
        relative = point - CachedTransform.position;
        return true;
    }

    public void Drag(Vector2 pointer)
    {
        Vector3 relative;
        bool holds = HitPoint(pointer, out relative);
        if (!dragging)
        {
            if (!holds)
                return;
            grabVector = pointerVector = relative;
            startEuler = CachedTransform.eulerAngles;
            dragging = true;
            dragEnded = true;
            velocity = 0f;
            return;
        }
        if (holds)
            pointerVector = relative;
        if ((pointerVector.y > grabVector.y && !canTurnBack) || (pointerVector.y < grabVector.y && !canTurnOn) ||
            pointerVector.y == grabVector.y)
            return;
        CachedTransform.rotation = Quaternion.FromToRotation(grabVector, pointerVector) * CachedTransform.rotation;
        float d = DragStepDelta(CachedTransform.eulerAngles.x, startEuler.x);
        if (float.IsNaN(d))
        {
            CachedTransform.eulerAngles = startEuler;
            return;
        }
        AddDelta(d);
        Send(d);
        startEuler = CachedTransform.eulerAngles;
    }

    // The release speed: springs near either end, else the recent mean.
    public float ReleaseSpeed(float a, float max)
    {
        if (a < startEdge)
            return startPush * (startEdge - a) / startEdge;
        if (max - a < endEdge)
            return -endPush * (1f - (max - a) / endEdge);
        return AverageDelta();
    }

    public float Damp(float speed, float a, float max)
    {
        if (speed < 0f && a < startEdge)
            return speed * friction * Mathf.Pow(a / startEdge, edgePower);
        if (speed > 0f && max - a < endEdge)
            return speed * friction * Mathf.Pow((max - a) / endEdge, edgePower);
        return speed * friction;
    }

    void Coast()
    {
        WorldGlobe globe = WorldGlobe.Instance;
        float a = globe != null ? globe.Angle : 0f;
        float max = globe != null ? globe.GetMaxAngle() : 0f;
        if (dragEnded)
        {
            dragEnded = false;
            ResetDrag();
            velocity = ReleaseSpeed(a, max);
        }
        if (Mathf.Abs(velocity) <= StopSpeed)
        {
            velocity = 0f;
            return;
        }
        velocity = Damp(velocity, a, max);
        float before = CachedTransform.eulerAngles.x;
        CachedTransform.eulerAngles += CachedTransform.right * velocity;
        float after = CachedTransform.eulerAngles.x;
        CarryOverToPivot();
        Send(Wrap(Mathf.Repeat(after - before, 360f)));
        AddDelta(0f);
    }

    // The visible globe keeps its orientation while this object returns to identity.
    void CarryOverToPivot()
    {
        if (pivot == null)
            return;
        Vector3 euler = pivot.transform.eulerAngles;
        CachedTransform.rotation = Quaternion.identity;
        pivot.transform.eulerAngles = euler;
    }
}
