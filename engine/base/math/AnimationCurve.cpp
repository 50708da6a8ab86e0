/*
 * Stores keys sorted by time and evaluates the cubic between two neighbours. Evaluate and
 * EvaluateClamped first try a cached segment; on a miss they locate the keys, store the polynomial
 * coefficients and evaluate those. The two use separate caches because they differ outside the key
 * range, where Evaluate follows the wrap modes. Cached segments are trusted without looking at the
 * keys, so code that changes keys or wrap modes must call InvalidateCache. The const evaluators
 * write these caches, so one curve must not be evaluated from several threads at once.
 */
#include "engine/base/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Per-component access shared by the three value types.
template <class T>
constexpr int kComponents = sizeof(T) / sizeof(float);

// A plain float has no operator[], so these overloads let the component loops below serve all
// three value types.
inline float& Component(float& v, int)
{
    return v;
}
inline float Component(const float& v, int)
{
    return v;
}
template <class T>
float& Component(T& v, int i)
{
    return v[i];
}
template <class T>
float Component(const T& v, int i)
{
    return v[i];
}

// Bit i set when component i of the segment is stepped. A quaternion is
// stepped as a whole when any component is.
template <class T>
unsigned SteppedMask(const Keyframe<T>& left, const Keyframe<T>& right)
{
    // Either the left key's outgoing or the right key's incoming slope is enough. Only +infinity
    // counts. A Vector3f whose left outSlope is infinite in y alone gives mask 2, so x and z stay
    // smooth.
    unsigned mask = 0;
    for (int i = 0; i < kComponents<T>; ++i)
        if (Component(left.outSlope, i) == kInfinity || Component(right.inSlope, i) == kInfinity)
            mask |= 1u << i;
    if constexpr (std::is_same_v<T, Quaternionf>)
        return mask ? 0xFu : 0u;
    return mask;
}

template <class T>
void SetConstant(CurveSegmentCache<T>& cache, float start, float end, const T& value)
{
    // cache.index is left alone, so the last real segment remains the search hint.
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveZero<T>();
    cache.coeff[3] = value;
}

} // namespace

template <class T>
T CurveSegmentCache<T>::Evaluate(float t) const
{
    // Working relative to the segment start keeps d small and matches how FillSegmentCache derives
    // the coefficients. Quaternion components are computed independently and the result is not
    // normalised.
    float d = t - time;
    T out;
    for (int i = 0; i < kComponents<T>; ++i)
        Component(out, i) = Component(coeff[3], i) +
                            d * (Component(coeff[2], i) + d * (Component(coeff[1], i) + d * Component(coeff[0], i)));
    return out;
}

template <class T>
void ApplySteppedValue(const Keyframe<T>& left, const Keyframe<T>& right, T& value)
{
    unsigned mask = SteppedMask(left, right);
    for (int i = 0; i < kComponents<T>; ++i)
        if (mask & (1u << i))
            Component(value, i) = Component(left.value, i);
}

template <class T>
void ApplySteppedTangent(const Keyframe<T>& left, const Keyframe<T>& right, T& tangent)
{
    unsigned mask = SteppedMask(left, right);
    for (int i = 0; i < kComponents<T>; ++i)
        if (mask & (1u << i))
            Component(tangent, i) = kInfinity;
}

template <class T>
void AnimationCurve<T>::InvalidateCache()
{
    m_Cache.Invalidate();
    m_ClampCache.Invalidate();
}

template <class T>
std::pair<float, float> AnimationCurve<T>::TimeRange() const
{
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

template <class T>
int AnimationCurve<T>::InsertKey(const KeyframeT& key)
{
    InvalidateCache();
    // Finds the first key not earlier than the new one, so in a sorted array a duplicate time can
    // only be at this position.
    auto it = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                               [](const KeyframeT& k, float time) { return k.time < time; });
    if (it != m_Curve.end() && it->time == key.time)
        return -1;
    const auto position = it - m_Curve.begin();
    m_Curve.insert(it, key);
    return static_cast<int>(position);
}

template <class T>
void AnimationCurve<T>::Assign(const KeyframeT* begin, const KeyframeT* end)
{
    m_Curve.assign(begin, end);
    InvalidateCache();
}

namespace
{

// The mapping is not reversible for other numbers: setting 1 stores clamp, which reads back as 8.
int32_t FromScriptWrapMode(int mode)
{
    if (mode == 2)
        return kCurveRepeat;
    if (mode == 4)
        return kCurvePingPong;
    return kCurveClamp;
}

} // namespace

template <class T>
int AnimationCurve<T>::ToScriptWrapMode(int32_t stored)
{
    if (stored == kCurveRepeat)
        return 2;
    if (stored == kCurvePingPong)
        return 4;
    return 8;
}

template <class T>
void AnimationCurve<T>::SetPreWrapMode(int mode)
{
    m_PreInfinity = FromScriptWrapMode(mode);
    // A cached segment may lie outside the key range and reflect the old mode.
    InvalidateCache();
}

template <class T>
void AnimationCurve<T>::SetPostWrapMode(int mode)
{
    m_PostInfinity = FromScriptWrapMode(mode);
    InvalidateCache();
}

// Returns the left and right key of the segment holding time, trying up to three segments around
// the cached index before a binary search. The cache only supplies the hint and is not changed.
// The curve must have at least one key.
template <class T>
std::pair<int, int> AnimationCurve<T>::LocateSegment(const CurveSegmentCache<T>& cache, float time) const
{
    const int n = GetKeyCount();
    const int last = n - 1;
    const int h = cache.index < n ? cache.index : -1; // a hint from another key set is no hint
    if (h != -1 && time > m_Curve[h].time)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Segments are tried in order, so the first key later than time ends the right one;
            // time equal to a key selects the segment starting there.
            int j = h + k + 1;
            if (j < n && time < m_Curve[j].time)
                return {h + k, std::min(j, last)};
        }
    }
    else if (h != -1)
    {
        for (int k = 0; k < 3; ++k)
        {
            // Here time is at or before the hinted key, so the walk goes left to the first key not
            // later than time.
            int j = h - k;
            if (j >= 0 && time >= m_Curve[j].time)
                return {j, std::min(j + 1, last)};
        }
    }
    auto it =
        std::upper_bound(m_Curve.begin(), m_Curve.end(), time, [](float t, const KeyframeT& k) { return t < k.time; });
    // u counts the keys at or before time. From the last key on it equals n, and both returned
    // indices become the last key.
    int u = static_cast<int>(it - m_Curve.begin());
    // A NaN time counts no key below it; stay on the first segment rather than index -1.
    int left = std::max(u - 1, 0);
    return {left, std::min(std::max(u, left), last)};
}

// offset shifts only the cached interval, not the shape, which lets a repeated period reuse the
// coefficients of the original segment.
template <class T>
void AnimationCurve<T>::FillSegmentCache(CurveSegmentCache<T>& cache, int left, int right, float offset) const
{
    const KeyframeT& l = m_Curve[left];
    const KeyframeT& r = m_Curve[right];
    cache.index = left;
    cache.time = l.time + offset;
    cache.timeEnd = r.time + offset;

    float dx = r.time - l.time;
    // Keeps the divisions below finite when both indices name the same key or the keys nearly
    // coincide. The negated test also catches NaN.
    if (!(dx >= 0.0001f))
        dx = 0.0001f;
    const unsigned stepped = SteppedMask(l, r);
    for (int i = 0; i < kComponents<T>; ++i)
    {
        float m0 = Component(l.outSlope, i);
        float m1 = Component(r.inSlope, i);
        float dv = Component(r.value, i) - Component(l.value, i);
        float v0 = Component(l.value, i);
        if (stepped & (1u << i))
        {
            Component(cache.coeff[0], i) = Component(cache.coeff[1], i) = Component(cache.coeff[2], i) = 0.0f;
            Component(cache.coeff[3], i) = v0;
            continue;
        }
        // Hermite form rewritten as powers of d. With dx = 2, dv = 4 and both slopes 0, c0 = -16 /
        // 16... = -8 / 8 = -1 and c1 = 12 / 4 = 3, so d = 1 adds 3 - 1 = 2, half the rise.
        Component(cache.coeff[0], i) = (dx * m0 + dx * m1 - 2.0f * dv) / (dx * dx * dx);
        Component(cache.coeff[1], i) = (3.0f * dv - 2.0f * dx * m0 - dx * m1) / (dx * dx);
        Component(cache.coeff[2], i) = m0;
        Component(cache.coeff[3], i) = v0;
    }
}

template <class T>
float AnimationCurve<T>::WrapTimeIntoRange(float time) const
{
    const float first = m_Curve.front().time;
    const float lastTime = m_Curve.back().time;
    if (time >= first && time <= lastTime)
        return time;
    const bool below = time < first;
    const int32_t mode = below ? m_PreInfinity : m_PostInfinity;
    if (mode == kCurveClamp)
        return below ? first : lastTime;
    const float x = time - first;
    const float length = lastTime - first;
    // The distance from the turning point is folded back. For keys from 0 to 2, time 3 gives 2 -
    // |3 - 0 - 2| = 1, and time -1 gives 2 - |-1 + 4 - 2| = 1.
    if (mode == kCurvePingPong)
        return first + length - std::fabs(x - 2.0f * length * std::floor(x / (2.0f * length)) - length);
    // floor rather than truncation makes times before the first key wrap correctly: over 0 to 2,
    // time -1 becomes -1 + 2 = 1.
    return first + x - length * std::floor(x / length);
}

template <class T>
T AnimationCurve<T>::EvaluateUncached(float time) const
{
    if (m_Curve.empty())
        return CurveZero<T>();
    const float w = WrapTimeIntoRange(time);
    // m_Cache serves only as a search hint here; its coefficients are neither used nor replaced.
    auto [left, right] = LocateSegment(m_Cache, w);
    const KeyframeT& l = m_Curve[left];
    const KeyframeT& r = m_Curve[right];
    const float dx = r.time - l.time;
    const unsigned stepped = SteppedMask(l, r);
    float s = 0.0f;
    if (dx != 0.0f)
        s = (w - l.time) / dx;
    const float s2 = s * s, s3 = s2 * s;
    T out;
    for (int i = 0; i < kComponents<T>; ++i)
    {
        // The basis functions run over s from 0 to 1, so slopes per unit of time are scaled by the
        // segment length.
        float m0 = dx != 0.0f ? Component(l.outSlope, i) * dx : 0.0f;
        float m1 = dx != 0.0f ? Component(r.inSlope, i) * dx : 0.0f;
        float value = (2.0f * s3 - 3.0f * s2 + 1.0f) * Component(l.value, i) + (s3 - 2.0f * s2 + s) * m0 +
                      (s3 - s2) * m1 + (3.0f * s2 - 2.0f * s3) * Component(r.value, i);
        Component(out, i) = (stepped & (1u << i)) ? Component(l.value, i) : value;
    }
    return out;
}

template <class T>
T AnimationCurve<T>::EvaluateClamped(float time) const
{
    if (m_ClampCache.Contains(time))
        return m_ClampCache.Evaluate(time);
    if (m_Curve.empty())
        return CurveZero<T>();
    const KeyframeT& firstKey = m_Curve.front();
    const KeyframeT& lastKey = m_Curve.back();
    if (time > lastKey.time)
    {
        // The constant covers everything from the last key on, so later times hit the cache.
        SetConstant(m_ClampCache, lastKey.time, kInfinity, lastKey.value);
        return lastKey.value;
    }
    if (time < firstKey.time)
    {
        // Starting 1000 before the requested time lets nearby earlier samples hit the cache as
        // well.
        SetConstant(m_ClampCache, time - 1000.0f, firstKey.time, firstKey.value);
        return firstKey.value;
    }
    auto [left, right] = LocateSegment(m_ClampCache, time);
    FillSegmentCache(m_ClampCache, left, right, 0.0f);
    return m_ClampCache.Evaluate(time);
}

template <class T>
template <class U>
requires std::is_same_v<U, float>
float AnimationCurve<T>::Evaluate(float time) const
{
    // May come before the empty check because an invalidated cache contains no time at all.
    if (m_Cache.Contains(time))
        return m_Cache.Evaluate(time);
    if (m_Curve.empty())
        return 0.0f;
    // Repeating divides by the time between first and last key, which is 0 with a single key.
    if (m_Curve.size() == 1)
        return m_Curve.front().value;
    return EvaluateWrapped(time);
}

template <class T>
T AnimationCurve<T>::EvaluateWrapped(float time) const
{
    const float first = m_Curve.front().time;
    const float lastTime = m_Curve.back().time;
    int32_t mode;
    // The last key's own time already counts as outside, so a repeating curve returns the first
    // key's value there.
    if (time >= lastTime)
        mode = m_PostInfinity;
    else if (time < first)
        mode = m_PreInfinity;
    else
    {
        auto [left, right] = LocateSegment(m_Cache, time);
        FillSegmentCache(m_Cache, left, right, 0.0f);
        return m_Cache.Evaluate(time);
    }

    if (mode == kCurveRepeat)
    {
        const float length = lastTime - first;
        // For keys at 0 and 2, time 5 gives w = 5 - 2 * 2 = 1. The offset 5 - 1 = 4 then caches
        // the segment as 4 to 6, and further samples in that period need no wrapping.
        const float w = first + (time - first) - length * std::floor((time - first) / length);
        auto [left, right] = LocateSegment(m_Cache, w);
        // Shift the cached segment by whole periods so it lies around time itself.
        FillSegmentCache(m_Cache, left, right, time - w);
        return m_Cache.Evaluate(time);
    }
    if (mode == kCurveClamp)
    {
        const KeyframeT& key = time >= lastTime ? m_Curve.back() : m_Curve.front();
        if (time >= lastTime)
            SetConstant(m_Cache, lastTime, kInfinity, key.value);
        else
            SetConstant(m_Cache, time - 1000.0f, first, key.value);
        return key.value;
    }
    // Only ping-pong gets here. Its mirrored periods run backwards in time, which a shifted copy
    // of the cached polynomial cannot express.
    return EvaluateUncached(time);
}

template <class T>
template <class U>
requires std::is_same_v<U, float>
int AnimationCurve<T>::EraseKeys(int first, int last)
{
    const int n = GetKeyCount();
    // The range is half-open, and last is clamped to no less than first: with 5 keys, (3, 1)
    // becomes (3, 3) and erases nothing.
    first = std::clamp(first, 0, n);
    last = std::clamp(last, first, n);
    m_Curve.erase(m_Curve.begin() + first, m_Curve.begin() + last);
    InvalidateCache();
    return GetKeyCount();
}

template <class T>
template <class U>
requires std::is_same_v<U, float>
void AnimationCurve<T>::ScaleTime(float factor)
{
    // Slopes are value per time, so they shrink as times grow: factor 2 turns time 1, slope 3 into
    // time 2, slope 1.5. Infinite slopes stay infinite. factor must be positive, or the keys lose
    // their ascending order.
    for (KeyframeT& key : m_Curve)
    {
        key.time *= factor;
        key.inSlope /= factor;
        key.outSlope /= factor;
    }
    InvalidateCache();
}

template <class T>
int AnimationCurve<T>::SegmentIndexAt(float time) const
{
    const int n = GetKeyCount();
    // Times exactly on the first or last key also count as outside.
    if (n == 0 || time <= m_Curve.front().time || time >= m_Curve.back().time)
        return -1;
    return SegmentIndexAt(-1, time);
}

// Unlike the overload without a hint, this clamps times outside the range to the first or last
// segment; -1 means fewer than two keys. A negative hint skips the local scan.
template <class T>
int AnimationCurve<T>::SegmentIndexAt(int hint, float time) const
{
    const int n = GetKeyCount();
    if (n < 2)
        return -1;
    if (hint >= 0 && hint < n)
    {
        // The scan reads keys up to hint + 3, so it runs only when that index exists; the backward
        // scan needs hint - 3 likewise.
        if (time > m_Curve[hint].time && hint + 3 < n)
        {
            for (int j = hint; j < hint + 3; ++j)
                if (m_Curve[j + 1].time > time)
                    return j;
        }
        else if (time <= m_Curve[hint].time && hint - 3 >= 0)
        {
            for (int j = hint - 1; j >= hint - 3; --j)
                if (time > m_Curve[j].time)
                    return j;
        }
    }
    auto it =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), time, [](const KeyframeT& k, float t) { return k.time < t; });
    // A time equal to key 1 gives 1 - 1 = 0, the segment ending there. The upper limit n - 2 keeps
    // the result usable as a left key.
    return std::clamp(static_cast<int>(it - m_Curve.begin()) - 1, 0, n - 2);
}

#define ORVEX_INSTANTIATE_CURVE(T)                                                                                     \
    template struct CurveSegmentCache<T>;                                                                              \
    template class AnimationCurve<T>;                                                                                  \
    template void ApplySteppedValue<T>(const Keyframe<T>&, const Keyframe<T>&, T&);                                    \
    template void ApplySteppedTangent<T>(const Keyframe<T>&, const Keyframe<T>&, T&);

// The header declares these instantiations extern and the template bodies live here, so a new
// value type needs a line in both places. Instantiating the class does not instantiate its member
// templates, hence the separate lines for the float-only ones.
ORVEX_INSTANTIATE_CURVE(float)
ORVEX_INSTANTIATE_CURVE(Vector3f)
ORVEX_INSTANTIATE_CURVE(Quaternionf)

template float AnimationCurve<float>::Evaluate<float>(float) const;
template int AnimationCurve<float>::EraseKeys<float>(int, int);
template void AnimationCurve<float>::ScaleTime<float>(float);

} // namespace Orvex
