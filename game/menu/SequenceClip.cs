using System.Collections.Generic;
using OrvexEngine;

// A short named motion of one object: position, rotation, scale and colour
// channels evaluated at a normalised time. Pure evaluation; the player
// applies the values.
public class SequenceClip
{
    public const int PositionChannel = 0;
    public const int RotationChannel = 1;
    public const int ScaleChannel = 2;
    public const int ColourChannel = 3;
    public const int ChannelCount = 4;

    public static readonly Color GizmoBlue;
    public static readonly Color GizmoRed;
    static readonly AnimationCurve[] curves;

    public string name = string.Empty;
    public Transform target;
    public SequenceChannel[] channels = new SequenceChannel[ChannelCount];
    public bool drawGizmos;
    public float duration;
    public float delay;
    public bool colourChildren;
    public bool alphaOnly;
    public bool uniformSegments;
    public SequenceEase ease = SequenceEase.Linear;
    public Vector3? basePosition;
    public Vector3? baseScale;
    public Vector3? baseForward;

    static SequenceClip()
    {
        curves = new AnimationCurve[]
        {
            new AnimationCurve(new Keyframe(0f, 0f, 1f, 1f), new Keyframe(1f, 1f, 1f, 1f)),
            new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f), new Keyframe(1f, 1f, 2f, 2f)),
            new AnimationCurve(new Keyframe(0f, 0f, 2f, 2f), new Keyframe(1f, 1f, 0f, 0f)),
            new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f), new Keyframe(1f, 1f, 0f, 0f)),
            new AnimationCurve(new Keyframe(0f, 0f, 2f, 2f), new Keyframe(1f, 1f, 2f, 2f)),
            new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f), new Keyframe(0.5f, 1f, 0f, 0f), new Keyframe(1f, 0f, 0f, 0f)),
        };
        GizmoBlue = new Color(0.8f, 0.8f, 1f, 1f);
        GizmoRed = new Color(1f, 0.8f, 0.8f, 1f);
    }

    public SequenceClip(string name)
    {
        drawGizmos = true;
        duration = 1f;
        this.name = name;
        for (int i = 0; i < ChannelCount; ++i)
            channels[i] = new SequenceChannel();
    }

    public static AnimationCurve GetCurve(SequenceEase ease)
    {
        int index = (int)ease;
        if (index < 0 || index >= curves.Length)
        {
            Debug.LogError("Sequence ease " + index + " is not a known curve");
            return new AnimationCurve();
        }
        return curves[index];
    }

    public void SetTarget(Transform transform)
    {
        target = transform;
        SetBase(transform.localPosition, transform.localScale, transform.forward);
    }

    public void SetBase(Vector3 position, Vector3 scale, Vector3 forward)
    {
        basePosition = position;
        baseScale = scale;
        baseForward = forward;
        for (int i = 0; i < ChannelCount; ++i)
            RecomputeLengths(i);
    }

    public void RecomputeLengths(int channel)
    {
        if (channel < 0 || channel >= ChannelCount)
            return;
        SequenceChannel c = channels[channel];
        c.segmentLengths.Clear();
        c.totalLength = 0f;
        for (int i = 1; i < c.keys.Count; ++i)
        {
            float length = Vector4.Distance(c.keys[i - 1], c.keys[i]);
            c.segmentLengths.Add(length);
            c.totalLength += length;
        }
    }

    public Vector4 GetKeyValue(int channel, int index)
    {
        if (channel == PositionChannel)
            return AsVector4(basePosition) + channels[channel].keys[index];
        if (channel > PositionChannel && channel < ChannelCount)
            return channels[channel].keys[index];
        return Vector4.zero;
    }

    public static Vector4 ScaleComponents(Vector4 a, Vector4 b)
    {
        return new Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
    }

    // Position and scale before any base was set evaluate against zero.
    static Vector4 AsVector4(Vector3? value)
    {
        Vector3 v = value ?? Vector3.zero;
        return new Vector4(v.x, v.y, v.z, 0f);
    }

    public Vector4 Evaluate(float t, int channel)
    {
        float e = GetCurve(ease).Evaluate(t);
        Vector4 baseValue = Vector4.zero;
        SequenceChannel c;
        if (channel >= 0 && channel < ChannelCount)
        {
            c = channels[channel];
            if (channel == PositionChannel)
                baseValue = AsVector4(basePosition);
            else if (channel == ScaleChannel)
                baseValue = AsVector4(baseScale);
        }
        else
        {
            c = new SequenceChannel();
        }

        int n = c.keys.Count;
        if (c.mode != SequencePathMode.Linear)
        {
            if (n < 4)
                return baseValue;
            return baseValue + SequencePathMath.Interpolate(c.mode, c.keys, e, 1f);
        }
        if (n == 0)
            return baseValue;
        if (n == 1)
            return channel == ScaleChannel ? ScaleComponents(baseValue, c.keys[0]) : baseValue + c.keys[0];

        int i;
        int j;
        float f;
        if (uniformSegments)
        {
            float h = e * (n - 1);
            i = Mathf.FloorToInt(h);
            // An eased time outside 0..1 stays on the end segments.
            i = Mathf.Clamp(i, 0, n - 1);
            j = Mathf.Min(i + 1, n - 1);
            f = h - i;
        }
        else
        {
            float target = e * c.totalLength;
            float sum = 0f;
            int segments = c.segmentLengths.Count;
            i = segments - 1;
            for (int s = 0; s < segments; ++s)
            {
                sum += c.segmentLengths[s];
                if (sum >= target)
                {
                    i = s;
                    break;
                }
            }
            if (i < 0)
            {
                // Keys added after the last base: no lengths to walk.
                i = 0;
                f = 0f;
            }
            else
            {
                float partial = 0f;
                for (int s = 0; s <= i; ++s)
                    partial += c.segmentLengths[s];
                float length = c.segmentLengths[i];
                if (partial == target)
                    f = target == 0f ? 0f : 1f;
                else
                    f = length > 0f ? (target - (partial - length)) / length : 0f;
            }
            j = Mathf.Min(i + 1, n - 1);
        }

        Vector4 value;
        if (channel == RotationChannel)
        {
            Vector3 r = Vector3.Slerp(c.keys[i], c.keys[j], f);
            value = new Vector4(r.x, r.y, r.z, 0f);
        }
        else
        {
            value = Vector4.Lerp(c.keys[i], c.keys[j], Mathf.Clamp01(f));
        }
        return channel == ScaleChannel ? ScaleComponents(baseValue, value) : baseValue + value;
    }
}
