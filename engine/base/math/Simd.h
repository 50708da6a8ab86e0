#pragma once

// Small helpers over SSE2 (the x86-64 baseline) shared by the kernels.
#include <emmintrin.h>

namespace Orvex
{
namespace simd
{

using float4 = __m128;

inline float4 Load4(const float* p)
{
    return _mm_loadu_ps(p);
}
inline void Store4(float* p, float4 v)
{
    _mm_storeu_ps(p, v);
}
inline float4 Splat(float f)
{
    return _mm_set1_ps(f);
}
inline float4 Add(float4 a, float4 b)
{
    return _mm_add_ps(a, b);
}
inline float4 Mul(float4 a, float4 b)
{
    return _mm_mul_ps(a, b);
}
inline float4 MulAdd(float4 acc, float4 a, float4 b)
{
    return _mm_add_ps(acc, _mm_mul_ps(a, b));
}

// Exactly three lanes, so nothing past the field is touched.
inline void Store3(float* p, float4 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
}

// A three-lane field in a packed stream: a whole four-lane store whose
// surplus lane the next field overwrites, or exactly three lanes where
// nothing follows that is written afterwards.
inline void StoreField(float* p, float4 v, bool exact)
{
    if (exact)
        Store3(p, v);
    else
        Store4(p, v);
}

// A matrix held as its four columns.
struct Columns
{
    float4 c0, c1, c2, c3;
};

inline Columns LoadColumns(const float* m)
{
    return {Load4(m), Load4(m + 4), Load4(m + 8), Load4(m + 12)};
}

inline void StoreColumns(float* m, const Columns& c)
{
    Store4(m, c.c0);
    Store4(m + 4, c.c1);
    Store4(m + 8, c.c2);
    Store4(m + 12, c.c3);
}

// a.c0 * x + a.c1 * y + a.c2 * z (+ a.c3 * w): one multiply, then multiply-adds.
inline float4 Transform3(const Columns& a, float x, float y, float z)
{
    return MulAdd(MulAdd(Mul(a.c0, Splat(x)), a.c1, Splat(y)), a.c2, Splat(z));
}

template <int Lane>
inline float4 SplatLane(float4 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(Lane, Lane, Lane, Lane));
}

// a * v for a vector held in a register.
inline float4 Transform4(const Columns& a, float4 v)
{
    return MulAdd(MulAdd(MulAdd(Mul(a.c0, SplatLane<0>(v)), a.c1, SplatLane<1>(v)), a.c2, SplatLane<2>(v)), a.c3,
                  SplatLane<3>(v));
}

// a * b with both held in registers.
inline Columns Product(const Columns& a, const Columns& b)
{
    return {Transform4(a, b.c0), Transform4(a, b.c1), Transform4(a, b.c2), Transform4(a, b.c3)};
}

inline Columns Scale(const Columns& m, float w)
{
    float4 s = Splat(w);
    return {Mul(m.c0, s), Mul(m.c1, s), Mul(m.c2, s), Mul(m.c3, s)};
}

inline Columns ScaleAdd(const Columns& acc, const Columns& m, float w)
{
    float4 s = Splat(w);
    return {MulAdd(acc.c0, m.c0, s), MulAdd(acc.c1, m.c1, s), MulAdd(acc.c2, m.c2, s), MulAdd(acc.c3, m.c3, s)};
}

} // namespace simd

} // namespace Orvex
