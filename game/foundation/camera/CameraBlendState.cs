using OrvexEngine;

// One camera setting: eleven blendable numbers and a few switches, tagged with
// a name and flags. Additive states add onto a neutral state with +; - takes
// one off again.
public sealed class CameraBlendState
{
    public string name;
    public int flags;
    public bool additive;
    public float value1, value2, value3, value4, value5, value6, value7, value8, value9, value10;
    public float fadeInTime = 0.5f;
    public float fadeOutTime = 0.5f;
    public bool hasHoldTime;
    public float holdTime;
    public float value11;
    public bool keepFlag;
    public bool snapValue6;

    public CameraBlendState(string name, int flags, float value1, float value2, float value3, float value4,
                            float value5, float value6, float value7, float value8, float value9, float value10,
                            float fadeInTime, float fadeOutTime, bool additive, bool hasHoldTime, float holdTime,
                            float value11, bool keepFlag, bool snapValue6)
    {
        this.name = name;
        this.flags = flags;
        this.value1 = value1;
        this.value2 = value2;
        this.value3 = value3;
        this.value4 = value4;
        this.value5 = value5;
        this.value6 = value6;
        this.value7 = value7;
        this.value8 = value8;
        this.value9 = value9;
        this.value10 = value10;
        this.fadeInTime = fadeInTime;
        this.fadeOutTime = fadeOutTime;
        this.additive = additive;
        this.hasHoldTime = hasHoldTime;
        this.holdTime = holdTime;
        this.value11 = value11;
        this.keepFlag = keepFlag;
        this.snapValue6 = snapValue6;
    }

    public CameraBlendState(CameraBlendState other)
    {
        CopyFrom(other);
    }

    public static CameraBlendState CreateDefault(string name, bool additive)
    {
        return new CameraBlendState(name, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, additive, false, -1, 0, false, false);
    }

    public void CopyFrom(CameraBlendState other)
    {
        flags = other.flags;
        float[] v = other.Values();
        SetValues(v);
        hasHoldTime = other.hasHoldTime;
        holdTime = other.holdTime;
        fadeInTime = other.fadeInTime;
        fadeOutTime = other.fadeOutTime;
        keepFlag = other.keepFlag;
        snapValue6 = other.snapValue6;
    }

    // True once t reaches 1 (this state is then the target's copy).
    public bool Blend(CameraBlendState from, CameraBlendState to, float t)
    {
        if (t <= 0f)
        {
            name = from.name;
            CopyFrom(from);
            return false;
        }
        if (t >= 1f)
        {
            name = to.name;
            CopyFrom(to);
            return true;
        }
        float[] a = from.Values();
        float[] b = to.Values();
        var blended = new float[a.Length];
        for (int i = 0; i < a.Length; ++i)
            blended[i] = a[i] + (b[i] - a[i]) * t;
        if (from.snapValue6 || to.snapValue6)
            blended[5] = b[5];
        SetValues(blended);
        keepFlag = to.keepFlag;
        snapValue6 = to.snapValue6;
        return false;
    }

    public static CameraBlendState operator +(CameraBlendState a, CameraBlendState b)
    {
        if (!CanCombine(a, b))
            return a;
        if ((a.flags & b.flags) != 0)
            return a;
        return Combine(a, b, a.flags | b.flags, 1f);
    }

    public static CameraBlendState operator -(CameraBlendState a, CameraBlendState b)
    {
        if (!CanCombine(a, b))
            return a;
        if ((b.flags & ~a.flags) != 0)
            return a;
        return Combine(a, b, a.flags & ~b.flags, -1f);
    }

    static bool CanCombine(CameraBlendState a, CameraBlendState b)
    {
        if ((object)a == null || (object)b == null)
        {
            Debug.LogWarning("CameraBlendState: cannot combine " + Describe(a) + " with " + Describe(b));
            return false;
        }
        if (!a.additive)
        {
            Debug.LogWarning("CameraBlendState: " + a.flags + "/" + a.name + " is not additive");
            return false;
        }
        return true;
    }

    static string Describe(CameraBlendState state)
    {
        return (object)state == null ? "null" : state.name;
    }

    static CameraBlendState Combine(CameraBlendState a, CameraBlendState b, int flags, float sign)
    {
        float[] x = a.Values();
        float[] y = b.Values();
        for (int i = 0; i < x.Length; ++i)
            x[i] += sign * y[i];
        var result = new CameraBlendState(a.name, flags, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, a.fadeInTime, a.fadeOutTime,
                                          a.additive, a.hasHoldTime, a.holdTime, 0, b.keepFlag, b.snapValue6);
        result.SetValues(x);
        return result;
    }

    // value1 .. value11 in order.
    float[] Values()
    {
        return new float[] { value1, value2, value3, value4, value5, value6, value7, value8, value9, value10, value11 };
    }

    void SetValues(float[] v)
    {
        value1 = v[0];
        value2 = v[1];
        value3 = v[2];
        value4 = v[3];
        value5 = v[4];
        value6 = v[5];
        value7 = v[6];
        value8 = v[7];
        value9 = v[8];
        value10 = v[9];
        value11 = v[10];
    }
}
