using System.Collections.Generic;
using OrvexEngine;

// Spline evaluation over a list of keys. The first and last keys only shape
// the curve.
public static class SequencePathMath
{
    public static float H00(float f) { return 2f * f * f * f - 3f * f * f + 1f; }
    public static float H01(float f) { return -2f * f * f * f + 3f * f * f; }
    public static float H10(float f) { return f * f * f - 2f * f * f + f; }
    public static float H11(float f) { return f * f * f - f * f; }

    public static Vector4 Interpolate(SequencePathMode mode, List<Vector4> keys, float t, float tension)
    {
        int n = keys.Count;
        if (n == 0)
            return Vector4.zero;
        if (n == 1)
            return keys[0];
        if (n == 2)
            return Vector4.Lerp(keys[0], keys[1], t);
        if (mode == SequencePathMode.BSpline)
            return BSpline(keys, t);
        if (mode == SequencePathMode.Cardinal)
            return Cardinal(keys, t, tension);
        Debug.LogWarning("Sequence path mode " + (int)mode + " has no spline");
        return Vector4.zero;
    }

    public static Vector4 BSpline(List<Vector4> keys, float t)
    {
        int n = keys.Count;
        if (n <= 3)
        {
            Debug.LogError("A B-spline needs four keys or more, got " + n);
            return Vector4.zero;
        }
        int i;
        float f;
        if (t != 1f)
        {
            float s = (n - 3) * t;
            i = Mathf.Clamp(Mathf.FloorToInt(s), 0, n - 4);
            f = s - i;
        }
        else
        {
            i = n - 4;
            f = 1f;
        }
        Vector4 p0 = keys[i];
        Vector4 p1 = keys[i + 1];
        Vector4 p2 = keys[i + 2];
        Vector4 p3 = keys[i + 3];
        float f2 = f * f;
        float f3 = f2 * f;
        return (-p0 + 3f * p1 - 3f * p2 + p3) * (f3 / 6f)
            + (p0 - 2f * p1 + p2) * (f2 / 2f)
            + (p2 - p0) * (f / 2f)
            + (p0 + 4f * p1 + p2) / 6f;
    }

    public static Vector4 Cardinal(List<Vector4> keys, float t, float tension)
    {
        int n = keys.Count;
        if (n <= 3)
        {
            Debug.LogError("A cardinal spline needs four keys or more, got " + n);
            return Vector4.zero;
        }
        if (t == 0f)
            return keys[1];
        if (t == 1f)
            return keys[n - 2];
        float c = 1f + (n - 3) * t;
        // Eased times outside 0..1 stay within the key windows.
        int d = Mathf.Clamp(Mathf.FloorToInt(c), 1, n - 3);
        float f = c - d;
        Vector4 p0 = keys[d - 1];
        Vector4 p1 = keys[d];
        Vector4 p2 = keys[d + 1];
        Vector4 p3 = keys[d + 2];
        Vector4 m1 = tension * (p2 - p0);
        Vector4 m2 = tension * (p3 - p1);
        return H00(f) * p1 + H01(f) * p2 + H10(f) * m1 + H11(f) * m2;
    }
}
