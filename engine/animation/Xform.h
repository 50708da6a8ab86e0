#pragma once

// The animation runtime's transform: translation, rotation quaternion and
// per-axis scale, each a float4 (the w lanes of t and s carry no meaning).
// Composition, the relative transform and the blends every numeric part of
// the runtime shares, plus the small four-lane helpers of the value blends.

#include "engine/animation/Float4.h"

namespace Orvex
{
struct alignas(16) xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    static const char* GetTypeString() { return "xform"; }
    bool operator==(const xform&) const = default;

    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(t, "t");
        v.Field(q, "q");
        v.Field(s, "s");
    }
};

inline xform XformIdentity()
{
    return xform();
}

// a ∘ b: b expressed in a's frame.
xform XformMul(const xform& a, const xform& b);
// a⁻¹ ∘ g: g expressed in a's frame.
xform XformInvMul(const xform& a, const xform& g);

// 30.125 helpers; w is a float4 with the same weight in every lane.
void ZeroFloat4(float4& out);
void MulAddFloat4(float4& out, const float4& a, const float4& b, const float4& c);
void SubFloat4(float4& out, const float4& a, const float4& b);
void AddScaledDifferenceFloat4(float4& out, const float4& a, const float4& b, const float4& c, const float4& d);
void LerpFloat4(float4& out, const float4& a, const float4& b, const float4& t);
// Translation scaled, only the rotation's vector part scaled, scale dropped.
void WeightXform(xform& out, const xform& x, const float4& w);
// Sign-aligned blend of a and b.
void LerpXform(xform& out, const xform& a, const xform& b, const float4& w);

} // namespace Orvex
