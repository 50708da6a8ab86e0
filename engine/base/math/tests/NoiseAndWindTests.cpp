/*
 * Checks 2D noise against fixed values and its symmetries, then checks wind zones alone and
 * summed. Zones take effect through one shared list from GetWindZoneList: a zone is configured,
 * linked, and then counted by SumWindForces until it is unlinked or destroyed. The first wind test
 * needs that list to be empty when it starts, so a zone left linked elsewhere would break it.
 */
#include "engine/base/math/PerlinNoise.h"
#include "engine/base/math/WindZones.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
TEST(PerlinNoise, MatchesValuesWorkedOutByHand)
{
    // Worked out with the noise definition in double precision.
    const struct
    {
        float x, y, expected;
    } kCases[] = {
        {0.5f, 0.5f, -0.25f},         {1.25f, 3.75f, -0.20895767f},   {10.1f, 20.7f, 0.34494440f},
        {100.3f, 0.9f, -0.18203526f}, {200.6f, 123.4f, -0.27302400f}, {3.5f, 0.0f, -0.25f},
    };
    for (const auto& c : kCases)
        EXPECT_NEAR(PerlinNoise2D(c.x, c.y), c.expected, 2e-5f) << c.x << ", " << c.y;
}

TEST(PerlinNoise, IsZeroAtLatticePointsEvenAndRepeatsEvery256Units)
{
    for (int x = -3; x <= 300; x += 7)
        for (int y = 0; y <= 260; y += 13)
            EXPECT_EQ(PerlinNoise2D(static_cast<float>(x), static_cast<float>(y)), 0.0f) << x << ", " << y;
    for (float x : {0.3f, 1.7f, 42.25f, 255.5f})
        for (float y : {0.1f, 9.6f, 100.75f})
        {
            // Negating a float is exact, so evenness can be compared with equality. Adding 256 or
            // 512 rounds off low bits of the coordinate, which is why the two period checks allow
            // 1e-4.
            EXPECT_EQ(PerlinNoise2D(-x, y), PerlinNoise2D(x, y));
            EXPECT_EQ(PerlinNoise2D(x, -y), PerlinNoise2D(x, y));
            EXPECT_NEAR(PerlinNoise2D(x + 256.0f, y), PerlinNoise2D(x, y), 1e-4f) << x << ", " << y;
            EXPECT_NEAR(PerlinNoise2D(x, y + 512.0f), PerlinNoise2D(x, y), 1e-4f) << x << ", " << y;
        }
}

TEST(WindZones, TheEmptyListSumsToZeroAndInjectedZonesAdd)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_EQ(SumWindForces(GetWindZoneList(), box, 3.0f), Vector4f(0, 0, 0, 0));

    WindZone east, up;
    for (WindZone* zone : {&east, &up})
    {
        zone->windPulseMagnitude = 0.0f;
        zone->windTurbulence = 0.5f;
    }
    east.forward = Vector3f(2, 0, 0); // scaled axis: only its direction counts
    east.windMain = 3.0f;
    up.forward = Vector3f(0, 1, 0);
    up.windMain = 1.5f;
    east.Link(GetWindZoneList());
    up.Link(GetWindZoneList());
    // The xyz parts add as direction times windMain, (3, 0, 0) + (0, 1.5, 0), and w adds the
    // turbulences, 0.5 + 0.5 = 1.
    EXPECT_EQ(SumWindForces(GetWindZoneList(), box, 3.0f), Vector4f(3, 1.5f, 0, 1));
    up.Unlink();
    EXPECT_EQ(SumWindForces(GetWindZoneList(), box, 3.0f), Vector4f(3, 0, 0, 0.5f));
    // A zone leaves the list when it is destroyed.
    {
        WindZone gone;
        gone.Link(GetWindZoneList());
    }
    EXPECT_EQ(SumWindForces(GetWindZoneList(), box, 3.0f), Vector4f(3, 0, 0, 0.5f));
}

TEST(WindZones, SphericalZonesFadeToTheirRadiusAndPulse)
{
    WindZone zone;
    zone.mode = kWindZoneSpherical;
    zone.radius = 10.0f;
    zone.windMain = 2.0f;
    zone.windTurbulence = 0.0f;
    zone.windPulseMagnitude = 0.0f;
    const Vector4f half = zone.ComputeForce(AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1)), 0.0f);
    // Distance runs to the box centre, 5 units away; measuring to the nearest face at 4 would give
    // a factor of 0.84 instead of 0.75.
    EXPECT_NEAR(half.x, 2.0f * 0.75f, 1e-6f); // 1 - (5/10)^2
    EXPECT_EQ(zone.ComputeForce(AABB(Vector3f(0, 12, 0), Vector3f(1, 1, 1)), 0.0f), Vector4f(0, 0, 0, 0));
    zone.windPulseMagnitude = 1.0f;
    // At time 0 a pulse magnitude of 1 nearly doubles the main strength: 2 * 1.999 = 3.998.
    EXPECT_NEAR(zone.GetPulsedStrength(0.0f), 2.0f * (1.0f + 3.0f * 0.333f), 1e-5f);
}

} // namespace
} // namespace Orvex
