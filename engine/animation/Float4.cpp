/*
 * Provides reciprocals, lengths and quaternion rotations on top of two four-lane kernels, RcpLanes
 * and RsqrtLanes. The scalar overloads broadcast one value and read back the lowest lane, so
 * scalar and vector calls round alike. Length3 and Normalize3 guard against zero input themselves;
 * QuatNormalize does not, so its callers must hand it a non-zero quaternion.
 */
#include "engine/animation/Float4.h"

#include <cfloat>
#include <cmath>

namespace Orvex
{
namespace
{
// Infinities become plus or minus FLT_MAX, and a NaN becomes -FLT_MAX because _mm_max_ps returns
// its second operand when either one is NaN.
__m128 ClampFinite(__m128 v)
{
    return _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-FLT_MAX)), _mm_set1_ps(FLT_MAX));
}

__m128 RcpLanes(__m128 x)
{
    const __m128 two = _mm_set1_ps(2.0f);
    __m128 e = ClampFinite(_mm_rcp_ps(x));
    // For x = 0 the clamped estimate is FLT_MAX, so x * e is 0 rather than NaN, and the last,
    // unclamped step overflows to infinity.
    e = ClampFinite(_mm_mul_ps(e, _mm_sub_ps(two, _mm_mul_ps(x, e))));
    return _mm_mul_ps(e, _mm_sub_ps(two, _mm_mul_ps(x, e)));
}

__m128 RsqrtLanes(__m128 x)
{
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 threeHalves = _mm_set1_ps(1.5f);
    __m128 e = _mm_rsqrt_ps(x);
    for (int step = 0; step < 2; ++step)
        e = _mm_mul_ps(e, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(half, x), _mm_mul_ps(e, e))));
    return e;
}
} // namespace

float4 Rcp(const float4& v)
{
    return Store(RcpLanes(Load(v)));
}

float Rcp(float f)
{
    return _mm_cvtss_f32(RcpLanes(_mm_set1_ps(f)));
}

float4 Rsqrt(const float4& v)
{
    return Store(RsqrtLanes(Load(v)));
}

float Rsqrt(float f)
{
    return _mm_cvtss_f32(RsqrtLanes(_mm_set1_ps(f)));
}

float Length3(const float4& v)
{
    const float d = Dot3(v, v);
    // d * (1/sqrt(d)) is sqrt(d); the test keeps zero away from Rsqrt, whose Newton steps would
    // give NaN.
    return d > 0.0f ? d * Rsqrt(d) : 0.0f;
}

float4 Normalize3(const float4& v)
{
    const float d = Dot3(v, v);
    if (!(d > 0.0f))
        return float4();
    const float r = Rsqrt(d);
    return {v.x * r, v.y * r, v.z * r, 0.0f};
}

float4 QuatMul(const float4& a, const float4& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float4 QuatNormalize(const float4& q)
{
    return q * Rsqrt(Dot4(q, q));
}

float4 QuatRotate(const float4& q, const float4& v)
{
    const float4 u{q.x, q.y, q.z, 0.0f};
    const float4 t = Cross(u, v) * 2.0f;
    const float4 r = v + t * q.w + Cross(u, t);
    return {r.x, r.y, r.z, 0.0f};
}

float4 QuatAxisAngle(const float4& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}

float4 QuatFromTo(const float4& from, const float4& to)
{
    const float4 a = Normalize3(from);
    const float4 b = Normalize3(to);
    if (Dot3(a, a) == 0.0f || Dot3(b, b) == 0.0f)
        return kQuatIdentity;
    const float w = 1.0f + Dot3(a, b);
    // (a x b, 1 + a.b) is the wanted quaternion times 2cos(half angle). Perpendicular inputs give
    // a cross product of length 1 and w = 1, normalised to 0.707 each: 90 degrees. Near opposite
    // inputs both parts vanish and cannot be normalised.
    if (w > 1e-6f)
    {
        const float4 c = Cross(a, b);
        return QuatNormalize({c.x, c.y, c.z, w});
    }
    // Opposite directions: half a turn about any axis orthogonal to a.
    float4 axis = std::fabs(a.z) > 0.70710677f ? float4(0.0f, -a.z, a.y, 0.0f) : float4(-a.y, a.x, 0.0f, 0.0f);
    // Whichever candidate was picked has a squared length of at least 0.5, so this never divides
    // by something tiny.
    axis = Normalize3(axis);
    return {axis.x, axis.y, axis.z, 0.0f};
}

float4 QuatNlerp(const float4& a, const float4& b, float t)
{
    const float4 bb = Dot4(a, b) < 0.0f ? -b : b;
    return QuatNormalize(a + (bb - a) * t);
}

float4 QuatFromAxes(const float4& x, const float4& y, const float4& z)
{
    // Trace method over the matrix with columns x, y, z.
    const float m00 = x.x, m11 = y.y, m22 = z.z;
    const float trace = m00 + m11 + m22;
    float4 q;
    // A positive trace means |w| > 0.5, which keeps the divisor s = 4w large; otherwise the
    // largest diagonal element picks the component. A half turn about x has diagonal (1, -1, -1),
    // so s = 4 and q = (1, 0, 0, 0).
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return QuatNormalize(q);
}

} // namespace Orvex
