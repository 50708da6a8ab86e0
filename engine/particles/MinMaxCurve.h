#pragma once

#include "engine/base/math/AnimationCurve.h"
#include "engine/base/math/Color.h"
#include "engine/base/math/Gradient.h"

#include <cstdint>
#include <utility>

namespace Orvex
{
// Two cubic segments over [0, 1] with the split time between them; the
// coefficients already include the curve's scalar.
struct MinMaxPolynomial
{
    float segment[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}}; // a, b, c, d in u
    float split = 1.0f;
    float integralAtSplit = 0.0f;

    float Evaluate(float t) const
    {
        const float* s = segment[0];
        float u = t;
        if (t > split)
        {
            s = segment[1];
            u = t - split;
        }
        return ((s[0] * u + s[1]) * u + s[2]) * u + s[3];
    }
};

// Up to eight cubic pieces over [0, 1.01], each in u = t - the previous
// piece's end, with the running integrals at each piece's start.
struct MultiSegmentPolynomial
{
    static constexpr int kMaxSegments = 8;
    float segment[kMaxSegments][4] = {};
    float integralOffset[kMaxSegments] = {};
    float doubleIntegralOffset[kMaxSegments] = {};
    float end[kMaxSegments] = {};
    int32_t count = 0;

    // Integrals from 0 to t of an integrated (or doubly integrated) form; 1 past the last end.
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
};

enum MinMaxCurveState : int16_t
{
    kMMCScalar = 0,
    kMMCCurve = 1,
    kMMCTwoCurves = 2,
    kMMCTwoConstants = 3,
};

// A particle setting that may vary over a particle's life or between
// particles: a scalar, two keyframe curves and how they combine.
class MinMaxCurve
{
public:
    MinMaxCurve();

    // t: normalised time in [0, 1]; r: the particle's random factor in [0, 1].
    float Evaluate(float t, float r) const;
    // Rebuilds the polynomial forms; callers store the answer in isOptimized.
    bool BuildPolynomials();
    // Sets the scalar and rebuilds, so optimised curves follow it.
    void SetScalar(float value);
    std::pair<float, float> FindMinMax() const;
    float GetUpperBound() const { return FindMinMax().second; }
    // Whether the piecewise form of the time-only simulation can hold the curve(s).
    bool IsPolynomialCapable() const;
    // Ranges over t in [0, 1] of the integral and the double integral from 0 to t
    // (both include 0): the displacement bounds of the time-only simulation.
    std::pair<float, float> FindIntegralMinMax() const;
    std::pair<float, float> FindDoubleIntegralMinMax() const;

    // Integral forms, taken on copies of polyMax and polyMin.
    static void IntegratePolynomials(MinMaxPolynomial& form);
    static void DoubleIntegratePolynomials(MinMaxPolynomial& form);
    static float EvaluateIntegral(const MinMaxPolynomial& integrated, float t);
    static float EvaluateDoubleIntegral(const MinMaxPolynomial& integrated, float t);
    static void BuildMultiSegment(MultiSegmentPolynomial& form, const AnimationCurveFloat& curve, float factor);
    static void IntegrateMultiSegment(MultiSegmentPolynomial& form);
    static void DoubleIntegrateMultiSegment(MultiSegmentPolynomial& form);
    // The curves the min and max forms come from (the max curve twice outside the two-curve modes).
    const AnimationCurveFloat& MinFormCurve() const;

    // Constant helpers for code and tests.
    void SetConstant(float value);
    void SetTwoConstants(float minValue, float maxValue);

    MinMaxPolynomial polyMax;
    MinMaxPolynomial polyMin;
    float scalar = 1.0f;
    int16_t minMaxState = kMMCScalar;
    bool isOptimized = false;
    AnimationCurveFloat maxCurve;
    AnimationCurveFloat minCurve;

    static bool BuildPolynomial(MinMaxPolynomial& form, const AnimationCurveFloat& curve, float factor);

    static const char* GetTypeString() { return "MinMaxCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if constexpr (TransferFunction::kIsReading)
            isOptimized = BuildPolynomials();
    }
    static void FindCurveMinMax(const AnimationCurveFloat& curve, float& minValue, float& maxValue);
};

// The integral (or, with twice, the double integral) from 0 to t of one
// curve at a particle's random factor r, set up once for many particles.
class MinMaxCurveIntegral
{
public:
    MinMaxCurveIntegral(const MinMaxCurve& curve, bool twice);
    float Evaluate(float t, float r) const;

private:
    enum Form
    {
        kConstants,
        kTwoSegments,
        kPieces
    };
    Form m_Form;
    bool m_Twice;
    float m_MinValue = 0.0f, m_MaxValue = 0.0f;
    MinMaxPolynomial m_PolyMin, m_PolyMax;
    MultiSegmentPolynomial m_PiecesMin, m_PiecesMax;
};

// 8-bit blend: each channel a + floor((c - a) * f / 256), f in [0, 256].
ColorRGBA32 Lerp8(ColorRGBA32 a, ColorRGBA32 c, int f);
// One flattened gradient evaluated in fixed point.
ColorRGBA32 EvaluateOptimizedGradient(const GradientSampleTable& table, float t);

// The colour counterpart of MinMaxCurve.
class MinMaxGradient
{
public:
    ColorRGBA32 Evaluate(float t, uint8_t randomByte) const;
    // The flattened forms the colour modules keep next to the gradient.
    void BuildOptimized(GradientSampleTable& maxTable, GradientSampleTable& minTable) const;
    static ColorRGBA32 EvaluateOptimized(const GradientSampleTable& maxTable, const GradientSampleTable& minTable,
                                         float t, uint8_t randomByte);

    static const char* GetTypeString() { return "MinMaxGradient"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = 0;
};

} // namespace Orvex
