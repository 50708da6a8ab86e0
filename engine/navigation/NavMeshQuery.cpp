/*
 * Creates and destroys mesh queries and decides, for the searches, which polygons a filter admits
 * and what they cost. Creation constructs the query in raw memory and then runs setup, which makes
 * the node pools and the open heap; a failure at any step is unwound through the normal destroy
 * call. Filtering and pricing look a reference up either as a tile polygon or as a run-time
 * off-mesh link, whose area and cost live in a separate record. The mesh is borrowed and must
 * outlive the query.
 */
#include "engine/navigation/NavMeshQuery.h"

#include "engine/navigation/internal/NavMemory.h"
#include "engine/navigation/internal/NavNodePool.h"

#include <new>

namespace Orvex
{
dtNavMeshQuery::dtNavMeshQuery()
    : m_Mesh(nullptr), m_HeightQuery(nullptr), m_SearchStatus(kNavFailure), m_LastBestNode(nullptr), m_LastBestCost(0),
      m_StartRef(0), m_EndRef(0), m_StartPos{0, 0, 0}, m_EndPos{0, 0, 0}, m_Filter(nullptr), m_SmallPool(nullptr),
      m_NodePool(nullptr), m_OpenHeap(nullptr)
{
}

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes)
{
    void* memory = navAllocate(sizeof(dtNavMeshQuery));
    if (memory == nullptr)
        return nullptr;
    // Built by placement new in memory from navAllocate, so it has to be released with
    // destroyNavMeshQuery and not with delete.
    auto* query = new (memory) dtNavMeshQuery();
    if (navFailed(query->setup(mesh, maxNodes)))
    {
        destroyNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

void destroyNavMeshQuery(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    // The class declares no destructor that frees the pools, so they go first, while the pointers
    // to them can still be read.
    NavNodePool::destroy(query->m_SmallPool);
    NavNodePool::destroy(query->m_NodePool);
    NavOpenHeap::destroy(query->m_OpenHeap);
    query->~dtNavMeshQuery();
    navFree(query);
}

// Works once per query: an existing small pool makes a second call fail. When memory runs out, the
// parts already made stay in the members for destroyNavMeshQuery to release.
NavStatus dtNavMeshQuery::setup(const dtNavMesh* mesh, int maxNodes)
{
    // Node indices are 16-bit: a pool holds at most 65535 nodes.
    if (mesh == nullptr || maxNodes < 0 || maxNodes > kNavMaxPoolNodes || m_SmallPool != nullptr)
        return kNavFailure | kNavInvalidParameter;
    m_Mesh = mesh;
    m_SmallPool = NavNodePool::create(kNavSmallPoolNodes, mesh->polygonBits());
    if (m_SmallPool == nullptr)
        return kNavFailure | kNavOutOfMemory;
    // A query for local searches only stops here, with m_NodePool and m_OpenHeap left null.
    if (maxNodes == 0)
        return kNavSuccess;
    m_NodePool = NavNodePool::create(maxNodes, mesh->polygonBits());
    if (m_NodePool == nullptr)
        return kNavFailure | kNavOutOfMemory;
    m_OpenHeap = NavOpenHeap::create(maxNodes);
    if (m_OpenHeap == nullptr)
        return kNavFailure | kNavOutOfMemory;
    return kNavSuccess;
}

bool dtNavMeshQuery::passesFilter(NavPolygonRef ref, const dtQueryFilter& filter) const
{
    // A run-time link has no polygon flags, so its area picks the mask bit: area 3 needs mask bit
    // 8. The range test comes first because it also guards the shift.
    if (const RuntimeOffMeshLinkRecord* runtime = m_Mesh->runtimeOffMeshLinkFor(ref))
        return runtime->area < kNavAreaCount && (filter.includeMask & (1u << runtime->area)) != 0 &&
               runtime->linkHead != -1;
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return false;
    return (filter.includeMask & polygon->flags) != 0;
}

float dtNavMeshQuery::offMeshPolygonCost(NavPolygonRef ref, const NavMeshPolygon* polygon,
                                         const dtQueryFilter& filter) const
{
    const NavMeshOffMeshLinkRecord* record;
    const NavMeshPolygon* offMeshPolygon;
    // An override replaces the area cost altogether, so it also prices a link whose area the
    // filter does not cover.
    if (m_Mesh->tileOffMeshLinkFor(ref, &record, &offMeshPolygon) && record->costOverride != kNavNoCostOverride)
        return record->costOverride;
    return navAreaCost(filter, polygon->area());
}

float dtNavMeshQuery::polygonCost(NavPolygonRef ref, const dtQueryFilter& filter) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (!navFailed(m_Mesh->resolveRef(ref, &tile, &polygon)))
        return tilePolygonCost(ref, polygon, filter);
    if (const RuntimeOffMeshLinkRecord* runtime = m_Mesh->runtimeOffMeshLinkFor(ref))
    {
        if (runtime->costOverride != kNavNoCostOverride)
            return runtime->costOverride;
        return navAreaCost(filter, runtime->area);
    }
    // A reference that is neither kind gets the highest cost instead of an error.
    return kNavFloatMax;
}

// The caller's array must have room for vertexCount points.
void dtNavMeshQuery::polygonVertices(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3* out) const
{
    for (int i = 0; i < polygon->vertexCount; ++i)
        out[i] = tile->vertices[polygon->vertices[i]];
}

// Unlike passesFilter, this does not look at run-time links: a target that resolves to no tile
// polygon is refused.
bool dtNavMeshQuery::linkedTargetPasses(NavPolygonRef target, const dtQueryFilter& filter) const
{
    const dtMeshTile* tile;
    const NavMeshPolygon* polygon;
    if (navFailed(m_Mesh->resolveRef(target, &tile, &polygon)))
        return false;
    return (polygon->flags & filter.includeMask) != 0;
}

} // namespace Orvex
