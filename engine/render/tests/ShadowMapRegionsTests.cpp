/*
 * Checks the bookkeeping that limits how much of a shadow map has to be cleared. Caster boxes
 * become texel rectangles, the rectangles drawn are remembered per map with an activation count,
 * and the next pass gets them back only if that count moved on by exactly one; otherwise it gets
 * the whole map. Nearby rectangles can be joined to keep the list short. Rectangles are half-open:
 * x1 and y1 lie just outside.
 */
#include "engine/base/math/geometry/AABB.h"
#include "engine/render/shadows/ShadowMapRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex
{
namespace
{

// A map of 10 texels a side: clip -1..1 covers texels 1..9, four texels a clip unit.
constexpr int kSize = 10;

// Turns counter-clockwise and leaves z alone, so used as `worldToClip` it makes clip x and y plain
// rotated world units.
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

// A clip coordinate c lands on texel 5 + 4c. The bounds are rounded outwards, widened by one texel
// and clamped to 1..9. For the eighth of a turn, 0.354 gives 3.59..6.41, rounded to 3..7 and
// widened to 2..8.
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
    // No casters must mean an empty rectangle, not the whole map or a leftover starting bound.
    EXPECT_TRUE(CasterRect(RotationAboutZ(0), boxes, 0, kSize).IsEmpty());
}

using Rects = std::vector<ShadowMapRect>;

Rects ToClear(const DrawnShadowRegions& regions, int map, uint32_t activations)
{
    // The list starts with a junk rectangle, so ToClear has to replace its contents; appending
    // would fail both the equality and the `empty()` checks.
    Rects out{{9, 9, 9, 9}};
    regions.ToClear(map, activations, kSize, out);
    return out;
}

TEST(DrawnShadowRegions, ClearsWhatTheLastPassDrewOnlyWhileNothingElseTouchedTheMap)
{
    // The whole map includes the border texels, which the caster rectangles leave out.
    const Rects whole{{0, 0, kSize, kSize}};
    const Rects drawn{{2, 3, 8, 7}, {1, 1, 2, 2}};
    DrawnShadowRegions regions;
    EXPECT_EQ(ToClear(regions, 7, 1), whole) << "a map never drawn into";
    regions.Remember(7, 1, drawn);
    EXPECT_EQ(ToClear(regions, 7, 2), drawn) << "the next pass's own activation";
    EXPECT_EQ(ToClear(regions, 7, 3), whole) << "activated by someone else in between";
    EXPECT_EQ(ToClear(regions, 8, 2), whole) << "another map";
    // An empty list differs from an unknown map: the first says nothing needs clearing, the second
    // forces a full clear. This call also replaces the entry remembered at activation 1.
    regions.Remember(7, 2, Rects{});
    EXPECT_TRUE(ToClear(regions, 7, 3).empty()) << "a pass that drew nothing leaves nothing to clear";
}

TEST(DrawnShadowRegions, ForgetsTheMapUsedLongestAgoWhenFull)
{
    const Rects drawn{{2, 3, 8, 7}};
    DrawnShadowRegions regions;
    // Nine maps go into room for eight, so storing the ninth pushes out map 1.
    for (int map = 1; map <= 9; ++map)
        regions.Remember(map, 1, drawn);
    // Asking about the forgotten map comes first, which also shows that a query takes no slot:
    // otherwise map 2 would be gone in the loop below.
    EXPECT_EQ(ToClear(regions, 1, 2), (Rects{{0, 0, kSize, kSize}}));
    for (int map = 2; map <= 9; ++map)
        EXPECT_EQ(ToClear(regions, map, 2), drawn) << map;
}

TEST(DrawnShadowRegions, AMapDrawnAgainIsTheLastToBeForgotten)
{
    const Rects first{{2, 3, 8, 7}}, again{{1, 1, 3, 3}};
    DrawnShadowRegions regions;
    regions.Remember(1, 1, first);
    for (int map = 2; map <= 8; ++map)
        regions.Remember(map, 1, first);
    // Remembering a map again refreshes its age as well as its rectangles. All eight slots are
    // taken, so map 9 then displaces map 2 rather than map 1.
    regions.Remember(1, 2, again);
    regions.Remember(9, 1, first);
    EXPECT_EQ(ToClear(regions, 1, 3), again);
    EXPECT_EQ(ToClear(regions, 2, 2), (Rects{{0, 0, kSize, kSize}})) << "now the oldest";
}

// Every pixel of the rectangles given is inside one of those returned.
bool Holds(const Rects& joined, const Rects& given)
{
    // An empty rectangle has no pixels to visit, so dropping one from the joined list still
    // passes.
    for (const ShadowMapRect& rect : given)
        for (int y = rect.y0; y < rect.y1; ++y)
            for (int x = rect.x0; x < rect.x1; ++x)
            {
                bool inside = false;
                for (const ShadowMapRect& j : joined)
                    inside = inside || (x >= j.x0 && x < j.x1 && y >= j.y0 && y < j.y1);
                if (!inside)
                    return false;
            }
    return true;
}

TEST(JoinNearShadowMapRects, JoinsWhatAddsFewestPixelsUpToTheMostAndWithinTheSlack)
{
    const ShadowMapRect a{0, 0, 10, 10}, b{10, 0, 20, 10}, c{100, 100, 110, 110}, d{200, 0, 210, 10};
    struct Case
    {
        const char* what;
        Rects given;
        // A hard cap on the list's length: above it the cheapest pairs are joined even with a
        // slack of 0.
        std::size_t most;
        // The pixels a join may add when the list is short enough already. For a and d the joined
        // area is 210 x 10 = 2100 and their own areas come to 200, so the join costs 1900: a slack
        // of 1900 allows it and 1899 does not.
        int64_t slack;
        Rects expected;
    } cases[] = {
        {"touching ones add nothing", {a, b}, 4, 0, {{0, 0, 20, 10}}},
        {"far ones stay apart", {a, c}, 4, 0, {a, c}},
        {"one inside another goes", {{0, 0, 50, 50}, {10, 10, 20, 20}}, 4, 0, {{0, 0, 50, 50}}},
        {"empty ones go", {a, ShadowMapRect{5, 5, 5, 9}}, 4, 0, {a}},
        {"nothing stays nothing", {}, 4, 0, {}},
        // a and c would add 10000 - 200 pixels; a and d 2100 - 200: the nearer pair joins first.
        {"too many: the cheapest join", {a, c, d}, 2, 0, {{0, 0, 210, 10}, c}},
        {"at most one", {a, c, d}, 1, 0, {{0, 0, 210, 110}}},
        {"a slack that pays for the join", {a, d}, 4, 1900, {{0, 0, 210, 10}}},
        {"a slack a pixel short", {a, d}, 4, 1899, {a, d}},
    };
    for (const Case& c : cases)
    {
        // The join edits its list in place, so it works on a copy and `c.given` stays intact for
        // the coverage check.
        Rects rects = c.given;
        JoinNearShadowMapRects(rects, c.most, c.slack);
        EXPECT_EQ(rects, c.expected) << c.what;
        EXPECT_TRUE(Holds(rects, c.given)) << c.what;
    }
}

TEST(JoinShadowMapRects, HoldsBothAndAnEmptyOneAddsNothing)
{
    EXPECT_EQ(JoinShadowMapRects({1, 2, 3, 4}, {0, 3, 2, 6}), (ShadowMapRect{0, 2, 3, 6}));
    // Taking plain minimums would drag the corner to 0, 0. In the next line the empty rectangle
    // has zero width but a height of 2, so emptiness cannot be judged by all four values being
    // zero.
    EXPECT_EQ(JoinShadowMapRects({}, {1, 2, 3, 4}), (ShadowMapRect{1, 2, 3, 4}));
    EXPECT_EQ(JoinShadowMapRects({1, 2, 3, 4}, {7, 7, 7, 9}), (ShadowMapRect{1, 2, 3, 4}));
}

} // namespace
} // namespace Orvex
