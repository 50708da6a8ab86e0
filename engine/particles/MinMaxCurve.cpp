/*
 * Evaluates particle settings that vary over a particle's life or between particles, as floats and
 * as colours. A curve of at most three keys, spanning 0 to 1 if it has two or more, becomes two
 * cubics with the scalar multiplied in; Evaluate reads these while isOptimized is true and
 * otherwise samples the keyframes. The cubics are a cache of curves, scalar and mode, so a change
 * to one of these needs BuildPolynomials again. Gradients have a similar fast path through sample
 * tables that the caller keeps.
 */
#include "engine/particles/MinMaxCurve.h"

#include "engine/particles/internal/CurveSegments.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
void SetFlatCurve(AnimationCurveFloat& curve, float value)
{
    const AnimationCurveFloat::KeyframeT keys[2] = {{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}};
    curve.Assign(keys, keys + 2);
}

float FirstKeyValue(const AnimationCurveFloat& curve)
{
    // A curve without keys counts as 0.
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void ExtendRange(float v, float& lo, float& hi)
{
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    SetFlatCurve(maxCurve, 1.0f);
    SetFlatCurve(minCurve, 0.0f);
    isOptimized = BuildPolynomials();
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    // Takes only the first keys, so t has no effect: with scalar 2, keys 1 and 3 and r 0.25 the
    // result is 0.75 * 2 + 0.25 * 6 = 3.
    if (minMaxState == kMMCTwoConstants)
        return (1.0f - r) * (scalar * FirstKeyValue(minCurve)) + r * (scalar * FirstKeyValue(maxCurve));
    if (minMaxState == kMMCScalar)
        return scalar;
    if (isOptimized)
    {
        const float lo = polyMin.Evaluate(t);
        const float hi = polyMax.Evaluate(t);
        // No scalar here, as the cubics contain it. With a single curve both forms are built from
        // the same keys, so r cancels out.
        return (1.0f - r) * lo + r * hi;
    }
    const float m = maxCurve.Evaluate(t) * scalar;
    if (minMaxState == kMMCTwoCurves)
        return (1.0f - r) * (minCurve.Evaluate(t) * scalar) + r * m;
    return m;
}

bool MinMaxCurve::BuildPolynomial(MinMaxPolynomial& form, const AnimationCurveFloat& curve, float factor)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    // The cubics have no flat part before the first key or after the last, so the keys must reach
    // both ends.
    if (keys >= 2 && (std::fabs(curve.GetKey(0).time) > 1e-4f || std::fabs(curve.GetKey(keys - 1).time - 1.0f) > 1e-4f))
        return false;
    MinMaxPolynomial built;
    if (keys == 1)
    {
        built.segment[0][3] = built.segment[1][3] = factor * curve.GetKey(0).value;
    }
    else if (keys >= 2)
    {
        float start[2] = {0.0f, 1.0f};
        for (int s = 0; s < 2; ++s)
        {
            if (s + 1 < keys)
            {
                CurveSegmentCoefficients(curve, s, built.segment[s]);
                start[s] = curve.GetKey(s).time;
            }
            else
            {
                // Two keys give one cubic; split becomes 1, and Evaluate moves to the second
                // segment only for t above it.
                std::copy(built.segment[s - 1], built.segment[s - 1] + 4, built.segment[s]);
                start[s] = 1.0f;
            }
        }
        for (auto& segment : built.segment)
            for (float& c : segment)
                c *= factor;
        built.split = start[1];
    }
    // Written only on success: a refused curve leaves form as it was, so isOptimized must be
    // checked before the form is read.
    form = built;
    return true;
}

bool MinMaxCurve::BuildPolynomials()
{
    if (!BuildPolynomial(polyMax, maxCurve, scalar))
        return false;
    const bool twoCurves = minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
    return BuildPolynomial(polyMin, twoCurves ? minCurve : maxCurve, scalar);
}

void MinMaxCurve::SetScalar(float value)
{
    scalar = value;
    isOptimized = BuildPolynomials();
}

void MinMaxCurve::SetConstant(float value)
{
    // Set before SetScalar, whose rebuild picks the source of polyMin by this mode.
    minMaxState = kMMCScalar;
    SetScalar(value);
}

void MinMaxCurve::SetTwoConstants(float minValue, float maxValue)
{
    minMaxState = kMMCTwoConstants;
    SetFlatCurve(minCurve, minValue);
    SetFlatCurve(maxCurve, maxValue);
    SetScalar(1.0f);
}

namespace
{
// One piece between neighbouring keys, plus a flat one before a first key that is not at 0 and
// after a last key that is not at 1: eight keys from 0.1 to 0.9 need 7 + 2 = 9.
int PiecesNeeded(const AnimationCurveFloat& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return 1;
    int pieces = keys;
    if (curve.GetKey(keys - 1).time != 1.0f)
        ++pieces;
    if (curve.GetKey(0).time == 0.0f)
        --pieces;
    return pieces;
}
} // namespace

bool MinMaxCurve::IsPolynomialCapable() const
{
    constexpr int kMaxPieces = 8;
    if (PiecesNeeded(maxCurve) > kMaxPieces)
        return false;
    const bool twoCurves = minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
    return !twoCurves || PiecesNeeded(minCurve) <= kMaxPieces;
}

// A cubic's extremes lie at its ends or where its derivative is zero, so each segment is tested
// there. An empty curve leaves lo and hi untouched.
void MinMaxCurve::FindCurveMinMax(const AnimationCurveFloat& curve, float& lo, float& hi)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    ExtendRange(curve.GetKey(0).value, lo, hi);
    for (int i = 0; i + 1 < keys; ++i)
    {
        float c[4];
        CurveSegmentCoefficients(curve, i, c);
        const float t0 = curve.GetKey(i).time, t1 = curve.GetKey(i + 1).time;
        const float length = t1 - t0;
        auto value = [&](float u) { return ((c[0] * u + c[1]) * u + c[2]) * u + c[3]; };
        float roots[2];
        int rootCount = 0;
        const float a3 = 3.0f * c[0], b2 = 2.0f * c[1];
        if (std::fabs(a3) < 1e-5f)
        {
            // The derivative is nearly linear here. For -u * u + u, b2 is -2 and c[2] is 1, giving
            // the root 0.5 and the value 0.25.
            if (std::fabs(b2) > 1e-5f)
                roots[rootCount++] = -c[2] / b2;
        }
        else
        {
            const float disc = 4.0f * c[1] * c[1] - 12.0f * c[0] * c[2];
            if (disc >= 0.0f)
            {
                const float s = std::sqrt(disc);
                roots[rootCount++] = (-b2 + s) / (2.0f * a3);
                roots[rootCount++] = (-b2 - s) / (2.0f * a3);
            }
        }
        for (int k = 0; k < rootCount; ++k)
            if (roots[k] >= 0.0f && t0 + roots[k] < t1)
                ExtendRange(value(roots[k]), lo, hi);
        ExtendRange(value(length), lo, hi);
    }
}

std::pair<float, float> MinMaxCurve::FindMinMax() const
{
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    FindCurveMinMax(maxCurve, lo, hi);
    if (minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants)
        FindCurveMinMax(minCurve, lo, hi);
    return {lo * scalar, hi * scalar};
}

ColorRGBA32 Lerp8(ColorRGBA32 a, ColorRGBA32 c, int f)
{
    ColorRGBA32 out;
    for (int i = 0; i < 4; ++i)
    {
        const int d = (static_cast<int>(c[i]) - static_cast<int>(a[i])) * f;
        // floor division by 256 also for negative differences
        out[i] = static_cast<uint8_t>(a[i] + (d >> 8));
    }
    return out;
}

ColorRGBA32 EvaluateOptimizedGradient(const GradientSampleTable& table, float t)
{
    if (table.count <= 1)
        return ColorRGBA32(255, 255, 255, 255);
    uint32_t u = static_cast<uint32_t>(std::clamp(t, 0.0f, 1.0f) * 65535.0f + 0.5f);
    u = std::clamp(u, table.times[0], table.times[table.count - 1]);
    int k = 1;
    // Stops at the first entry at or above u, so the entry before it is not above u and the
    // unsigned subtraction below cannot wrap.
    while (k < table.count - 1 && table.times[k] < u)
        ++k;
    const uint32_t f = ((u - table.times[k - 1]) * table.stepFactors[k]) >> 16;
    return Lerp8(table.colors[k - 1], table.colors[k], static_cast<int>(f));
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint8_t randomByte) const
{
    switch (minMaxState)
    {
    case 0:
        return maxColor;
    case 1:
        return maxGradient.Evaluate(t);
    case 2:
        // A byte ends at 255, not 256, so the blend stops just short of maxColor: a channel going
        // from 0 to 255 reaches 254.
        return Lerp8(minColor, maxColor, randomByte);
    default:
        return Lerp8(minGradient.Evaluate(t), maxGradient.Evaluate(t), randomByte);
    }
}

void MinMaxGradient::BuildOptimized(GradientSampleTable& maxTable, GradientSampleTable& minTable) const
{
    maxGradient.BuildSampleTable(maxTable);
    if (minMaxState == 3)
        minGradient.BuildSampleTable(minTable);
}

ColorRGBA32 MinMaxGradient::EvaluateOptimized(const GradientSampleTable& maxTable, const GradientSampleTable& minTable,
                                              float t, uint8_t randomByte)
{
    return Lerp8(EvaluateOptimizedGradient(minTable, t), EvaluateOptimizedGradient(maxTable, t), randomByte);
}

} // namespace Orvex
