namespace OrvexEngine
{
    // What a scroll area remembers between passes: its geometry for the wheel and for revealing rects.
    internal sealed class ScrollAreaState
    {
        internal Rect position;
        internal Rect visibleRect;
        internal Rect viewRect;
        internal Vector2 scrollOffset;
        internal bool applyPending;

        internal void Reveal(Rect r)
        {
            RevealStep(r, float.PositiveInfinity);
        }

        internal bool RevealStep(Rect r, float maxDistance)
        {
            Vector2 v = RevealOffset(r);
            if (v.sqrMagnitude < 0.0001f)
                return false;
            if (maxDistance == 0)
                return true;
            if (v.magnitude > maxDistance)
                v = v.normalized * maxDistance;
            scrollOffset += v;
            applyPending = true;
            return true;
        }

        internal Vector2 RevealOffset(Rect r)
        {
            Rect visible = new Rect(visibleRect.x + scrollOffset.x, visibleRect.y + scrollOffset.y, visibleRect.width,
                                    visibleRect.height);
            if (r.width > visibleRect.width)
            {
                r.x += (r.width - visibleRect.width) * 0.5f;
                r.width = visibleRect.width;
            }
            if (r.height > visibleRect.height)
            {
                r.y += (r.height - visibleRect.height) * 0.5f;
                r.height = visibleRect.height;
            }
            Vector2 offset = Vector2.zero;
            if (r.x + r.width > visible.x + visible.width)
                offset.x = r.x + r.width - (visible.x + visible.width);
            else if (r.x < visible.x)
                offset.x = -(visible.x - r.x);
            if (r.y + r.height > visible.y + visible.height)
                offset.y = r.y + r.height - (visible.y + visible.height);
            else if (r.y < visible.y)
                offset.y = -(visible.y - r.y);
            Rect view = viewRect;
            view.width = Mathf.Max(view.width, visibleRect.width);
            view.height = Mathf.Max(view.height, visibleRect.height);
            offset.x = Mathf.Clamp(offset.x, view.x - scrollOffset.x, view.x + view.width - visibleRect.width - scrollOffset.x);
            offset.y = Mathf.Clamp(offset.y, view.y - scrollOffset.y, view.y + view.height - visibleRect.height - scrollOffset.y);
            return offset;
        }
    }
}
