#pragma once

// The solver tuning of the 2D world, one set for the process, written by
// Physics2DSettings::ApplySolverTuning. The physics library fixes most of
// these at compile time; the ones it lets us set per shape or per fixture
// (the skin radius of polygon and edge shapes, the bounce threshold) are
// applied when shapes and fixtures are built. The rest are kept for
// reading only: the library goes on using its own values for them.

namespace Orvex
{
struct Physics2DTuning
{
    // Applied: skin radius of polygon and edge shapes; relative speed below which collisions do not bounce.
    float polygonRadius = 0.01f;
    float velocityThreshold = 1.0f;
    // Recorded, not applied (the library's compile-time values stay in force).
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8.0f * 0.017453292f;
    float maxTranslation = 100.0f;
    float maxTranslationSquared = 10000.0f;
    float maxRotation = 360.0f * 0.017453292f;
    float maxRotationSquared = (360.0f * 0.017453292f) * (360.0f * 0.017453292f);
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2.0f * 0.017453292f;
};

Physics2DTuning& GetPhysics2DTuning();

} // namespace Orvex
