/*
 * Composes, inverts and blends transforms held as separate translation, rotation and scale.
 * XformMul applies a's scale, then its rotation, then its translation; XformInvMul undoes these in
 * the opposite order.
 */
#include "engine/animation/Xform.h"

namespace Orvex
{
xform XformMul(const xform& a, const xform& b)
{
    xform r;
    r.t = a.t + QuatRotate(a.q, a.s * b.t);
    r.q = QuatNormalize(QuatMul(a.q, b.q));
    r.s = a.s * b.s;
    return r;
}

xform XformInvMul(const xform& a, const xform& g)
{
    const float4 inverseScale = Rcp(a.s);
    const float4 conj = QuatConj(a.q);
    xform r;
    r.t = QuatRotate(conj, g.t - a.t) * inverseScale;
    r.q = QuatNormalize(QuatMul(conj, g.q));
    r.s = g.s * inverseScale;
    return r;
}

void ZeroFloat4(float4& out)
{
    out = float4();
}

void MulAddFloat4(float4& out, const float4& a, const float4& b, const float4& c)
{
    out = a + b * c;
}

void SubFloat4(float4& out, const float4& a, const float4& b)
{
    out = a - b;
}

void AddScaledDifferenceFloat4(float4& out, const float4& a, const float4& b, const float4& c, const float4& d)
{
    out = a + (b - c) * d;
}

void LerpFloat4(float4& out, const float4& a, const float4& b, const float4& t)
{
    out = a + (b - a) * t;
}

void WeightXform(xform& out, const xform& x, const float4& w)
{
    out.t = x.t * w;
    // Weight 0.5 turns (0.707, 0, 0, 0.707), 90 degrees about x, into (0.354, 0, 0, 0.707),
    // normalised to about 53 degrees.
    out.q = QuatNormalize({w.x * x.q.x, w.x * x.q.y, w.x * x.q.z, x.q.w});
    out.s = float4(1.0f);
}

void LerpXform(xform& out, const xform& a, const xform& b, const float4& w)
{
    // q and -q are the same rotation; taking the sign nearer to a blends along the shorter way.
    const float4 bq = Dot4(a.q, b.q) < 0.0f ? -b.q : b.q;
    out.t = a.t + (b.t - a.t) * w;
    out.q = QuatNormalize(a.q + (bq - a.q) * w);
    out.s = a.s + (b.s - a.s) * w;
}

} // namespace Orvex
