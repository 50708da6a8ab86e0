using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The scrolling picker of the menu screens: a row (or a few rows) of items
// dragged along one axis with inertia, elastic ends and optional snapping;
// items shrink and recede with their distance from the centre, and the item
// at the centre is the current one. A perpendicular drag pulls an item
// instead of scrolling. Works in the world units of the main camera.
public class ItemCarousel : MonoBehaviour
{
    public const string CarouselEnable = "CarouselEnable";
    public const string CarouselDisable = "CarouselDisable";
    public const string PivotSuffix = "_pivot";
    public const int NoItem = -1;
    public const float PullThreshold = 10f;
    public const float ScrollAnimationStep = 100f;

    // The first touch (or the held mouse) in world units; false without one.
    public delegate bool WorldTouchSource(out Vector2 point);

    public static WorldTouchSource WorldTouch = MainCameraTouch;

    public Action<object> onCurrentChanged;
    public Action<string> onSelectByName;
    public IMenuScreen ownerScreen;
    public AnimationCurve scaleCurve;
    public List<Transform> pivots = new List<Transform>();
    public List<Transform> items = new List<Transform>();
    public List<object> payloads = new List<object>();
    public int lastReportedIndex = -4;
    public int activeAround;
    public int selectCommand;
    public bool allowPull = true;
    public bool elasticEnds = true;
    public bool vertical;
    public bool appliedVertical;
    public int visibleColumns = 7;
    public int appliedVisibleColumns;
    public int rows = 1;
    public int appliedRows;
    public float maxOffset = 250f;
    public float spacing = 210f;
    public float rowSpacing = 150f;
    public float depthPerUnit = 1f;
    public float scaleRange = 400f;
    public float centreScale = 1f;
    public float edgeScale = 0.8f;
    public int windowStart;
    public int currentIndex = NoItem;
    public int polledIndex = NoItem;
    public bool scrollAnimating;
    public bool locked;
    public bool touchEnabled = true;
    public bool dragged;
    public bool pulledItemMoved;
    public Vector2? lastTouch;
    public Vector2? previousTouch;
    public Vector2? touchStart;
    public bool touchReady = true;
    public bool pulling;
    public bool touching;
    public int pulledIndex;
    public float scrollOffset;
    public float velocity;
    public bool snap;
    public float snapFactor = 0.5f;
    public float velocityDecay = 0.95f;
    public float stopSpeed = 0.1f;
    public float dragDeadZone = 1f;
    public float animationSpeedFactor = 1f;
    public Rect touchArea = new Rect(0f, 0f, 640f, 480f);

    static bool MainCameraTouch(out Vector2 point)
    {
        point = default(Vector2);
        Camera camera = Camera.main;
        if (camera == null)
            return false;
        Vector3 world;
        if (!TouchQuery.GetTouchWorldPosition(out world, camera))
        {
            if (!Input.GetMouseButton(0))
                return false;
            world = camera.ScreenToWorldPoint(Input.mousePosition);
        }
        point = new Vector2(world.x, world.y);
        return true;
    }

    // Raised to 3 whenever read below it.
    public int VisibleColumns
    {
        get
        {
            if (visibleColumns < 3)
                visibleColumns = 3;
            return visibleColumns;
        }
    }

    // Kept within 1..VisibleColumns whenever read.
    public int Rows
    {
        get
        {
            rows = Mathf.Clamp(rows, 1, VisibleColumns);
            return rows;
        }
    }

    public Vector3 PivotRotation
    {
        get { return vertical ? new Vector3(0f, 0f, 90f) : Vector3.zero; }
    }

    public Vector3 CarouselRotation
    {
        get { return vertical ? new Vector3(0f, 0f, -90f) : Vector3.zero; }
    }

    public virtual void Awake()
    {
        transform.localEulerAngles = CarouselRotation;
        appliedVertical = vertical;
        appliedRows = Rows;
        appliedVisibleColumns = VisibleColumns;
    }

    public virtual void Start()
    {
        if (ownerScreen == null)
            FindOwner(transform);
        if (MenuScreens.Alive(ownerScreen))
            ownerScreen.Carousel = this;
        EventBus.AddListener(CarouselEnable, this, payload => enabled = true);
        EventBus.AddListener(CarouselDisable, this, payload => enabled = false);
    }

    public virtual void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public virtual void Update()
    {
        if (locked)
            return;
        if (CanTouch())
            HandleTouch();
        if (vertical != appliedVertical)
            ApplyOrientation();
        if (Rows != appliedRows || VisibleColumns != appliedVisibleColumns)
        {
            scrollOffset = 0f;
            windowStart = 3;
            appliedRows = Rows;
            appliedVisibleColumns = VisibleColumns;
        }
        KeepInBounds();
        UpdateWindow(false);
        if (currentIndex != lastReportedIndex)
            ReportCurrent();
    }

    void ApplyOrientation()
    {
        transform.localEulerAngles = CarouselRotation;
        foreach (Transform pivot in pivots)
            pivot.localEulerAngles = PivotRotation;
        appliedVertical = vertical;
    }

    void ReportCurrent()
    {
        ActivateAround(activeAround, currentIndex);
        lastReportedIndex = currentIndex;
        if (currentIndex < 0 || currentIndex >= payloads.Count)
            return;
        object payload = payloads[currentIndex];
        if (selectCommand != 0 && MenuScreens.Alive(ownerScreen))
            ownerScreen.SendCommand(selectCommand, new object[] { payload });
        if (onCurrentChanged != null)
            onCurrentChanged(payload);
    }

    public void AddItem(Transform item, object payload)
    {
        payloads.Add(payload);
        var pivot = new GameObject(item.name + PivotSuffix).transform;
        pivot.parent = transform;
        item.parent = pivot;
        pivot.localPosition = Vector3.zero;
        pivot.localEulerAngles = PivotRotation;
        pivot.localRotation = item.localRotation;
        pivots.Add(pivot);
        items.Add(item);
        UpdateWindow(true);
        ActivateWindow();
        locked = false;
        touchEnabled = true;
    }

    int IndexOfPivot(Predicate<string> matches)
    {
        for (int i = 0; i < pivots.Count; ++i)
        {
            if (pivots[i] != null && matches(pivots[i].name))
                return i;
        }
        return -1;
    }

    public void SelectByName(string name)
    {
        string pivotName = name + PivotSuffix;
        int found = IndexOfPivot(n => n == pivotName);
        if (found < 0)
            return;
        currentIndex = found;
        scrollOffset = -(found * spacing);
        for (int k = 0; k < pivots.Count; ++k)
            PlaceItem(k, 0);
    }

    public void NotifySelectByName(string name)
    {
        if (onSelectByName != null)
            onSelectByName(name);
    }

    public Coroutine AnimateToName(string name)
    {
        return StartCoroutine(ScrollTo(name));
    }

    IEnumerator ScrollTo(string name)
    {
        if (scrollAnimating)
            yield break;
        touchEnabled = false;
        scrollAnimating = true;
        int target = IndexOfPivot(n => n.Contains(name));
        if (target >= 0)
        {
            float direction = target < currentIndex ? 1f : -1f;
            while (pivots[target].localPosition.x * direction < 0f)
            {
                scrollOffset += Mathf.Min(spacing, ScrollAnimationStep * animationSpeedFactor * direction);
                yield return new WaitForEndOfFrame();
            }
        }
        scrollAnimating = false;
        touchEnabled = true;
    }

    public void ClearItems()
    {
        foreach (Transform pivot in pivots)
        {
            if (pivot != null)
                Destroy(pivot.gameObject);
        }
        foreach (Transform item in items)
        {
            if (item != null)
                Destroy(item.gameObject);
        }
        pivots.Clear();
        items.Clear();
        payloads.Clear();
    }

    // Stays locked until the next AddItem.
    public IEnumerator ClearAfterLock()
    {
        locked = true;
        ClearItems();
        yield return new WaitForSeconds(0.2f);
    }

    public Transform CurrentItem
    {
        get { return currentIndex >= 0 && currentIndex < items.Count ? items[currentIndex] : null; }
    }

    public int CurrentIndex
    {
        get { return currentIndex; }
    }

    public int WindowStart
    {
        get { return windowStart; }
    }

    public bool IsLocked
    {
        get { return locked; }
    }

    public bool WasDragged
    {
        get { return dragged; }
    }

    public bool IsTouching
    {
        get { return touching; }
    }

    public void SetLocked(bool value)
    {
        locked = value;
    }

    public void SetTouchEnabled(bool value)
    {
        touchEnabled = value;
    }

    public bool ConsumeCurrentChange()
    {
        if (polledIndex == currentIndex)
            return false;
        polledIndex = currentIndex;
        return true;
    }

    public float SelectionHalfWidth
    {
        get { return spacing / 4f; }
    }

    public void ResetScroll()
    {
        scrollOffset = 0f;
    }

    public void CentreOnMiddle()
    {
        scrollOffset = -(pivots.Count / 2 * spacing);
    }

    public void SetTouchArea(float x, float y, float width, float height)
    {
        touchArea = new Rect(x, y, width, height);
    }

    public Rect GetWorldTouchArea()
    {
        Vector3 position = transform.position;
        return new Rect(touchArea.x + position.x - touchArea.width / 2f, touchArea.y + position.y - touchArea.height / 2f,
                        touchArea.width, touchArea.height);
    }

    public bool CanTouch()
    {
        return touchEnabled && TouchQuery.DragEnabled;
    }

    public void FindOwner(Transform from)
    {
        IMenuScreen screen = MenuScreens.FindInParents(from);
        if (screen != null)
            ownerScreen = screen;
    }

    public void PlaceItem(int i, int first)
    {
        int k = first + i;
        int r = Rows;
        int column = k - (i % r);
        float x = column * (spacing / r) + scrollOffset;
        float shown = Mathf.Clamp(x, -maxOffset, maxOffset);
        float y = -((i % r) * rowSpacing - (r - 1) * rowSpacing / 2f);
        float half = spacing / 4f;
        if (-half < shown && shown < half)
            currentIndex = k;
        Transform pivot = pivots[k];
        pivot.localPosition = new Vector3(shown, y, Mathf.Abs(x) * depthPerUnit);
        float distance = Mathf.Abs(x / scaleRange);
        float t = Mathf.Clamp01(scaleCurve != null ? scaleCurve.Evaluate(distance) : distance);
        pivot.localScale = Vector3.Lerp(Vector3.one * centreScale, Vector3.one * edgeScale, t);
    }

    int WindowLast()
    {
        return Mathf.Min(windowStart + VisibleColumns * Rows - 1, pivots.Count - 1);
    }

    // A window start past the last item (set by a layout change on a short
    // row) is brought back to the last item.
    public void UpdateWindow(bool placeAll)
    {
        int count = pivots.Count;
        if (count == 0)
            return;
        windowStart = Mathf.Clamp(windowStart, 0, count - 1);
        float near = scaleRange * depthPerUnit;
        if (pivots[windowStart].localPosition.z < near && windowStart > 0)
            windowStart = Mathf.Max(0, windowStart - Rows);
        int last = WindowLast();
        if (pivots[last].localPosition.z < near && last < count - 1)
            windowStart = Mathf.Min(windowStart + Rows, count - 1);
        if (placeAll)
        {
            for (int i = 0; i < count; ++i)
                PlaceItem(i, 0);
            return;
        }
        int placed = VisibleColumns * Rows;
        for (int i = 0; i < placed && windowStart + i < count; ++i)
            PlaceItem(i, windowStart);
    }

    public void ActivateWindow()
    {
        int last = WindowLast();
        for (int i = 0; i < pivots.Count; ++i)
            pivots[i].gameObject.SetActive(windowStart <= i && i <= last);
    }

    public void ActivateAround(int n, int centre)
    {
        int h = n / 2;
        for (int i = 0; i < pivots.Count; ++i)
        {
            if (pivots[i] != null)
                pivots[i].gameObject.SetActive(centre - h <= i && i <= centre + n - h - 1);
        }
    }

    void HandleTouch()
    {
        Vector2 p;
        bool down = WorldTouch(out p);
        if (!down)
        {
            lastTouch = null;
            touching = false;
            dragged = false;
            touchReady = true;
        }
        float accumulated = 0f;
        if (down)
        {
            if (!touching && touchReady)
            {
                Rect area = GetWorldTouchArea();
                if (p.x < area.xMax && p.x > area.xMin && p.y < area.yMax && p.y > area.yMin)
                {
                    velocity = 0f;
                    touchStart = p;
                    touching = true;
                }
                touchReady = false;
            }
            if (touching && pivots.Count > 0)
                accumulated = FollowTouch(p);
        }
        if (!touching)
            accumulated += Coast();
        if (Mathf.Abs(accumulated) > dragDeadZone)
            scrollOffset += Mathf.Clamp(accumulated, -spacing, spacing);
    }

    float FollowTouch(Vector2 p)
    {
        float accumulated = 0f;
        if (lastTouch == null)
            lastTouch = p;
        else
        {
            previousTouch = lastTouch;
            lastTouch = p;
            Vector2 delta = lastTouch.Value - previousTouch.Value;
            float c = Vector2.Dot(Vector2.up, delta.normalized);
            bool across = vertical ? Mathf.Abs(c) < 0.3f : Mathf.Abs(c) > 0.7f;
            if (delta.magnitude > PullThreshold && allowPull && across && !pulling)
            {
                pulling = true;
                pulledIndex = PulledIndex();
            }
            if (!pulling)
            {
                if (vertical)
                {
                    accumulated -= delta.y;
                    velocity = -delta.y;
                }
                else
                {
                    accumulated += delta.x;
                    velocity = delta.x;
                }
            }
        }
        if (Vector2.Distance(touchStart.Value, lastTouch.Value) > spacing / 4f)
        {
            MenuControllerServices.CancelCurrentPresses();
            dragged = true;
        }
        return accumulated;
    }

    int PulledIndex()
    {
        float first = pivots[0].localPosition.x;
        if (vertical)
            return Mathf.FloorToInt(Mathf.Abs(lastTouch.Value.y + (first - spacing / 2f - touchArea.height / 2f)) / spacing);
        int column = Mathf.FloorToInt(Mathf.Abs(touchStart.Value.x - (first - spacing / 2f + touchArea.width / 2f)) / spacing);
        if (Rows <= 1)
            return column;
        Vector3 w = transform.TransformPoint(pivots[0].localPosition);
        int row = Mathf.FloorToInt(Mathf.Abs(touchStart.Value.y - w.y - rowSpacing / 2f) / rowSpacing);
        return row == 0 ? 2 * column : 2 * column + 1;
    }

    // After release: the pulled item goes back, inertia decays and, once
    // idle, the row snaps to a column.
    float Coast()
    {
        if (pulling && pulledIndex < pivots.Count && pulledItemMoved)
        {
            if (pivots[pulledIndex].childCount > 0)
                pivots[pulledIndex].GetChild(0).localPosition = Vector3.zero;
            pulledItemMoved = false;
        }
        pulling = false;
        float moved = velocity;
        velocity *= velocityDecay;
        if (Mathf.Abs(velocity) < stopSpeed)
        {
            velocity = 0f;
            if (snap)
            {
                float target = -spacing * (currentIndex / Rows);
                float sign = scrollOffset < target ? -1f : 1f;
                if (Mathf.Abs(scrollOffset - target) > spacing / 2f)
                    target += spacing * sign;
                scrollOffset = Mathf.Lerp(scrollOffset, target, snapFactor);
            }
        }
        return moved;
    }

    public void KeepInBounds()
    {
        int count = pivots.Count;
        if (count == 0)
            return;
        float upper;
        float lower;
        if (!vertical)
        {
            upper = 0f;
            lower = -spacing * (Mathf.CeilToInt(count / (float)Rows) - 1);
        }
        else
        {
            upper = spacing / 2f - touchArea.height / 2f;
            lower = -spacing * count + touchArea.height / 2f + spacing / 2f;
        }
        if (count == 1)
            upper = lower = 0f;
        if (elasticEnds)
        {
            if (scrollOffset > upper)
                scrollOffset = Mathf.Lerp(scrollOffset, upper, snapFactor);
            if (scrollOffset < lower)
                scrollOffset = Mathf.Lerp(scrollOffset, lower, snapFactor);
        }
        else
            scrollOffset = Mathf.Clamp(scrollOffset, lower, upper);
    }
}
