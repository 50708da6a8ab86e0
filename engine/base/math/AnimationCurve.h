#pragma once

#include "engine/base/StlAllocator.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvex
{
// Keyframed curve evaluated with cubic Hermite segments. A slope of
// +infinity in a component marks a stepped key: the segment holds the left
// value. Evaluation caches the coefficients of the last segment used, so
// evaluating at nearby times costs a few multiplications.

// All components 0 (a default quaternion would be the identity instead).
template <class T>
constexpr T CurveZero()
{
    if constexpr (std::is_same_v<T, Quaternionf>)
        return Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
    else
        return T{};
}

template <class T>
struct Keyframe
{
    float time = 0.0f;
    T value = CurveZero<T>();
    T inSlope = CurveZero<T>();
    T outSlope = CurveZero<T>();

    Keyframe() = default;
    Keyframe(float time_, const T& value_) : time(time_), value(value_) {}
    Keyframe(float time_, const T& value_, const T& in, const T& out)
        : time(time_), value(value_), inSlope(in), outSlope(out)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

// Polynomial of one segment: c3 + d * (c2 + d * (c1 + d * c0)), d = time - start,
// valid inside [time, timeEnd).
template <class T>
struct CurveSegmentCache
{
    int32_t index = 0; // left key of the segment; also the search hint
    float time = std::numeric_limits<float>::infinity();
    float timeEnd = 0.0f;
    T coeff[4] = {CurveZero<T>(), CurveZero<T>(), CurveZero<T>(), CurveZero<T>()};

    void Invalidate()
    {
        index = 0;
        time = std::numeric_limits<float>::infinity();
        timeEnd = 0.0f;
    }
    bool Contains(float t) const { return t >= time && t < timeEnd; }
    T Evaluate(float t) const;
};

// Stored wrap modes.
enum CurveWrapMode : int32_t
{
    kCurvePingPong = 0,
    kCurveRepeat = 1,
    kCurveClamp = 2,
};

template <class T>
class AnimationCurve
{
public:
    using KeyframeT = Keyframe<T>;
    using KeyArray = std::vector<KeyframeT, StlLabelAllocator<KeyframeT, kMemAnimation>>;

    void InvalidateCache();
    // (first time, last time), or (+inf, -inf) without keys.
    std::pair<float, float> TimeRange() const;

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const KeyframeT& GetKey(int index) const { return m_Curve[index]; }
    // Index of the new key, or -1 (curve unchanged) when a key has that time.
    int InsertKey(const KeyframeT& key);
    // Replaces all keys (they must be sorted by time).
    void Assign(const KeyframeT* begin, const KeyframeT* end);

    // Scripting numbers: 2 repeat, 4 ping-pong, anything else clamp.
    void SetPreWrapMode(int mode);
    void SetPostWrapMode(int mode);
    int GetPreWrapMode() const { return ToScriptWrapMode(m_PreInfinity); }
    int GetPostWrapMode() const { return ToScriptWrapMode(m_PostInfinity); }

    // Clamps outside the key range; all components 0 without keys.
    T EvaluateClamped(float time) const;

    // Left key of the segment holding time; -1 without keys or outside.
    int SegmentIndexAt(float time) const;
    int SegmentIndexAt(int hint, float time) const;

    std::pair<int, int> LocateSegment(const CurveSegmentCache<T>& cache, float time) const;
    void FillSegmentCache(CurveSegmentCache<T>& cache, int left, int right, float offset) const;
    float WrapTimeIntoRange(float time) const;
    T EvaluateUncached(float time) const;

    // Float curves only.
    template <class U = T>
    requires std::is_same_v<U, float>
    float Evaluate(float time) const;
    template <class U = T>
    requires std::is_same_v<U, float>
    int EraseKeys(int first, int last);
    template <class U = T>
    requires std::is_same_v<U, float>
    void ScaleTime(float factor);

    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Meta flag 1 (kMetaInternalField) on all three, as the stored type trees carry it.
        transfer.Transfer(m_Curve, "m_Curve", 1);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if constexpr (TransferFunction::kIsReading)
            InvalidateCache();
    }

private:
    static int ToScriptWrapMode(int32_t stored);
    T EvaluateWrapped(float time) const;

    mutable CurveSegmentCache<T> m_Cache;
    mutable CurveSegmentCache<T> m_ClampCache;
    KeyArray m_Curve;
    int32_t m_PreInfinity = kCurveClamp;
    int32_t m_PostInfinity = kCurveClamp;
};

// For code that evaluates segments itself: when the segment (left, right) is
// stepped, the value becomes the left key's value / the tangent +infinity.
// Per component for float and Vector3f; a quaternion steps as a whole.
template <class T>
void ApplySteppedValue(const Keyframe<T>& left, const Keyframe<T>& right, T& value);
template <class T>
void ApplySteppedTangent(const Keyframe<T>& left, const Keyframe<T>& right, T& tangent);

using AnimationCurveFloat = AnimationCurve<float>;
using AnimationCurveVec3 = AnimationCurve<Vector3f>;
using AnimationCurveQuat = AnimationCurve<Quaternionf>;

extern template struct CurveSegmentCache<float>;
extern template struct CurveSegmentCache<Vector3f>;
extern template struct CurveSegmentCache<Quaternionf>;
extern template class AnimationCurve<float>;
extern template class AnimationCurve<Vector3f>;
extern template class AnimationCurve<Quaternionf>;

} // namespace Orvex
