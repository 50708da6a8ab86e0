using System;
using OrvexEngine;

// Recognises a swipe that begins on this object's own collider and reports
// its direction once per touch: a move longer than the threshold (the
// distance in inches times the screen's dots per inch, 72 off the mobile
// platforms) along its larger axis. A diagonal is never a swipe.
public class SwipeDetector : MonoBehaviour
{
    const int IPhonePlayer = 8;
    const int Android = 11;
    const float DesktopDpi = 72f;

    // The engine's runtime-platform code; tests choose another.
    public static Func<int> Platform = () => Application.platform;

    public Action onSwipeLeft;
    public Action onSwipeRight;
    public Action onSwipeUp;
    public Action onSwipeDown;
    public float horizontalDistance = 10f;
    public float verticalDistance = 10f;
    public bool fired;
    public float horizontalThreshold;
    public float verticalThreshold;
    public bool tracking;
    public Vector2 startPosition;

    public void Update()
    {
        int platform = Platform();
        if (platform == IPhonePlayer || platform == Android)
        {
            horizontalThreshold = Screen.dpi * horizontalDistance;
            verticalThreshold = Screen.dpi * verticalDistance;
            if (Input.touchCount == 0)
                Reset();
            else if (!fired)
                Track(Input.GetTouch(0).position);
            return;
        }
        horizontalThreshold = DesktopDpi * horizontalDistance;
        verticalThreshold = DesktopDpi * verticalDistance;
        if (!Input.GetMouseButton(0))
            Reset();
        else if (!fired)
            Track(Input.mousePosition);
    }

    void Reset()
    {
        tracking = false;
        fired = false;
        startPosition = Vector2.zero;
    }

    void Track(Vector2 position)
    {
        if (tracking)
            Check(position);
        else
            Begin(position);
    }

    void Begin(Vector2 position)
    {
        Camera camera = Camera.main;
        if (camera == null)
            return;
        RaycastHit hit;
        Collider own = GetComponent<Collider>();
        if (Physics.Raycast(camera.ScreenPointToRay(position), out hit, Mathf.Infinity) && own != null &&
            hit.collider == own)
        {
            startPosition = position;
            tracking = true;
        }
    }

    void Check(Vector2 position)
    {
        Vector2 d = position - startPosition;
        float ax = Mathf.Abs(d.x);
        float ay = Mathf.Abs(d.y);
        float length = d.magnitude;
        Action chosen = null;
        bool found = false;
        if (ay > ax && length > verticalThreshold)
        {
            found = d.y != 0f;
            chosen = d.y > 0f ? onSwipeUp : onSwipeDown;
        }
        else if (ax > ay && length > horizontalThreshold)
        {
            found = d.x != 0f;
            chosen = d.x > 0f ? onSwipeRight : onSwipeLeft;
        }
        if (!found)
            return;
        fired = true;
        if (chosen != null)
            chosen();
    }
}
