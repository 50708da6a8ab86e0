/*
 * Chooses which xforms of a MotionRecord take part, from the root-motion and human settings and
 * the body mask, then runs one operation over that choice. Copy, blend, add and lerp share Select
 * and ForSelected, so the parts left out keep their old contents; the exception is the gravity
 * weight, which a blend clears regardless. Resetting ignores the selection and restores a freshly
 * constructed record.
 */
#include "engine/animation/runtime/MotionRecordOps.h"

#include "engine/animation/Float4.h"

#include <algorithm>

namespace Orvex
{
namespace
{
struct Groups
{
    bool a, b, c, d;
};

Groups Select(int rootMotion, int human, const HumanPoseMask& mask)
{
    // Exact values matter here: a rootMotion of 2 selects a but not b, while a human of 1 with the
    // root bit selects a and d even when rootMotion is 0.
    const bool root = human == 1 && mask.Test(kMaskRootBit);
    return {rootMotion != 0 || root, rootMotion == 1, human == 1 && MaskHasAllLegMuscles(mask), root};
}

// Applies op to each selected xform pair, group by group.
template <class Op>
void ForSelected(MotionRecord& x, const MotionRecord& y, const Groups& g, Op op)
{
    if (g.a)
        op(x.m_DX, y.m_DX);
    if (g.b)
    {
        op(x.m_MotionX, y.m_MotionX);
        op(x.m_MotionStartX, y.m_MotionStartX);
        op(x.m_MotionStopX, y.m_MotionStopX);
    }
    if (g.c)
    {
        op(x.m_PrevRootX, y.m_PrevRootX);
        op(x.m_PrevLeftFootX, y.m_PrevLeftFootX);
        op(x.m_PrevRightFootX, y.m_PrevRightFootX);
    }
    if (g.d)
        op(x.m_TargetX, y.m_TargetX);
}
} // namespace

void ResetMotionRecord(MotionRecord& motion)
{
    motion = MotionRecord();
}

void CopyMotionRecord(MotionRecord& destination, const MotionRecord& source, int rootMotion, int human,
                      const HumanPoseMask& mask)
{
    const Groups g = Select(rootMotion, human, mask);
    ForSelected(destination, source, g, [](xform& d, const xform& s) { d = s; });
    if (g.a)
        destination.m_GravityWeight = source.m_GravityWeight;
}

void BlendMotionRecords(MotionRecord& out, const MotionRecord* const* motions, const float* weights, int count,
                        int rootMotion, int human, const HumanPoseMask& mask)
{
    const Groups g = Select(rootMotion, human, mask);
    // The rotation starts at zero rather than identity because it is a running sum; the third part
    // stays at one since the loop adds nothing to it.
    const xform zero{float4{0, 0, 0, 0}, float4{0, 0, 0, 0}, float4{1, 1, 1, 1}};
    // Clearing happens before the inputs are read, so out must not be one of motions.
    ForSelected(out, out, g, [&](xform& x, const xform&) { x = zero; });
    out.m_GravityWeight = 0.0f;
    float total = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float w = weights[i];
        total += w;
        ForSelected(out, *motions[i], g,
                    [w](xform& acc, const xform& x)
                    {
                        acc.t += x.t * w;
                        // q and -q are the same rotation, so an input facing away from the sum is
                        // negated to avoid cancelling it.
                        acc.q += Dot4(acc.q, x.q) < 0.0f ? x.q * -w : x.q * w;
                    });
        if (g.a)
            out.m_GravityWeight += w * motions[i]->m_GravityWeight;
    }
    // Missing weight is filled with identity rotation: weights 0.25 and 0.25 leave 0.5. With count
    // 0 the result is identity, not a zero quaternion.
    const float rest = std::clamp(1.0f - total, 0.0f, 1.0f);
    ForSelected(out, out, g, [rest](xform& x, const xform&) { x.q = QuatNormalize(x.q + float4{0, 0, 0, rest}); });
    // Unlike translation, gravity is averaged over the weight present: values 1 and 0 at 0.25
    // apiece give 0.25 / 0.5 = 0.5.
    if (g.a && total > 0.0f)
        out.m_GravityWeight /= total;
}

void AddMotionRecord(MotionRecord& a, const MotionRecord& b, float weight, int rootMotion, int human,
                     const HumanPoseMask& mask)
{
    const Groups g = Select(rootMotion, human, mask);
    const float4 w{weight, weight, weight, weight};
    ForSelected(a, b, g,
                [&](xform& x, const xform& y)
                {
                    xform weighted;
                    WeightXform(weighted, y, w);
                    x = XformMul(x, weighted);
                });
    if (g.a)
        a.m_GravityWeight += b.m_GravityWeight * weight;
}

void LerpMotionRecord(MotionRecord& a, const MotionRecord& b, float weight, int rootMotion, int human,
                      const HumanPoseMask& mask)
{
    if (weight >= 1.0f)
    {
        CopyMotionRecord(a, b, rootMotion, human, mask);
        return;
    }
    const Groups g = Select(rootMotion, human, mask);
    const float4 w{weight, weight, weight, weight};
    ForSelected(a, b, g,
                [&](xform& x, const xform& y)
                {
                    xform blended;
                    LerpXform(blended, x, y, w);
                    x = blended;
                });
    if (g.a)
        a.m_GravityWeight += (b.m_GravityWeight - a.m_GravityWeight) * weight;
}

} // namespace Orvex
