/*
 * Exercises curve evaluation through its three entry points, Evaluate, EvaluateClamped and
 * EvaluateUncached, along with wrap modes, stepped keys, key edits, segment lookup and the
 * persistent form. Several tests evaluate a curve, then edit it or jump to another time and
 * evaluate again, so that a cached segment that is out of date would show up as a wrong value.
 * Most expected numbers come from small curves that can be worked out by hand.
 */
#include "engine/base/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{

constexpr float kInf = std::numeric_limits<float>::infinity();

// Rises from 0 to 1 with flat tangents, so inside the segment the value at t is 3t^2 - 2t^3.
AnimationCurveFloat Ramp()
{
    AnimationCurveFloat curve;
    curve.InsertKey(Keyframe<float>(0.0f, 0.0f));
    curve.InsertKey(Keyframe<float>(1.0f, 1.0f));
    return curve;
}

// Each key comes at least 0.1 after the one before, so no insertion meets a duplicate time and the
// curve has exactly the requested number of keys.
AnimationCurveFloat RandomCurve(std::mt19937& rng, int keys)
{
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    AnimationCurveFloat curve;
    float time = dist(rng);
    for (int i = 0; i < keys; ++i)
    {
        curve.InsertKey(Keyframe<float>(time, dist(rng), dist(rng), dist(rng)));
        time += 0.1f + std::fabs(dist(rng));
    }
    return curve;
}

} // namespace

TEST(AnimationCurve, EmptyAndSingleKeyCurves)
{
    AnimationCurveFloat curve;
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamped(3.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateUncached(3.0f), 0.0f);
    // An empty quaternion curve yields all zeros, not the identity rotation.
    EXPECT_EQ(AnimationCurveQuat().EvaluateClamped(1.0f), Quaternionf(0, 0, 0, 0));
    // The range of an empty curve is inverted, with its start above its end.
    EXPECT_EQ(curve.TimeRange(), std::make_pair(kInf, -kInf));
    EXPECT_EQ(curve.SegmentIndexAt(0.5f), -1);

    curve.InsertKey(Keyframe<float>(2.0f, 7.0f));
    for (float t : {-100.0f, 2.0f, 2.5f, 1e6f})
    {
        EXPECT_EQ(curve.Evaluate(t), 7.0f);
        EXPECT_EQ(curve.EvaluateClamped(t), 7.0f);
    }
}

TEST(AnimationCurve, HermiteSegmentsAndEveryWrapMode)
{
    AnimationCurveFloat curve = Ramp();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625; a linear blend would give 0.25.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);

    struct Case
    {
        const char* name;
        int scriptMode;
        float time;
        float expected;
    };
    // Each time folds back into the ramp's 0 to 1 range. Repeat takes 1.25 and -0.75 to 0.25,
    // while ping-pong takes 1.25 to 0.75 on the way back, where the ramp is 0.84375, and 2.25 to
    // 0.25 on the next way forward.
    const Case cases[] = {
        {"repeat after", 2, 1.25f, 0.15625f},
        {"repeat before", 2, -0.75f, 0.15625f},
        {"repeat far after", 2, 41.25f, 0.15625f},
        {"ping-pong after", 4, 1.25f, 0.84375f},
        {"ping-pong before", 4, -0.25f, 0.15625f},
        {"ping-pong second bounce", 4, 2.25f, 0.15625f},
        {"clamp after", 1, 7.0f, 1.0f},
        {"clamp before", 8, -3.0f, 0.0f},
        {"clamp at end", 8, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        AnimationCurveFloat wrapped = Ramp();
        wrapped.SetPreWrapMode(c.scriptMode);
        wrapped.SetPostWrapMode(c.scriptMode);
        EXPECT_NEAR(wrapped.Evaluate(c.time), c.expected, 1e-5f) << c.name;
        // The same call again, now with whatever the first one cached.
        EXPECT_NEAR(wrapped.Evaluate(c.time), c.expected, 1e-5f) << c.name << " (cached)";
        EXPECT_NEAR(wrapped.EvaluateUncached(c.time), c.expected, 1e-5f) << c.name << " (uncached)";
    }

    // Modes 1 and 8 both clamp, and 1 reads back as 8.
    curve.SetPostWrapMode(1);
    EXPECT_EQ(curve.GetPostWrapMode(), 8);
    curve.SetPostWrapMode(2);
    EXPECT_EQ(curve.GetPostWrapMode(), 2);
    curve.SetPreWrapMode(4);
    EXPECT_EQ(curve.GetPreWrapMode(), 4);
}

TEST(AnimationCurve, SegmentCacheNeverChangesTheResult)
{
    // Whatever order times come in, the cached evaluation equals the
    // uncached Hermite form, in every wrap mode.
    std::mt19937 rng(17);
    for (int mode : {2, 4, 8})
    {
        AnimationCurveFloat curve = RandomCurve(rng, 9);
        curve.SetPreWrapMode(mode);
        curve.SetPostWrapMode(mode);
        auto [first, last] = curve.TimeRange();
        float span = last - first;
        std::uniform_real_distribution<float> jump(first - 2 * span, last + 2 * span);
        std::vector<float> times;
        for (float t = first - span; t < last + span; t += span / 97.0f)
            times.push_back(t); // frame by frame
        for (int i = 0; i < 300; ++i)
            times.push_back(jump(rng)); // random jumps
        // The backward step differs from the forward one (span / 89 against span / 97), so the
        // times don't simply retrace the earlier samples.
        for (float t = last + span; t > first - span; t -= span / 89.0f)
            times.push_back(t); // backwards
        for (float t : times)
            ASSERT_NEAR(curve.Evaluate(t), curve.EvaluateUncached(t), 2e-3f) << "mode " << mode << " t " << t;

        // EvaluateClamped holds the end values outside the keys, which matches the wrapping
        // evaluation only in clamp mode.
        if (mode != 8)
            continue;
        for (float t : times)
            ASSERT_NEAR(curve.EvaluateClamped(t), curve.EvaluateUncached(t), 2e-3f) << "t " << t;
    }
}

TEST(AnimationCurve, SteppedKeysHoldTheLeftValue)
{
    AnimationCurveFloat curve;
    // An infinite slope on either side of a segment marks it as stepped: the left value holds
    // until the right key's time is reached.
    curve.InsertKey(Keyframe<float>(0.0f, 2.0f, 0.0f, kInf));
    curve.InsertKey(Keyframe<float>(1.0f, 5.0f));
    for (float t : {0.0f, 0.5f, 0.999f})
    {
        EXPECT_EQ(curve.Evaluate(t), 2.0f);
        EXPECT_EQ(curve.EvaluateClamped(t), 2.0f);
        EXPECT_EQ(curve.EvaluateUncached(t), 2.0f);
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);

    // Per component for vectors; all four components for quaternions.
    Keyframe<Vector3f> left(0.0f, Vector3f(1, 2, 3)), right(1.0f, Vector3f(4, 5, 6));
    // Only y is stepped, so y takes the left value 2 while x and z keep the 9 they held before the
    // call. The tangent's y becomes infinite in the same way.
    left.outSlope.y = kInf;
    Vector3f v(9, 9, 9), tangent(0, 0, 0);
    ApplySteppedValue(left, right, v);
    ApplySteppedTangent(left, right, tangent);
    EXPECT_EQ(v, Vector3f(9, 2, 9));
    EXPECT_EQ(tangent, Vector3f(0, kInf, 0));

    Keyframe<Quaternionf> ql(0.0f, Quaternionf(0, 0, 0, 1)), qr(1.0f, Quaternionf(1, 0, 0, 0));
    // One infinite component, here on the right key's incoming slope, is enough to step the whole
    // quaternion, since its components only make a rotation together.
    qr.inSlope.z = kInf;
    Quaternionf q(5, 5, 5, 5);
    ApplySteppedValue(ql, qr, q);
    EXPECT_EQ(q, Quaternionf(0, 0, 0, 1));

    AnimationCurveQuat rotation;
    rotation.InsertKey(ql);
    rotation.InsertKey(qr);
    EXPECT_EQ(rotation.EvaluateClamped(0.5f), Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurve, NearlyCoincidentKeysStayFinite)
{
    AnimationCurveFloat curve;
    curve.InsertKey(Keyframe<float>(0.0f, 0.0f, 1.0f, 1.0f));
    // The keys are only 0.00001 apart, so dividing by the segment's length yields very large
    // factors.
    curve.InsertKey(Keyframe<float>(0.00001f, 1.0f, 1.0f, 1.0f));
    for (float t : {0.0f, 0.000005f, 0.0000099f})
    {
        EXPECT_TRUE(std::isfinite(curve.Evaluate(t)));
        EXPECT_TRUE(std::isfinite(curve.EvaluateClamped(t)));
    }
}

TEST(AnimationCurve, NaNTimeStaysInsideTheKeys)
{
    AnimationCurveFloat curve = Ramp();
    curve.InsertKey(Keyframe<float>(2.0f, 0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No particular value is expected for NaN. The calls have to return, and the lookup after them
    // must still find the right segment.
    curve.Evaluate(nan);
    curve.EvaluateClamped(nan);
    curve.EvaluateUncached(nan);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurve, KeyEditsInsertEraseScaleAndInvalidate)
{
    AnimationCurveFloat curve = Ramp();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f); // fills the cache
    EXPECT_FLOAT_EQ(curve.EvaluateClamped(0.5f), 0.5f);

    // A second key at an existing time is refused with -1 and the old key keeps its value.
    EXPECT_EQ(curve.InsertKey(Keyframe<float>(1.0f, 9.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).value, 1.0f);

    EXPECT_EQ(curve.InsertKey(Keyframe<float>(0.5f, 3.0f)), 1);
    EXPECT_EQ(curve.GetKey(1).time, 0.5f);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f); // no stale segment
    EXPECT_EQ(curve.EvaluateClamped(0.5f), 3.0f);

    // The end index is exclusive: only the key at 0.5 goes, which leaves the plain ramp again.
    EXPECT_EQ(curve.EraseKeys(1, 2), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);

    curve.InsertKey(Keyframe<float>(2.0f, 0.0f, -1.0f, -1.0f));
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.TimeRange(), std::make_pair(0.0f, 4.0f));
    // Doubling the times halves the slopes, -1 to -0.5, so the shape is only stretched. The first
    // segment now spans 0 to 2 and its midpoint moves to time 1.
    EXPECT_EQ(curve.GetKey(2).inSlope, -0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.5f);
}

TEST(AnimationCurve, SegmentIndexWithAndWithoutHint)
{
    AnimationCurveFloat curve;
    for (int i = 0; i < 8; ++i)
        curve.InsertKey(Keyframe<float>(float(i), 0.0f));
    // Without a hint, times on the first or last key give -1. A time on an inner key belongs to
    // the segment that ends there, so 3.0 gives 2.
    EXPECT_EQ(curve.SegmentIndexAt(0.0f), -1);
    EXPECT_EQ(curve.SegmentIndexAt(7.0f), -1);
    EXPECT_EQ(curve.SegmentIndexAt(3.5f), 3);
    EXPECT_EQ(curve.SegmentIndexAt(3.0f), 2); // keys strictly before the time

    // A hint may be wrong or out of range, like -1 and 100, and must not change the answer.
    for (int hint : {-1, 0, 2, 3, 5, 6, 7, 100})
        for (float t : {0.5f, 2.5f, 3.5f, 4.5f, 6.5f})
            EXPECT_EQ(curve.SegmentIndexAt(hint, t), int(t)) << "hint " << hint << " t " << t;
    // With a hint, times outside the keys go to the nearest segment: 0 before the start, and 6 as
    // the last segment of eight keys.
    EXPECT_EQ(curve.SegmentIndexAt(-1, -5.0f), 0);
    EXPECT_EQ(curve.SegmentIndexAt(-1, 50.0f), 6);
}

TEST(AnimationCurve, VectorCurvesClampPerComponent)
{
    AnimationCurveVec3 curve;
    curve.InsertKey(Keyframe<Vector3f>(0.0f, Vector3f(0, 10, -4)));
    curve.InsertKey(Keyframe<Vector3f>(2.0f, Vector3f(2, 10, 4)));
    Vector3f mid = curve.EvaluateClamped(1.0f);
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 10.0f);
    EXPECT_FLOAT_EQ(mid.z, 0.0f);
    EXPECT_EQ(curve.EvaluateClamped(-5.0f), Vector3f(0, 10, -4));
    EXPECT_EQ(curve.EvaluateClamped(5.0f), Vector3f(2, 10, 4));
}

namespace
{

// Records the persistent form's field names and moves values through a buffer.
struct RecordingTransfer
{
    static constexpr bool kIsReading = false;
    std::vector<std::string> names;
    template <class T>
    void Transfer(T&, const char* name, int = 0)
    {
        names.push_back(name);
    }
};

// Stands in for stored data: overloads on the field's type supply the prepared keys for the key
// array and 1 for each integer field.
struct ReadingTransfer
{
    static constexpr bool kIsReading = true;
    AnimationCurveFloat::KeyArray keys;
    void Transfer(AnimationCurveFloat::KeyArray& data, const char*, int = 0) { data = keys; }
    void Transfer(int32_t& data, const char*, int = 0) { data = 1; }
};

} // namespace

TEST(AnimationCurve, PersistentFormNamesAndReadInvalidatesCaches)
{
    AnimationCurveFloat curve = Ramp();
    RecordingTransfer writer;
    curve.Transfer(writer);
    EXPECT_EQ(writer.names, (std::vector<std::string>{"m_Curve", "m_PreInfinity", "m_PostInfinity"}));

    // Fills the cache from the old ramp, so the read below has something to invalidate; a stale
    // segment would still give 0.5 instead of 4.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    ReadingTransfer reader;
    reader.keys = {Keyframe<float>(0.0f, 4.0f), Keyframe<float>(1.0f, 4.0f)};
    curve.Transfer(reader);
    EXPECT_EQ(curve.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(curve.GetPostWrapMode(), 2); // stored 1 = repeat
}

} // namespace Orvex
