using OrvexEngine;

public struct LineSegment
{
    const float ContainsTolerance = 0.0001f;

    public Vector3 start;
    public Vector3 end;

    public LineSegment(Vector3 start, Vector3 end)
    {
        this.start = start;
        this.end = end;
    }

    public bool Contains(Vector3 q)
    {
        float a = (q - start).magnitude;
        float b = (q - end).magnitude;
        float length = (end - start).magnitude;
        return Mathf.Abs(a + b - length) < ContainsTolerance;
    }

    public Vector3 ClosestPoint(Vector3 p)
    {
        Vector3 foot = Line.FromPoints(start, end).ClosestPoint(p);
        if (Contains(foot))
            return foot;
        float toStart = (p - start).sqrMagnitude;
        float toEnd = (p - end).sqrMagnitude;
        if (toEnd <= toStart || float.IsNaN(toStart) || float.IsNaN(toEnd))
            return end;
        return start;
    }
}
