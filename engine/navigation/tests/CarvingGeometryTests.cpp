// Obstacle carving without components: the polygon set (snapping, cutting,
// merging, neighbours), the planes of an obstacle box and the carved tile
// written back in the tile format.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/navigation/internal/CarveBox.h"
#include "engine/navigation/internal/CarvedTileBuilder.h"
#include "engine/navigation/internal/NavMemory.h"
#include "engine/navigation/internal/NavMeshCarvePolygons.h"
#include "engine/navigation/internal/NavTileValidation.h"
#include "engine/navigation/tests/NavTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
using namespace nav_test;

namespace
{
// The tiles' winding: clockwise with x right and z up.
CarvePoints Square(float x0, float z0, float x1, float z1)
{
    return {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
}

// Signed area in the x-z plane, summed over a fan from the first point. It is positive for the
// tiles' winding, so a reversed piece lowers a total instead of hiding in it. Square(0, 0, 1, 1)
// adds 1 for each of its two triangles and halves the sum to 1.
float Area(const CarvePoints& points)
{
    float s = 0.0f;
    for (size_t i = 2; i < points.size(); ++i)
    {
        const NavVec3 a = points[0], b = points[i - 1], c = points[i];
        s += (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
    }
    return s * 0.5f;
}

// Wants a strict turn in the tiles' direction at each corner, so a corner lying on a straight line
// fails as well as a reflex one.
bool AllConvex(const CarvePoints& p)
{
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
    {
        const NavVec3 prev = p[(i + n - 1) % n], v = p[i], next = p[(i + 1) % n];
        if (!((next.x - prev.x) * (v.z - prev.z) - (next.z - prev.z) * (v.x - prev.x) > 0.0f))
            return false;
    }
    return true;
}

// An upright box (axes along the world axes) with the given half extents at centre.
CarveBoxShape UprightBox(Vector3f centre, Vector3f halfExtents)
{
    CarveBoxShape box;
    box.transform.SetIdentity();
    box.transform.Get(0, 3) = centre.x;
    box.transform.Get(1, 3) = centre.y;
    box.transform.Get(2, 3) = centre.z;
    box.halfExtents = halfExtents;
    CarveBoxWorldBounds(box.transform, halfExtents, &box.boundsMin, &box.boundsMax);
    return box;
}

// Stays at the origin with unit half extents, so that only the rotation can change the planes it
// yields.
CarveBoxShape RotatedBox(const Quaternionf& rotation)
{
    CarveBoxShape box;
    box.transform.SetTR(Vector3f(0, 0, 0), rotation);
    box.halfExtents = Vector3f(1, 1, 1);
    CarveBoxWorldBounds(box.transform, box.halfExtents, &box.boundsMin, &box.boundsMax);
    return box;
}
} // namespace

// The grid step is 0.01: 1.004 and 0.996 both snap to 1.00, while 1.02 is two steps away and gets
// a vertex of its own.
TEST(CarvePolygonSet, PointsWithinHalfAGridStepShareOnePoolVertex)
{
    NavMeshCarvePolygons set;
    const int a = set.FindOrAddVertex({1.004f, 0.0f, -2.004f});
    const int b = set.FindOrAddVertex({0.996f, 0.001f, -1.996f});
    EXPECT_EQ(a, b);
    EXPECT_NE(set.FindOrAddVertex({1.02f, 0.0f, -2.0f}), a);
    EXPECT_FLOAT_EQ(set.Vertices()[size_t(a)].x, 1.0f);
    EXPECT_FLOAT_EQ(set.Vertices()[size_t(a)].z, -2.0f);
    // The halfway value -0.005 goes up to 0, not away from zero to -0.01.
    EXPECT_FLOAT_EQ(SnapToCarveGrid({-0.005f, 0.0049f, -1.236f}).x, 0.0f);
    EXPECT_FLOAT_EQ(SnapToCarveGrid({-0.005f, 0.0049f, -1.236f}).z, -1.24f);
}

TEST(CarvePolygonSet, ValidityRejectsReversedCollapsedAndNeedlePolygons)
{
    struct Case
    {
        const char* name;
        CarvePoints points;
        bool valid;
    };
    // The needle has the right winding and an area of 0.005 (1000 by 0.00001, halved), so it is
    // its thinness that rules it out, not its direction.
    const Case cases[] = {
        {"tile winding", Square(0, 0, 1, 1), true},
        {"reversed", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, false},
        {"collapsed", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false},
        {"needle", {{0, 0, 0}, {0, 0, 1000}, {0.00001f, 0, 0}}, false},
        {"two points", {{0, 0, 0}, {0, 0, 1}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidCarvePolygon(c.points), c.valid) << c.name;
}

TEST(CarvePolygonSet, ClippingKeepsThePartInsideThePlanes)
{
    // Plane normals point outwards: a point is kept while normal . p + d is not above 0, here x -
    // 1 <= 0 and -x <= 0.
    const CarvePlaneList planes = {{{1, 0, 0}, -1.0f}, {{-1, 0, 0}, 0.0f}}; // 0 <= x <= 1
    const CarvePoints inside = ClipPolygonByPlanes(Square(-2, 0, 2, 2), planes);
    ASSERT_EQ(inside.size(), 4u);
    EXPECT_NEAR(Area(inside), 2.0f, 1e-5f);
    EXPECT_TRUE(ClipPolygonByPlanes(Square(3, 0, 4, 1), planes).empty());
}

TEST(CarvePolygonSet, SubtractingAHoleCoversTheRestWithValidTriangles)
{
    const CarvePoints outer = Square(0, 0, 4, 4);
    const CarvePoints hole = Square(1, 1, 2, 2);
    // The hole touches no edge of the outer square, so the pieces have to close a full ring: 16 -
    // 1 = 15. Since each piece is valid and counts positively, a gap would lower the sum and an
    // overlap would raise it.
    std::vector<CarvePoints> pieces = SubtractConvexPolygon(outer, hole);
    float area = 0.0f;
    for (const CarvePoints& piece : pieces)
    {
        EXPECT_TRUE(IsValidCarvePolygon(piece));
        area += Area(piece);
    }
    EXPECT_NEAR(area, 15.0f, 1e-4f);

    MergeConvexPieces(pieces);
    area = 0.0f;
    for (const CarvePoints& piece : pieces)
    {
        EXPECT_LE(piece.size(), 6u);
        EXPECT_TRUE(AllConvex(piece));
        area += Area(piece);
    }
    EXPECT_NEAR(area, 15.0f, 1e-4f);
    // Eight corners with one hole take 8 triangles when no points are added, so fewer pieces means
    // that some were joined.
    EXPECT_LT(pieces.size(), 8u) << "the merge joins triangles";
}

TEST(CarvePolygonSet, AHoleCoveringThePolygonRemovesIt)
{
    EXPECT_TRUE(SubtractConvexPolygon(Square(0, 0, 1, 1), Square(0, 0, 1, 1)).empty());
}

TEST(CarvePolygonSet, MergingKeepsPolygonsConvexAndSmall)
{
    // Three triangles fanned from one corner of a convex pentagon merge back into it.
    const NavVec3 p0{0, 0, 0}, p1{0, 0, 1}, p2{1, 0, 2}, p3{2, 0, 2}, p4{3, 0, 1};
    // The scan runs from the last piece back, so the middle triangle comes last.
    std::vector<CarvePoints> fan = {{p0, p1, p2}, {p0, p3, p4}, {p0, p2, p3}};
    // The two outer triangles share only p0, so neither can join the other until the middle one
    // has been taken in.
    MergeConvexPieces(fan);
    ASSERT_EQ(fan.size(), 1u);
    EXPECT_EQ(fan[0].size(), 5u);
    EXPECT_TRUE(AllConvex(fan[0]));
    EXPECT_NEAR(Area(fan[0]), Area({p0, p1, p2, p3, p4}), 1e-5f);

    CarvePoints merged;
    // Joining these two would make a reflex corner at (1, 0, 1).
    EXPECT_FALSE(TryMergeConvexPolygons({{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, {{1, 0, 1}, {2, 0, 2}, {2, 0, 0}}, &merged));
    // Two hexagons share an edge but would need ten vertices.
    const CarvePoints hexA = {{0, 0, 0}, {-1, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 1}, {1, 0, 0}};
    const CarvePoints hexB = {{1, 0, 0}, {2, 0, 1}, {3, 0, 1}, {4, 0, 0}, {3, 0, -1}, {2, 0, -1}};
    // 6 + 6 corners less the 2 counted twice is 10, above the limit of six.
    EXPECT_FALSE(TryMergeConvexPolygons(hexA, hexB, &merged));
}

TEST(CarvePolygonSet, AnEdgeSharedByThreePolygonsLinksOnlyTheFirstTwo)
{
    NavMeshCarvePolygons set;
    for (NavVec3 v :
         {NavVec3{0, 0, 0}, NavVec3{0, 0, 1}, NavVec3{1, 0, 1}, NavVec3{1, 0, 0}, NavVec3{2, 0, 1}, NavVec3{2, 0, 0}})
        set.AddSnappedVertex(v);
    const std::uint16_t a[] = {0, 1, 2, 3};
    const std::uint16_t b[] = {3, 2, 4, 5};
    const std::uint16_t c[] = {3, 2, 4};
    // All three use the edge between vertices 2 and 3: it is edge 2 of a, and edge 0 of b and c,
    // which run along it the other way.
    set.AddPolygonIndices(a, 4, 0);
    set.AddPolygonIndices(b, 4, 1);
    set.AddPolygonIndices(c, 3, 2);
    set.Finish();
    const auto& polygons = set.Polygons();
    ASSERT_EQ(polygons.size(), 3u);
    // Neighbour numbers are one-based, so 2 is the second polygon and 0 means none.
    EXPECT_EQ(polygons[0].neighbours[2], 2) << "edge 2 of the first (vertices 2-3) meets the second";
    EXPECT_EQ(polygons[1].neighbours[0], 1);
    EXPECT_EQ(polygons[2].neighbours[0], 0) << "the third polygon on the same edge stays unlinked";
}

TEST(CarvePolygonSet, CarvingASquareCutsAHoleWithLinkedPieces)
{
    NavMeshCarvePolygons set;
    for (NavVec3 v : {NavVec3{-2, 0, -2}, NavVec3{-2, 0, 2}, NavVec3{2, 0, 2}, NavVec3{2, 0, -2}})
        set.AddSnappedVertex(v);
    const std::uint16_t square[] = {0, 1, 2, 3};
    set.AddPolygonIndices(square, 4, 7);
    // Bounds x and z to within 0.5 of the origin and leaves the height open: a hole of 1 by 1 in a
    // square of 4 by 4.
    const CarvePlaneList box = {{{1, 0, 0}, -0.5f}, {{-1, 0, 0}, -0.5f}, {{0, 0, 1}, -0.5f}, {{0, 0, -1}, -0.5f}};
    ASSERT_TRUE(set.Carve({box}));
    set.Finish();
    float area = 0.0f;
    int linked = 0;
    for (size_t i = 0; i < set.Polygons().size(); ++i)
    {
        const CarvePolygon& polygon = set.Polygons()[i];
        // The one source polygon was cut, so whatever is left is a piece of it, marked as carved
        // and carrying its user value.
        EXPECT_EQ(polygon.carved, 1);
        EXPECT_EQ(set.UserValues()[i], 7);
        area += Area(set.GetPolygonPoints(polygon));
        for (int k = 0; k < polygon.vertexCount; ++k)
            linked += polygon.neighbours[k] != 0 ? 1 : 0;
    }
    EXPECT_NEAR(area, 15.0f, 1e-3f);
    EXPECT_GT(linked, 0);
    EXPECT_FALSE(set.Carve({{{{-1, 0, 0}, 10.0f}}})) << "a region beside every polygon cuts nothing";
}

TEST(CarveBoxPlanes, UprightTiltedAndSkewBoxesYieldSixTenAndTwelvePlanes)
{
    const NavVec3 centre{0, 0, 0};
    EXPECT_EQ(BuildCarveBoxPlanes(UprightBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), centre, 2, 0.5f).size(), 6u);
    // A quaternion holds the sine and cosine of half its angle, so 22.5 degrees here turns the box
    // by 45 degrees about x.
    const float s = std::sin(0.3926991f), c = std::cos(0.3926991f); // half of 45 degrees
    EXPECT_EQ(BuildCarveBoxPlanes(RotatedBox(Quaternionf(s, 0, 0, c)), centre, 2, 0.5f).size(), 10u);
    Quaternionf skew;
    EulerToQuaternion(skew, Vector3f(0.6f, 0.7f, 0.5f));
    EXPECT_EQ(BuildCarveBoxPlanes(RotatedBox(skew), centre, 2, 0.5f).size(), 12u);

    CarveBoxShape flat = UprightBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // Changed after the bounds were worked out, so they still describe a full box and only the
    // matrix shows the collapse.
    flat.transform.Get(1, 1) = 0.0f;
    EXPECT_TRUE(BuildCarveBoxPlanes(flat, centre, 2, 0.5f).empty()) << "a collapsed axis bounds nothing";
}

TEST(CarveBoxPlanes, BoxesGrowByTheAgentRadiusSidewaysAndItsHeightDownwards)
{
    // The limits are 1 + 0.5 = 1.5 sideways, 3 - 0.5 - 2 = 0.5 below and 3 + 0.5 = 3.5 above. The
    // points tested near a limit lie 0.05 off it.
    const CarvePlaneList planes =
        BuildCarveBoxPlanes(UprightBox(Vector3f(0, 3, 0), Vector3f(1, 0.5f, 1)), NavVec3{0, 0, 0}, 2.0f, 0.5f);
    // Inside means behind or on all planes; one positive distance is enough to be out.
    auto inside = [&](NavVec3 p)
    {
        for (const CarvePlane& plane : planes)
            if (navDot(plane.normal, p) + plane.d > 0.0f)
                return false;
        return true;
    };
    EXPECT_TRUE(inside({1.45f, 3.0f, 0.0f}));
    EXPECT_FALSE(inside({1.55f, 3.0f, 0.0f}));
    EXPECT_TRUE(inside({0.0f, 0.55f, 0.0f})) << "the height below the box";
    EXPECT_FALSE(inside({0.0f, 0.45f, 0.0f}));
    EXPECT_FALSE(inside({0.0f, 3.55f, 0.0f})) << "not raised upwards";
}

class CarvedTileFixture : public ::testing::Test
{
protected:
    UniqueMesh mesh;
    // The middle of the 10 by 10 tile. Loading, plane building and writing back are given the same
    // point, since planes and polygons have to meet in the same coordinates.
    NavVec3 centre{5, 0, 5};

    void Build(const TileDescription& desc)
    {
        std::vector<std::uint8_t> bytes = writeNavTile(desc);
        GridMeshOptions options;
        options.tilesX = 1;
        options.tilesY = 1;
        options.maxPolygons = 256;
        mesh.reset(meshFromTiles(gridParameters(options), 1, {bytes}));
        ASSERT_NE(mesh, nullptr);
    }

    const dtMeshTile& Tile() const { return *mesh->tileInSlot(0); }

    static void ExpectValid(const CarvedTileData& carved)
    {
        ASSERT_NE(carved.data, nullptr);
        EXPECT_EQ(validateTileData(carved.data, carved.size, 256), kNavSuccess);
    }
};

TEST_F(CarvedTileFixture, ACarvedTileWithoutLinksHasThePoolAndThePolygonsOnly)
{
    Build(gridTileDescription(gridTileOptions(0, 0, 10, 2)));
    NavMeshCarvePolygons set;
    set.LoadTile(Tile(), centre);
    // The tile has 2 by 2 cells of 5 units. The box grows from 0.5 to 1 around (2.5, 2.5), so the
    // hole spans 1.5 to 3.5 and lies within the first cell.
    ASSERT_TRUE(set.Carve(
        {BuildCarveBoxPlanes(UprightBox(Vector3f(2.5f, 0, 2.5f), Vector3f(0.5f, 1, 0.5f)), centre, 2.0f, 0.5f)}));
    set.Finish();
    const CarvedTileData carved = BuildCarvedTile(set, Tile(), centre);
    ExpectValid(carved);
    const auto* header = reinterpret_cast<const NavMeshTileHeader*>(carved.data);
    EXPECT_EQ(header->vertexCount, int(set.Vertices().size()));
    EXPECT_EQ(header->polygonCount, int(set.Polygons().size()));
    EXPECT_EQ(header->boundsNodeCount, 0);
    // Without links the base points just past the last polygon.
    EXPECT_EQ(header->offMeshBase, header->polygonCount);
    EXPECT_EQ(header->x, Tile().header->x);
    EXPECT_EQ(header->walkableRadius, Tile().header->walkableRadius);
    // BuildCarvedTile hands the block over to its caller, and navFree is how it goes back.
    navFree(carved.data);
}

TEST_F(CarvedTileFixture, BorderEdgesAndFanFlagsOfCarvedPolygons)
{
    // One triangle in the tile's maximum x, maximum z corner: its edge on x = 10 also ends on z = 10.
    TileDescription desc;
    desc.boundsMin = {0, 0, 0};
    desc.boundsMax = {10, 0, 10};
    desc.vertices = {{8, 0, 8}, {10, 0, 10}, {10, 0, 8}};
    desc.polygons.push_back(tilePolygon({0, 1, 2}));
    Build(desc);
    NavMeshCarvePolygons set;
    set.LoadTile(Tile(), centre);
    set.Finish();
    NavMeshCarvePolygons carvedSet;
    CarvePoints points = set.GetPolygonPoints(set.Polygons()[0]);
    // Enters the loaded triangle again by its points, so that it counts as carved without a cut
    // that could change its shape.
    ASSERT_TRUE(carvedSet.AddPolygonFromPoints(points, 0, 1));
    carvedSet.Finish();
    const CarvedTileData carved = BuildCarvedTile(carvedSet, Tile(), centre);
    ExpectValid(carved);
    const auto* header = reinterpret_cast<const NavMeshTileHeader*>(carved.data);
    const NavTileLayout layout = navTileLayout(*header);
    const auto* polygon = reinterpret_cast<const NavMeshPolygon*>(carved.data + layout.polygons);
    EXPECT_EQ(polygon->neighbours[0], 0) << "the diagonal is a wall";
    EXPECT_EQ(polygon->neighbours[1], 0x8000) << "x = 10 comes before z = 10";
    EXPECT_EQ(polygon->neighbours[2], 0) << "z = 8 is inside";
    const auto* range = reinterpret_cast<const NavMeshDetailRange*>(carved.data + layout.detailRanges);
    EXPECT_EQ(range->triangleCount, 1);
    const auto* triangle = reinterpret_cast<const NavMeshDetailTriangle*>(carved.data + layout.detailTriangles);
    EXPECT_EQ(triangle->unused, 21);
    navFree(carved.data);
}

TEST_F(CarvedTileFixture, EveryOffMeshLinkKeepsItsOwnEndPoints)
{
    TileDescription desc = gridTileDescription(gridTileOptions(0, 0, 10, 2));
    // The links cross and all four end points differ, so a link written with the other's ends
    // cannot go unnoticed.
    desc.offMeshLinks.push_back({{1, 0, 1}, {9, 0, 9}});
    desc.offMeshLinks.push_back({{9, 0, 1}, {1, 0, 9}});
    Build(desc);
    NavMeshCarvePolygons set;
    set.LoadTile(Tile(), centre);
    // The grown box spans 4 to 6 and takes a corner off each of the four cells.
    ASSERT_TRUE(
        set.Carve({BuildCarveBoxPlanes(UprightBox(Vector3f(5, 0, 5), Vector3f(0.5f, 1, 0.5f)), centre, 2.0f, 0.5f)}));
    set.Finish();
    const CarvedTileData carved = BuildCarvedTile(set, Tile(), centre);
    ExpectValid(carved);
    const auto* header = reinterpret_cast<const NavMeshTileHeader*>(carved.data);
    const NavTileLayout layout = navTileLayout(*header);
    const int n = int(set.Polygons().size());
    const int V = int(set.Vertices().size());
    ASSERT_EQ(header->offMeshLinkCount, 2);
    EXPECT_EQ(header->polygonCount, n + 2);
    // Each link brings two vertices of its own and one polygon, which is placed behind those from
    // the set.
    EXPECT_EQ(header->vertexCount, V + 4);
    const auto* vertices = reinterpret_cast<const NavVec3*>(carved.data + layout.vertices);
    const auto* polygons = reinterpret_cast<const NavMeshPolygon*>(carved.data + layout.polygons);
    const auto* links = reinterpret_cast<const NavMeshOffMeshLinkRecord*>(carved.data + layout.offMeshLinks);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(links[i].polygon, n + i);
        const NavMeshPolygon& polygon = polygons[n + i];
        EXPECT_EQ(polygon.type(), kNavPolygonOffMesh);
        // Source links sit at the source tile's own base, not at n, since the carve has changed
        // the number of polygons before them.
        const NavMeshPolygon& source = Tile().polygons[Tile().header->offMeshBase + i];
        EXPECT_TRUE(vertices[polygon.vertices[0]] == Tile().vertices[source.vertices[0]]) << i;
        EXPECT_TRUE(vertices[polygon.vertices[1]] == Tile().vertices[source.vertices[1]]) << i;
        // n + 1 - i is the other link: 1 for 0 and 0 for 1. Equal starts would mean that both were
        // written from one record.
        EXPECT_FALSE(vertices[polygon.vertices[0]] == vertices[polygons[n + 1 - i].vertices[0]]) << i;
    }
    navFree(carved.data);
}

} // namespace Orvex
