/*
 * Checks the curve, gradient and emission arithmetic against numbers worked out by hand or by
 * brute-force sampling. A curve can be evaluated from its keyframes or, when isOptimized is set,
 * from polynomials, and the tests hold both ways to the same values. SetScalar refreshes the
 * polynomial form by itself; a test that writes the scalar directly has to build it and set the
 * flag. The emission tests pass one state from call to call, so the order of their calls matters.
 */
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvex
{
namespace
{
// All slopes are zero, so the value eases from key to key as a smoothstep, and keys of equal value
// give a constant.
void SetKeys(AnimationCurveFloat& curve, std::initializer_list<std::pair<float, float>> keys)
{
    std::vector<AnimationCurveFloat::KeyframeT> k;
    for (auto [t, v] : keys)
        k.emplace_back(t, v, 0.0f, 0.0f);
    curve.Assign(k.data(), k.data() + k.size());
}

TEST(MinMaxCurve, ModesAgainstHandComputedValues)
{
    MinMaxCurve def;
    // A fresh curve is the constant 1, whatever the time and random factor.
    EXPECT_FLOAT_EQ(def.Evaluate(0.3f, 0.7f), 1.0f);

    MinMaxCurve two;
    two.minMaxState = kMMCTwoCurves;
    SetKeys(two.maxCurve, {{0, 2}, {1, 2}});
    SetKeys(two.minCurve, {{0, 0}, {1, 0}});
    two.SetScalar(3.0f);
    EXPECT_TRUE(two.isOptimized);
    // The random factor blends from min to max: 0 + 0.25 * (2 - 0) = 0.5, times the scalar 3.
    EXPECT_FLOAT_EQ(two.Evaluate(0.5f, 0.25f), 1.5f);

    MinMaxCurve constants;
    constants.minMaxState = kMMCTwoConstants;
    SetKeys(constants.maxCurve, {{0, 1}, {1, 5}});
    SetKeys(constants.minCurve, {{0, 0}, {1, 0}});
    constants.SetScalar(2.0f);
    // A factor of 1 picks the max constant, 1 * 2; had the second key counted, the value at 0.9
    // would be near 10.
    EXPECT_FLOAT_EQ(constants.Evaluate(0.9f, 1.0f), 2.0f); // only the first keys count

    // A linear ramp 0 -> 1 in curve mode: Hermite with zero slopes is smoothstep.
    MinMaxCurve ramp;
    ramp.minMaxState = kMMCCurve;
    SetKeys(ramp.maxCurve, {{0, 0}, {1, 1}});
    ramp.SetScalar(2.0f);
    EXPECT_NEAR(ramp.Evaluate(0.5f, 0.0f), 1.0f, 1e-6f);
    // Smoothstep at 0.25 is 3/16 - 2/64 = 0.15625, doubled by the scalar to 0.3125.
    EXPECT_NEAR(ramp.Evaluate(0.25f, 0.0f), 2.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);
}

TEST(MinMaxCurve, PolynomialFormOnlyForShortCurvesSpanningTheUnitRange)
{
    MinMaxCurve three;
    three.minMaxState = kMMCCurve;
    SetKeys(three.maxCurve, {{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_TRUE(three.BuildPolynomials());
    // Three keys make two segments, and the middle key's time is where evaluation changes from one
    // to the other.
    EXPECT_FLOAT_EQ(three.polyMax.split, 0.5f);
    // BuildPolynomials only reports success; the caller sets the flag that makes Evaluate use the
    // result.
    three.isOptimized = true;
    EXPECT_NEAR(three.Evaluate(0.5f, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(three.Evaluate(0.75f, 1.0f), three.maxCurve.Evaluate(0.75f), 1e-5f);

    MinMaxCurve four;
    four.minMaxState = kMMCCurve;
    // Four keys need three segments, one more than the form holds.
    SetKeys(four.maxCurve, {{0, 0}, {0.3f, 1}, {0.6f, 0}, {1, 1}});
    EXPECT_FALSE(four.BuildPolynomials());
    MinMaxCurve late;
    late.minMaxState = kMMCCurve;
    // Only two keys, but the first is not at 0, which is enough to rule the form out.
    SetKeys(late.maxCurve, {{0.1f, 0}, {1, 1}});
    late.SetScalar(1.0f);
    EXPECT_FALSE(late.isOptimized);
    EXPECT_NEAR(late.Evaluate(1.0f, 0.0f), 1.0f, 1e-6f); // keyframe fallback

    // Changing the scalar through SetScalar keeps the optimised form in step.
    three.SetScalar(4.0f);
    EXPECT_NEAR(three.Evaluate(0.5f, 1.0f), 4.0f, 1e-5f);
}

TEST(MinMaxCurve, FindMinMaxCoversTheCurveTimesScalar)
{
    MinMaxCurve c;
    c.SetConstant(3.0f);
    auto r = c.FindMinMax();
    EXPECT_FLOAT_EQ(r.first, 3.0f); // mode 0 still reports the max curve (value 1) times the scalar
    EXPECT_FLOAT_EQ(r.second, 3.0f);

    MinMaxCurve hump;
    hump.minMaxState = kMMCCurve;
    SetKeys(hump.maxCurve, {{0, 0}, {0.5f, 2}, {1, -1}});
    hump.SetScalar(1.0f);
    r = hump.FindMinMax();
    EXPECT_FLOAT_EQ(r.first, -1.0f);
    EXPECT_FLOAT_EQ(r.second, 2.0f);
}

// The integral of the curve from 0 to t by small steps of its own evaluation.
std::pair<float, float> SampledIntegralRange(const MinMaxCurve& c, bool twice)
{
    // Both bounds start at 0 because the integral is 0 at t = 0, so the range includes 0 even for
    // a curve that is positive throughout.
    float lo = 0.0f, hi = 0.0f, integral = 0.0f, doubled = 0.0f;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
    {
        const float t = (i + 0.5f) / n;
        const float v = c.Evaluate(t, 1.0f) / n;
        // Must come before integral is advanced: the integral at the middle of this step is the
        // old value plus half of v, which already includes the step width.
        doubled += (integral + 0.5f * v) / n;
        integral += v;
        const float x = twice ? doubled : integral;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return {lo, hi};
}

TEST(MinMaxCurve, IntegralRangesOfConstantsCurvesAndLongCurves)
{
    MinMaxCurve constant;
    // The integral 4t peaks at 4 and the double integral 2t^2 at 2, both at t = 1.
    constant.SetConstant(4.0f);
    EXPECT_FLOAT_EQ(constant.FindIntegralMinMax().first, 0.0f);
    EXPECT_FLOAT_EQ(constant.FindIntegralMinMax().second, 4.0f);
    EXPECT_FLOAT_EQ(constant.FindDoubleIntegralMinMax().first, 0.0f);
    EXPECT_NEAR(constant.FindDoubleIntegralMinMax().second, 2.0f, 1e-5f);

    // -1 rising smoothly to 1: the integral dips to -5/16 at t = 0.5 and is back at 0 at t = 1.
    MinMaxCurve rising;
    rising.minMaxState = kMMCCurve;
    SetKeys(rising.maxCurve, {{0.0f, -1.0f}, {1.0f, 1.0f}});
    rising.isOptimized = rising.BuildPolynomials();
    ASSERT_TRUE(rising.isOptimized);
    // The curve is -1 + 6t^2 - 4t^3 and its integral -t + 2t^3 - t^4; at 0.5 that is -0.5 + 0.25 -
    // 0.0625.
    EXPECT_NEAR(rising.FindIntegralMinMax().first, -0.3125f, 1e-5f);
    EXPECT_NEAR(rising.FindIntegralMinMax().second, 0.0f, 1e-5f);

    // Four keys, not starting at 0: no two-segment form, the piecewise form answers the same ranges.
    MinMaxCurve wave;
    wave.minMaxState = kMMCCurve;
    // Set directly, so no polynomials are built here; the explicit build below follows once the
    // scalar and keys are in place.
    wave.scalar = 2.0f;
    SetKeys(wave.maxCurve, {{0.1f, 0.5f}, {0.3f, 1.0f}, {0.6f, -1.5f}, {0.9f, 0.2f}});
    wave.isOptimized = wave.BuildPolynomials();
    ASSERT_FALSE(wave.isOptimized);
    ASSERT_TRUE(wave.IsPolynomialCapable());
    for (const bool twice : {false, true})
    {
        const std::pair<float, float> expected = SampledIntegralRange(wave, twice);
        const std::pair<float, float> got = twice ? wave.FindDoubleIntegralMinMax() : wave.FindIntegralMinMax();
        EXPECT_NEAR(got.first, expected.first, twice ? 0.01f : 2e-3f) << twice;
        EXPECT_NEAR(got.second, expected.second, twice ? 0.01f : 2e-3f) << twice;
    }
    MultiSegmentPolynomial pieces;
    // Passing 1 rather than the curve's scalar of 2 keeps the pieces in the curve's own units.
    MinMaxCurve::BuildMultiSegment(pieces, wave.maxCurve, 1.0f);
    EXPECT_EQ(pieces.count, 5); // a flat start, three key segments, a flat end
    // Prepares the pieces for EvaluateIntegral, so it has to come first.
    MinMaxCurve::IntegrateMultiSegment(pieces);
    EXPECT_EQ(pieces.EvaluateIntegral(1.5f), 1.0f); // past the last piece
}

TEST(MinMaxCurve, PolynomialCapableUpToEightPieces)
{
    // Pieces are the gaps between keys plus a flat one at each end that falls short of 0 or 1.
    // Nine keys over the full range make 8 and ten make 9; seven keys from 0.1 to 0.9 make 6 + 2 =
    // 8 and eight make 9.
    struct Case
    {
        int keys;
        float first, last;
        bool capable;
    } cases[] = {{9, 0.0f, 1.0f, true}, {10, 0.0f, 1.0f, false}, {7, 0.1f, 0.9f, true}, {8, 0.1f, 0.9f, false}};
    for (const Case& c : cases)
    {
        MinMaxCurve curve;
        curve.minMaxState = kMMCCurve;
        std::vector<AnimationCurveFloat::KeyframeT> keys;
        for (int i = 0; i < c.keys; ++i)
            keys.emplace_back(c.first + (c.last - c.first) * i / (c.keys - 1), 1.0f, 0.0f, 0.0f);
        curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
        EXPECT_EQ(curve.IsPolynomialCapable(), c.capable) << c.keys << " keys from " << c.first;
        // In the two-curve mode the min curve counts too.
        curve.minMaxState = kMMCTwoCurves;
        EXPECT_EQ(curve.IsPolynomialCapable(), c.capable);
        // Moves the tested keys to the min curve and leaves the default curve as max, so the
        // answer must now come from the min side.
        std::swap(curve.maxCurve, curve.minCurve);
        EXPECT_EQ(curve.IsPolynomialCapable(), c.capable);
    }
}

TEST(MinMaxGradient, ModesAndFixedPointEvaluation)
{
    MinMaxGradient g;
    const GradientColorKey colors[2] = {{{0, 0, 0, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}};
    const GradientAlphaKey alphas[2] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    g.maxGradient.SetKeys(colors, 2, alphas, 2);
    g.minColor = ColorRGBA32(0, 0, 0, 0);
    g.maxColor = ColorRGBA32(200, 100, 50, 255);

    // Mode 0 returns the max colour and ignores both the gradient and the factor.
    EXPECT_EQ(g.Evaluate(0.5f, 0), g.maxColor);
    g.minMaxState = 2;
    // channel + floor((c - a) * f / 256)
    EXPECT_EQ(g.Evaluate(0.5f, 128), ColorRGBA32(100, 50, 25, 127));
    EXPECT_EQ(g.Evaluate(0.5f, 0), g.minColor);

    GradientSampleTable maxTable{}, minTable{};
    g.minMaxState = 1;
    g.BuildOptimized(maxTable, minTable);
    ASSERT_EQ(maxTable.count, 2);
    // u = 0.5 * 65535 + 0.5 -> 32768; f = (32768 * (2^24 / 65535 + 1)) >> 16 = 128; 255 * 128 / 256 -> 127
    const ColorRGBA32 mid = EvaluateOptimizedGradient(maxTable, 0.5f);
    EXPECT_EQ(mid.r, 127);
    // Both alpha keys are equal, so the blend adds nothing and rounding cannot lower it.
    EXPECT_EQ(mid.a, 255);
    EXPECT_EQ(EvaluateOptimizedGradient(maxTable, 1.0f).r, 255);
    GradientSampleTable single{};
    single.count = 1;
    // The table's contents are all zero, so the opaque white comes from the evaluator, not from a
    // stored key.
    EXPECT_EQ(EvaluateOptimizedGradient(single, 0.3f), ColorRGBA32(255, 255, 255, 255));
}

TEST(EmissionModule, RateCarriesItsFractionAcrossSteps)
{
    EmissionModule e;
    e.rate.SetConstant(10.0f);
    ParticleEmitState pair;
    float t = 0.0f;
    for (int step = 1; step <= 7; ++step)
    {
        // Each step is worth 10 * 0.016 = 0.16 particles: six steps reach 0.96 and emit none, the
        // seventh reaches 1.12, emits one and carries 0.12 on.
        const EmitCount n = e.ComputeEmitCount(pair, Vector3f(0, 0, 0), t, t + 0.016f, 0.016f, 5.0f);
        t += 0.016f;
        EXPECT_EQ(n.total, step == 7 ? 1 : 0) << "step " << step;
    }
    EXPECT_NEAR(pair.emitFraction, 0.12f, 1e-4f);
    // The interval is counted in steps: one particle every 6.25 of them.
    EXPECT_NEAR(pair.emitInterval, 1.0f / 0.16f, 1e-3f);

    e.rate.SetConstant(0.0f);
    const float before = pair.emitFraction;
    EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 0), 0.0f, 0.1f, 0.1f, 5.0f).total, 0);
    EXPECT_EQ(pair.emitInterval, 1.0f);
    // A zero rate leaves the carried fraction alone, so emission resumes where it stopped.
    EXPECT_EQ(pair.emitFraction, before);
}

TEST(EmissionModule, BurstsDistanceModeAndRandomRate)
{
    EmissionModule e;
    e.rate.SetConstant(0.0f);
    e.m_BurstCount = 2;
    e.burstTime[0] = 0.5f;
    e.burstCount[0] = 7;
    e.burstTime[1] = 5.0f;
    e.burstCount[1] = 3;
    ParticleEmitState pair;
    struct Case
    {
        float t0, t1;
        int expected;
    } cases[] = {{0.5f, 0.6f, 7}, {0.4f, 0.5f, 0}, {4.99f, 0.01f, 3}};
    // A step includes its start but not its end, so a burst at 0.5 fires once although two steps
    // touch it. When t0 is above t1 the 5 s loop has wrapped, and a burst placed exactly at 5
    // still fires.
    for (const Case& c : cases)
        EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 0), c.t0, c.t1, 0.02f, 5.0f).total, c.expected)
            << c.t0 << ".." << c.t1;
    // Now the wrapping step covers both the end and the new start of the loop, giving 3 + 7.
    e.burstTime[0] = 0.0f;
    EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 0), 4.99f, 0.01f, 0.02f, 5.0f).total, 10);

    e.m_Type = 1;
    e.rate.SetConstant(100.0f);
    EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 0), 0.5f, 0.6f, 0.1f, 5.0f).total, 0);
    // In this mode the rate is per unit travelled: speed 10 for 0.1 s covers 1 unit, hence 100,
    // and standing still emits none. Neither burst time falls within this step.
    EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 10), 0.5f, 0.6f, 0.1f, 5.0f).total, 100);

    e.m_Type = 0;
    e.m_BurstCount = 0;
    e.rate.SetTwoConstants(2.0f, 8.0f);
    // Drops the fraction carried over from the calls above, which could otherwise add to the
    // count.
    pair = ParticleEmitState();
    // The larger of the two constants sets the count here: 8 per second for one second.
    EXPECT_EQ(e.ComputeEmitCount(pair, Vector3f(0, 0, 0), 0.0f, 1.0f, 1.0f, 5.0f).total, 8);

    e.m_BurstCount = 9; // a stored count past the four slots
    e.CheckConsistency();
    EXPECT_EQ(e.m_BurstCount, 4);
}

} // namespace
} // namespace Orvex
