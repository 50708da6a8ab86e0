/*
 * Checks the meshes built from outlines and the clean-up of points that goes with them. Meshes
 * start either as text rows, which Traced turns into outlines for TriangulateOutlines, or as
 * contours made by hand for TriangulateContours. Both calls fill a vertex list and an index list,
 * three indices to a triangle. Some tests put old values into the two lists first, which tells a
 * call that leaves them alone from one that clears them.
 */
#include "engine/sprites/AlphaOutlineGenerator.h"
#include "engine/sprites/tests/OutlineTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Orvex;
using namespace Orvex::sprites_test;

namespace
{
OutlineVertex Vertex(float x, float y)
{
    OutlineVertex v;
    v.x = x;
    v.y = y;
    return v;
}

AlphaOutlineGenerator Traced(const std::vector<std::string>& rows, bool keepHoles = true)
{
    const TexelBlock block = BlockFromRows(rows);
    AlphaOutlineGenerator generator;
    generator.Generate(block.rgba.data(), block.width, block.height, 0.0f, 0, keepHoles, 0, 1.0f, 0);
    return generator;
}

// The sign follows the winding, from half the cross product of two edges; the ring test takes the
// absolute value, so it does not pin the winding.
double TriangleArea(const std::vector<Vector2f>& v, const std::vector<int32_t>& idx, size_t t)
{
    const Vector2f a = v[idx[3 * t]], b = v[idx[3 * t + 1]], c = v[idx[3 * t + 2]];
    return 0.5 * (double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x));
}

} // namespace

TEST(SpriteOutlineTriangulation, RingMeshLeavesTheHoleEmpty)
{
    const AlphaOutlineGenerator generator = Traced(RingRows(10, 6));
    ASSERT_EQ(generator.GetOutlines().size(), 2u);
    const std::vector<OutlineVertex>& outer = generator.GetOutlines()[0].vertices;
    const std::vector<OutlineVertex>& hole = generator.GetOutlines()[1].vertices;

    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    ASSERT_TRUE(generator.TriangulateOutlines(vertices, indices));
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);

    float holeMinX = 1e9f, holeMaxX = -1e9f, holeMinY = 1e9f, holeMaxY = -1e9f;
    for (const OutlineVertex& v : hole)
    {
        holeMinX = std::min(holeMinX, v.x);
        holeMaxX = std::max(holeMaxX, v.x);
        holeMinY = std::min(holeMinY, v.y);
        holeMaxY = std::max(holeMaxY, v.y);
    }
    double area = 0.0;
    for (size_t t = 0; t < indices.size() / 3; ++t)
    {
        Vector2f centroid(0, 0);
        for (int k = 0; k < 3; ++k)
        {
            // These range checks are fatal because the loop goes on to read vertices with the
            // index.
            ASSERT_GE(indices[3 * t + k], 0);
            ASSERT_LT(indices[3 * t + k], static_cast<int32_t>(vertices.size()));
            centroid += vertices[indices[3 * t + k]] * (1.0f / 3.0f);
        }
        EXPECT_FALSE(centroid.x > holeMinX && centroid.x < holeMaxX && centroid.y > holeMinY && centroid.y < holeMaxY)
            << "triangle " << t << " lies in the hole";
        area += std::fabs(TriangleArea(vertices, indices, t));
    }
    // Centroids alone would miss a gap or an overlap between triangles; comparing the summed area
    // with outer plus hole shows either one.
    EXPECT_NEAR(area, SignedArea(outer) + SignedArea(hole), 1e-3); // the hole's area is negative
    EXPECT_GT(SignedArea(outer) + SignedArea(hole), 0.0);
    // The hole's outline holds five points, one of them on a straight run that the mesh does not
    // use, so both outlines are cleaned before their points are counted.
    std::vector<OutlineVertex> outerCorners = outer, holeCorners = hole;
    RemoveCollinearPoints(outerCorners);
    RemoveCollinearPoints(holeCorners);
    EXPECT_EQ(vertices.size(), outerCorners.size() + holeCorners.size()); // each corner once
    for (const Vector2f& v : vertices)
    {
        EXPECT_EQ(v.x, std::floor(v.x));
        EXPECT_EQ(v.y, std::floor(v.y));
    }
}

TEST(SpriteOutlineTriangulation, SharedCornersMergeIntoOneVertex)
{
    // Two squares apart on the texel grid whose pushed-out corners meet at (5, 5).
    const AlphaOutlineGenerator generator =
        Traced({"####......", "####......", "####......", "####......", "..........", "..........", "......####",
                "......####", "......####", "......####"});
    ASSERT_EQ(generator.GetOutlines().size(), 2u);
    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    ASSERT_TRUE(generator.TriangulateOutlines(vertices, indices));
    // Two squares of two triangles each make 4 * 3 = 12 indices, and 4 + 4 corners less the shared
    // one make 7 vertices.
    EXPECT_EQ(indices.size(), 12u);
    EXPECT_EQ(vertices.size(), 7u);
    int atShared = 0;
    for (const Vector2f& v : vertices)
        atShared += std::fabs(v.x - 5.0f) <= 1e-5f && std::fabs(v.y - 5.0f) <= 1e-5f;
    EXPECT_EQ(atShared, 1);
}

TEST(SpriteOutlineTriangulation, NoOutlinesLeaveTheListsAsTheyWere)
{
    const AlphaOutlineGenerator generator = Traced({"....", "...."});
    // Nothing to triangulate counts as success, and the lists keep their contents; a refused
    // contour, by contrast, clears them.
    std::vector<Vector2f> vertices{{1, 2}};
    std::vector<int32_t> indices{7, 8, 9};
    EXPECT_TRUE(generator.TriangulateOutlines(vertices, indices));
    EXPECT_EQ(vertices.size(), 1u);
    EXPECT_EQ(indices, (std::vector<int32_t>{7, 8, 9}));
}

TEST(SpriteOutlineTriangulation, CollinearPointsAreRemoved)
{
    struct Case
    {
        const char* name;
        std::vector<OutlineVertex> in;
        std::vector<OutlineVertex> out;
    };
    // A point goes if it lies on the segment between its neighbours within a small tolerance:
    // 0.00005 off is dropped, 0.001 off stays. The list is treated as closed, so its first and
    // last points are tested too, and dropping point 0 makes (4, 0) the new start. A pair of
    // points is left alone, even when they are equal.
    const Case cases[] = {
        {"mid-edge point",
         {Vertex(0, 0), Vertex(2, 0.00005f), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4)},
         {Vertex(0, 0), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4)}},
        {"point 0 on the wrap",
         {Vertex(2, 0), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4), Vertex(0, 0)},
         {Vertex(4, 0), Vertex(4, 4), Vertex(0, 4), Vertex(0, 0)}},
        {"last point on the wrap",
         {Vertex(0, 0), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4), Vertex(0, 2)},
         {Vertex(0, 0), Vertex(4, 0), Vertex(4, 4), Vertex(0, 4)}},
        {"off the segment",
         {Vertex(0, 0), Vertex(2, 0.001f), Vertex(4, 0)},
         {Vertex(0, 0), Vertex(2, 0.001f), Vertex(4, 0)}},
        {"two points", {Vertex(0, 0), Vertex(0, 0)}, {Vertex(0, 0), Vertex(0, 0)}},
    };
    for (const Case& c : cases)
    {
        std::vector<OutlineVertex> points = c.in;
        RemoveCollinearPoints(points);
        ASSERT_EQ(points.size(), c.out.size()) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_EQ(points[i].x, c.out[i].x) << c.name << " " << i;
            EXPECT_EQ(points[i].y, c.out[i].y) << c.name << " " << i;
        }
    }
}

TEST(SpriteOutlineTriangulation, CopyOutlineCopiesEverythingAndChecksTheIndex)
{
    const AlphaOutlineGenerator generator = Traced(RingRows(10, 6));
    TracedOutline copy;
    ASSERT_TRUE(generator.CopyOutline(1, copy));
    EXPECT_EQ(copy.sign, kOutlineHole);
    EXPECT_FLOAT_EQ(copy.area, 16.0f);
    // The hole's walk starts mid-edge, so its straightened form keeps a point
    // on a straight run; the copy drops it.
    EXPECT_EQ(generator.GetOutlines()[1].vertices.size(), 5u);
    EXPECT_EQ(copy.vertices.size(), 4u);
    // The clean-up in the copy applies to vertices; initialVertices keeps its length.
    EXPECT_EQ(copy.initialVertices.size(), generator.GetOutlines()[1].initialVertices.size());
    // With one solid and one hole the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(generator.CopyOutline(2, copy));
    EXPECT_FALSE(generator.CopyOutline(-1, copy));
}

TEST(SpriteOutlineTriangulation, RefusedContoursLeaveAnEmptyMesh)
{
    // The tessellator refuses coordinates it cannot hold; its element count
    // is not read then.
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<OutlineVertex>> contours = {
        {Vertex(0, 0), Vertex(10, 0), Vertex(10, 10), Vertex(0, 10)},
        {Vertex(20, 0), Vertex(30, 0), Vertex(inf, 10), Vertex(20, 10)},
    };
    // The second contour has one infinite corner, and that fails the whole mesh: the good first
    // contour gives no triangles either, and the old contents go.
    std::vector<Vector2f> vertices{{1, 2}};
    std::vector<int32_t> indices{0, 0, 0};
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(TriangulateContours(contours, vertices, indices));
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
    EXPECT_EQ(capture.EntriesContaining("Sprite outline triangulation failed"), 1u);

    // The same first contour passes on its own, its 4 corners making two triangles, so the refusal
    // above came from the second one.
    EXPECT_TRUE(TriangulateContours({contours[0]}, vertices, indices));
    EXPECT_EQ(indices.size(), 6u);
}
