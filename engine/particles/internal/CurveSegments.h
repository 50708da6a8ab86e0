#pragma once

#include "engine/base/math/AnimationCurve.h"

namespace Orvex
{
// The cubic (a, b, c, d) in u = t - key(left).time of the keyframe segment
// from key left to key left + 1, as the curve evaluates it.
inline void CurveSegmentCoefficients(const AnimationCurveFloat& curve, int left, float out[4])
{
    CurveSegmentCache<float> cache;
    curve.FillSegmentCache(cache, left, left + 1, 0.0f);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

} // namespace Orvex
