/*
 * Checks that rotation curves survive compression within the expected precision, that inconsistent
 * data is rejected, and that extreme key times are limited. The tests build small curves, pass
 * them through the compressor and its inverse, and compare the keys.
 */
#include "engine/animation/legacy/CompressedAnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{
// The keys are unit rotations, one of them with negative w so that a lost sign would show. The
// flag changes one number, the middle key's outgoing y slope, which then differs from the incoming
// one.
AnimationCurveQuat MakeCurve(bool splitSlopes)
{
    const float h = std::sqrt(0.5f);
    std::vector<Keyframe<Quaternionf>> keys = {
        {-0.25f, Quaternionf(0, 0, 0, 1), Quaternionf(0.5f, 0, 0, 0), Quaternionf(0.5f, 0, 0, 0)},
        {0.5f, Quaternionf(0, h, 0, h), Quaternionf(0, -1, 0, 0), Quaternionf(0, splitSlopes ? 1.0f : -1.0f, 0, 0)},
        {1.0f, Quaternionf(h, 0, 0, -h), Quaternionf(0, 0, 0.25f, 0), Quaternionf(0, 0, 0.25f, 0)},
    };
    AnimationCurveQuat curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}
} // namespace

TEST(CompressedAnimationCurveTest, RotationCurveRoundTripsWithinItsPrecision)
{
    for (bool split : {false, true})
    {
        const AnimationCurveQuat curve = MakeCurve(split);
        CompressedAnimationCurve compressed;
        CompressedAnimationCurve::CompressQuaternionCurve(compressed, curve);
        // 3 keys with 4 components give 12 slopes when in and out slopes agree; 24 are stored when
        // they differ.
        EXPECT_EQ(compressed.m_Slopes.m_NumItems, split ? 24u : 12u);
        AnimationCurveQuat out;
        ASSERT_TRUE(CompressedAnimationCurve::DecompressQuaternionCurve(compressed, out));
        ASSERT_EQ(out.GetKeyCount(), 3);
        // Negative times come back shifted to start at 0.
        EXPECT_FLOAT_EQ(out.GetKey(0).time, 0.0f);
        // The first key was at -0.25, so 0.5 becomes 0.75 and 1.0 becomes 1.25.
        EXPECT_FLOAT_EQ(out.GetKey(1).time, 0.75f);
        EXPECT_FLOAT_EQ(out.GetKey(2).time, 1.25f);
        // Split slopes span -1 to 1, a width of 2, so the tolerance is one step of about 0.032.
        const float slopeStep = 2.0f / 63.0f;
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 4; ++c)
            {
                EXPECT_NEAR(out.GetKey(i).value[c], curve.GetKey(i).value[c], 0.01f);
                EXPECT_NEAR(out.GetKey(i).inSlope[c], curve.GetKey(i).inSlope[c], slopeStep);
                EXPECT_NEAR(out.GetKey(i).outSlope[c], curve.GetKey(i).outSlope[c], slopeStep);
            }
    }
}

TEST(CompressedAnimationCurveTest, StreamsThatDisagreeAreRefused)
{
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuaternionCurve(compressed, MakeCurve(false));
    // Three keys need 12 or 24 slopes, so 5 fits neither.
    compressed.m_Slopes.m_NumItems = 5;
    AnimationCurveQuat out = MakeCurve(true);
    EXPECT_FALSE(CompressedAnimationCurve::DecompressQuaternionCurve(compressed, out));
    // The output began with 1 here while the compressed curve has -1, so a partial write would be
    // noticed.
    EXPECT_EQ(out.GetKey(1).outSlope.y, 1.0f) << "untouched";
}

TEST(CompressedAnimationCurveTest, KeyTimesOutsideTheStoredRangeSaturate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternionf identity(0, 0, 0, 1), flat(0, 0, 0, 0);
    std::vector<Keyframe<Quaternionf>> keys = {
        {0.0f, identity, flat, flat}, {nan, identity, flat, flat}, {1e30f, identity, flat, flat}};
    AnimationCurveQuat curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuaternionCurve(compressed, curve);
    AnimationCurveQuat out;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuaternionCurve(compressed, out));
    ASSERT_EQ(out.GetKeyCount(), 3);
    EXPECT_EQ(out.GetKey(0).time, 0.0f);
    // NaN is expected to come back as 0.
    EXPECT_EQ(out.GetKey(1).time, 0.0f);
    // Times count in hundredths of a second, so 1e30 is held at about 42949673 seconds.
    EXPECT_FLOAT_EQ(out.GetKey(2).time, static_cast<float>(UINT32_MAX) * 0.01f);
}

} // namespace Orvex
