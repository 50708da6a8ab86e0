using System;
using OrvexEngine;

// A UI item or button: its area is its collider, and its click callback runs
// when a touch that began on the item lifts on it (ToolkitTouchRouter).
public class UIItem : BaseBehaviour
{
    public Action<UIItem> onClick;
    public bool pressed;

    // Runs the click callback as a finished press does.
    public void Click()
    {
        if (onClick != null)
            onClick(this);
    }
}
