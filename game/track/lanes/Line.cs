using OrvexEngine;

// An infinite line through origin; the length of direction is the unit of
// the line parameter, so direction is left as given.
public struct Line
{
    public Vector3 origin;
    public Vector3 direction;

    public Line(Vector3 origin, Vector3 direction)
    {
        this.origin = origin;
        this.direction = direction;
    }

    public static Line FromPoints(Vector3 a, Vector3 b)
    {
        return new Line(a, b - a);
    }

    // A zero direction divides 0 by 0: every coordinate comes back NaN,
    // which LineSegment relies on to fall back to an end point.
    public Vector3 ClosestPoint(Vector3 p)
    {
        float t = Vector3.Dot(p - origin, direction) / Vector3.Dot(direction, direction);
        return origin + direction * t;
    }

    // Negative unless p lies ahead of origin; a point level with origin
    // counts as behind (origin itself gives -0).
    public float SignedDistance(Vector3 p)
    {
        Vector3 v = p - origin;
        float m = v.magnitude;
        return Vector3.Dot(v, direction) > 0f ? m : -m;
    }
}

