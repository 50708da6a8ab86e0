/*
 * Checks the steps that turn a block of texels into outlines, from the direction code and the
 * corner mask up to whole generator runs. Blocks are drawn as text, turned into RGBA bytes by
 * BlockFromRows and passed to Traced, which runs Generate and returns the generator so that its
 * outlines can be read. Coordinates are texel corners, not centres, so 2 x 2 texels have a mask of
 * 3 x 3 points, and the expected areas follow from those points. A solid is wound to a positive
 * SignedArea and a hole to a negative one.
 */
#include "engine/sprites/AlphaOutlineGenerator.h"
#include "engine/sprites/tests/OutlineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;
using namespace Orvex::sprites_test;

namespace
{
constexpr int kSubdivide = 0;

// The tests spell out detail, hole handling and dilation; the rest defaults to a push of 1,
// tolerance 0 and kSubdivide. With tolerance 0, an alpha above 0 counts as opaque.
AlphaOutlineGenerator Traced(const TexelBlock& block, float detail, bool keepHoles, int dilation, float offset = 1.0f,
                             uint8_t tolerance = 0, int method = kSubdivide)
{
    AlphaOutlineGenerator generator;
    generator.Generate(block.rgba.data(), block.width, block.height, detail, tolerance, keepHoles, dilation, offset,
                       method);
    return generator;
}

// The 32 corner points around an 8 x 8 block, in the order the walk visits them.
std::vector<OutlineVertex> SquareContour(int size)
{
    std::vector<OutlineVertex> points;
    auto add = [&](int x, int y)
    {
        OutlineVertex v;
        v.x = static_cast<float>(x);
        v.y = static_cast<float>(y);
        points.push_back(v);
    };
    // Each side stops one step short of its end, because the next side begins with that corner.
    // That gives 4 * size points with no duplicate: 32 for size 8.
    for (int x = 0; x < size; ++x)
        add(x, 0);
    for (int y = 0; y < size; ++y)
        add(size, y);
    for (int x = size; x > 0; --x)
        add(x, size);
    for (int y = size; y > 0; --y)
        add(0, y);
    return points;
}

} // namespace

TEST(SpriteOutlineTracing, DirectionCodeFollowsTheCodeOfTheDifference)
{
    struct Case
    {
        Vector2f a, b;
        int code;
    };
    // The code depends on the signs of a - b alone: the last case differs by (4, -7) and gets 4,
    // the same as (1, -1). Equal points have no direction and give -1.
    const Case cases[] = {
        {{-1, 0}, {0, 0}, 1}, {{-1, -1}, {0, 0}, 2}, {{0, -1}, {0, 0}, 3}, {{1, -1}, {0, 0}, 4}, {{1, 0}, {0, 0}, 5},
        {{1, 1}, {0, 0}, 6},  {{0, 1}, {0, 0}, 7},   {{-1, 1}, {0, 0}, 0}, {{3, 3}, {3, 3}, -1}, {{5, 2}, {1, 9}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionCode(c.a, c.b), c.code) << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

TEST(SpriteOutlineTracing, AlphaMaskSetsTheCornersOfTexelsAboveTheTolerance)
{
    TexelBlock block = BlockFromRows({"#.", ".."});
    block.rgba[4 * 1 + 3] = 100; // equal to the tolerance: transparent
    block.rgba[4 * 2 + 3] = 101; // above it
    BitGrid grid;
    BuildAlphaMask(grid, block.rgba.data(), 2, 2, 100, 0);
    ASSERT_EQ(grid.Width(), 3);
    ASSERT_EQ(grid.Height(), 3);
    // Texels (0, 0) and (0, 1) are opaque, so their corners fill columns 0 and 1 in all three
    // rows; column 2 would need one of the right-hand texels.
    const char* expected[] = {"##.", "##.", "##."};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(grid.Test(x, y), expected[y][x] == '#') << x << "," << y;
    EXPECT_FALSE(grid.Test(-1, 0));
    EXPECT_FALSE(grid.Test(0, 3));
}

TEST(SpriteOutlineTracing, DilationGrowsByCityBlockDistance)
{
    const TexelBlock block = BlockFromRows({".....", ".....", "..#..", ".....", "....."});
    BitGrid grid;
    BuildAlphaMask(grid, block.rgba.data(), 5, 5, 0, 1);
    // The plus of five texels: corners (2..3, 1..4) and (1..4, 2..3).
    for (int y = 0; y < 6; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            // Texel (2, 2) alone covers corners 2..3 both ways. One step of growth adds its four
            // side neighbours but no diagonal one, so corner (1, 1) stays clear.
            const bool inPlus = (x >= 2 && x <= 3 && y >= 1 && y <= 4) || (x >= 1 && x <= 4 && y >= 2 && y <= 3);
            EXPECT_EQ(grid.Test(x, y), inPlus) << x << "," << y;
        }
    }
}

TEST(SpriteOutlineTracing, SmallRegionsGiveNoOutlineAndAPlusTracesToAreaSeven)
{
    const TexelBlock single = BlockFromRows({".....", ".....", "..#..", ".....", "....."});
    EXPECT_TRUE(Traced(single, 0.0f, true, 0).GetOutlines().empty()); // area 1, below 4

    const AlphaOutlineGenerator plus = Traced(single, 0.0f, true, 1);
    // The outline cuts diagonally across the notches of the plus: the 3 x 3 box around the corner
    // points less four triangles of 0.5 is 9 - 2 = 7, although the plus has five texels.
    ASSERT_EQ(plus.GetOutlines().size(), 1u);
    EXPECT_EQ(plus.GetOutlines()[0].sign, kOutlineSolid);
    EXPECT_FLOAT_EQ(plus.GetOutlines()[0].area, 7.0f);
}

TEST(SpriteOutlineTracing, OpaqueBlockStraightensToFourCornersPushedOut)
{
    TracedOutline outline;
    outline.Init(SquareContour(8), 8, 8, kOutlineSolid, 64.0f, 1.0f);
    // A push of 1 along the corner's diagonal moves x and y by sqrt(0.5) each, so (8, 0) becomes
    // about (8.707, -0.707).
    const float d = std::sqrt(0.5f);
    const float expected[4][2] = {{8 + d, -d}, {8 + d, 8 + d}, {-d, 8 + d}, {-d, -d}};
    ASSERT_EQ(outline.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(outline.vertices[i].x, expected[i][0], 1e-5f) << i;
        EXPECT_NEAR(outline.vertices[i].y, expected[i][1], 1e-5f) << i;
    }
    EXPECT_EQ(outline.initialVertices.size(), 4u);
    EXPECT_FLOAT_EQ(outline.minX, 0.0f); // clamped to the block
    EXPECT_FLOAT_EQ(outline.maxX, 8.0f);

    const AlphaOutlineGenerator generator = Traced(BlockFromRows(std::vector<std::string>(8, "########")), 0, true, 0);
    ASSERT_EQ(generator.GetOutlines().size(), 1u);
    const TracedOutline& traced = generator.GetOutlines()[0];
    EXPECT_FLOAT_EQ(traced.area, 64.0f);
    // Generate leaves whole coordinates, so the same corners come out at 9 and -1 where Init alone
    // gives 8.707 and -0.707.
    const float rounded[4][2] = {{9, -1}, {9, 9}, {-1, 9}, {-1, -1}};
    ASSERT_EQ(traced.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(traced.vertices[i].x, rounded[i][0]) << i;
        EXPECT_EQ(traced.vertices[i].y, rounded[i][1]) << i;
    }
}

TEST(SpriteOutlineTracing, ContourOfFewerThanThreePointsStaysAsTraced)
{
    TracedOutline outline;
    std::vector<OutlineVertex> two(2);
    two[1].x = 5.0f;
    outline.Init(two, 8, 8, kOutlineSolid, 0.0f, 1.0f);
    ASSERT_EQ(outline.vertices.size(), 2u);
    EXPECT_EQ(outline.vertices[1].x, 5.0f);
    EXPECT_EQ(outline.vertices[1].y, 0.0f);
}

TEST(SpriteOutlineTracing, RingTracesToASolidAndAnOppositelyWoundHole)
{
    const TexelBlock ring = BlockFromRows(RingRows(10, 6));

    const AlphaOutlineGenerator withHoles = Traced(ring, 0.0f, true, 0);
    ASSERT_EQ(withHoles.GetOutlines().size(), 2u);
    const TracedOutline& solid = withHoles.GetOutlines()[0];
    const TracedOutline& hole = withHoles.GetOutlines()[1];
    EXPECT_EQ(solid.sign, kOutlineSolid);
    EXPECT_EQ(hole.sign, kOutlineHole);
    EXPECT_FLOAT_EQ(solid.area, 100.0f);
    // The corner points on the rim of the hole belong to opaque texels, so the hole is traced
    // through the clear points 3..7: 4 x 4 = 16, not the 36 of its texels.
    EXPECT_FLOAT_EQ(hole.area, 16.0f);
    EXPECT_GT(SignedArea(solid.vertices), 0.0);
    EXPECT_LT(SignedArea(hole.vertices), 0.0);

    EXPECT_EQ(Traced(ring, 0.0f, false, 0).GetOutlines().size(), 1u);
    // Automatic detail drops holes under a quarter of the block (16 < 25).
    EXPECT_EQ(Traced(ring, -1.0f, true, 0).GetOutlines().size(), 1u);
    const AlphaOutlineGenerator thin = Traced(BlockFromRows(RingRows(10, 8)), 0.0f, true, 0); // one texel thick
    ASSERT_EQ(thin.GetOutlines().size(), 2u);
    EXPECT_FLOAT_EQ(thin.GetOutlines()[1].area, 36.0f);
    // An exact quarter is the limit case: the clear points 3..9 enclose 6 x 6 = 36, and 36 is not
    // under 144 / 4.
    const TexelBlock wide = BlockFromRows(RingRows(12, 8)); // hole area 36 of 144: kept
    EXPECT_EQ(Traced(wide, -1.0f, true, 0).GetOutlines().size(), 2u);
}

TEST(SpriteOutlineTracing, SeparateRegionsAndEmptyInputs)
{
    const TexelBlock two = BlockFromRows({"###.....", "###.....", "###.....", "........", ".....###", ".....###"});
    const AlphaOutlineGenerator generator = Traced(two, 0.0f, true, 0);
    ASSERT_EQ(generator.GetOutlines().size(), 2u);
    // The region met first from row 0 comes first: 3 x 3 = 9, then 3 x 2 = 6.
    EXPECT_FLOAT_EQ(generator.GetOutlines()[0].area, 9.0f);
    EXPECT_FLOAT_EQ(generator.GetOutlines()[1].area, 6.0f);

    EXPECT_TRUE(Traced(BlockFromRows({"....", "...."}), 0.0f, true, 0).GetOutlines().empty());
    AlphaOutlineGenerator none;
    none.Generate(nullptr, 0, 0, 0.0f, 0, true, 0, 1.0f, 1);
    EXPECT_TRUE(none.GetOutlines().empty());
    Rectf bounds;
    EXPECT_FALSE(none.GetOutlinesBounds(bounds));
}

TEST(SpriteOutlineTracing, BoundsCoverAllOutlinesAsBuilt)
{
    const TexelBlock two = BlockFromRows({"###.....", "###.....", "###.....", "........", ".....###", ".....###"});
    Rectf bounds;
    ASSERT_TRUE(Traced(two, 0.0f, true, 0).GetOutlinesBounds(bounds));
    EXPECT_EQ(bounds, (Rectf{0.0f, 0.0f, 8.0f, 6.0f})); // pushed out, then clamped to the block
}
