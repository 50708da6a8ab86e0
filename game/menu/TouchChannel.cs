using OrvexEngine;

// One camera and layer of the menu's touch dispatch: the object a touch first
// hits is pressed, hears when the finger slides off and back on, and is
// clicked when the finger is still on it at release.
public class TouchChannel
{
    public const string PressMessage = "OnPressMessage";
    public const string EnterMessage = "OnEnterMessage";
    public const string ExitMessage = "OnExitMessage";
    public const string ClickMessage = "OnClickMessage";
    public const float RayLength = 1000f;
    // With checkScreenBounds off, a pressed object that moved this far is
    // taken for dragged away and is not clicked.
    public const float StillTolerance = 1f;

    public Camera camera;
    public string layerName;
    public GameObject pressedObject;
    public bool checkScreenBounds;
    public bool touchActive;
    public bool wasInside;
    public Vector3 screenBoundsMin;
    public Vector3 screenBoundsMax;
    public Vector3 touchStart;
    public Vector3 touchCurrent;
    public Vector3 pressedPosition;

    public TouchChannel(Camera camera, string layerName, bool checkScreenBounds)
    {
        this.camera = camera;
        this.layerName = layerName;
        this.checkScreenBounds = checkScreenBounds;
    }

    // The object under the screen point on the channel's layer, or null (also
    // when the touch gate refuses it).
    public GameObject Cast(float x, float y)
    {
        return CastFrom(camera, layerName, x, y);
    }

    public static GameObject CastFrom(Camera camera, string layerName, float x, float y)
    {
        if (camera == null)
            return null;
        int layer = LayerMask.NameToLayer(layerName);
        if (layer < 0)
            return null;
        RaycastHit hit;
        Ray ray = camera.ScreenPointToRay(new Vector3(x, y, 0f));
        if (!Physics.Raycast(ray, out hit, RayLength, 1 << layer) || hit.collider == null)
            return null;
        // What lies under an open popup counts as nothing hit.
        GameObject target = hit.collider.gameObject;
        return TouchGate.Reaches(target) ? target : null;
    }

    public void HandleTouch(float x, float y)
    {
        bool inside = false;
        GameObject hit = Cast(x, y);
        if (hit != null)
            UpdatePress(hit, ref inside);
        if (!touchActive)
        {
            touchStart = new Vector3(x, y, 0f);
            CaptureBounds();
        }
        touchCurrent = new Vector3(x, y, 0f);
        NotifyInside(wasInside, inside);
        wasInside = inside;
        touchActive = true;
    }

    // Only the first frame of a touch presses: sliding onto an object later
    // never does.
    public void UpdatePress(GameObject target, ref bool inside)
    {
        if (pressedObject == null && !touchActive)
        {
            pressedObject = target;
            Send(target, PressMessage, null);
            inside = true;
        }
        else
            inside = pressedObject != null && target == pressedObject;
    }

    public void CaptureBounds()
    {
        if (pressedObject == null || pressedObject.collider == null)
        {
            screenBoundsMin = screenBoundsMax = pressedPosition = Vector3.zero;
            if (pressedObject != null)
                pressedPosition = pressedObject.transform.position;
            return;
        }
        Bounds bounds = pressedObject.collider.bounds;
        screenBoundsMin = camera.WorldToScreenPoint(bounds.min);
        screenBoundsMax = camera.WorldToScreenPoint(bounds.max);
        float y = screenBoundsMin.y;
        screenBoundsMin.y = screenBoundsMax.y;
        screenBoundsMax.y = y;
        pressedPosition = pressedObject.transform.position;
    }

    public void NotifyInside(bool before, bool now)
    {
        if (before == now || pressedObject == null)
            return;
        Send(pressedObject, now ? EnterMessage : ExitMessage, null);
    }

    public bool ReleaseCountsAsClick()
    {
        if (checkScreenBounds)
        {
            return screenBoundsMin.x < touchCurrent.x && touchCurrent.x < screenBoundsMax.x
                && screenBoundsMax.y < touchCurrent.y && touchCurrent.y < screenBoundsMin.y;
        }
        return pressedObject != null
            && Vector3.Distance(pressedObject.transform.position, pressedPosition) < StillTolerance;
    }

    public void Release()
    {
        NotifyInside(wasInside, false);
        wasInside = false;
        if (pressedObject != null)
        {
            GameObject hit = Cast(touchCurrent.x, touchCurrent.y);
            if (hit != null && hit == pressedObject && ReleaseCountsAsClick())
                Send(pressedObject, ClickMessage, true);
        }
        pressedObject = null;
        touchActive = false;
    }

    // Forgets the press, so the coming release neither exits nor clicks.
    public void Cancel()
    {
        pressedObject = null;
    }

    public static void Send(GameObject target, string message, object argument)
    {
        if (target == null)
            return;
        if (argument == null)
            target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
        else
            target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }
}
