#pragma once

// dtNavMeshQuery: searches over one dtNavMesh. Path search (A*, also in
// slices over several calls), corner points of a polygon path, rays along the
// surface, sliding along the surface, local neighbourhoods, wall segments and
// point queries. A query owns a small node pool (64 nodes) for local searches
// and, when made with maxNodes > 0, a node pool and open heap of that size for
// path search; all of it is allocated when the query is created, so searches
// never allocate. One path search can be in progress per query.
//
//   dtNavMeshQuery* query = createNavMeshQuery(mesh, 2048);
//   query->findNearestPoly(pos, extents, filter, &ref, &point);
//   ...
//   destroyNavMeshQuery(query);

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
class NavNodePool;
class NavOpenHeap;
struct NavSearchNode;

constexpr int kNavAreaCount = 32;

// Which polygons a search may enter and what crossing them costs.
struct dtQueryFilter
{
    float areaCosts[kNavAreaCount]; // indexed by polygon area
    std::uint32_t includeMask;      // a polygon passes when its flags & mask != 0
};

inline float navAreaCost(const dtQueryFilter& filter, unsigned area)
{
    // Areas run to 63 in tile data; the filter prices only the first 32.
    return area < unsigned(kNavAreaCount) ? filter.areaCosts[area] : kNavFloatMax;
}

// Exact ground heights from an outside source (the height mesh of a level).
// The query holds it by pointer and does not own it.
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual NavStatus heightAt(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                               float* outHeight) const = 0;
};

// A polygon reference with what it resolved to, looked up once by a search
// step and handed to the steps that need it.
struct NavPolygonEnd
{
    NavPolygonRef ref;
    const dtMeshTile* tile;        // null when the reference leads nowhere
    const NavMeshPolygon* polygon; // null for a run-time off-mesh link
};

// Flags of straight path points.
constexpr std::uint8_t kNavStraightPathStart = 1;
constexpr std::uint8_t kNavStraightPathEnd = 2;
constexpr std::uint8_t kNavStraightPathOffMesh = 4;

constexpr int kNavSmallPoolNodes = 64;
constexpr int kNavLocalQueueSize = 48;

class dtNavMeshQuery
{
public:
    dtNavMeshQuery();
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    NavStatus setup(const dtNavMesh* mesh, int maxNodes);
    const dtNavMesh* mesh() const { return m_Mesh; }
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }

    bool passesFilter(NavPolygonRef ref, const dtQueryFilter& filter) const;
    float polygonCost(NavPolygonRef ref, const dtQueryFilter& filter) const;
    // The same for a reference already resolved to its tile polygon; inline
    // for ground polygons, which a path search prices at every expansion.
    float tilePolygonCost(NavPolygonRef ref, const NavMeshPolygon* polygon, const dtQueryFilter& filter) const
    {
        if (polygon->type() == kNavPolygonOffMesh)
            return offMeshPolygonCost(ref, polygon, filter);
        return navAreaCost(filter, polygon->area());
    }

    // -- path search ---------------------------------------------------------------
    NavStatus beginPathSearch(NavPolygonRef startRef, NavPolygonRef endRef, NavVec3 startPos, NavVec3 endPos,
                              const dtQueryFilter* filter);
    NavStatus continuePathSearch(int maxIterations, int* outIterations);
    NavStatus endPathSearch(NavPolygonRef* outPath, int* outCount, int maxPath);
    NavStatus endPathSearchNear(const NavPolygonRef* existingPath, int existingCount, NavPolygonRef* outPath,
                                int* outCount, int maxPath);
    NavStatus crossingPoints(NavPolygonRef fromRef, NavPolygonRef toRef, NavVec3* outLeft, NavVec3* outRight,
                             std::uint8_t* outFromType, std::uint8_t* outToType) const;
    // The same with both ends already looked up: a null polygon is an
    // off-mesh link of the tile, a null tile an end that does not resolve.
    NavStatus crossingPoints(const NavPolygonEnd& from, const NavPolygonEnd& to, NavVec3* outLeft, NavVec3* outRight,
                             std::uint8_t* outFromType, std::uint8_t* outToType) const;

    // -- corners of a polygon path --------------------------------------------------------
    NavStatus straightenPath(NavVec3 startPos, NavVec3 endPos, const NavPolygonRef* path, int pathCount,
                             NavVec3* outPoints, std::uint8_t* outFlags, NavPolygonRef* outRefs, int* outCount,
                             int maxPoints) const;

    // -- rays -----------------------------------------------------------------------------
    NavStatus castRay(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos, const dtQueryFilter& filter,
                      float* outT, NavVec3* outHitPos, NavVec3* outHitNormal, NavPolygonRef* outPath, int* outPathCount,
                      int maxPath) const;
    NavStatus castCostRay(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos, const dtQueryFilter& filter,
                          float* outT, NavVec3* outNormal, std::uint32_t* outPolygonFlags, float* outCost,
                          float* outHeight) const;

    // -- local searches -----------------------------------------------------------------------
    NavStatus slideAlongSurface(NavPolygonRef startRef, NavVec3 startPos, NavVec3 endPos, const dtQueryFilter& filter,
                                NavVec3* outPos, NavPolygonRef* outVisited, int* outVisitedCount, int maxVisited);
    NavStatus collectLocalNeighbourhood(NavPolygonRef startRef, NavVec3 centerPos, float radius,
                                        const dtQueryFilter& filter, NavPolygonRef* outRefs, NavPolygonRef* outParents,
                                        int* outCount, int maxResult);
    NavStatus collectWallSegments(NavPolygonRef ref, const dtQueryFilter& filter, float* outSegments,
                                  NavPolygonRef* outSegmentRefs, int* outCount, int maxSegments) const;

    // -- points and heights ---------------------------------------------------------------
    NavStatus findNearestPoly(NavVec3 center, NavVec3 extents, const dtQueryFilter& filter, NavPolygonRef* outRef,
                              NavVec3* outNearest) const;
    NavStatus nearestPointOnPolygon(NavPolygonRef ref, NavVec3 pos, NavVec3* out) const;
    void nearestPointInPolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos, NavVec3* out) const;
    NavStatus nearestBoundaryPoint(NavPolygonRef ref, NavVec3 pos, NavVec3* out) const;
    NavStatus polygonHeight(NavPolygonRef ref, NavVec3 pos, float* outHeight) const;
    NavStatus heightOnTilePolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                  float* outHeight) const;
    NavStatus detailHeight(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos, float* outHeight) const;
    NavStatus fanHeight(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos, float* outHeight) const;

    // For tests and tools: the pools a query was set up with.
    NavNodePool* smallPool() const { return m_SmallPool; }
    NavNodePool* nodePool() const { return m_NodePool; }
    NavOpenHeap* openHeap() const { return m_OpenHeap; }

private:
    friend void destroyNavMeshQuery(dtNavMeshQuery* query);

    float offMeshPolygonCost(NavPolygonRef ref, const NavMeshPolygon* polygon, const dtQueryFilter& filter) const;
    void clearSearchState();
    struct Expansion;
    void expandLink(const Expansion& best, NavPolygonRef neighbour);
    NavPolygonEnd crossingEnd(NavPolygonRef ref, const dtMeshTile* tile, const NavMeshPolygon* polygon) const;
    int copyPathFrom(NavSearchNode* last, NavPolygonRef* outPath, int maxPath, NavStatus* status);
    void polygonVertices(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3* out) const;
    bool linkedTargetPasses(NavPolygonRef target, const dtQueryFilter& filter) const;

    const dtNavMesh* m_Mesh;
    const dtHeightQuery* m_HeightQuery;
    NavStatus m_SearchStatus;
    NavSearchNode* m_LastBestNode;
    float m_LastBestCost;
    NavPolygonRef m_StartRef;
    NavPolygonRef m_EndRef;
    NavVec3 m_StartPos;
    NavVec3 m_EndPos;
    const dtQueryFilter* m_Filter;
    NavNodePool* m_SmallPool;
    NavNodePool* m_NodePool;
    NavOpenHeap* m_OpenHeap;
};

// A query over mesh with a path-search pool of maxNodes (0: local searches
// only), or null when out of memory or maxNodes is out of range.
dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes);
void destroyNavMeshQuery(dtNavMeshQuery* query);

} // namespace Orvex
