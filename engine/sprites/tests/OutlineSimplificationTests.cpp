#include "engine/sprites/AlphaOutlineGenerator.h"
#include "engine/sprites/internal/OutlineSimplification.h"
#include "engine/sprites/tests/OutlineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orvex;
using namespace Orvex::sprites_test;

namespace
{
constexpr int kCollapse = 1;
constexpr int kSubdivide = 0;

OutlineVertex Vertex(float x, float y)
{
    OutlineVertex v;
    v.x = x;
    v.y = y;
    return v;
}

// A regular polygon around (50, 50), counter-clockwise (positive area), in a
// block of 100 x 100 so that clipping to the bounds changes nothing.
TracedOutline RegularOutline(int n, float radius, int32_t sign = kOutlineSolid)
{
    TracedOutline outline;
    outline.width = outline.height = 100;
    outline.sign = sign;
    outline.minX = outline.minY = 0.0f;
    outline.maxX = outline.maxY = 100.0f;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2.0 * M_PI * i / n;
        outline.initialVertices.push_back(
            Vertex(static_cast<float>(50 + radius * std::cos(a)), static_cast<float>(50 + radius * std::sin(a))));
    }
    outline.vertices = outline.initialVertices;
    return outline;
}

// A 40 x 40 square with three shallow dents on each side: four convex
// corners and twelve reflex vertices that can go.
TracedOutline DentedSquare()
{
    TracedOutline outline;
    outline.width = outline.height = 40;
    outline.sign = kOutlineSolid;
    outline.maxX = outline.maxY = 40.0f;
    const float d[3] = {10, 20, 30};
    auto add = [&](float x, float y) { outline.initialVertices.push_back(Vertex(x, y)); };
    add(0, 0);
    for (float t : d)
        add(t, 1);
    add(40, 0);
    for (float t : d)
        add(39, t);
    add(40, 40);
    for (float t : d)
        add(40 - t, 39);
    add(0, 40);
    for (float t : d)
        add(1, 40 - t);
    outline.vertices = outline.initialVertices;
    return outline;
}

// True when p lies inside or on the convex counter-clockwise polygon.
bool InsideConvex(const std::vector<OutlineVertex>& polygon, const OutlineVertex& p)
{
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const OutlineVertex& a = polygon[i];
        const OutlineVertex& b = polygon[(i + 1) % polygon.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f)
            return false;
    }
    return true;
}

} // namespace

TEST(SpriteOutlineSimplification, VertexBudgetsOfBothMethods)
{
    struct Case
    {
        int method;
        float detail;
        size_t expected;
    };
    const Case collapse[] = {
        {kCollapse, 0.0f, 15},  // the count is compared before the step: one goes even at the target
        {kCollapse, -1.0f, 15}, // negative detail counts as 0
        {kCollapse, 0.5f, 7},   // target 8, one below it
        {kCollapse, 1.0f, 4},   // target 5 at least; never below 4
    };
    for (const Case& c : collapse)
    {
        TracedOutline outline = DentedSquare();
        SimplifyOutline(outline, c.detail, c.method);
        EXPECT_EQ(outline.vertices.size(), c.expected) << "method " << c.method << " detail " << c.detail;
    }
    // Convex corners go (their new edge passes through the dropped corner and
    // touches its two edges, which is no crossing) until the neighbours'
    // normals part by more than 90 degrees.
    TracedOutline polygon = RegularOutline(12, 20.0f);
    SimplifyOutline(polygon, 1.0f, kCollapse);
    EXPECT_EQ(polygon.vertices.size(), 6u);

    const Case subdivide[] = {
        {kSubdivide, 1.0f, 4}, // h, l and the farthest of the first two spans
        {kSubdivide, 0.5f, 6},
        {kSubdivide, 0.0f, 12},
    };
    for (const Case& c : subdivide)
    {
        TracedOutline outline = RegularOutline(12, 20.0f);
        SimplifyOutline(outline, c.detail, c.method);
        EXPECT_EQ(outline.vertices.size(), c.expected) << "method " << c.method << " detail " << c.detail;
    }
}

TEST(SpriteOutlineSimplification, CollapseKeepsCoveringTheTracedShape)
{
    TracedOutline dented = DentedSquare();
    SimplifyOutline(dented, 1.0f, kCollapse);
    ASSERT_EQ(dented.vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(SignedArea(dented.vertices), 1600.0); // the dents filled, the corners kept

    for (float detail : {0.3f, 0.6f, 1.0f})
    {
        TracedOutline outline = RegularOutline(16, 20.0f);
        SimplifyOutline(outline, detail, kCollapse);
        ASSERT_GE(outline.vertices.size(), 4u);
        EXPECT_GT(SignedArea(outline.vertices), 0.0);
        for (const OutlineVertex& original : outline.initialVertices)
            EXPECT_TRUE(InsideConvex(outline.vertices, original))
                << "detail " << detail << " loses (" << original.x << ", " << original.y << ")";
    }
}

TEST(SpriteOutlineSimplification, RestartsFromTheInitialVertices)
{
    TracedOutline outline = RegularOutline(12, 20.0f);
    SimplifyOutline(outline, 1.0f, kCollapse);
    SimplifyOutline(outline, 0.0f, kSubdivide);
    EXPECT_EQ(outline.vertices.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(outline.vertices[i].x, outline.initialVertices[i].x);
        EXPECT_EQ(outline.vertices[i].y, outline.initialVertices[i].y);
    }
}

TEST(SpriteOutlineSimplification, FourVerticesStayButSolidsAreClippedToTheirBounds)
{
    TracedOutline square;
    square.sign = kOutlineSolid;
    square.width = square.height = 8;
    square.minX = square.minY = 0.0f;
    square.maxX = square.maxY = 8.0f;
    square.initialVertices = {Vertex(9, -1), Vertex(9, 9), Vertex(-1, 9), Vertex(-1, -1)};

    TracedOutline subdivided = square;
    SimplifyOutline(subdivided, 1.0f, kSubdivide);
    EXPECT_EQ(subdivided.vertices.size(), 4u);
    EXPECT_EQ(subdivided.vertices[0].x, 9.0f); // no clipping without the collapse method

    TracedOutline collapsed = square;
    SimplifyOutline(collapsed, 1.0f, kCollapse);
    ASSERT_GE(collapsed.vertices.size(), 4u);
    for (const OutlineVertex& v : collapsed.vertices)
    {
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, 8.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 8.0f);
    }
    EXPECT_NEAR(SignedArea(collapsed.vertices), 64.0, 1e-4);

    TracedOutline hole = square;
    hole.sign = kOutlineHole;
    SimplifyOutline(hole, 1.0f, kCollapse);
    EXPECT_EQ(hole.vertices[0].x, 9.0f); // holes are never clipped
}

TEST(SpriteOutlineSimplification, CheapestVertexTakesTheFirstOfEqualKeys)
{
    TracedOutline outline = RegularOutline(5, 10.0f);
    const float costs[5] = {-1.0f, 2.0f, 1.0f, 0.5f, 3.0f};
    const float accumulated[5] = {0.0f, 0.0f, 0.0f, 0.5f, 0.0f};
    for (int i = 0; i < 5; ++i)
    {
        outline.vertices[i].cost = costs[i];
        outline.vertices[i].accumulatedCost = accumulated[i];
    }
    EXPECT_EQ(CheapestVertex(outline), 2);
    for (OutlineVertex& v : outline.vertices)
        v.cost = -1.0f;
    EXPECT_EQ(CheapestVertex(outline), -1);
}

TEST(SpriteOutlineSimplification, SegmentCrossingRules)
{
    TracedOutline square;
    square.vertices = {Vertex(0, 0), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4)};
    struct Case
    {
        Vector2f a, b;
        bool crosses;
    };
    const Case cases[] = {
        {{2, -1}, {2, 1}, true}, // through the bottom edge
        {{1, 1}, {3, 3}, false}, // inside
        {{4, 0}, {0, 4}, false}, // diagonal between corners: edges sharing an end are skipped
        {{1, 0}, {3, 0}, false}, // collinear with an edge: never counts
        {{2, 2}, {2, 4}, true},  // touching an edge counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentCrossesOutline(square, c.a, c.b), c.crosses) << c.a.x << "," << c.a.y << " " << c.b.x;
}

TEST(SpriteOutlineSimplification, NearZeroAndNearOneAreBitPatternTests)
{
    EXPECT_TRUE(NearZero(0.0f));
    EXPECT_TRUE(NearZero(-0.0f));
    EXPECT_TRUE(NearZero(std::nextafter(0.0f, 1.0f)));
    EXPECT_FALSE(NearZero(1e-30f));
    EXPECT_FALSE(NearZero(-std::nextafter(0.0f, 1.0f)));
    EXPECT_TRUE(NearOne(1.0f));
    EXPECT_TRUE(NearOne(std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(NearOne(1.0001f));
}

TEST(SpriteOutlineSimplification, ConvexityOfCornersAndStraightRuns)
{
    TracedOutline outline;
    outline.vertices = {Vertex(0, 0), Vertex(4, 0), Vertex(4, 4), Vertex(2, 2), Vertex(0, 4)};
    ComputeConvexity(outline, 1); // convex corner of a positive-area outline
    ComputeConvexity(outline, 3); // the notch
    EXPECT_EQ(outline.vertices[1].convexity, -1);
    EXPECT_EQ(outline.vertices[3].convexity, 1);
    TracedOutline straight;
    straight.vertices = {Vertex(0, 0), Vertex(2, 0), Vertex(4, 0), Vertex(4, 4)};
    ComputeConvexity(straight, 1); // A.y == C.y: +1 when C.x < A.x
    EXPECT_EQ(straight.vertices[1].convexity, -1);
}
