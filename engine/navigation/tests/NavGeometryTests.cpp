/*
 * Checks the geometry helpers behind navigation queries against answers small enough to work out
 * by hand. Several tests share one fixed triangle or one square, both lying at y = 0, and no state
 * passes from one test to the next. The 2D helpers measure in x and z alone. Edge i of a polygon
 * runs from vertex i to the next vertex, and the expected edge numbers depend on that order.
 */
#include "engine/navigation/NavGeometry.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace Orvex;

namespace
{
// Right angle at kA and legs of 4, so edge bc lies on x + z = 4.
const NavVec3 kA = {0, 0, 0}, kB = {4, 0, 0}, kC = {0, 0, 4};

void expectNear(NavVec3 actual, NavVec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Square x 0..2, z 0..2 in the winding the queries use.
const NavVec3 kSquare[4] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
} // namespace

TEST(NavGeometry, ClosestPointOnTriangleByRegion)
{
    struct Case
    {
        NavVec3 p, expected;
    } cases[] = {
        {{-1, 0, -1}, kA},                                                  // vertex regions
        {{6, 0, -1}, kB},        {{-1, 0, 6}, kC}, {{2, 0, -3}, {2, 0, 0}}, // edge ab
        {{-3, 0, 2}, {0, 0, 2}},                                            // edge ac
        {{3, 0, 3}, {2, 0, 2}},                                             // edge bc
        {{1, 5, 1}, {1, 0, 1}},                                             // above the face
    };
    // For (3, 0, 3), x + z exceeds the line of bc by 2; stepping back 1 on both axes gives (2, 0,
    // 2).
    for (const Case& c : cases)
        expectNear(closestPointOnTriangle(c.p, kA, kB, kC), c.expected);
}

TEST(NavGeometry, ClipSegmentToPolygon)
{
    float tEnter, tLeave;
    int edgeEnter, edgeLeave;
    // Crossing from outside left to outside right: enters at x = 0 (edge 0), leaves at x = 2 (edge 2).
    ASSERT_TRUE(clipSegmentToPolygon2D({-1, 0, 1}, {3, 0, 1}, kSquare, 4, &tEnter, &tLeave, &edgeEnter, &edgeLeave));
    // x runs from -1 to 3, so x = 0 is reached after 1 of 4 units and x = 2 after 3 of 4.
    EXPECT_FLOAT_EQ(tEnter, 0.25f);
    EXPECT_FLOAT_EQ(tLeave, 0.75f);
    EXPECT_EQ(edgeEnter, 0);
    EXPECT_EQ(edgeLeave, 2);
    // Parallel to an edge and outside it.
    EXPECT_FALSE(
        clipSegmentToPolygon2D({-1, 0, 0.5f}, {-1, 0, 1.5f}, kSquare, 4, &tEnter, &tLeave, &edgeEnter, &edgeLeave));
    // Parallel and inside: continues, ends inside (no leaving edge).
    ASSERT_TRUE(
        clipSegmentToPolygon2D({1, 0, 0.5f}, {1, 0, 1.5f}, kSquare, 4, &tEnter, &tLeave, &edgeEnter, &edgeLeave));
    EXPECT_EQ(edgeLeave, -1);
    // An empty polygon accepts everything.
    ASSERT_TRUE(clipSegmentToPolygon2D({0, 0, 0}, {1, 0, 0}, kSquare, 0, &tEnter, &tLeave, &edgeEnter, &edgeLeave));
    // With no edges to clip against, the range stays at the full 0..1 and no entering edge is
    // recorded.
    EXPECT_EQ(tEnter, 0.0f);
    EXPECT_EQ(tLeave, 1.0f);
    EXPECT_EQ(edgeEnter, -1);
}

TEST(NavGeometry, PointSegmentDistance)
{
    float t;
    // The height of 9 is ignored; in x and z the point is 1 away from the segment's middle.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSquared2D({1, 9, 1}, {0, 0, 0}, {2, 0, 0}, &t), 1.0f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // The projection falls at t = -1 and is clamped to 0, leaving a distance of 2, squared 4.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSquared2D({-2, 0, 0}, {0, 0, 0}, {2, 0, 0}, &t), 4.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(pointSegmentDistanceSquared2D({5, 0, 0}, {0, 0, 0}, {2, 0, 0}, &t), 9.0f);
    EXPECT_FLOAT_EQ(t, 1.0f);
    // A zero-length segment has no direction to project on, so t is 0 and the result is 3 * 3 + 4
    // * 4.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSquared2D({3, 0, 4}, {0, 0, 0}, {0, 0, 0}, &t), 25.0f);
    EXPECT_FLOAT_EQ(t, 0.0f);
}

TEST(NavGeometry, HeightOnTriangleWithTolerance)
{
    NavVec3 a = {0, 1, 0}, b = {4, 1, 0}, c = {0, 5, 4};
    float h = -1;
    // The triangle's plane is y = 1 + z, which gives 2 at z = 1.
    ASSERT_TRUE(heightOnTriangle({1, 0, 1}, a, b, c, &h));
    EXPECT_FLOAT_EQ(h, 2.0f);
    EXPECT_TRUE(heightOnTriangle({2, 0, -0.0001f}, a, b, c, &h)); // just outside: accepted
    EXPECT_FALSE(heightOnTriangle({2, 0, -0.01f}, a, b, c, &h));
    h = -7;
    EXPECT_FALSE(heightOnTriangle({0, 0, 0}, a, a, a, &h)); // degenerate: nothing written
    EXPECT_EQ(h, -7);
}

TEST(NavGeometry, InsideTests)
{
    EXPECT_TRUE(insideConvexPolygon2D({1, 0, 1}, kSquare, 4));
    EXPECT_TRUE(insideConvexPolygon2D({0, 0, 1}, kSquare, 4)); // on an edge
    EXPECT_FALSE(insideConvexPolygon2D({3, 0, 1}, kSquare, 4));
    // Without edges nothing can reject the point, so an empty polygon contains it.
    EXPECT_TRUE(insideConvexPolygon2D({3, 0, 1}, kSquare, 0));

    float d[4], t[4];
    // Distances and edge parameters are filled in for an outside point too.
    EXPECT_FALSE(insidePolygonWithEdgeDistances2D({3, 0, 1}, kSquare, 4, d, t));
    EXPECT_FLOAT_EQ(d[2], 1.0f); // edge 2 runs (2,2) -> (2,0)
    EXPECT_FLOAT_EQ(t[2], 0.5f);
    EXPECT_TRUE(insidePolygonWithEdgeDistances2D({1, 0, 1.5f}, kSquare, 4, d, t));
    // The point is 0.5 from z = 2, so 0.25 shows that the distances are squared.
    EXPECT_FLOAT_EQ(d[1], 0.25f);
}

TEST(NavGeometry, ConvexOverlap)
{
    // Touches the square along x = 2 without sharing any area, which does not count as overlap.
    const NavVec3 shared[4] = {{2, 0, 0}, {2, 0, 2}, {4, 0, 2}, {4, 0, 0}};
    const NavVec3 overlapping[4] = {{1, 0, 1}, {1, 0, 3}, {3, 0, 3}, {3, 0, 1}};
    EXPECT_FALSE(convexPolygonsOverlap2D(kSquare, 4, shared, 4));
    EXPECT_TRUE(convexPolygonsOverlap2D(kSquare, 4, overlapping, 4));
    float lo, hi;
    projectPolygonOnAxis2D({1, 0, 0}, overlapping, 4, &lo, &hi);
    EXPECT_EQ(lo, 1.0f);
    EXPECT_EQ(hi, 3.0f);
}

TEST(NavGeometry, BoundsSide)
{
    NavVec3 lo = {0, 0, 0}, hi = {10, 0, 10};
    struct Case
    {
        NavVec3 p;
        int side;
    } cases[] = {
        {{11, 0, 5}, 0},  {{11, 0, 11}, 1}, {{5, 0, 11}, 2},  {{-1, 0, 11}, 3},  {{-1, 0, 5}, 4},
        {{-1, 0, -1}, 5}, {{5, 0, -1}, 6},  {{11, 0, -1}, 7}, {{5, 0, 5}, 0xFF}, {{10, 0, 5}, 0},
    };
    // Sides go round from +x towards +z: even numbers are faces, odd ones corners, 0xFF is inside.
    // A point exactly on the upper x bound already counts as side 0.
    for (const Case& c : cases)
        EXPECT_EQ(boundsSide(c.p, lo, hi), c.side) << c.p.x << "," << c.p.z;
}

} // namespace Orvex
