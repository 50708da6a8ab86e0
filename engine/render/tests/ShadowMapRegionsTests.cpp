#include "engine/base/math/geometry/AABB.h"
#include "engine/render/shadows/ShadowMapRegions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace
{

// A map of 10 texels a side: clip -1..1 covers texels 1..9, four texels a clip unit.
constexpr int kSize = 10;

Matrix4x4f RotationAboutZ(float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = std::cos(radians);
    m.Get(0, 1) = -std::sin(radians);
    m.Get(1, 0) = std::sin(radians);
    m.Get(1, 1) = std::cos(radians);
    return m;
}

TEST(ShadowMapCasterRect, CoversTheBoxesWithATexelToSpareWithinTheBorder)
{
    struct Case
    {
        const char* what;
        Matrix4x4f worldToClip;
        AABB box;
        ShadowMapRect expected;
    } cases[] = {
        // x -0.5..0.5 is texels 3..7, y -0.25..0.25 texels 4..6; depth plays no part.
        {"inside", RotationAboutZ(0), AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.25f, 5)), {2, 3, 8, 7}},
        // A quarter turn swaps the extents.
        {"turned", RotationAboutZ(90), AABB(Vector3f(0, 0, 0), Vector3f(0.25f, 0.5f, 5)), {2, 3, 8, 7}},
        // An eighth of a turn: the square's corner reaches sqrt(2) x 0.25 along both axes.
        {"eighth", RotationAboutZ(45), AABB(Vector3f(0, 0, 0), Vector3f(0.25f, 0.25f, 0)), {2, 2, 8, 8}},
        // Beyond the map on every side: the viewport, never its border texel.
        {"beyond", RotationAboutZ(0), AABB(Vector3f(0, 0, 0), Vector3f(5, 5, 5)), {1, 1, 9, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CasterRect(c.worldToClip, &c.box, 1, kSize), c.expected) << c.what;
}

TEST(ShadowMapCasterRect, JoinsEveryBoxAndIsEmptyWithoutOne)
{
    const AABB boxes[] = {AABB(Vector3f(-0.5f, -0.5f, 0), Vector3f(0.25f, 0.25f, 0)),
                          AABB(Vector3f(0.5f, 0.25f, 0), Vector3f(0.25f, 0.25f, 0))};
    // x -0.75..0.75 is texels 2..8, y -0.75..0.5 texels 2..7.
    EXPECT_EQ(CasterRect(RotationAboutZ(0), boxes, 2, kSize), (ShadowMapRect{1, 1, 9, 8}));
    EXPECT_TRUE(CasterRect(RotationAboutZ(0), boxes, 0, kSize).IsEmpty());
}

TEST(DrawnShadowRegions, ClearsWhatTheLastPassDrewOnlyWhileNothingElseTouchedTheMap)
{
    const ShadowMapRect whole{0, 0, kSize, kSize};
    const ShadowMapRect drawn{2, 3, 8, 7};
    DrawnShadowRegions regions;
    EXPECT_EQ(regions.ToClear(7, 1, kSize), whole) << "a map never drawn into";
    regions.Remember(7, 1, drawn);
    EXPECT_EQ(regions.ToClear(7, 2, kSize), drawn) << "the next pass's own activation";
    EXPECT_EQ(regions.ToClear(7, 3, kSize), whole) << "activated by someone else in between";
    EXPECT_EQ(regions.ToClear(8, 2, kSize), whole) << "another map";
    regions.Remember(7, 2, ShadowMapRect{});
    EXPECT_TRUE(regions.ToClear(7, 3, kSize).IsEmpty()) << "a pass that drew nothing leaves nothing to clear";
}

TEST(DrawnShadowRegions, ForgetsTheMapUsedLongestAgoWhenFull)
{
    const ShadowMapRect drawn{2, 3, 8, 7};
    DrawnShadowRegions regions;
    for (int map = 1; map <= 9; ++map)
        regions.Remember(map, 1, drawn);
    EXPECT_EQ(regions.ToClear(1, 2, kSize), (ShadowMapRect{0, 0, kSize, kSize}));
    for (int map = 2; map <= 9; ++map)
        EXPECT_EQ(regions.ToClear(map, 2, kSize), drawn) << map;
}

} // namespace
} // namespace Orvex
