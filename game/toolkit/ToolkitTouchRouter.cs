using System;
using OrvexEngine;

// Presses the UI items under the first touch: the item under the finger when
// it comes down is pressed, and clicked when the last finger lifts over it.
// Items are found by a ray from the camera through the touch; an item the
// touch gate refuses (one under an open popup) is not found.
public sealed class ToolkitTouchRouter : BaseBehaviour
{
    public const float RayLength = 1000f;

    public ToolkitCamera toolkitCamera;
    // The ray through a screen point; the toolkit camera's unless set.
    public Func<Vector2, Ray> rayOf;
    UIItem pressedItem;
    Vector2 lastPosition;
    bool touching;

    public UIItem PressedItem
    {
        get { return pressedItem; }
    }

    public void Update()
    {
        IPlayerInputSource input = PlayerInput.Source;
        if (input.TouchCount > 0)
        {
            lastPosition = input.FirstTouchPosition;
            if (!touching)
            {
                touching = true;
                pressedItem = ItemAt(lastPosition);
                if (pressedItem != null)
                    pressedItem.pressed = true;
            }
            return;
        }
        if (!touching)
            return;
        touching = false;
        UIItem item = pressedItem;
        pressedItem = null;
        if (item == null)
            return;
        item.pressed = false;
        if (ItemAt(lastPosition) == item)
            item.ClickOnce();
    }

    public UIItem ItemAt(Vector2 screenPoint)
    {
        Func<Vector2, Ray> ray = rayOf;
        if (ray == null)
        {
            if (toolkitCamera == null)
                toolkitCamera = GetComponent<ToolkitCamera>();
            if (toolkitCamera == null || toolkitCamera.Camera == null)
                return null;
            ray = toolkitCamera.ScreenRay;
        }
        RaycastHit hit;
        if (!Physics.Raycast(ray(screenPoint), out hit, RayLength))
            return null;
        if (hit.collider == null || !TouchGate.Reaches(hit.collider.gameObject))
            return null;
        return hit.collider.GetComponent<UIItem>();
    }
}
