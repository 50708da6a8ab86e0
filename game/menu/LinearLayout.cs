using OrvexEngine;

// Lines up the direct children along one axis, in name order: at equal
// steps, spread over a length, or packed end to end by their rendered
// extents; optionally centred on the origin.
public class LinearLayout : MonoBehaviour
{
    public int axis;
    public int direction = 1;
    public int mode = 1;
    public float length = 100f;
    public float step = 100f;
    public int sizing = 1;
    public bool sortDescending;
    public bool updateEveryFrame;
    public bool dirty;
    public Vector3 axisVector;

    void Update()
    {
        Layout();
    }

    public void Layout()
    {
        if (!updateEveryFrame && !dirty)
            return;
        dirty = false;
        Transform[] children = TransformNameOrder.SortedChildren(transform, sortDescending);
        axisVector = GetAxis();
        PlaceChildren(children);
        if (direction == 0)
            CentreChildren(children);
    }

    public Vector3 GetAxis()
    {
        Vector3 v = Vector3.right;
        if (axis == 1)
            v = Vector3.up;
        else if (axis != 0)
            Debug.Log("Linear layout: axis " + axis + " is unknown; x is used", this);
        return direction == -1 ? -v : v;
    }

    Vector3 Proj(Vector3 v)
    {
        return ValueHelpers.ScaleComponents(v, ValueHelpers.AbsComponents(axisVector));
    }

    public float ItemLength(Transform child)
    {
        Vector3 plusEnd, minusEnd;
        ComputeExtents(child, out plusEnd, out minusEnd);
        return Vector3.Distance(plusEnd, minusEnd);
    }

    public float TotalLength(Transform[] children)
    {
        float total = 0f;
        foreach (Transform child in children)
            total += ItemLength(child);
        return total;
    }

    public void ComputeExtents(Transform child, out Vector3 plusEnd, out Vector3 minusEnd)
    {
        Vector3 origin = child.position;
        plusEnd = origin;
        minusEnd = origin;
        Renderer own = child.GetComponent<Renderer>();
        if (own != null)
        {
            Bounds b = own.bounds;
            Vector3 s = ValueHelpers.ScaleComponents(b.size, axisVector);
            plusEnd = b.center + s / 2f;
            minusEnd = b.center - s / 2f;
        }
        for (int i = 0; i < child.childCount; ++i)
        {
            Renderer shown = child.GetChild(i).GetComponent<Renderer>();
            if (shown == null)
                continue;
            Bounds b = shown.bounds;
            Vector3 s = ValueHelpers.ScaleComponents(b.size, axisVector);
            foreach (Vector3 end in new[] { b.center + s / 2f, b.center - s / 2f })
            {
                Vector3 offset = Proj(end - origin);
                if (offset.sqrMagnitude == 0f)
                    continue;
                float along = Vector3.Dot(offset, axisVector);
                bool forward = (offset.normalized - axisVector).sqrMagnitude < 1e-10f;
                bool backward = (offset.normalized + axisVector).sqrMagnitude < 1e-10f;
                if (forward && along > Vector3.Dot(Proj(plusEnd - origin), axisVector))
                    plusEnd = end;
                if (backward && along < Vector3.Dot(Proj(minusEnd - origin), axisVector))
                    minusEnd = end;
            }
        }
    }

    // The lowest and highest renderer extents of a child and its direct
    // children along x (0) or y (1).
    public void RendererExtents(Transform child, int axisIndex, out float low, out float high)
    {
        low = 0f;
        high = 0f;
        if (axisIndex != 0 && axisIndex != 1)
            return;
        Offer(child.GetComponent<Renderer>(), axisIndex, ref low, ref high);
        for (int i = 0; i < child.childCount; ++i)
            Offer(child.GetChild(i).GetComponent<Renderer>(), axisIndex, ref low, ref high);
    }

    static void Offer(Renderer shown, int axisIndex, ref float low, ref float high)
    {
        if (shown == null)
            return;
        float half = (axisIndex == 0 ? shown.bounds.size.x : shown.bounds.size.y) / 2f;
        low = Mathf.Min(low, -half);
        high = Mathf.Max(high, half);
    }

    void PlaceChildren(Transform[] children)
    {
        int count = children.Length;
        if (count == 0)
            return;
        if (mode == 0)
        {
            bool measured = sizing == 2;
            float stepLength = measured ? (length - TotalLength(children)) / count : length / count;
            if (measured)
            {
                Vector3 p = Vector3.zero;
                foreach (Transform child in children)
                {
                    float itemLength = ItemLength(child);
                    p += axisVector * (itemLength / 2f);
                    child.localPosition = p;
                    p += axisVector * (itemLength / 2f);
                    p += axisVector * stepLength;
                }
            }
            else
            {
                for (int i = 0; i < count; ++i)
                    children[i].localPosition = axisVector * (stepLength * i);
            }
        }
        else if (mode == 1)
        {
            if (sizing == 2)
            {
                Vector3 a = Vector3.zero;
                for (int i = 0; i < count; ++i)
                {
                    Vector3 plusEnd, minusEnd;
                    ComputeExtents(children[i], out plusEnd, out minusEnd);
                    Vector3 slot = transform.position + axisVector * (step * i);
                    children[i].position = slot + (Proj(children[i].position) - Proj(minusEnd)) + a;
                    a += Proj(plusEnd) - Proj(minusEnd);
                }
            }
            else
            {
                for (int i = 0; i < count; ++i)
                    children[i].localPosition = axisVector * (step * i);
            }
        }
    }

    void CentreChildren(Transform[] children)
    {
        if (children.Length == 0)
            return;
        if (sizing == 1)
        {
            Vector3 d = Proj(children[children.Length - 1].localPosition - children[0].localPosition) / 2f;
            foreach (Transform child in children)
                child.localPosition -= d;
            return;
        }
        Vector3 shift = Proj(-axisVector * TotalLength(children) / 2f);
        foreach (Transform child in children)
            child.localPosition += shift;
    }
}
