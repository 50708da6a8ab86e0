/*
 * Holds the arithmetic on human poses: copy, add, subtract, scale, blend, mirror and masked
 * layering. Muscle and finger values are combined as plain numbers, while the root and the goals
 * go through transform operations whose order matters. These operations touch only the goals'
 * transforms, not their weights, and leave the look-at data alone; ConstructHumanPose is the one
 * that clears everything. Masks select muscles one by one but each hand's fingers as a group.
 */
#include "engine/animation/HumanPose.h"

#include "engine/animation/Hand.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace Orvex
{
namespace
{
// 59 bits, 32 in the first word and 27 in the second. CopyHumanPoseMasked compares against it for
// equality, so it has to match the mask layout exactly.
constexpr HumanPoseMask kFullMask{0xFFFFFFFFu, 0x07FFFFFFu};

template <class Function>
void ForEachValue(HumanPose& out, const HumanPose& a, const HumanPose& b, Function f)
{
    // Each element is read before the same element is written, so out may be the same pose as a or
    // b.
    for (int i = 0; i < kMuscleCount; ++i)
        out.m_DoFArray[i] = f(a.m_DoFArray[i], b.m_DoFArray[i]);
    for (int i = 0; i < kFingerValueCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = f(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        out.m_RightHandPose.m_DoFArray[i] = f(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
}

xform MirrorXform(const xform& x)
{
    xform m = x;
    m.t.x = -x.t.x;
    // Mirroring in the plane x = 0 keeps turns about x and reverses those about y and z: 30
    // degrees about y becomes -30.
    m.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
    return m;
}
} // namespace

void ConstructHumanPose(HumanPose& pose)
{
    pose.m_RootX = xform();
    pose.m_LookAtPosition = float4();
    pose.m_LookAtWeight = float4();
    for (HumanGoal& goal : pose.m_GoalArray)
        goal = HumanGoal();
    ConstructHandPose(pose.m_LeftHandPose);
    ConstructHandPose(pose.m_RightHandPose);
    std::fill(std::begin(pose.m_DoFArray), std::end(pose.m_DoFArray), 0.0f);
}

void ResetHumanPose(HumanPose& pose)
{
    pose.m_RootX = xform();
    // Only the transform is reset; goal weights, look-at data and the hands' other fields survive,
    // unlike in ConstructHumanPose.
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xform();
    std::fill(std::begin(pose.m_DoFArray), std::end(pose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_LeftHandPose.m_DoFArray), std::end(pose.m_LeftHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_RightHandPose.m_DoFArray), std::end(pose.m_RightHandPose.m_DoFArray), 0.0f);
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (int g = 0; g < kGoalCount; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    std::copy(std::begin(source.m_DoFArray), std::end(source.m_DoFArray), destination.m_DoFArray);
    CopyFingerValues(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyFingerValues(source.m_RightHandPose, destination.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (mask == kFullMask)
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    // Entries outside the mask are cleared to 0 or identity instead of keeping the destination's
    // value, which is what the weighted operations further down do.
    for (int i = 0; i < kMuscleCount; ++i)
        destination.m_DoFArray[i] = mask.Test(kMaskFirstMuscleBit + i) ? source.m_DoFArray[i] : 0.0f;
    const bool left = mask.Test(kMaskLeftFingersBit);
    const bool right = mask.Test(kMaskRightFingersBit);
    for (int i = 0; i < kFingerValueCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (int g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = mask.Test(kMaskFirstGoalBit + g) ? source.m_GoalArray[g].m_X : xform();
    destination.m_RootX = mask.Test(kMaskRootBit) ? source.m_RootX : xform();
}

void SetFullHumanPoseMask(HumanPoseMask& mask)
{
    mask = kFullMask;
}

bool MaskHasAllLegMuscles(const HumanPoseMask& mask)
{
    for (int bit = 19; bit <= 34; ++bit)
        if (!mask.Test(bit))
            return false;
    return true;
}

void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    // Transforms compose with b applied in a's frame, so swapping the two poses changes the
    // result.
    out.m_RootX = XformMul(a.m_RootX, b.m_RootX);
    for (int g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = XformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    ForEachValue(out, a, b, [](float x, float y) { return x + y; });
}

namespace
{
xform Difference(const xform& a, const xform& b)
{
    const float4 conj = QuatConj(b.q);
    xform r;
    r.q = QuatNormalize(QuatMul(conj, a.q));
    // The offset is expressed in b's frame: if b is turned 90 degrees about z and a lies 2 along y
    // from it, the result is (2, 0, 0). With unit scales, AddHumanPose of b and this difference
    // gives a back.
    r.t = QuatRotate(conj, a.t - b.t);
    r.s = float4(1.0f);
    return r;
}
} // namespace

void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    out.m_RootX = Difference(a.m_RootX, b.m_RootX);
    for (int g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = Difference(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    ForEachValue(out, a, b, [](float x, float y) { return x - y; });
}

void ScaleHumanPose(HumanPose& out, const HumanPose& pose, float weight)
{
    const float4 w(weight);
    WeightXform(out.m_RootX, pose.m_RootX, w);
    for (int g = 0; g < kGoalCount; ++g)
        WeightXform(out.m_GoalArray[g].m_X, pose.m_GoalArray[g].m_X, w);
    // The pose is passed twice only to fit the two-input helper; the second value is ignored.
    ForEachValue(out, pose, pose, [weight](float x, float) { return x * weight; });
}

namespace
{
// Rotations summed with their signs aligned to the running sum; the first is always added.
template <class Select>
xform BlendXforms(const HumanPose* const* poses, const float* weights, int count, Select select)
{
    xform r;
    // Translation and scale are running sums, so both must start at zero and not at the values of
    // a default transform.
    r.t = float4();
    r.s = float4();
    float4 q;
    for (int k = 0; k < count; ++k)
    {
        const xform& x = select(*poses[k]);
        const float w = weights[k];
        r.t += x.t * w;
        r.s += x.s * w;
        // q and -q are the same rotation, and adding opposite signs would cancel out, so each
        // rotation is flipped to the side of the sum so far.
        if (k > 0 && Dot4(q, x.q) < 0.0f)
            q -= x.q * w;
        else
            q += x.q * w;
    }
    // Rotations are normalised, but the other sums are not divided by the total weight. At least
    // one weight must be non-zero, as a zero sum cannot be normalised.
    r.q = QuatNormalize(q);
    return r;
}
} // namespace

// Weights are used as given: two poses with a muscle at 0.8 and weights 0.5 and 0.25 yield 0.6, so
// callers wanting an average must pass weights that add up to 1.
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, int count)
{
    out.m_RootX = BlendXforms(poses, weights, count, [](const HumanPose& p) -> const xform& { return p.m_RootX; });
    for (int g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = BlendXforms(poses, weights, count,
                                             [g](const HumanPose& p) -> const xform& { return p.m_GoalArray[g].m_X; });
    for (int i = 0; i < kMuscleCount; ++i)
    {
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * poses[k]->m_DoFArray[i];
        out.m_DoFArray[i] = sum;
    }
    for (int i = 0; i < kFingerValueCount; ++i)
    {
        float left = 0.0f, right = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            left += weights[k] * poses[k]->m_LeftHandPose.m_DoFArray[i];
            right += weights[k] * poses[k]->m_RightHandPose.m_DoFArray[i];
        }
        out.m_LeftHandPose.m_DoFArray[i] = left;
        out.m_RightHandPose.m_DoFArray[i] = right;
    }
}

namespace
{
// Applies value(dst, src) to every masked muscle and finger value, xf(dst, src) to every masked root and goal.
template <class ValueOp, class XformOp>
void ApplyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask, ValueOp value, XformOp xf)
{
    // Whatever the mask leaves out stays untouched in the destination.
    for (int i = 0; i < kMuscleCount; ++i)
        if (mask.Test(kMaskFirstMuscleBit + i))
            destination.m_DoFArray[i] = value(destination.m_DoFArray[i], source.m_DoFArray[i]);
    if (mask.Test(kMaskLeftFingersBit))
        for (int i = 0; i < kFingerValueCount; ++i)
            destination.m_LeftHandPose.m_DoFArray[i] =
                value(destination.m_LeftHandPose.m_DoFArray[i], source.m_LeftHandPose.m_DoFArray[i]);
    if (mask.Test(kMaskRightFingersBit))
        for (int i = 0; i < kFingerValueCount; ++i)
            destination.m_RightHandPose.m_DoFArray[i] =
                value(destination.m_RightHandPose.m_DoFArray[i], source.m_RightHandPose.m_DoFArray[i]);
    for (int g = 0; g < kGoalCount; ++g)
        if (mask.Test(kMaskFirstGoalBit + g))
            destination.m_GoalArray[g].m_X = xf(destination.m_GoalArray[g].m_X, source.m_GoalArray[g].m_X);
    if (mask.Test(kMaskRootBit))
        destination.m_RootX = xf(destination.m_RootX, source.m_RootX);
}
} // namespace

void OverrideHumanPose(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (weight <= 0.0f)
        return;
    const float4 w(weight);
    // Full weight returns the source value itself, since d + (s - d) can round: with d = 1e8 and s
    // = 1 it gives 0. The same test stops muscle and finger values from overshooting when the
    // weight exceeds 1.
    ApplyMasked(
        destination, source, mask, [weight](float d, float s) { return weight >= 1.0f ? s : d + (s - d) * weight; },
        [&w](const xform& d, const xform& s)
        {
            xform r;
            LerpXform(r, d, s, w);
            return r;
        });
}

void AddHumanPoseWeighted(HumanPose& destination, const HumanPose& source, float weight, const HumanPoseMask& mask)
{
    if (weight <= 0.0f)
        return;
    const float4 w(weight);
    // Weight has no upper limit here, so values above 1 exaggerate the added pose. The weighted
    // transform is multiplied on the right, the same order as in AddHumanPose.
    ApplyMasked(
        destination, source, mask, [weight](float d, float s) { return d + weight * s; },
        [&w](const xform& d, const xform& s)
        {
            xform weighted;
            WeightXform(weighted, s, w);
            return XformMul(d, weighted);
        });
}

// Applying this twice restores the pose: signs and swaps undo themselves, and the half turns on
// the goals cancel out.
void MirrorHumanPose(HumanPose& pose)
{
    // The first 18 muscles belong to the middle of the body and have no partner to swap with;
    // instead, those that lean or turn to one side change sign.
    static const float kSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kSigns[i];
    // Side muscles are exchanged without a sign change: 18 to 25 with 26 to 33, then 34 to 42 with
    // 43 to 51.
    for (int i = 0; i < 8; ++i)
        std::swap(pose.m_DoFArray[18 + i], pose.m_DoFArray[26 + i]);
    for (int i = 0; i < 9; ++i)
        std::swap(pose.m_DoFArray[34 + i], pose.m_DoFArray[43 + i]);

    pose.m_RootX = MirrorXform(pose.m_RootX);

    static const float4 kFootTurn{0.0f, 1.0f, 0.0f, 0.0f};
    static const float4 kHandTurn{0.0f, 0.0f, 1.0f, 0.0f};
    for (int pair = 0; pair < 2; ++pair)
    {
        xform& left = pose.m_GoalArray[2 * pair].m_X;
        xform& right = pose.m_GoalArray[2 * pair + 1].m_X;
        // The old left goal is saved first because the next line overwrites it while the right one
        // still needs it.
        const xform oldLeft = left;
        left = MirrorXform(right);
        right = MirrorXform(oldLeft);
        const float4& turn = pair == 0 ? kFootTurn : kHandTurn;
        // Multiplying on the right applies a half turn in the goal's own frame, about y for feet
        // and z for hands.
        left.q = QuatMul(left.q, turn);
        right.q = QuatMul(right.q, turn);
    }
    std::swap(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray);
}

void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    if (human.m_HumanBoneIndex[kNeck] < 0)
    {
        // The neck's three values move onto the next three and are then zeroed, so the motion is
        // not lost and a second call adds nothing. The chest below is folded into values 0 to 2
        // the same way.
        for (int i = 0; i < 3; ++i)
        {
            m[9 + i] += m[6 + i];
            m[6 + i] = 0.0f;
        }
    }
    if (human.m_HumanBoneIndex[kChest] < 0)
    {
        for (int i = 0; i < 3; ++i)
        {
            m[0 + i] += m[3 + i];
            m[3 + i] = 0.0f;
        }
    }
    const float kShoulderDownUp = std::bit_cast<float>(0x3E19999Au);
    if (human.m_HumanBoneIndex[kLeftShoulder] < 0)
    {
        m[36] += kShoulderDownUp * m[34];
        // Only a fraction is passed on: a value of 0.8 in m[35] adds 0.225 to m[37].
        m[37] += 0.28125f * m[35];
        m[34] = m[35] = 0.0f;
    }
    // The right side uses the left side's indices plus 9, the same offset by which MirrorHumanPose
    // swaps them.
    if (human.m_HumanBoneIndex[kRightShoulder] < 0)
    {
        m[45] += kShoulderDownUp * m[43];
        m[46] += 0.28125f * m[44];
        m[43] = m[44] = 0.0f;
    }
}

} // namespace Orvex
