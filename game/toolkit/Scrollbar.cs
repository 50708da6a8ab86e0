using OrvexEngine;

// The scrollbar of a scrollable area: its value follows the area's scroll
// value, its thumb the visible part; setting its value scrolls the area.
public sealed class Scrollbar : BaseBehaviour
{
    public ScrollArea area;
    public float value;
    public float thumbSize = 1f;

    public float Value
    {
        get { return value; }
        set
        {
            float clamped = Mathf.Clamp(value, 0f, 1f);
            if (area != null)
                area.ScrollValue = clamped;
            else
                this.value = clamped;
        }
    }

    public void Show(float scrollValue, float visibleFraction)
    {
        value = scrollValue;
        thumbSize = visibleFraction;
    }
}
