using System;
using OrvexEngine;

// A UI item or button: a click callback run when a touch that began on the
// item ends on it. The item's area is its box collider (2D screen picking goes
// through the camera of ToolkitCamera).
public class UIItem : BaseBehaviour
{
    public Action<UIItem> onClick;
    public bool pressed;

    // Runs the click callback as a finished press would.
    public void Click()
    {
        if (onClick != null)
            onClick(this);
    }
}
