namespace OrvexEngine
{
    // The layout values scripts derive from the stored five: offsets,
    // corners and placement against a parent edge.
    public sealed partial class RectTransform
    {
        private const string kCornersError = "The corners array must hold at least 4 elements.";

        public Vector3 anchoredPositionAndDepth
        {
            get
            {
                Vector2 position = anchoredPosition;
                return new Vector3(position.x, position.y, localPosition.z);
            }
            set
            {
                anchoredPosition = new Vector2(value.x, value.y);
                Vector3 local = localPosition;
                local.z = value.z;
                localPosition = local;
            }
        }

        public Vector2 lowerLeftOffset
        {
            get { return anchoredPosition - Vector2.Scale(sizeDelta, pivot); }
            set
            {
                Vector2 delta = value - (anchoredPosition - Vector2.Scale(sizeDelta, pivot));
                sizeDelta = sizeDelta - delta;
                anchoredPosition = anchoredPosition + Vector2.Scale(delta, Vector2.one - pivot);
            }
        }

        public Vector2 upperRightOffset
        {
            get { return anchoredPosition + Vector2.Scale(sizeDelta, Vector2.one - pivot); }
            set
            {
                Vector2 delta = value - (anchoredPosition + Vector2.Scale(sizeDelta, Vector2.one - pivot));
                sizeDelta = sizeDelta + delta;
                anchoredPosition = anchoredPosition + Vector2.Scale(delta, pivot);
            }
        }

        // Counter-clockwise from the lower left, in the transform's space.
        public void FillLocalCorners(Vector3[] corners)
        {
            if (corners == null || corners.Length < 4)
            {
                Debug.LogError(kCornersError);
                return;
            }
            Rect r = rect;
            float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
            corners[0] = new Vector3(x0, y0, 0f);
            corners[1] = new Vector3(x0, y1, 0f);
            corners[2] = new Vector3(x1, y1, 0f);
            corners[3] = new Vector3(x1, y0, 0f);
        }

        public void FillWorldCorners(Vector3[] corners)
        {
            if (corners == null || corners.Length < 4)
            {
                Debug.LogError(kCornersError);
                return;
            }
            FillLocalCorners(corners);
            Transform t = transform;
            for (int i = 0; i < 4; i++)
                corners[i] = t.TransformPoint(corners[i]);
        }

        internal Rect RectRelativeToParent()
        {
            Rect r = rect;
            Vector2 offset = lowerLeftOffset + Vector2.Scale(pivot, new Vector2(r.width, r.height));
            Transform p = parent;
            if (p)
            {
                RectTransform parentRect = p.GetComponent<RectTransform>();
                if (parentRect)
                    offset += Vector2.Scale(anchorMin, new Vector2(parentRect.rect.width, parentRect.rect.height));
            }
            r.x += offset.x;
            r.y += offset.y;
            return r;
        }

        public void PlaceAtParentEdge(RectEdge edge, float inset, float size)
        {
            int axis = (edge == RectEdge.Top || edge == RectEdge.Bottom) ? 1 : 0;
            bool end = edge == RectEdge.Top || edge == RectEdge.Right;
            float anchor = end ? 1f : 0f;
            Vector2 v = anchorMin;
            v[axis] = anchor;
            anchorMin = v;
            v = anchorMax;
            v[axis] = anchor;
            anchorMax = v;
            Vector2 size2 = sizeDelta;
            size2[axis] = size;
            sizeDelta = size2;
            Vector2 position = anchoredPosition;
            position[axis] = end ? -inset - size * (1f - pivot[axis]) : inset + size * pivot[axis];
            anchoredPosition = position;
        }

        public void SetSizeAlongAxis(RectAxis axis, float size)
        {
            int i = (int)axis;
            Vector2 size2 = sizeDelta;
            size2[i] = size - ParentRectSize()[i] * (anchorMax[i] - anchorMin[i]);
            sizeDelta = size2;
        }

        private Vector2 ParentRectSize()
        {
            RectTransform p = parent as RectTransform;
            if (!p)
                return Vector2.zero;
            Rect r = p.rect;
            return new Vector2(r.width, r.height);
        }
    }
}
