#pragma once

// The geometry kernel of obstacle carving: the polygons of one tile in a
// small editable set, convex regions (obstacle boxes as plane lists) cut out
// of them, the rest re-triangulated around each hole and merged back into
// convex polygons of at most six vertices, and the neighbourhood rebuilt.
// Coordinates are relative to the tile centre and snapped to a 0.01 grid
// when they enter the vertex pool, so points made by different cuts meet
// exactly.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavVec3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// p is inside when navDot(normal, p) + d <= 0.
struct CarvePlane
{
    NavVec3 normal;
    float d;
};

using CarvePlaneList = std::vector<CarvePlane>;
using CarvePoints = std::vector<NavVec3>;

struct CarvePolygon
{
    std::uint16_t neighbours[kNavMaxPolygonVertices]; // 0 none, else polygon index + 1
    std::uint16_t vertices[kNavMaxPolygonVertices];
    std::int32_t vertexCount;
    std::int32_t carved; // 1 made by carving, 0 copied from the tile
};

constexpr float kCarveGrid = 0.01f;

NavVec3 SnapToCarveGrid(NavVec3 v);
// Rejects reversed, collapsed and needle-thin polygons.
bool IsValidCarvePolygon(const NavVec3* points, int count);
inline bool IsValidCarvePolygon(const CarvePoints& points)
{
    return IsValidCarvePolygon(points.data(), int(points.size()));
}

CarvePoints ClipPolygonByPlane(const CarvePoints& points, const CarvePlane& plane);
// The part of the polygon inside the convex region; empty when none.
CarvePoints ClipPolygonByPlanes(const CarvePoints& points, const CarvePlaneList& planes);
// Triangles covering outer minus the convex hole inside it.
std::vector<CarvePoints> SubtractConvexPolygon(const CarvePoints& outer, const CarvePoints& hole);
bool TryMergeConvexPolygons(const CarvePoints& a, const CarvePoints& b, CarvePoints* merged);
void MergeConvexPieces(std::vector<CarvePoints>& pieces);

class NavMeshCarvePolygons
{
public:
    void Reserve(int vertexCount, int polygonCount);
    int AddSnappedVertex(NavVec3 point);
    void AddPolygonIndices(const std::uint16_t* indices, int count, std::int32_t userValue);
    int FindOrAddVertex(NavVec3 point);
    bool AddPolygonFromPoints(const CarvePoints& points, std::int32_t userValue, std::int32_t carved);
    void RemovePolygon(int index);
    CarvePoints GetPolygonPoints(const CarvePolygon& polygon) const;

    void LoadTile(const dtMeshTile& tile, NavVec3 centre);
    // True when any polygon was cut.
    bool Carve(const std::vector<CarvePlaneList>& planeLists);
    // Drops invalid polygons and rebuilds the neighbours.
    void Finish();

    const std::vector<CarvePolygon>& Polygons() const { return m_Polygons; }
    const std::vector<NavVec3>& Vertices() const { return m_Vertices; }
    const std::vector<std::int32_t>& UserValues() const { return m_UserValues; }

private:
    std::vector<CarvePolygon> m_Polygons;
    std::vector<NavVec3> m_Vertices;
    std::vector<std::int32_t> m_UserValues;
};

} // namespace Orvex
