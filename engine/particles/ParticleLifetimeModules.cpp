/*
 * Applies the over-lifetime and by-speed modules to particles, scaling colours and sizes and
 * adding to rotation, velocity and position. The Update methods work on [first, end) and mostly
 * accumulate into the arrays, so base values must be there first, whereas the UpdateProcedural
 * methods add the closed-form change since birth to the whole buffer. Random factors come from the
 * particle's stored seed plus a module constant and so stay the same from step to step, except in
 * ForceModule's per-frame mode, which draws from the module's own generator. The by-speed and
 * clamp modules read velocity plus animatedVelocity, so they see only what earlier modules have
 * added.
 */
#include "engine/particles/ParticleLifetimeModules.h"

#include "engine/base/math/WindZones.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Added to a particle's seed so that modules don't share one random sequence. Update and
// UpdateProcedural of a module must use the same constant, or a particle would get different
// factors in the two. Changing a value changes the look of existing effects that use random curves
// or gradients.
constexpr uint32_t kColorSeed = 0x591BC05Cu;
constexpr uint32_t kColorBySpeedSeed = 0x40EB95E4u;
constexpr uint32_t kSizeSeed = 0x8D2C8431u;
constexpr uint32_t kSizeBySpeedSeed = 0xF3857F6Fu;
constexpr uint32_t kRotationSeed = 0x6AED452Eu;
constexpr uint32_t kRotationBySpeedSeed = 0xDEC4AEA1u;
constexpr uint32_t kSheetFrameSeed = 0x13740583u;
constexpr uint32_t kSheetRowSeed = 0xAF502044u;
// Unsigned subtraction wraps, so this is the well-defined value 3774601268.
constexpr uint32_t kVelocitySeed = 0u - 520366028u;
constexpr uint32_t kForceSeed = 0x12460F3Bu;
constexpr uint32_t kClampSeed = 0x13371337u;

// The lifetime field counts down: a particle born with 4 seconds and with 1 left has the age 0.75.
// A startLifetime of zero would divide by zero, so it has to be non-zero for the particles passed
// in.
float NormalizedAge(const ParticleBuffer& b, uint32_t i)
{
    return (b.startLifetime[i] - b.lifetime[i]) / b.startLifetime[i];
}

// Maps the total speed linearly so that range.x gives 0 and range.y gives 1. For the range 2 to 6,
// speed 5 gives 5 * 0.25 - 0.5 = 0.75. The two ends must differ, which the CheckConsistency
// methods of the by-speed modules arrange.
float SpeedParameter(const ParticleBuffer& b, uint32_t i, const SpeedRange& range)
{
    const float scale = 1.0f / (range.y - range.x);
    const float offset = -range.x * scale;
    const float t = Magnitude(b.velocity[i] + b.animatedVelocity[i]) * scale + offset;
    return std::clamp(t, 0.0f, 1.0f);
}

// Three factors of one particle: draws 1, 2 and 3 of its seed plus the module's constant.
Vector3f AxisFactors(uint32_t seed, uint32_t constant)
{
    ParticleRand r(seed + constant);
    // Drawn into locals one by one, because C++ leaves the evaluation order of function arguments
    // open and the axes could otherwise swap their factors.
    const float fx = r.GetFloat();
    const float fy = r.GetFloat();
    const float fz = r.GetFloat();
    return Vector3f(fx, fy, fz);
}

uint8_t ColorFactor(uint32_t seed, uint32_t constant)
{
    ParticleRand r(seed + constant);
    return ParticleRand::ColorByte(r.Get());
}

// Adding 1 before the shift makes 255 an exact identity: 255 * 256 >> 8 is 255, while a factor of
// 0 still gives 0. For example, 200 times 127 gives 200 * 128 >> 8 = 100.
uint8_t MultiplyChannel(uint8_t channel, uint8_t by)
{
    return static_cast<uint8_t>((static_cast<uint32_t>(channel) * (static_cast<uint32_t>(by) + 1)) >> 8);
}

ColorRGBA32 Multiply(ColorRGBA32 c, ColorRGBA32 g)
{
    return ColorRGBA32(MultiplyChannel(c.r, g.r), MultiplyChannel(c.g, g.g), MultiplyChannel(c.b, g.b),
                       MultiplyChannel(c.a, g.a));
}

// The colour modules' gradient value at t with the particle's byte.
struct GradientEvaluator
{
    explicit GradientEvaluator(const MinMaxGradient& g) : gradient(g)
    {
        // The tables are built once per Update instead of once per particle. In the other states
        // they stay unfilled, and the call operator goes to the gradient itself.
        if (g.minMaxState == 1 || g.minMaxState == 3)
            g.BuildOptimized(maxTable, minTable);
    }
    ColorRGBA32 operator()(float t, uint8_t b) const
    {
        // This state reads a single table, so the particle's random byte has no influence.
        if (gradient.minMaxState == 1)
            return EvaluateOptimizedGradient(maxTable, t);
        if (gradient.minMaxState == 3)
            return MinMaxGradient::EvaluateOptimized(maxTable, minTable, t, b);
        return gradient.Evaluate(t, b);
    }
    // Held by reference, so the evaluator must not outlive the module's gradient.
    const MinMaxGradient& gradient;
    GradientSampleTable maxTable;
    GradientSampleTable minTable;
};

// A constant curve needs no random draw.
float CurveValue(const MinMaxCurve& curve, float t, uint32_t seed, uint32_t constant)
{
    if (curve.minMaxState == kMMCScalar)
        return curve.scalar;
    return curve.Evaluate(t, ParticleRandomFactor(seed, constant));
}

// Lowers the low end and keeps the high one: 5 to 3 becomes 2.999 to 3. This keeps the divisor in
// SpeedParameter from being zero.
void FixRangeLow(SpeedRange& range)
{
    range.x = std::min(range.x, range.y - 0.001f);
}

Vector3f EvaluateAxes(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, float t, const Vector3f& r)
{
    return Vector3f(x.Evaluate(t, r.x), y.Evaluate(t, r.y), z.Evaluate(t, r.z));
}

bool AllConstant(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar;
}
} // namespace

// Fills out with the matrix from the module's space to the space the particles are simulated in.
// When both are the same it is the identity and the answer is false, which lets callers skip the
// multiplication per particle. With moveWithTransform set the particles live in local space, so a
// world-space module needs the inverse of localToWorld.
bool GetModuleToSimulationMatrix(Matrix4x4f& out, bool moduleInWorldSpace, const ParticleSystemSettings& settings,
                                 const ParticleSystemRunState& state)
{
    const bool systemInWorldSpace = !settings.moveWithTransform;
    if (moduleInWorldSpace == systemInWorldSpace)
    {
        out.SetIdentity();
        return false;
    }
    if (systemInWorldSpace)
        out = state.localToWorld;
    else
        Matrix4x4f::InvertAffine(state.localToWorld, out);
    return true;
}

// Multiplies into the colours already there, so calling it twice on the same array applies the
// gradient twice.
void ColorModule::Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const
{
    const GradientEvaluator g(gradient);
    for (uint32_t i = first; i < end; ++i)
        colors[i] = Multiply(colors[i], g(NormalizedAge(buffer, i), ColorFactor(buffer.randomSeed[i], kColorSeed)));
}

void ColorBySpeedModule::Update(const ParticleBuffer& buffer, ColorRGBA32* colors, uint32_t first, uint32_t end) const
{
    const GradientEvaluator g(gradient);
    for (uint32_t i = first; i < end; ++i)
        colors[i] = Multiply(colors[i],
                             g(SpeedParameter(buffer, i, range), ColorFactor(buffer.randomSeed[i], kColorBySpeedSeed)));
}

void ColorBySpeedModule::CheckConsistency()
{
    FixRangeLow(range);
}

void SizeModule::Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end) const
{
    // A curve may dip below zero; the floor of 0 makes the particle vanish then, rather than
    // giving it a negative size.
    for (uint32_t i = first; i < end; ++i)
        sizes[i] *= std::max(CurveValue(curve, NormalizedAge(buffer, i), buffer.randomSeed[i], kSizeSeed), 0.0f);
}

void SizeBySpeedModule::Update(const ParticleBuffer& buffer, float* sizes, uint32_t first, uint32_t end) const
{
    for (uint32_t i = first; i < end; ++i)
        sizes[i] *=
            std::max(CurveValue(curve, SpeedParameter(buffer, i, range), buffer.randomSeed[i], kSizeBySpeedSeed), 0.0f);
}

void SizeBySpeedModule::CheckConsistency()
{
    FixRangeLow(range);
}

void RotationModule::Update(ParticleBuffer& buffer, uint32_t first, uint32_t end) const
{
    // A buffer that doesn't use rotational speed is left alone, so the module has no effect on it
    // here.
    if (!buffer.UsesRotationalSpeed())
        return;
    for (uint32_t i = first; i < end; ++i)
        buffer.rotationalSpeed[i] += CurveValue(curve, NormalizedAge(buffer, i), buffer.randomSeed[i], kRotationSeed);
}

// Finds the angle turned since birth directly: the integral over normalized age times the start
// lifetime. A constant speed of 2 over a 4 second life, at age 0.5, gives 1 * 4 = 4, the same as 2
// for 2 seconds. It adds to rotation, so the array must hold the starting angle beforehand.
void RotationModule::UpdateProcedural(ParticleBuffer& buffer) const
{
    const MinMaxCurveIntegral integral(curve, false);
    for (uint32_t i = 0; i < buffer.GetParticleCount(); ++i)
        buffer.rotation[i] +=
            buffer.startLifetime[i] *
            integral.Evaluate(NormalizedAge(buffer, i), ParticleRandomFactor(buffer.randomSeed[i], kRotationSeed));
}

void RotationBySpeedModule::Update(ParticleBuffer& buffer, uint32_t first, uint32_t end) const
{
    if (!buffer.UsesRotationalSpeed())
        return;
    for (uint32_t i = first; i < end; ++i)
        buffer.rotationalSpeed[i] +=
            CurveValue(curve, SpeedParameter(buffer, i, range), buffer.randomSeed[i], kRotationBySpeedSeed);
}

void RotationBySpeedModule::CheckConsistency()
{
    // Raises the high end, unlike the other by-speed modules, which lower the low one: 5 to 3
    // becomes 5 to 5.001.
    range.y = std::max(range.y, range.x + 0.001f);
}

// Writes positions as fractions of the whole sheet, overwriting what was there. Both tile counts
// must be at least 1, as CheckConsistency makes them, because their product is a divisor.
void UVModule::Update(const ParticleBuffer& buffer, float* sheetPositions, uint32_t first, uint32_t end) const
{
    if (animationType != 0 && animationType != 1)
        return;
    // The share of the sheet taken by one row, that is 1 / tilesY.
    const float h = static_cast<float>(tilesX) * (1.0f / static_cast<float>(tilesX * tilesY));
    for (uint32_t i = first; i < end; ++i)
    {
        const float r1 = ParticleRandomFactor(buffer.randomSeed[i], kSheetFrameSeed);
        const float v = cycles * frameOverTime.Evaluate(NormalizedAge(buffer, i), r1);
        // Keeping only the fraction makes the animation repeat: 2 cycles at a curve value of 0.75
        // give 1.5 and so 0.5. A value of exactly 1 starts again at 0.
        const float e = v - std::floor(v);
        if (animationType == 0)
        {
            sheetPositions[i] = e;
            continue;
        }
        if (randomRow)
        {
            // A separate constant keeps the choice of row independent of the factor used for the
            // frame curve. Both come from the seed, so the particle stays in its row for life.
            const float r2 = ParticleRandomFactor(buffer.randomSeed[i], kSheetRowSeed);
            const float s = h * std::floor(static_cast<float>(tilesY) * r2);
            sheetPositions[i] = s * (1.0f - e) + (h + s) * e;
        }
        else
        {
            // The start of the chosen row, from which e then moves across that row alone. On a 4
            // by 4 sheet row 2 starts at 0.5, and e = 0.5 gives 0.625, which is frame 10 of 16.
            const float s = h * std::floor(static_cast<float>(tilesY) * (h * static_cast<float>(rowIndex)));
            sheetPositions[i] = (h + s) * e + s * (1.0f - e);
        }
    }
}

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    // NaN has to be caught first, because std::clamp would pass it through. Fractions are cut off
    // and the result is at least 1, so 2.7 becomes 2 and 0.4 becomes 1.
    const float n = std::isnan(cycles) ? 1.0f : std::trunc(std::clamp(cycles, -1e9f, 1e9f));
    cycles = n > 1.0f ? n : 1.0f;
    // Relies on tilesY having been raised to at least 1 above; otherwise the upper bound could be
    // negative.
    rowIndex = rowIndex < 0 ? 0 : std::min(rowIndex, tilesY - 1);
    frameOverTime.SetScalar(std::clamp(frameOverTime.scalar, 0.0f, 1.0f));
}

namespace
{
// Per axis the range of the curve's (double) integral times scale, carried from
// world into local space through the box's corners when the module is in world space.
void DisplacementBox(const MinMaxCurve* const axes[3], bool doubleIntegral, float scale, bool inWorldSpace,
                     const Matrix4x4f& localToWorld, Vector3f& lo, Vector3f& hi)
{
    for (int a = 0; a < 3; ++a)
    {
        const std::pair<float, float> r =
            doubleIntegral ? axes[a]->FindDoubleIntegralMinMax() : axes[a]->FindIntegralMinMax();
        // The curves run over normalized age, so the caller's scale turns the integral into a
        // distance: the lifetime for a single integral, its square for a double one.
        lo[a] = r.first * scale;
        hi[a] = r.second * scale;
    }
    if (!inWorldSpace)
        return;
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    const Vector3f from = lo, to = hi;
    lo = Vector3f(INFINITY, INFINITY, INFINITY);
    hi = -lo;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p(corner & 1 ? to.x : from.x, corner & 2 ? to.y : from.y, corner & 4 ? to.z : from.z);
        const Vector3f q = worldToLocal.MultiplyPoint3(p);
        for (int a = 0; a < 3; ++a)
        {
            lo[a] = std::min(lo[a], q[a]);
            hi[a] = std::max(hi[a], q[a]);
        }
    }
}
} // namespace

// The distance grows with the lifetime, so maxLifetime must not be shorter than that of the
// longest-living particle, or particles could leave the box.
void VelocityModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld,
                                               float maxLifetime) const
{
    const MinMaxCurve* const axes[3] = {&x, &y, &z};
    DisplacementBox(axes, false, maxLifetime, inWorldSpace, localToWorld, lo, hi);
}

void ForceModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld,
                                            float maxLifetime) const
{
    // Displacement under a force is the double integral over the life.
    const MinMaxCurve* const axes[3] = {&x, &y, &z};
    DisplacementBox(axes, true, maxLifetime * maxLifetime, inWorldSpace, localToWorld, lo, hi);
}

// Adds the whole displacement since birth to position, which must therefore hold the starting
// point; a second call would move the particle twice. The current velocity also goes into
// animatedVelocity, so that readers of the total velocity see the motion.
void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                      ParticleBuffer& buffer) const
{
    Matrix4x4f m;
    const bool transform = GetModuleToSimulationMatrix(m, inWorldSpace, settings, state);
    const MinMaxCurveIntegral ix(x, false), iy(y, false), iz(z, false);
    for (uint32_t i = 0; i < buffer.GetParticleCount(); ++i)
    {
        const float t = NormalizedAge(buffer, i), life = buffer.startLifetime[i];
        const Vector3f r = AxisFactors(buffer.randomSeed[i], kVelocitySeed);
        // A constant velocity of 3 in a 4 second life, at age 0.5, integrates to 1.5 and gives 1.5
        // * 4 = 6, the distance covered in 2 seconds.
        Vector3f p = Vector3f(ix.Evaluate(t, r.x), iy.Evaluate(t, r.y), iz.Evaluate(t, r.z)) * life;
        Vector3f v = EvaluateAxes(x, y, z, t, r);
        if (transform)
        {
            p = m.MultiplyVector3(p);
            v = m.MultiplyVector3(v);
        }
        buffer.position[i] += p;
        buffer.animatedVelocity[i] += v;
    }
}

// Unlike VelocityModule it changes velocity itself, as an acceleration builds up real speed.
// Position and velocity must hold their values at birth.
void ForceModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                   ParticleBuffer& buffer) const
{
    Matrix4x4f m;
    const bool transform = GetModuleToSimulationMatrix(m, inWorldSpace, settings, state);
    const MinMaxCurveIntegral ix(x, false), iy(y, false), iz(z, false);
    const MinMaxCurveIntegral jx(x, true), jy(y, true), jz(z, true);
    for (uint32_t i = 0; i < buffer.GetParticleCount(); ++i)
    {
        const float t = NormalizedAge(buffer, i), life = buffer.startLifetime[i];
        const Vector3f r = AxisFactors(buffer.randomSeed[i], kForceSeed);
        Vector3f dv = Vector3f(ix.Evaluate(t, r.x), iy.Evaluate(t, r.y), iz.Evaluate(t, r.z)) * life;
        // Integrating twice over normalized age calls for the lifetime squared. A constant force
        // of 2 in a 4 second life, at age 0.5, gives 0.25 * 16 = 4, matching half of 2 times 2
        // seconds squared.
        Vector3f dp = Vector3f(jx.Evaluate(t, r.x), jy.Evaluate(t, r.y), jz.Evaluate(t, r.z)) * (life * life);
        if (transform)
        {
            dv = m.MultiplyVector3(dv);
            dp = m.MultiplyVector3(dp);
        }
        buffer.position[i] += dp;
        buffer.velocity[i] += dv;
    }
}

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                            ParticleBuffer& buffer, uint32_t first, uint32_t end) const
{
    Matrix4x4f m;
    const bool transform = GetModuleToSimulationMatrix(m, inWorldSpace, settings, state);
    // When all three axes are constant, neither the age nor random factors are needed, and one
    // vector serves the whole range.
    const bool constant = AllConstant(x, y, z);
    const Vector3f fixed(x.scalar, y.scalar, z.scalar);
    for (uint32_t i = first; i < end; ++i)
    {
        Vector3f v = constant ? fixed
                              : EvaluateAxes(x, y, z, NormalizedAge(buffer, i),
                                             AxisFactors(buffer.randomSeed[i], kVelocitySeed));
        if (transform)
            v = m.MultiplyVector3(v);
        // Not scaled by a time step, as this is a velocity and not an acceleration. It adds up
        // with other contributions, so animatedVelocity has to be reset before each step.
        buffer.animatedVelocity[i] += v;
    }
}

// Not const, because the per-frame mode advances the module's generator by three draws per
// particle. Results in that mode therefore depend on the order and number of particles processed.
void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                         ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt)
{
    Matrix4x4f m;
    const bool transform = GetModuleToSimulationMatrix(m, inWorldSpace, settings, state);
    const bool constant = AllConstant(x, y, z);
    const Vector3f fixed(x.scalar, y.scalar, z.scalar);
    for (uint32_t i = first; i < end; ++i)
    {
        Vector3f f;
        if (constant)
            f = fixed;
        else if (randomizePerFrame)
        {
            const float rx = random.GetFloat();
            const float ry = random.GetFloat();
            const float rz = random.GetFloat();
            f = EvaluateAxes(x, y, z, NormalizedAge(buffer, i), Vector3f(rx, ry, rz));
        }
        else
            f = EvaluateAxes(x, y, z, NormalizedAge(buffer, i), AxisFactors(buffer.randomSeed[i], kForceSeed));
        if (transform)
            f = m.MultiplyVector3(f);
        buffer.velocity[i] += f * dt;
    }
}

// The zones form a ring in which list is only the head, so the walk starts after it and stops on
// reaching it again; a ring holding just the head leaves out empty. Strength is sampled once at
// time t, so a later Update applies the same pulse to all particles.
void ExternalForcesModule::PrepareForceZones(const WindZone& list, float t, std::vector<ForceZoneSnapshot>& out)
{
    out.clear();
    for (const WindZone* zone = list.GetNext(); zone != &list; zone = zone->GetNext())
    {
        ForceZoneSnapshot s;
        s.position = zone->position;
        s.forward = zone->forward;
        s.mode = zone->mode;
        s.radius = zone->radius;
        s.strength = zone->GetPulsedStrength(t);
        out.push_back(s);
    }
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                  ParticleBuffer& buffer, uint32_t first, uint32_t end, float dt) const
{
    if (state.forceZones.empty())
        return;
    Matrix4x4f w;
    if (settings.moveWithTransform)
        Matrix4x4f::InvertAffine(state.localToWorld, w);
    else
        w.SetIdentity();
    // These are compared with the zone centre after its conversion by w, so they must be in
    // simulation space.
    const Vector3f boxMin = state.boundsMin, boxMax = state.boundsMax;
    for (const ForceZoneSnapshot& zone : state.forceZones)
    {
        const float M = zone.strength * multiplier;
        if (zone.mode == 0)
        {
            const Vector3f d = w.MultiplyVector3(zone.forward) * (M * dt);
            for (uint32_t i = first; i < end; ++i)
                buffer.velocity[i] += d;
        }
        else if (zone.mode == 1)
        {
            const Vector3f c = w.MultiplyPoint3(zone.position);
            // Squared distance from the zone centre to the system's bounds.
            float d2 = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                // Zero on an axis where the centre lies between the box's sides, so a centre
                // inside the bounds gives a distance of 0.
                const float v = c[k] < boxMin[k] ? boxMin[k] - c[k] : (c[k] > boxMax[k] ? c[k] - boxMax[k] : 0.0f);
                d2 += v * v;
            }
            // Skips zones that can't reach the system. The negated test also rejects a radius of
            // 0, which keeps the division by the radius below defined.
            if (!(d2 < zone.radius * zone.radius))
                continue;
            for (uint32_t i = first; i < end; ++i)
            {
                const Vector3f e = c - buffer.position[i];
                const float n = Magnitude(e);
                const Vector3f u = n > 1e-5f ? e / n : Vector3f(0, 0, 0);
                // The strength falls off with the square of the distance: at 5 units in a radius
                // of 10, k is 0.5 and 0.75 of the strength remains. Beyond the radius k is held at
                // 1, so those particles get nothing.
                const float k = std::clamp(n / zone.radius, 0.0f, 1.0f);
                buffer.velocity[i] += u * (M * (1.0f - k * k) * dt);
            }
        }
    }
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemRunState& state,
                                 ParticleBuffer& buffer, uint32_t first, uint32_t end) const
{
    if (separateAxis)
    {
        Matrix4x4f a, b;
        const bool transform = GetModuleToSimulationMatrix(a, inWorldSpace, settings, state);
        if (transform)
            Matrix4x4f::InvertAffine(a, b);
        for (uint32_t i = first; i < end; ++i)
        {
            Vector3f s = buffer.velocity[i] + buffer.animatedVelocity[i];
            if (transform)
                s = a.MultiplyVector3(s);
            const float t = NormalizedAge(buffer, i);
            const Vector3f r = AxisFactors(buffer.randomSeed[i], kClampSeed);
            const MinMaxCurve* curves[3] = {&x, &y, &z};
            for (int j = 0; j < 3; ++j)
            {
                const float limit = curves[j]->Evaluate(t, r[j]);
                const float magnitudeJ = std::fabs(s[j]);
                if (limit < magnitudeJ)
                {
                    // Dampen sets how much of the excess is removed. A component of -10 with limit
                    // 4 and dampen 0.25 becomes 1 + 7.5 = 8.5, and the next line restores the sign
                    // to give -8.5.
                    const float limited = limit * dampen + magnitudeJ * (1.0f - dampen);
                    s[j] = s[j] < 0.0f ? -limited : limited;
                }
            }
            const Vector3f w = s - buffer.animatedVelocity[i];
            buffer.velocity[i] = transform ? b.MultiplyVector3(w) : w;
        }
        return;
    }
    for (uint32_t i = first; i < end; ++i)
    {
        const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
        float speed = Magnitude(v);
        const Vector3f dir = speed > 1e-5f ? v / speed : Vector3f(0, 0, 0);
        const float limit = CurveValue(magnitude, NormalizedAge(buffer, i), buffer.randomSeed[i], kClampSeed);
        if (limit < speed)
            speed = (1.0f - dampen) * speed + dampen * limit;
        // The limit applies to the total, but only velocity is stored, so animatedVelocity is
        // taken off again. Speed 10 with limit 4 and dampen 0.5 leaves a total speed of 7.
        buffer.velocity[i] = dir * speed - buffer.animatedVelocity[i];
    }
}

void ClampVelocityModule::CheckConsistency()
{
    // std::clamp would let NaN through, and it would then spread into the velocities.
    dampen = std::isnan(dampen) ? 0.0f : std::clamp(dampen, 0.0f, 1.0f);
    // A negative limit could turn a limited component around, so the scalars are held at 0 or
    // above.
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(std::max(curve->scalar, 0.0f));
}

} // namespace Orvex
