using System.Collections.Generic;
using OrvexEngine;

// Curve mathematics of the lanes: Catmull-Rom positions through four control
// points, squad rotations through four control rotations, and the control
// sets around a node (reaching into the previous and next section).
public class SplineMath : BaseBehaviour
{
    const float Pi = 3.1415927f;
    const float Epsilon = 1e-5f;
    const float SmallSine = 1e-4f;

    // Uniform Catmull-Rom (tangent scale 0.5) from P1 (t = 0) to P2 (t = 1);
    // t is not clamped, so values outside 0..1 extrapolate the cubic.
    public static Vector3 GetPosition(float t, Vector3[] points)
    {
        float t2 = t * t;
        float t3 = t2 * t;
        Vector3 m1 = (points[2] - points[0]) * 0.5f;
        Vector3 m2 = (points[3] - points[1]) * 0.5f;
        return points[1] * HermiteH00(t2, t3) + points[2] * HermiteH01(t2, t3)
            + m1 * HermiteH10(t, t2, t3) + m2 * HermiteH11(t2, t3);
    }

    public static float HermiteH00(float t2, float t3)
    {
        return 2f * t3 - 3f * t2 + 1f;
    }

    public static float HermiteH01(float t2, float t3)
    {
        return -2f * t3 + 3f * t2;
    }

    public static float HermiteH10(float t, float t2, float t3)
    {
        return t3 - 2f * t2 + t;
    }

    public static float HermiteH11(float t2, float t3)
    {
        return t3 - t2;
    }

    // The four nodes around a node: previous, the node, next, the one after.
    // Entries are none where the network has nothing to offer (no previous
    // section, the end of a lane without a following section, a removed node).
    static SplineNode[] ControlNodes(SplineNode node)
    {
        var result = new SplineNode[4];
        result[1] = node;
        Spline s = node.spline;
        if (Spline.IsGone(s))
            return result;
        List<SplineNode> nodes = s.nodes;
        int i = nodes.IndexOf(node);
        int n = nodes.Count;
        int k = node.number;
        if (i >= 1)
            result[0] = Live(nodes, k - 2);
        else if (i == 0)
            result[0] = LastOf(PreviousGroup(s), s.id);
        if (i < 0)
            return result;
        if (i > n - 2)
        {
            result[2] = FirstOf(NextGroup(s), s.id);
            result[3] = result[2] != null ? Live(result[2].GetNextNode(false, false)) : null;
        }
        else if (i > n - 3)
        {
            result[2] = Live(nodes, n - 1);
            result[3] = FirstOf(NextGroup(s), s.id);
        }
        else
        {
            result[2] = Live(nodes, k);
            result[3] = Live(nodes, k + 1);
        }
        return result;
    }

    static SplineNode Live(SplineNode node)
    {
        return SplineNode.IsGone(node) ? null : node;
    }

    static SplineNode Live(List<SplineNode> nodes, int index)
    {
        return index >= 0 && index < nodes.Count ? Live(nodes[index]) : null;
    }

    static SplineGroup PreviousGroup(Spline s)
    {
        return SplineGroup.IsGone(s.group) ? null : s.group.GetPrevious();
    }

    static SplineGroup NextGroup(Spline s)
    {
        return SplineGroup.IsGone(s.group) ? null : s.group.GetNext();
    }

    static SplineNode LastOf(SplineGroup group, int laneId)
    {
        Spline lane = group != null ? group.GetSpline(laneId) : null;
        return Spline.IsGone(lane) ? null : lane.LiveLastNode();
    }

    static SplineNode FirstOf(SplineGroup group, int laneId)
    {
        Spline lane = group != null ? group.GetSpline(laneId) : null;
        return Spline.IsGone(lane) ? null : lane.LiveFirstNode();
    }

    // Without a previous node P0 lies one unit behind the node; a missing P2
    // or P3 (no following section yet) continues the last step in a line.
    public static Vector3[] GetControlPositions(SplineNode node)
    {
        SplineNode[] around = ControlNodes(node);
        var p = new Vector3[4];
        p[1] = node.Position;
        p[0] = around[0] != null ? around[0].Position : p[1] - node.transform.forward;
        p[2] = around[2] != null ? around[2].Position : p[1] + (p[1] - p[0]);
        p[3] = around[3] != null ? around[3].Position : p[2] + (p[2] - p[1]);
        return p;
    }

    // Without a previous node Q0 is the identity; a missing Q2 or Q3 repeats
    // the rotation before it.
    public static Quaternion[] GetControlRotations(SplineNode node)
    {
        SplineNode[] around = ControlNodes(node);
        var q = new Quaternion[4];
        q[1] = node.transform.rotation;
        q[0] = around[0] != null ? around[0].transform.rotation : Quaternion.identity;
        q[2] = around[2] != null ? around[2].transform.rotation : q[1];
        q[3] = around[3] != null ? around[3].transform.rotation : q[2];
        return q;
    }

    public static Quaternion GetRotation(SplineNode node, float t)
    {
        Quaternion[] q = GetControlRotations(node);
        Quaternion s1 = SquadControlPoint(q[0], q[1], q[2]);
        Quaternion s2 = SquadControlPoint(q[1], q[2], q[3]);
        return Squad(t, q[1], q[2], s1, s2);
    }

    public static Quaternion SquadControlPoint(Quaternion qPrev, Quaternion q, Quaternion qNext)
    {
        Quaternion inverse = Conjugate(q);
        Quaternion l1 = QuatLog(inverse * qPrev);
        Quaternion l2 = QuatLog(inverse * qNext);
        Quaternion e = QuatExp(-0.25f * (l1.x + l2.x), -0.25f * (l1.y + l2.y), -0.25f * (l1.z + l2.z));
        return q * e;
    }

    public static Quaternion Squad(float t, Quaternion q1, Quaternion q2, Quaternion s1, Quaternion s2)
    {
        Quaternion a = SplineSlerp(q1, q2, t);
        Quaternion b = SplineSlerp(s1, s2, t);
        return SplineSlerp(a, b, 2f * t * (1f - t));
    }

    // No flip towards the shorter arc: squad needs the path it was given.
    public static Quaternion SplineSlerp(Quaternion qa, Quaternion qb, float t)
    {
        float c = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
        float p;
        float q;
        if (1f + c <= Epsilon)
        {
            p = Mathf.Sin((1f - t) * Pi * 0.5f);
            q = Mathf.Sin(t * Pi * 0.5f);
            return new Quaternion(p * qa.x - q * qa.y, p * qa.y + q * qa.x, p * qa.z - q * qa.w, qa.z);
        }
        if (1f - c <= Epsilon)
        {
            p = 1f - t;
            q = t;
        }
        else
        {
            float omega = Mathf.Acos(c);
            float r = 1f / Mathf.Sin(omega);
            p = Mathf.Sin((1f - t) * omega) * r;
            q = Mathf.Sin(t * omega) * r;
        }
        return new Quaternion(p * qa.x + q * qb.x, p * qa.y + q * qb.y, p * qa.z + q * qb.z, p * qa.w + q * qb.w);
    }

    public static Quaternion Conjugate(Quaternion q)
    {
        return new Quaternion(-q.x, -q.y, -q.z, q.w);
    }

    public static Quaternion QuatExp(float x, float y, float z)
    {
        float a = Mathf.Sqrt(x * x + y * y + z * z);
        float s = Mathf.Sin(a);
        if (Mathf.Abs(s) > SmallSine)
        {
            float scale = s / a;
            x *= scale;
            y *= scale;
            z *= scale;
        }
        return new Quaternion(x, y, z, Mathf.Cos(a));
    }

    public static Quaternion QuatLog(Quaternion q)
    {
        float x = q.x, y = q.y, z = q.z;
        if (Mathf.Abs(q.w) < 1f)
        {
            float a = Mathf.Acos(q.w);
            float s = Mathf.Sin(a);
            if (Mathf.Abs(s) > SmallSine)
            {
                float scale = a / s;
                x *= scale;
                y *= scale;
                z *= scale;
            }
        }
        return new Quaternion(x, y, z, 0f);
    }

    // Not limited at b: points beyond b project beyond it.
    public static Vector3 ClosestPointOnRay(Vector3 a, Vector3 b, Vector3 p)
    {
        Vector3 dir = (b - a).normalized;
        float d = Vector3.Dot(dir, p - a);
        return d > 0f ? a + dir * d : a;
    }
}
