#include "engine/base/math/AnimationCurveEditing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{
template <class T>
using Keys = std::vector<Keyframe<T>>;

template <class T>
Keys<T> CopyKeys(const AnimationCurve<T>& curve)
{
    Keys<T> keys;
    keys.reserve(static_cast<std::size_t>(curve.GetKeyCount()));
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        keys.push_back(curve.GetKey(i));
    return keys;
}

template <class T>
void StoreKeys(AnimationCurve<T>& curve, const Keys<T>& keys)
{
    curve.Assign(keys.data(), keys.data() + keys.size());
}

float& Component(float& value, int)
{
    return value;
}
template <class T>
float& Component(T& value, int k)
{
    return value[k];
}

template <class T>
constexpr int kComponents = std::is_same_v<T, float> ? 1 : std::is_same_v<T, Vector3f> ? 3 : 4;

// The smoothing rule for key i of keys, component k.
template <class T>
float SmoothedSlope(const Keys<T>& keys, std::size_t i, int k, float bias)
{
    auto value = [&](std::size_t j) { return Component(const_cast<T&>(keys[j].value), k); };
    const std::size_t n = keys.size();
    if (i == 0)
        return (value(1) - value(0)) / (keys[1].time - keys[0].time);
    if (i == n - 1)
        return (value(i) - value(i - 1)) / (keys[i].time - keys[i - 1].time);
    const float dtPrev = keys[i].time - keys[i - 1].time;
    const float dtNext = keys[i + 1].time - keys[i].time;
    const float prev = std::fabs(dtPrev) > 0.00001f ? (value(i) - value(i - 1)) / dtPrev : 0.0f;
    const float next = std::fabs(dtNext) > 0.00001f ? (value(i + 1) - value(i)) / dtNext : 0.0f;
    return (1.0f - bias) / 2.0f * next + (1.0f + bias) / 2.0f * prev;
}

template <class T>
void SmoothKey(Keys<T>& keys, std::size_t i, float bias)
{
    if (keys.size() < 2)
        return;
    for (int k = 0; k < kComponents<T>; ++k)
    {
        const float slope = SmoothedSlope(keys, i, k, bias);
        Component(keys[i].inSlope, k) = slope;
        Component(keys[i].outSlope, k) = slope;
    }
}

// Value and slope of the segment k0..k1 at time t, as a key.
template <class T>
Keyframe<T> InterpolateKey(const Keyframe<T>& k0, Keyframe<T> k1, float t)
{
    Keyframe<T> out = k0;
    out.time = t;
    const float dt = k1.time - k0.time;
    const float s = dt != 0.0f ? (t - k0.time) / dt : 0.0f;
    for (int k = 0; k < kComponents<T>; ++k)
    {
        Keyframe<T> a = k0;
        const float v0 = Component(a.value, k), v1 = Component(k1.value, k);
        const float m0 = Component(a.outSlope, k), m1 = Component(k1.inSlope, k);
        float value, slope;
        if (s < -0.00001f)
            value = v0, slope = 0;
        else if (s > 1.00001f)
            value = v1, slope = 0;
        else if (std::isinf(m0) || std::isinf(m1))
            value = v0, slope = std::numeric_limits<float>::infinity();
        else
        {
            const float s2 = s * s, s3 = s2 * s;
            value = (2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * dt * m0 + (s3 - s2) * dt * m1 +
                    (3 * s2 - 2 * s3) * v1;
            const float d = (6 * s2 - 6 * s) * v0 + (6 * s - 6 * s2) * v1 + (3 * s2 - 4 * s + 1) * dt * m0 +
                            (3 * s2 - 2 * s) * dt * m1;
            slope = dt > 0.00000017453293f ? d / dt : 5729578.0f;
        }
        Component(out.value, k) = value;
        Component(out.inSlope, k) = slope;
        Component(out.outSlope, k) = slope;
    }
    return out;
}

// Left key of the segment holding t, clamped to 0..n-2; keys.size() >= 2.
template <class T>
std::size_t SegmentOf(const Keys<T>& keys, float t)
{
    std::size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= t)
        ++i;
    return i;
}

float FloatAt(const AnimationCurveFloat& from, float t, float& inSlope, float& outSlope)
{
    const int n = from.GetKeyCount();
    if (n == 0)
        return inSlope = outSlope = 0.0f;
    if (n == 1)
    {
        inSlope = outSlope = 0.0f;
        return from.GetKey(0).value;
    }
    Keys<float> keys = CopyKeys(from);
    const std::size_t seg = SegmentOf(keys, t);
    for (std::size_t j : {seg, seg + 1})
        if (std::fabs(keys[j].time - t) <= 0.000002f)
        {
            inSlope = keys[j].inSlope;
            outSlope = keys[j].outSlope;
            return keys[j].value;
        }
    const Keyframe<float> key = InterpolateKey(keys[seg], keys[seg + 1], t);
    inSlope = key.inSlope;
    outSlope = key.outSlope;
    return key.value;
}

template <class T>
void MergeInto(const AnimationCurveFloat& from, int component, AnimationCurve<T>& into)
{
    if (component == 0)
    {
        into.SetPreWrapMode(from.GetPreWrapMode());
        into.SetPostWrapMode(from.GetPostWrapMode());
    }
    Keys<T> keys = CopyKeys(into);
    if (keys.empty())
    {
        for (int i = 0; i < from.GetKeyCount(); ++i)
        {
            const Keyframe<float>& f = from.GetKey(i);
            Keyframe<T> key(f.time, CurveZero<T>(), CurveZero<T>(), CurveZero<T>());
            Component(key.value, component) = f.value;
            Component(key.inSlope, component) = f.inSlope;
            Component(key.outSlope, component) = f.outSlope;
            keys.push_back(key);
        }
        StoreKeys(into, keys);
        into.InvalidateCache();
        return;
    }
    // New keys where the float curve has keys that the target lacks.
    for (int i = 0; i < from.GetKeyCount(); ++i)
    {
        const float t = from.GetKey(i).time;
        if (keys.size() == 1)
        {
            if (keys[0].time != t)
            {
                Keyframe<T> copy = keys[0];
                copy.time = t;
                keys.insert(t < keys[0].time ? keys.begin() : keys.end(), copy);
            }
            continue;
        }
        const std::size_t seg = SegmentOf(keys, t);
        if (std::fabs(keys[seg].time - t) <= 0.000002f || std::fabs(keys[seg + 1].time - t) <= 0.000002f)
            continue;
        const Keyframe<T> key = InterpolateKey(keys[seg], keys[seg + 1], t);
        std::size_t at = 0;
        while (at < keys.size() && keys[at].time < t)
            ++at;
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    }
    for (Keyframe<T>& key : keys)
    {
        float in = 0, out = 0;
        Component(key.value, component) = FloatAt(from, key.time, in, out);
        Component(key.inSlope, component) = in;
        Component(key.outSlope, component) = out;
    }
    StoreKeys(into, keys);
    into.InvalidateCache();
}
} // namespace

void SmoothTangentsAtKey(AnimationCurveFloat& curve, int index, float bias)
{
    if (curve.GetKeyCount() < 2 || index < 0 || index >= curve.GetKeyCount())
        return;
    Keys<float> keys = CopyKeys(curve);
    SmoothKey(keys, static_cast<std::size_t>(index), bias);
    StoreKeys(curve, keys);
    curve.InvalidateCache();
}

int AddKeySmoothed(AnimationCurveFloat& curve, float time, float value)
{
    const int index = curve.InsertKey(Keyframe<float>(time, value, 0.0f, 0.0f));
    if (index < 0)
        return -1;
    if (index > 0)
        SmoothTangentsAtKey(curve, index - 1, 0.0f);
    SmoothTangentsAtKey(curve, index, 0.0f);
    if (index + 1 < curve.GetKeyCount())
        SmoothTangentsAtKey(curve, index + 1, 0.0f);
    return index;
}

int MoveKeyAtIndex(AnimationCurveFloat& curve, int index, const Keyframe<float>& key)
{
    Keys<float> keys = CopyKeys(curve);
    const float oldTime = keys[static_cast<std::size_t>(index)].time;
    keys.erase(keys.begin() + index);
    StoreKeys(curve, keys);
    Keyframe<float> moved = key;
    const int n = static_cast<int>(keys.size());
    if (n >= 2 && key.time > keys.front().time && key.time < keys.back().time)
    {
        const int c = static_cast<int>(SegmentOf(keys, key.time));
        auto collides = [&](int j) { return j >= 0 && j < n && std::fabs(keys[j].time - key.time) < 0.00001f; };
        if ((c > 0 && collides(c - 1)) || collides(c) || collides(c + 1) || collides(n - 1))
            moved.time = oldTime;
    }
    return curve.InsertKey(moved);
}

void EnsureQuaternionCurveContinuity(AnimationCurveQuat& curve)
{
    if (curve.GetKeyCount() < 2)
        return;
    Keys<Quaternionf> keys = CopyKeys(curve);
    Quaternionf reference = keys.back().value;
    for (Keyframe<Quaternionf>& key : keys)
    {
        Quaternionf& q = key.value;
        if (q.x * reference.x + q.y * reference.y + q.z * reference.z + q.w * reference.w < 0.0f)
            q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
        reference = q;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        SmoothKey(keys, i, 0.0f);
    StoreKeys(curve, keys);
    curve.InvalidateCache();
}

namespace
{
template <class T>
std::size_t ClosestKeyIndex(const Keys<T>& keys, float t)
{
    std::size_t i = 0;
    while (i < keys.size() && keys[i].time < t)
        ++i;
    if (i == keys.size())
        return keys.size() - 1;
    const std::size_t previous = i == 0 ? 0 : i - 1;
    return std::fabs(keys[i].time - t) < std::fabs(keys[previous].time - t) ? i : previous;
}

// Smoothing of key i with neighbours taken cyclically (n-2 before 0, 1 after n-1).
template <class T>
void SmoothCyclic(Keys<T>& keys, std::size_t i)
{
    const std::size_t n = keys.size();
    const std::size_t before = i == 0 ? n - 2 : i - 1;
    const std::size_t after = i == n - 1 ? 1 : i + 1;
    for (int k = 0; k < kComponents<T>; ++k)
    {
        auto value = [&](std::size_t j) { return Component(keys[j].value, k); };
        const float dtPrev = keys[i].time - keys[before].time;
        const float dtNext = keys[after].time - keys[i].time;
        const float prev = std::fabs(dtPrev) > 0.00001f ? (value(i) - value(before)) / dtPrev : 0.0f;
        const float next = std::fabs(dtNext) > 0.00001f ? (value(after) - value(i)) / dtNext : 0.0f;
        const float slope = 0.5f * next + 0.5f * prev;
        Component(keys[i].inSlope, k) = slope;
        Component(keys[i].outSlope, k) = slope;
    }
}
} // namespace

template <class T>
bool ClipCurveRange(const AnimationCurve<T>& source, AnimationCurve<T>& destination, float start, float stop)
{
    const Keys<T> keys = CopyKeys(source);
    if (keys.size() < 2)
        return false;
    const float first = keys.front().time, last = keys.back().time;
    const float begin = std::clamp(start, first, last), end = std::clamp(stop, first, last);
    if (std::fabs(begin - end) < 0.001f)
        return false;
    std::size_t e = ClosestKeyIndex(keys, begin), g = ClosestKeyIndex(keys, end);
    Keys<T> out;
    if (std::fabs(begin - keys[e].time) < 0.001f)
        out.push_back(keys[e++]);
    else
    {
        const std::size_t seg = begin > keys[e].time ? e : e - 1;
        out.push_back(InterpolateKey(keys[seg], keys[seg + 1], begin));
        if (begin > keys[e].time)
            ++e;
    }
    Keyframe<T> lastKey;
    if (std::fabs(end - keys[g].time) < 0.001f)
        lastKey = keys[g];
    else
    {
        const std::size_t seg = end > keys[g].time ? g : g - 1;
        lastKey = InterpolateKey(keys[seg], keys[seg + 1], end);
        if (end > keys[g].time)
            ++g;
    }
    for (std::size_t i = e; i < g; ++i)
        out.push_back(keys[i]);
    out.push_back(lastKey);
    for (Keyframe<T>& key : out)
        key.time -= start;
    StoreKeys(destination, out);
    destination.InvalidateCache();
    return true;
}

template <class T>
void AddLoopKey(AnimationCurve<T>& curve, float loopTime)
{
    if (curve.GetKeyCount() < 2)
        return;
    const Keyframe<T> first = curve.GetKey(0);
    if (curve.InsertKey(Keyframe<T>(loopTime, first.value, first.outSlope, first.outSlope)) < 0)
        return;
    Keys<T> keys = CopyKeys(curve);
    if constexpr (std::is_same_v<T, Quaternionf>)
    {
        // The closing rotation continues the one before it.
        Quaternionf& q = keys.back().value;
        const Quaternionf& p = keys[keys.size() - 2].value;
        if (q.x * p.x + q.y * p.y + q.z * p.z + q.w * p.w < 0)
            q = Quaternionf(-q.x, -q.y, -q.z, -q.w);
    }
    SmoothCyclic(keys, 0);
    SmoothCyclic(keys, keys.size() - 1);
    StoreKeys(curve, keys);
    curve.InvalidateCache();
}

template bool ClipCurveRange<float>(const AnimationCurveFloat&, AnimationCurveFloat&, float, float);
template bool ClipCurveRange<Vector3f>(const AnimationCurveVec3&, AnimationCurveVec3&, float, float);
template bool ClipCurveRange<Quaternionf>(const AnimationCurveQuat&, AnimationCurveQuat&, float, float);
template void AddLoopKey<float>(AnimationCurveFloat&, float);
template void AddLoopKey<Vector3f>(AnimationCurveVec3&, float);
template void AddLoopKey<Quaternionf>(AnimationCurveQuat&, float);

void MergeFloatCurveIntoVector3Curve(const AnimationCurveFloat& from, int component, AnimationCurveVec3& into)
{
    MergeInto(from, component, into);
}

void MergeFloatCurveIntoQuaternionCurve(const AnimationCurveFloat& from, int component, AnimationCurveQuat& into)
{
    MergeInto(from, component, into);
}

} // namespace Orvex
