using OrvexEngine;

// Scrolls a strip of buttons (its children, each with a collider) with one
// finger along one axis inside a view rectangle in screen pixels. A drag
// follows half the finger's movement; after release the strip glides back
// until its ends sit at the view's edges. Children outside the view lose
// their colliders so that they cannot be pressed.
public class DragScrollStrip : MonoBehaviour
{
    public const int Horizontal = 0;
    public const int Vertical = 1;

    static readonly int[,] DesignResolutions =
    {
        { 1024, 768 }, { 960, 640 }, { 1136, 640 }, { 1280, 720 }, { 1280, 800 },
    };

    // The toolkit camera whose target resolution the view follows: the main
    // camera's unless another is put in.
    public static System.Func<ToolkitCamera> ResolutionSource = MainToolkitCamera;

    public GameObject firstChild;
    public GameObject lastChild;
    public GameObject[] children;
    public int orientation;
    public bool dragged;
    public float lastTouchCoord;
    public bool dragging;
    public float firstLimit;
    public float lastLimit;
    public Vector2 touchPosition;
    public int resolutionPreset;
    public float minChildCoord;
    public float maxChildCoord;
    public float returnSpeed = 9f;
    // Centre x, centre y, width and height, in pixels of the design resolution.
    public Rect viewRect;
    public float designWidth;
    public float designHeight;
    public int childCount;
    public bool showDebugRect;
    // End-child sizes taken at start: a collider switched off out of view
    // reports no size, which would shift the limits of a later recompute.
    Vector3 firstSize;
    Vector3 lastSize;

    void Start()
    {
        Transform self = transform;
        childCount = self.childCount;
        children = new GameObject[childCount];
        for (int i = 0; i < childCount; ++i)
        {
            children[i] = self.GetChild(i).gameObject;
            float c = Coord(children[i].transform.position);
            bool first = i == 0;
            if (first || c < minChildCoord)
            {
                minChildCoord = c;
                if (orientation == Horizontal)
                    firstChild = children[i];
                else
                    lastChild = children[i];
            }
            if (first || c > maxChildCoord)
            {
                maxChildCoord = c;
                if (orientation == Horizontal)
                    lastChild = children[i];
                else
                    firstChild = children[i];
            }
        }
        firstSize = SizeOf(firstChild);
        lastSize = SizeOf(lastChild);
        ComputeLimits();
        SetDesignResolution(resolutionPreset);
    }

    float Coord(Vector3 position)
    {
        return orientation == Vertical ? position.y : position.x;
    }

    public void SetDesignResolution(int preset)
    {
        if (preset < 0 || preset >= DesignResolutions.GetLength(0))
            return;
        designWidth = DesignResolutions[preset, 0];
        designHeight = DesignResolutions[preset, 1];
    }

    static Vector3 SizeOf(GameObject child)
    {
        Collider collider = child == null ? null : child.GetComponent<Collider>();
        return collider == null ? Vector3.zero : collider.bounds.size;
    }

    public void ComputeLimits()
    {
        if (firstChild == null || lastChild == null)
            return;
        Vector3 first = firstSize;
        Vector3 last = lastSize;
        if (orientation == Horizontal)
        {
            firstLimit = viewRect.x - viewRect.width / 2f + first.x / 2f;
            lastLimit = viewRect.x + viewRect.width / 2f - last.x / 2f;
        }
        else if (orientation == Vertical)
        {
            firstLimit = viewRect.y + viewRect.height / 2f - first.y / 2f;
            lastLimit = viewRect.y - viewRect.height / 2f + last.y / 2f;
        }
    }

    public bool SetDragging(bool on)
    {
        if (!on)
        {
            if (dragged)
                Debug.Log("DragScrollStrip: " + name + " dragged to "
                          + Coord(transform.position).ToString("0", System.Globalization.CultureInfo.InvariantCulture));
            lastTouchCoord = 0f;
            dragged = false;
            dragging = false;
            return false;
        }
        Vector2 position;
        TouchQuery.GetTouchPosition(out position);
        if (lastTouchCoord == 0f)
            lastTouchCoord = orientation == Vertical ? position.y : position.x;
        dragging = true;
        return true;
    }

    public bool TouchCountsAsPress()
    {
        if (dragged)
            return false;
        if (orientation == Horizontal)
            return firstLimit < touchPosition.x && touchPosition.x < lastLimit;
        if (orientation == Vertical)
            return lastLimit < touchPosition.y && touchPosition.y < firstLimit;
        return false;
    }

    void Update()
    {
        if (orientation != Horizontal && orientation != Vertical)
            return;
        FollowResolution();
        touchPosition = Vector2.zero;
        Vector2 position;
        if (dragging && TouchQuery.GetTouchPosition(out position))
        {
            touchPosition = position;
            float c = orientation == Vertical ? position.y : position.x;
            float d = (c - lastTouchCoord) / 2f;
            // Jitter of a resting finger is not a drag.
            if (Mathf.Abs(lastTouchCoord - c) > 2f)
            {
                dragged = true;
                transform.Translate(orientation == Vertical ? new Vector3(0f, d, 0f) : new Vector3(d, 0f, 0f));
            }
            lastTouchCoord = c;
        }
        else
        {
            GlideBack();
            lastTouchCoord = 0f;
        }
        UpdateColliders();
    }

    static ToolkitCamera MainToolkitCamera()
    {
        Camera main = Camera.main;
        return main == null ? null : main.GetComponent<ToolkitCamera>();
    }

    void FollowResolution()
    {
        ToolkitCamera screen = ResolutionSource();
        if (screen == null || designWidth <= 0f || designHeight <= 0f)
            return;
        if (screen.targetWidth == designWidth || screen.targetHeight == designHeight)
            return;
        float sx = screen.targetWidth / designWidth;
        float sy = screen.targetHeight / designHeight;
        viewRect = new Rect(viewRect.x * sx, viewRect.y * sy, viewRect.width * sx, viewRect.height * sy);
        designWidth = screen.targetWidth;
        designHeight = screen.targetHeight;
        ComputeLimits();
    }

    void GlideBack()
    {
        if (firstChild == null || lastChild == null)
            return;
        Transform self = transform;
        if (orientation == Vertical)
        {
            if (lastChild.transform.position.y > lastLimit)
                self.localPosition += new Vector3(0f, -returnSpeed, 0f);
            if (firstChild.transform.position.y < firstLimit)
                self.localPosition += new Vector3(0f, returnSpeed, 0f);
            return;
        }
        float lastX = lastChild.transform.position.x;
        if (lastX < lastLimit)
            self.localPosition += new Vector3(Mathf.Min(returnSpeed, lastLimit - lastX), 0f, 0f);
        float firstX = firstChild.transform.position.x;
        if (firstX > firstLimit)
            self.localPosition -= new Vector3(Mathf.Min(returnSpeed, firstX - firstLimit), 0f, 0f);
    }

    void UpdateColliders()
    {
        for (int i = 0; i < childCount; ++i)
        {
            GameObject child = children[i];
            Collider collider = child == null ? null : child.GetComponent<Collider>();
            if (collider == null)
                continue;
            Vector3 s = collider.bounds.size;
            float c = Coord(child.transform.position);
            collider.enabled = orientation == Horizontal
                ? firstLimit - s.x / 2f <= c && c <= lastLimit + s.x / 2f
                : lastLimit - s.y / 2f <= c && c <= firstLimit + s.y / 2f;
        }
    }
}
