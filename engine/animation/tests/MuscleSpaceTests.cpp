/*
 * Exercises the conversion between muscle values and bone rotations on a skeleton of a single
 * node. The bone tests set up the axes record, write a muscle vector through SetBoneDoF, then
 * compare the local quaternion with an expected rotation or read it back through GetBoneDoF. The
 * limit and tangent helpers are checked on their own, without a skeleton.
 */
#include "engine/animation/MuscleSpace.h"
#include "engine/animation/SkeletonPose.h"
#include "engine/animation/tests/AnimationTestMath.h"

#include <gtest/gtest.h>

#include <random>

using namespace Orvex;
using namespace Orvex::animation_test;

namespace
{
// One node with one axes record.
struct OneBone
{
    // Owns the skeleton, axes and pose, so the raw pointers below are valid only while this
    // OneBone lives.
    kinemora::memory::ChainedAllocator allocator{4096};
    Skeleton* skeleton;
    SkeletonPose* pose;
    Axes* axes;

    OneBone(std::uint32_t type, bool withAxes = true)
    {
        skeleton = allocator.Construct<Skeleton>();
        skeleton->m_Count = 1;
        skeleton->m_Node = allocator.ConstructArray<Node>(1);
        skeleton->m_ID = allocator.ConstructArray<std::uint32_t>(1);
        skeleton->m_AxesCount = 1;
        skeleton->m_AxesArray = allocator.ConstructArray<Axes>(1);
        axes = skeleton->m_AxesArray.Get();
        axes->m_Type = type;
        // The two sides differ in size, so a mix-up of the lower and upper limit shows in the
        // angle.
        axes->m_Limit.m_Min = {-0.3f, -0.3f, -0.3f, 0.0f};
        axes->m_Limit.m_Max = {0.5f, 0.5f, 0.5f, 0.0f};
        // Without this the node keeps its default m_AxesId and the axes record stays unreferenced.
        if (withAxes)
            skeleton->m_Node[0].m_AxesId = 0;
        pose = CreateSkeletonPose(*skeleton, allocator);
    }
    float4 Rotation(const float4& dof)
    {
        SetBoneDoF(*skeleton, *pose, dof, 0);
        return pose->m_X[0].q;
    }
};
} // namespace

TEST(MuscleSpace, LimitsMapMinusOneAndOneToTheLimitAngles)
{
    OneBone bone(0);
    EXPECT_TRUE(SameRotation(bone.Rotation({0.0f, 0.0f, 1.0f, 0.0f}), AxisAngleQ(0, 0, 1, 0.5f), 1e-6f));
    EXPECT_TRUE(SameRotation(bone.Rotation({-1.0f, 0.0f, 0.0f, 0.0f}), AxisAngleQ(1, 0, 0, -0.3f), 1e-6f));

    struct Case
    {
        float value, min, max, angle;
    };
    const Case cases[] = {
        {-0.5f, 0.0f, 1.0f, 0.0f},  // no lower range: no rotation
        {-0.5f, 0.2f, 1.0f, -0.5f}, // inverted lower limit: the value as radians
        {0.5f, -1.0f, 0.0f, 0.0f},  // no upper range
        {0.5f, -1.0f, -0.2f, 0.5f}, // inverted upper limit
        {2.0f, -1.0f, 0.25f, 0.5f}, // beyond 1 extrapolates
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(UnprojectLimit(c.value, c.min, c.max), c.angle) << c.value << " " << c.min << " " << c.max;
        // A side with no range collapses its values to angle 0, so the value cannot be recovered
        // and the inverse is not checked.
        if (c.angle != 0.0f)
        {
            EXPECT_NEAR(ProjectLimit(c.angle, c.min, c.max), c.value, 1e-6f);
        }
    }
}

TEST(MuscleSpace, HalfAngleTangentFollowsTheLibraryTangent)
{
    // The tolerance grows with the tangent: at 2.5 the tangent is about 3.01, which allows an
    // error of about 0.012.
    for (float a : {-3.0f, -1.0f, -0.1f, 0.0f, 0.3f, 1.2f, 2.5f})
        EXPECT_NEAR(HalfAngleTangent(a), std::tan(a * 0.5f), 3e-3f * (1.0f + std::fabs(std::tan(a * 0.5f)))) << a;
    EXPECT_EQ(HalfAngleTangent(0.0f), 0.0f);
}

TEST(MuscleSpace, MuscleToRotationToMuscleRoundTripsForTypesZeroToTwo)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (std::uint32_t type : {0u, 1u, 2u})
    {
        OneBone bone(type);
        bone.axes->m_PreQ = QuatNormalize({0.1f, -0.2f, 0.3f, 0.9f});
        bone.axes->m_PostQ = QuatNormalize({-0.3f, 0.1f, 0.2f, 0.8f});
        // The z sign is negative zero. Used as a plain factor it would wipe out z, and the round
        // trip below would fail.
        bone.axes->m_Sgn = {1.0f, -1.0f, -0.0f, 1.0f};
        for (int i = 0; i < 50; ++i)
        {
            const float4 dof{u(random), u(random), u(random), 0.0f};
            SetBoneDoF(*bone.skeleton, *bone.pose, dof, 0);
            EXPECT_TRUE(Near(GetBoneDoF(*bone.skeleton, *bone.pose, 0), dof, 1e-5f)) << "type " << type;
            // q and -q read the same.
            bone.pose->m_X[0].q = -bone.pose->m_X[0].q;
            EXPECT_TRUE(Near(GetBoneDoF(*bone.skeleton, *bone.pose, 0), dof, 1e-5f)) << "type " << type;
        }
    }
}

TEST(MuscleSpace, SignsMirrorTypesZeroToTwoButNotThree)
{
    for (std::uint32_t type : {0u, 1u, 2u, 3u})
    {
        OneBone plain(type), mirrored(type);
        // For types 0 to 2, y at 0.4 with an upper limit of 0.5 turns the plain bone by 0.2
        // radians. The mirrored one must turn by -0.2, not by the -0.12 that the lower limit of
        // -0.3 would give, so the limit is picked before the sign applies.
        mirrored.axes->m_Sgn.y = -1.0f;
        const float4 a = plain.Rotation({0.0f, 0.4f, 0.0f, 0.0f});
        const float4 b = mirrored.Rotation({0.0f, 0.4f, 0.0f, 0.0f});
        if (type == 3)
            EXPECT_TRUE(SameRotation(a, b, 1e-6f));
        else
            EXPECT_TRUE(SameRotation(a, QuatConj(b), 1e-6f)) << type;
    }
    // Type 3 takes plain radians about z, then y, then x.
    OneBone euler(3);
    // The full 1 radian comes out although the upper limit is 0.5, so type 3 ignores the limits.
    EXPECT_TRUE(SameRotation(euler.Rotation({0.0f, 0.0f, 1.0f, 0.0f}), AxisAngleQ(0, 0, 1, 1.0f), 1e-6f));
}

TEST(MuscleSpace, PureRollIsTheSameForEveryTypeAndCrossTermsDifferByType)
{
    const float4 roll{0.6f, 0.0f, 0.0f, 0.0f};
    OneBone t0(0), t1(1), t2(2);
    EXPECT_TRUE(SameRotation(t0.Rotation(roll), t1.Rotation(roll), 1e-6f));
    EXPECT_TRUE(SameRotation(t0.Rotation(roll), t2.Rotation(roll), 1e-6f));
    const float4 both{0.6f, 0.5f, 0.5f, 0.0f};
    EXPECT_FALSE(SameRotation(t1.Rotation(both), t2.Rotation(both), 1e-3f));
}

TEST(MuscleSpace, NodeWithoutAxesUsesTheVectorAsQuaternionParts)
{
    OneBone bone(0, false);
    const float4 dof{0.2f, -0.1f, 0.3f, 0.0f};
    // The vector (0.2, -0.1, 0.3, 1) has a length of about 1.068, so the stored x is about 0.187.
    // Reading back has to divide by w to return 0.2.
    EXPECT_TRUE(Near(bone.Rotation(dof), QuatNormalize({0.2f, -0.1f, 0.3f, 1.0f}), 1e-6f));
    EXPECT_TRUE(Near(GetBoneDoF(*bone.skeleton, *bone.pose, 0), dof, 1e-6f));
}

TEST(MuscleSpace, AlignBoneAxisKeepsTwistAndFollowsTheReference)
{
    OneBone bone(1);
    float4 q = QuatNormalize({0.2f, 0.1f, -0.3f, 0.9f});
    const float4 before = q;
    // The same quaternion is passed as reference and as target, so there is nothing to align and
    // it must come back unchanged.
    AlignBoneAxis(*bone.skeleton, q, q, 0);
    EXPECT_TRUE(SameRotation(q, before, 1e-6f));
    float4 identity = kQuatIdentity;
    // A reference that differs only by a turn about x leaves the target alone: twist is not taken
    // over from the reference.
    AlignBoneAxis(*bone.skeleton, AxisAngleQ(1, 0, 0, 0.7f), identity, 0);
    EXPECT_TRUE(SameRotation(identity, kQuatIdentity, 1e-6f));
}
