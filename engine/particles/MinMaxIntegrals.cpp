// The integral forms of MinMaxCurve: what the time-only simulation uses to
// move particles in closed form and to bound how far they can travel.

#include "engine/particles/MinMaxCurve.h"

#include "engine/particles/internal/CurveSegments.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
void Extend(float v, float& lo, float& hi)
{
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// Up to three real roots of A x^3 + B x^2 + C x + D.
int SolveCubic(float A, float B, float C, float D, float roots[3])
{
    int n = 0;
    // Below 1e-4 the cubic term is dropped and a quadratic or a line is solved instead.
    if (std::fabs(static_cast<double>(A)) >= static_cast<double>(1e-4f))
    {
        const double a = A, b = B, c = C, d = D;
        // Dividing by a and shifting x by f removes the square term; a negative disc then means
        // three distinct real roots. For the roots 1, 2 and 3 (coefficients 1, -6, 11, -6), f is
        // -2, g is -1/3 and q is 0, so disc is negative.
        const double e = c / a, f = b / (3.0 * a);
        const double g = e / 3.0 - f * f, h = g * g * g;
        const double q = d / (2.0 * a) + f * f * f - e * f / 2.0;
        const double disc = h + q * q;
        double root;
        if (disc >= 0.0)
        {
            const double l = std::cbrt(std::sqrt(disc) - q);
            root = l != 0.0 ? l - f - g / l : -f;
        }
        else
        {
            // A negative disc implies a negative g, so the square root is real; the clamp keeps
            // rounding from pushing acos out of its range. In the example cm - g / cm is about
            // 1.155, the cosine of 30 degrees brings it to 1, and subtracting f gives the root 3.
            const double m = std::sqrt(-h);
            const double cm = std::cbrt(m);
            root = (cm - g / cm) * std::cos(std::acos(std::clamp(-q / m, -1.0, 1.0)) / 3.0) - f;
        }
        const float x = static_cast<float>(root);
        roots[n++] = x;
        // The quadratic left after dividing out x.
        const float r = x * A + B, k = x * B + C + x * x * A;
        if (std::fabs(A) < 1e-5f)
        {
            if (std::fabs(r) > 1e-5f)
                roots[n++] = -k / r;
        }
        else if (r * r - 4.0f * A * k >= 0.0f)
        {
            // With x = 3 from the example, r is -3 and k is 2, so s is 1 and the other roots are 2
            // and 1.
            const float s = std::sqrt(r * r - 4.0f * A * k);
            roots[n++] = (s - r) / (2.0f * A);
            roots[n++] = (-r - s) / (2.0f * A);
        }
        return n;
    }
    if (std::fabs(B) < 1e-5f)
    {
        if (std::fabs(C) > 1e-5f)
            roots[n++] = -D / C;
        return n;
    }
    const float disc = C * C - 4.0f * B * D;
    if (disc >= 0.0f)
    {
        const float s = std::sqrt(disc);
        roots[n++] = (s - C) / (2.0f * B);
        roots[n++] = (-C - s) / (2.0f * B);
    }
    return n;
}

float Horner(const float c[4], float u)
{
    return c[3] + u * (c[2] + u * (c[1] + u * c[0]));
}

// Needs the curve's own coefficients, so it must run before they are divided for integration. For
// 2u + 1 over length 1 it gives 1 + 2 / 2 = 2.
float IntegralOver(const float c[4], float length)
{
    return length * (c[3] + length * (c[2] / 2.0f + length * (c[1] / 3.0f + length * c[0] / 4.0f)));
}

// Running totals: each piece starts from the integral of the pieces before it. The last piece's
// end is not read, so its stretch to 1.01 adds nothing here.
void OffsetIntegrals(MultiSegmentPolynomial& form)
{
    form.integralOffset[0] = 0.0f;
    for (int i = 1; i < form.count; ++i)
    {
        const float length = form.end[i - 1] - (i >= 2 ? form.end[i - 2] : 0.0f);
        form.integralOffset[i] = form.integralOffset[i - 1] + IntegralOver(form.segment[i - 1], length);
    }
}

int SegmentAt(const MultiSegmentPolynomial& form, float t)
{
    for (int i = 0; i < form.count; ++i)
        if (t <= form.end[i])
            return i;
    return -1;
}

// The integral's range over one piece starting at `start`: at the curve's zeros inside it and at its end.
template <class EvaluateFn>
void ExtendOverPiece(const float curve[4], float start, float finish, EvaluateFn&& integral, float& lo, float& hi)
{
    // The integral turns where the curve itself crosses zero, so the undivided coefficients are
    // solved. The start needs no test: it is the previous piece's end, or t = 0, which the
    // callers' starting range covers.
    float roots[3];
    const int n = SolveCubic(curve[0], curve[1], curve[2], curve[3], roots);
    for (int k = 0; k < n; ++k)
    {
        const float t = start + roots[k];
        if (t >= start && t < finish)
            Extend(integral(t), lo, hi);
    }
    Extend(integral(finish), lo, hi);
}
} // namespace

float MultiSegmentPolynomial::EvaluateIntegral(float t) const
{
    const int i = SegmentAt(*this, t);
    if (i < 0)
        return 1.0f;
    const float u = t - (i > 0 ? end[i - 1] : 0.0f);
    // For constants 1 up to 0.2 and 3 after it, t = 0.5 gives u = 0.3 and 0.2 + 0.3 * 3 = 1.1.
    return integralOffset[i] + u * Horner(segment[i], u);
}

float MultiSegmentPolynomial::EvaluateDoubleIntegral(float t) const
{
    const int i = SegmentAt(*this, t);
    if (i < 0)
        return 1.0f;
    const float u = t - (i > 0 ? end[i - 1] : 0.0f);
    // The area gathered before this piece keeps adding linearly, hence the middle term. With the
    // same two constants: 0.02 + 0.3 * 0.2 + 0.09 * 1.5 = 0.215.
    return doubleIntegralOffset[i] + u * integralOffset[i] + u * u * Horner(segment[i], u);
}

const AnimationCurveFloat& MinMaxCurve::MinFormCurve() const
{
    // Must choose as BuildPolynomials does, or the piecewise and two-segment forms would disagree.
    return minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants ? minCurve : maxCurve;
}

// Changes the coefficients in place so that u times the cubic is the integral from the segment's
// start; d stays, as its divisor is 1. Afterwards the form's own Evaluate no longer gives the
// curve, and a second call would divide again.
void MinMaxCurve::IntegratePolynomials(MinMaxPolynomial& form)
{
    for (auto& s : form.segment)
    {
        s[0] /= 4.0f;
        s[1] /= 3.0f;
        s[2] /= 2.0f;
    }
}

void MinMaxCurve::DoubleIntegratePolynomials(MinMaxPolynomial& form)
{
    // Taken first, while the coefficients still describe the curve.
    form.integralAtSplit = IntegralOver(form.segment[0], form.split);
    for (auto& s : form.segment)
    {
        // Integrating the nth power of u twice divides by (n + 1)(n + 2): 4 * 5, 3 * 4, 2 * 3 and
        // 1 * 2. The evaluator multiplies in the remaining u * u.
        s[0] /= 20.0f;
        s[1] /= 12.0f;
        s[2] /= 6.0f;
        s[3] /= 2.0f;
    }
}

float MinMaxCurve::EvaluateIntegral(const MinMaxPolynomial& f, float t)
{
    // Up to split the second term vanishes; past it u1 stays at split and covers the whole first
    // segment. With split 0.4 and t 0.7 they are 0.4 and 0.3.
    const float u1 = std::min(t, f.split), u2 = std::max(0.0f, t - f.split);
    return u1 * Horner(f.segment[0], u1) + u2 * Horner(f.segment[1], u2);
}

float MinMaxCurve::EvaluateDoubleIntegral(const MinMaxPolynomial& f, float t)
{
    const float u1 = std::min(t, f.split), u2 = std::max(0.0f, t - f.split);
    return u1 * u1 * Horner(f.segment[0], u1) + u2 * f.integralAtSplit + u2 * u2 * Horner(f.segment[1], u2);
}

// Keys at 0.2 and 0.6 give three pieces: flat to 0.2, a cubic to 0.6 and flat to the end. At most
// eight are kept; IsPolynomialCapable tells whether a curve fits. With two or more keys the values
// go in unscaled and factor is applied at the end.
void MinMaxCurve::BuildMultiSegment(MultiSegmentPolynomial& form, const AnimationCurveFloat& curve, float factor)
{
    form = MultiSegmentPolynomial();
    form.count = 1;
    form.end[0] = 1.01f;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    if (keys == 1)
    {
        form.segment[0][3] = factor * curve.GetKey(0).value;
        return;
    }
    constexpr int kMax = MultiSegmentPolynomial::kMaxSegments;
    int n = 0;
    if (curve.GetKey(0).time != 0.0f)
    {
        form.segment[n][3] = curve.GetKey(0).value;
        form.end[n++] = curve.GetKey(0).time;
    }
    for (int i = 0; i + 1 < keys && n < kMax; ++i, ++n)
    {
        CurveSegmentCoefficients(curve, i, form.segment[n]);
        form.end[n] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f && n < kMax)
    {
        std::fill(form.segment[n], form.segment[n] + 4, 0.0f);
        form.segment[n][3] = curve.GetKey(keys - 1).value;
        form.end[n++] = 1.0f;
    }
    form.count = n;
    // Reaching a little past 1 keeps a t that rounding pushed above 1 inside the last piece;
    // beyond the last end the evaluators return 1.
    form.end[n - 1] = 1.01f;
    for (int i = 0; i < n; ++i)
        for (float& c : form.segment[i])
            c *= factor;
}

void MinMaxCurve::IntegrateMultiSegment(MultiSegmentPolynomial& form)
{
    OffsetIntegrals(form);
    for (int i = 0; i < form.count; ++i)
    {
        form.segment[i][0] /= 4.0f;
        form.segment[i][1] /= 3.0f;
        form.segment[i][2] /= 2.0f;
    }
}

void MinMaxCurve::DoubleIntegrateMultiSegment(MultiSegmentPolynomial& form)
{
    OffsetIntegrals(form);
    for (int i = 0; i < form.count; ++i)
    {
        form.segment[i][0] /= 20.0f;
        form.segment[i][1] /= 12.0f;
        form.segment[i][2] /= 6.0f;
        form.segment[i][3] /= 2.0f;
    }
    form.doubleIntegralOffset[0] = 0.0f;
    for (int i = 0; i + 1 < form.count; ++i)
    {
        // Carries the double integral to the next piece's start with the same three terms
        // EvaluateDoubleIntegral uses, so the segments must be divided by now.
        const float L = std::max(0.0f, form.end[i] - (i > 0 ? form.end[i - 1] : 0.0f));
        form.doubleIntegralOffset[i + 1] =
            form.doubleIntegralOffset[i] + L * form.integralOffset[i] + L * L * Horner(form.segment[i], L);
    }
}

std::pair<float, float> MinMaxCurve::FindIntegralMinMax() const
{
    float lo = 0.0f, hi = 0.0f;
    if (isOptimized)
    {
        for (const MinMaxPolynomial* source : {&polyMax, &polyMin})
        {
            // A copy is integrated, since the zeros are still sought in the source's own
            // coefficients.
            MinMaxPolynomial integrated = *source;
            IntegratePolynomials(integrated);
            auto integral = [&integrated](float t) { return EvaluateIntegral(integrated, t); };
            ExtendOverPiece(source->segment[0], 0.0f, source->split, integral, lo, hi);
            ExtendOverPiece(source->segment[1], source->split, 1.0f, integral, lo, hi);
        }
        return {lo, hi};
    }
    for (const AnimationCurveFloat* curve : {&maxCurve, &MinFormCurve()})
    {
        MultiSegmentPolynomial source;
        BuildMultiSegment(source, *curve, scalar);
        MultiSegmentPolynomial integrated = source;
        IntegrateMultiSegment(integrated);
        auto integral = [&integrated](float t) { return integrated.EvaluateIntegral(t); };
        for (int i = 0; i < source.count; ++i)
            ExtendOverPiece(source.segment[i], i > 0 ? source.end[i - 1] : 0.0f, source.end[i], integral, lo, hi);
    }
    return {lo, hi};
}

std::pair<float, float> MinMaxCurve::FindDoubleIntegralMinMax() const
{
    float lo = 0.0f, hi = 0.0f;
    auto sample = [&lo, &hi](auto&& evaluate)
    {
        // No zeros are solved for here: the range comes from 20 samples, from 0.05 to about 1.
        // Repeated adding can carry t a hair past 1, which the 1.01 end of the pieces allows for.
        float t = 0.05f;
        for (int k = 0; k < 20; ++k, t += 0.05f)
            Extend(evaluate(t), lo, hi);
    };
    if (isOptimized)
    {
        for (const MinMaxPolynomial* source : {&polyMax, &polyMin})
        {
            MinMaxPolynomial integrated = *source;
            DoubleIntegratePolynomials(integrated);
            sample([&integrated](float t) { return EvaluateDoubleIntegral(integrated, t); });
        }
        return {lo, hi};
    }
    for (const AnimationCurveFloat* curve : {&maxCurve, &MinFormCurve()})
    {
        MultiSegmentPolynomial integrated;
        BuildMultiSegment(integrated, *curve, scalar);
        DoubleIntegrateMultiSegment(integrated);
        sample([&integrated](float t) { return integrated.EvaluateDoubleIntegral(t); });
    }
    return {lo, hi};
}

MinMaxCurveIntegral::MinMaxCurveIntegral(const MinMaxCurve& curve, bool twice) : m_Twice(twice)
{
    // Constant modes integrate the values the curve evaluates to, whatever its keys.
    if (curve.minMaxState == kMMCScalar)
    {
        m_Form = kConstants;
        m_MinValue = m_MaxValue = curve.scalar;
        return;
    }
    if (curve.minMaxState == kMMCTwoConstants)
    {
        m_Form = kConstants;
        m_MinValue = curve.minCurve.GetKeyCount() > 0 ? curve.scalar * curve.minCurve.GetKey(0).value : 0.0f;
        m_MaxValue = curve.maxCurve.GetKeyCount() > 0 ? curve.scalar * curve.maxCurve.GetKey(0).value : 0.0f;
        return;
    }
    if (curve.isOptimized)
    {
        m_Form = kTwoSegments;
        // Copies, as integration overwrites coefficients the curve still evaluates with.
        m_PolyMin = curve.polyMin;
        m_PolyMax = curve.polyMax;
        for (MinMaxPolynomial* form : {&m_PolyMin, &m_PolyMax})
            twice ? MinMaxCurve::DoubleIntegratePolynomials(*form) : MinMaxCurve::IntegratePolynomials(*form);
        return;
    }
    m_Form = kPieces;
    MinMaxCurve::BuildMultiSegment(m_PiecesMin, curve.MinFormCurve(), curve.scalar);
    MinMaxCurve::BuildMultiSegment(m_PiecesMax, curve.maxCurve, curve.scalar);
    for (MultiSegmentPolynomial* form : {&m_PiecesMin, &m_PiecesMax})
        twice ? MinMaxCurve::DoubleIntegrateMultiSegment(*form) : MinMaxCurve::IntegrateMultiSegment(*form);
}

float MinMaxCurveIntegral::Evaluate(float t, float r) const
{
    float lo, hi;
    switch (m_Form)
    {
    case kConstants:
        // A constant v integrates to v * t, and twice to v * t * t / 2: for v = 4 at t = 0.5 these
        // are 2 and 0.5.
        lo = m_MinValue * (m_Twice ? 0.5f * t * t : t);
        hi = m_MaxValue * (m_Twice ? 0.5f * t * t : t);
        break;
    case kTwoSegments:
        lo = m_Twice ? MinMaxCurve::EvaluateDoubleIntegral(m_PolyMin, t) : MinMaxCurve::EvaluateIntegral(m_PolyMin, t);
        hi = m_Twice ? MinMaxCurve::EvaluateDoubleIntegral(m_PolyMax, t) : MinMaxCurve::EvaluateIntegral(m_PolyMax, t);
        break;
    default:
        lo = m_Twice ? m_PiecesMin.EvaluateDoubleIntegral(t) : m_PiecesMin.EvaluateIntegral(t);
        hi = m_Twice ? m_PiecesMax.EvaluateDoubleIntegral(t) : m_PiecesMax.EvaluateIntegral(t);
        break;
    }
    // Blending after integration equals integrating the blend, because r does not depend on t.
    return (1.0f - r) * lo + r * hi;
}

} // namespace Orvex
