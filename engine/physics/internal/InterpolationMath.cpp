/*
 * Computes poses to show between physics steps, either by blending the last two simulated poses
 * with a 0..1 weight or by running ahead of the latest one along its velocities.
 */
#include "engine/physics/internal/InterpolationMath.h"

#include "engine/base/math/QuaternionMath.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
float InterpolationFactor(float elapsed, float fixedStep)
{
    // Written as a negation so that NaN is caught too; 1 selects the simulated pose.
    if (!(fixedStep > 0))
        return 1.0f;
    return std::clamp(elapsed / fixedStep, 0.0f, 1.0f);
}

void ExtrapolatePose(const Vector3f& position, const Quaternionf& rotation, const Vector3f& velocity,
                     const Vector3f& angularVelocity, float elapsed, Vector3f& outPosition, Quaternionf& outRotation)
{
    outPosition = position + velocity * elapsed;
    const float length = Magnitude(angularVelocity);
    Quaternionf delta;
    if (length > 1e-5f)
    {
        const float half = elapsed * length * 0.5f;
        // Dividing by length turns the velocity into a unit axis: 2 rad/s over 0.5 s gives half =
        // 0.5, a 1 rad turn.
        const float s = std::sin(half) / length;
        delta = Quaternionf(angularVelocity.x * s, angularVelocity.y * s, angularVelocity.z * s, std::cos(half));
        const float n = std::sqrt(Dot(delta, delta));
        delta = n < 1e-5f ? Quaternionf() : Quaternionf(delta.x / n, delta.y / n, delta.z / n, delta.w / n);
    }
    // Multiplying from the left applies the turn in world axes.
    outRotation = delta * rotation;
}

void InterpolatePose(const Vector3f& previousPosition, const Quaternionf& previousRotation, const Vector3f& position,
                     const Quaternionf& rotation, float t, Vector3f& outPosition, Quaternionf& outRotation)
{
    outPosition = position * t + previousPosition * (1.0f - t);
    Slerp(outRotation, previousRotation, rotation, t);
}

} // namespace Orvex
