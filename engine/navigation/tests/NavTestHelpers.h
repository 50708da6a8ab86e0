#pragma once

// Owning handles for meshes and queries in tests.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshQuery.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <memory>

namespace Orvex
{
namespace nav_test
{

struct MeshDeleter
{
    void operator()(Orvex::dtNavMesh* mesh) const { Orvex::destroyNavMesh(mesh); }
};
struct QueryDeleter
{
    void operator()(Orvex::dtNavMeshQuery* query) const { Orvex::destroyNavMeshQuery(query); }
};
using UniqueMesh = std::unique_ptr<Orvex::dtNavMesh, MeshDeleter>;
using UniqueQuery = std::unique_ptr<Orvex::dtNavMeshQuery, QueryDeleter>;

// Reference of the polygon under pos (searched within 0.5 across, 2 up and down).
inline Orvex::NavPolygonRef polygonAt(const Orvex::dtNavMeshQuery& query, NavVec3 pos)
{
    Orvex::dtQueryFilter filter = passAllFilter();
    Orvex::NavPolygonRef ref = 0;
    query.findNearestPoly(pos, {0.5f, 2.0f, 0.5f}, filter, &ref, nullptr);
    return ref;
}

} // namespace nav_test

} // namespace Orvex
