/*
 * Converts between muscle values and bone rotations. SetBoneDoF scales values by the joint limits,
 * builds a rotation in the bone's axes frame and wraps it in the pre and post rotations, while
 * GetBoneDoF unwraps a rotation and reads values back. SetSkeletonFromMuscles applies a whole
 * human pose through kBoneMuscles and passes the fingers to the hand code. Nodes without axes
 * bypass limits and use the quaternion's x, y, z over w directly.
 */
#include "engine/animation/MuscleSpace.h"

#include "engine/animation/Hand.h"

#include <bit>
#include <cmath>

namespace Orvex
{
// One row per human bone, giving the muscles for x, y and z; -1 means no muscle on that axis. The
// left lower arm, {40, -1, 39}, takes twist on x and stretch on z.
const std::int8_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31}, {2, 1, 0},
    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39},
    {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16}};

// Negative and positive values scale by separate limits: -0.5 with minimum -0.8 gives -0.4. A
// limit of 0 locks that side, and one of the opposite sign passes the value through. Values beyond
// 1 are not clamped and overshoot the limit.
float UnprojectLimit(float v, float mn, float mx)
{
    if (v < 0.0f)
        return mn < 0.0f ? -v * mn : (mn > 0.0f ? v : 0.0f);
    return mx > 0.0f ? v * mx : (mx < 0.0f ? v : 0.0f);
}

// Reverses UnprojectLimit: -0.4 with minimum -0.8 gives -0.5. A side whose limit is 0 returns 0,
// so nothing can be recovered there.
float ProjectLimit(float a, float mn, float mx)
{
    if (a < 0.0f)
        return mn < 0.0f ? a * Rcp(-mn) : (mn > 0.0f ? a : 0.0f);
    return mx > 0.0f ? a * Rcp(mx) : (mx < 0.0f ? a : 0.0f);
}

// Approximates tan(a / 2) with a ratio of polynomials; a = 1 gives about 0.546. Working on the
// absolute value and restoring the sign treats both directions alike.
float HalfAngleTangent(float a)
{
    const float kHalfPi = std::bit_cast<float>(0x3FC90FDBu);
    // Adding and subtracting half pi rounds away low bits, and volatile stops the pair from being
    // folded. Half angles under about 6e-8 become 0.
    volatile float shifted = std::fabs(a) * 0.5f + kHalfPi; // keeps the single-precision rounding
    float h = Sign(a) * (shifted - kHalfPi);
    h = Clamp(h, std::bit_cast<float>(0xBFC90FD3u), std::bit_cast<float>(0x3FC90FE3u));
    const float h2 = h * h;
    const float numerator = h * (1.0f + std::bit_cast<float>(0xBDC42983u) * h2);
    const float denominator =
        1.0f + std::bit_cast<float>(0xBEDBB51Eu) * h2 + std::bit_cast<float>(0x3C1F166Du) * h2 * h2;
    return numerator * Rcp(denominator);
}

namespace
{
float SignOf(float s)
{
    // signbit makes a sign of 0 count as +1, so it cannot cancel an axis, while -0.0 counts as -1.
    return std::signbit(s) ? -1.0f : 1.0f;
}

float4 QuatX(float a)
{
    return {std::sin(a * 0.5f), 0.0f, 0.0f, std::cos(a * 0.5f)};
}
float4 QuatY(float a)
{
    return {0.0f, std::sin(a * 0.5f), 0.0f, std::cos(a * 0.5f)};
}
float4 QuatZ(float a)
{
    return {0.0f, 0.0f, std::sin(a * 0.5f), std::cos(a * 0.5f)};
}

float4 AxesRotation(const Axes& axes, const float4& v)
{
    // Type 3 takes the values as angles in radians, turning about x first, then y, then z; limits
    // and signs are not applied.
    if (axes.m_Type == 3)
        return QuatMul(QuatMul(QuatZ(v.z), QuatY(v.y)), QuatX(v.x));
    float t[3];
    for (int k = 0; k < 3; ++k)
        t[k] = HalfAngleTangent(UnprojectLimit(v[k], axes.m_Limit.m_Min[k], axes.m_Limit.m_Max[k])) *
               SignOf(axes.m_Sgn[k]);
    switch (axes.m_Type)
    {
    case 1:
        // This is the product swing * roll, with roll (t0, 0, 0, 1) and swing (0, t1, t2, 1); type
        // 2 is roll * swing, which flips the cross terms. Tangents (0.5, 0.2, 0.4) give (0.5, 0.4,
        // 0.3, 1) before normalizing.
        return QuatNormalize({t[0], t[1] + t[0] * t[2], t[2] - t[0] * t[1], 1.0f});
    case 2:
        return QuatNormalize({t[0], t[1] - t[0] * t[2], t[2] + t[0] * t[1], 1.0f});
    default:
        return QuatNormalize({t[0], t[1], t[2], 1.0f});
    }
}

float AxisAngle(float tangent, float sign)
{
    return 2.0f * std::atan(tangent) * sign;
}
} // namespace

void SetBoneDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, std::int32_t node)
{
    xform& x = pose.m_X[node];
    const Axes* axes = NodeAxes(skeleton, node);
    if (!axes)
    {
        x.q = QuatNormalize({dof.x, dof.y, dof.z, 1.0f});
        return;
    }
    const float4 r = AxesRotation(*axes, dof);
    // Only the rotation is written; the node keeps its translation and scale.
    x.q = QuatNormalize(QuatMul(axes->m_PreQ, QuatNormalize(QuatMul(r, QuatConj(axes->m_PostQ)))));
}

float4 GetBoneDoF(const Skeleton& skeleton, const SkeletonPose& pose, std::int32_t node)
{
    const float4 q = pose.m_X[node].q;
    const Axes* axes = NodeAxes(skeleton, node);
    if (!axes)
    {
        // q and -q are the same rotation; taking the one with w not negative keeps the result on
        // the shorter turn.
        const float4 r = q.w < 0.0f ? -q : q;
        const float inverseW = Rcp(r.w);
        return {r.x * inverseW, r.y * inverseW, r.z * inverseW, 0.0f};
    }
    float4 r = QuatNormalize(QuatMul(QuatMul(QuatConj(axes->m_PreQ), q), axes->m_PostQ));
    if (r.w < 0.0f)
        r = -r;
    const Limit& limit = axes->m_Limit;
    float angles[3];
    if (axes->m_Type == 3)
    {
        angles[0] = std::atan2(2.0f * (r.w * r.x + r.y * r.z), 1.0f - 2.0f * (r.x * r.x + r.y * r.y));
        // Rounding can push the sine just past 1, where asin would return NaN.
        angles[1] = std::asin(Clamp(2.0f * (r.w * r.y - r.z * r.x), -1.0f, 1.0f));
        angles[2] = std::atan2(2.0f * (r.w * r.z + r.x * r.y), 1.0f - 2.0f * (r.y * r.y + r.z * r.z));
    }
    else
    {
        float t[3];
        if (axes->m_Type == 1 || axes->m_Type == 2)
        {
            // x and w of the product hold the roll alone, so normalizing them isolates it.
            // Removing it from the side where AxesRotation multiplied it leaves the swing.
            const float4 roll = QuatNormalize({r.x, 0.0f, 0.0f, r.w});
            const float4 swing = axes->m_Type == 1 ? QuatMul(r, QuatConj(roll)) : QuatMul(QuatConj(roll), r);
            t[0] = roll.x * Rcp(roll.w);
            t[1] = swing.y * Rcp(swing.w);
            t[2] = swing.z * Rcp(swing.w);
        }
        else
        {
            const float inverseW = Rcp(r.w);
            t[0] = r.x * inverseW;
            t[1] = r.y * inverseW;
            t[2] = r.z * inverseW;
        }
        for (int k = 0; k < 3; ++k)
            angles[k] = AxisAngle(t[k], SignOf(axes->m_Sgn[k]));
    }
    float4 dof;
    for (int k = 0; k < 3; ++k)
        dof[k] = ProjectLimit(angles[k], limit.m_Min[k], limit.m_Max[k]);
    dof.w = 0.0f;
    return dof;
}

void SetHumanBoneFromMuscles(const Human& human, const HumanPose& humanPose, SkeletonPose& pose, int bone)
{
    const std::int32_t node = human.m_HumanBoneIndex[bone];
    if (node == -1)
        return;
    float4 dof;
    for (int k = 0; k < 3; ++k)
    {
        const int muscle = kBoneMuscles[bone][k];
        // An axis without a muscle is set to 0 rather than left alone, so the bone's earlier
        // rotation does not leak in.
        dof[k] = muscle >= 0 ? humanPose.m_DoFArray[muscle] : 0.0f;
    }
    SetBoneDoF(*human.m_Skeleton, pose, dof, node);
}

void SetSkeletonFromMuscles(const Human& human, const HumanPose& humanPose, SkeletonPose& pose)
{
    // Starts after the hips: their row has no muscles, so including them would overwrite their
    // rotation with the neutral one.
    for (int bone = 1; bone < kHumanBoneCount; ++bone)
        SetHumanBoneFromMuscles(human, humanPose, pose, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        SetFingersFromMuscles(*human.m_LeftHand, *human.m_Skeleton, humanPose.m_LeftHandPose, pose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        SetFingersFromMuscles(*human.m_RightHand, *human.m_Skeleton, humanPose.m_RightHandPose, pose);
}

namespace
{
float4 PostQ(const Human& human, std::int32_t node)
{
    const Axes* axes = NodeAxes(*human.m_Skeleton, node);
    return axes ? axes->m_PostQ : kQuatIdentity;
}
} // namespace

// Multiplies by the conjugate of the post rotation on the right, which FromAxesFrameRotation
// undoes. Without axes both only normalize.
float4 ToAxesFrameRotation(const Human& human, std::int32_t node, const float4& q)
{
    return QuatNormalize(QuatMul(q, QuatConj(PostQ(human, node))));
}

float4 FromAxesFrameRotation(const Human& human, std::int32_t node, const float4& q)
{
    return QuatNormalize(QuatMul(q, PostQ(human, node)));
}

// Compares the x axes of both rotations after the post rotation and turns q by the arc from its
// own axis to the reference's. The correction is applied on the left, in the space q maps into, so
// both rotations must share that space. A node without axes leaves q unchanged.
void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& q, std::int32_t node)
{
    const Axes* axes = NodeAxes(skeleton, node);
    if (!axes)
        return;
    const float4 xAxis{1.0f, 0.0f, 0.0f, 0.0f};
    const float4 a = QuatRotate(QuatMul(q, axes->m_PostQ), xAxis);
    const float4 b = QuatRotate(QuatMul(reference, axes->m_PostQ), xAxis);
    q = QuatNormalize(QuatMul(QuatFromTo(a, b), q));
}

} // namespace Orvex
