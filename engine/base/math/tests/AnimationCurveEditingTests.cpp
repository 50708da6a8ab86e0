/*
 * Checks smoothed key insertion, cutting a time range out of a curve, and sign continuity of
 * quaternion keys, each on a small curve with results that can be worked out by hand.
 */
#include "engine/base/math/AnimationCurveEditing.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
TEST(AnimationCurveEditing, AddKeySmoothedRefusesDuplicateTimes)
{
    AnimationCurveFloat curve;
    EXPECT_EQ(0, AddKeySmoothed(curve, 0, 0));
    EXPECT_EQ(1, AddKeySmoothed(curve, 1, 2));
    // Adding the second key also updates the first one's slope: (2 - 0) / (1 - 0) = 2.
    EXPECT_FLOAT_EQ(2.0f, curve.GetKey(0).outSlope);
    EXPECT_EQ(-1, AddKeySmoothed(curve, 1, 5));
    EXPECT_EQ(2, curve.GetKeyCount());
}

TEST(AnimationCurveEditing, CuttingARangeInterpolatesTheEnds)
{
    AnimationCurveFloat curve;
    for (float t : {0.0f, 1.0f, 2.0f})
        curve.InsertKey(Keyframe<float>(t, 2 * t, 2, 2));
    AnimationCurveFloat cut;
    // The curve is 2t, so the cut ends are 1 and 3, and times are shifted to start at 0.
    ASSERT_TRUE(ClipCurveRange(curve, cut, 0.5f, 1.5f));
    ASSERT_EQ(3, cut.GetKeyCount());
    EXPECT_FLOAT_EQ(0.0f, cut.GetKey(0).time);
    EXPECT_FLOAT_EQ(1.0f, cut.GetKey(0).value);
    EXPECT_FLOAT_EQ(0.5f, cut.GetKey(1).time);
    EXPECT_FLOAT_EQ(1.0f, cut.GetKey(2).time);
    EXPECT_FLOAT_EQ(3.0f, cut.GetKey(2).value);
    EXPECT_FALSE(ClipCurveRange(curve, cut, 0.5f, 0.5005f));
}

TEST(AnimationCurveEditing, ContinuityFollowsTheLastKey)
{
    AnimationCurveQuat curve;
    // Both quaternions are the same rotation with opposite signs.
    const Quaternionf q(0, 0.6f, 0, 0.8f), minus(0, -0.6f, 0, -0.8f);
    curve.InsertKey(Keyframe<Quaternionf>(0, q));
    curve.InsertKey(Keyframe<Quaternionf>(1, minus));
    curve.InsertKey(Keyframe<Quaternionf>(2, q));
    EnsureQuaternionCurveContinuity(curve);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(0.8f, curve.GetKey(i).value.w) << i;
}

} // namespace
} // namespace Orvex
