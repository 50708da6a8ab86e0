#pragma once

// Small quaternion helpers of the physics step.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

#include <cmath>

namespace Orvex
{
inline Quaternionf ConjugateOf(const Quaternionf& q)
{
    return {-q.x, -q.y, -q.z, q.w};
}

inline Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    const Quaternionf p = q * Quaternionf(v.x, v.y, v.z, 0.0f) * ConjugateOf(q);
    return {p.x, p.y, p.z};
}

inline bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline bool IsFinite(const Quaternionf& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace Orvex
