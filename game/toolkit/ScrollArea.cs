using OrvexEngine;

// A scrollable area: content longer than the visible length moves up by the
// scroll value (0 top .. 1 bottom) times the part that does not fit.
public sealed class ScrollArea : BaseBehaviour
{
    public Transform content;
    public float visibleLength = 1f;
    public float contentLength;
    public float scrollValue;
    public Scrollbar scrollbar;

    public float VisibleLength
    {
        get { return visibleLength; }
        set { visibleLength = Mathf.Max(0f, value); Apply(); }
    }

    public float ContentLength
    {
        get { return contentLength; }
        set { contentLength = Mathf.Max(0f, value); Apply(); }
    }

    public float ScrollValue
    {
        get { return scrollValue; }
        set { scrollValue = Mathf.Clamp(value, 0f, 1f); Apply(); }
    }

    // How far the content moves at a scroll value of 1.
    public float Overflow
    {
        get { return Mathf.Max(0f, contentLength - visibleLength); }
    }

    void Apply()
    {
        if (content != null)
        {
            Vector3 at = content.localPosition;
            content.localPosition = new Vector3(at.x, scrollValue * Overflow, at.z);
        }
        if (scrollbar != null)
            scrollbar.Show(scrollValue, contentLength > 0f ? Mathf.Min(1f, visibleLength / contentLength) : 1f);
    }
}
