using System.Collections.Generic;
using OrvexEngine;

// Shows designers the shortest and the longest flight path over a track
// object: a height profile along the object's forward direction, drawn as
// two gizmo arcs (near in blue, far in red).
public class ArcPreview : BaseBehaviour
{
    public const int Segments = 100;

    public AnimationCurve HeightCurve;
    public float NearDistance;
    public float FarDistance;
    public float DistanceScale;
    public float HeightScale;

    public void Configure(float near, float far, float distanceScale, float heightScale, AnimationCurve curve)
    {
        NearDistance = near;
        FarDistance = far;
        DistanceScale = distanceScale;
        HeightScale = heightScale;
        HeightCurve = curve;
    }

    // The end point of each segment of one arc; the last is at u = 0.99.
    public List<Vector3> ArcPoints(float distanceFactor)
    {
        var points = new List<Vector3>(Segments);
        if (HeightCurve == null)
            return points;
        Transform t = CachedTransform;
        for (int i = 0; i < Segments; ++i)
        {
            float u = i / (float)Segments;
            float along = distanceFactor * DistanceScale * u;
            float h = HeightCurve.Evaluate(u) * HeightScale;
            points.Add(t.position + t.forward * along + t.up * h);
        }
        return points;
    }

    public void OnDrawGizmos()
    {
        if (HeightCurve == null)
            return;
        DrawArc(ArcPoints(NearDistance), Color.blue);
        DrawArc(ArcPoints(FarDistance), Color.red);
    }

    void DrawArc(List<Vector3> points, Color color)
    {
        Gizmos.color = color;
        Vector3 previous = CachedTransform.position;
        foreach (Vector3 point in points)
        {
            Gizmos.DrawLine(previous, point);
            previous = point;
        }
    }
}
