#pragma once

// Per crowd member: up to eight wall segments of the mesh around a centre
// point, nearest first. Refreshed only when the member has moved far enough
// from the centre, so most updates reuse the cache.

#include "engine/navigation/NavMeshQuery.h"

namespace Orvex
{
struct WallSegment
{
    NavVec3 start;
    NavVec3 end;
    float distanceSquared; // horizontal, from the centre
};

struct NearbyWalls
{
    static constexpr int kMaxWalls = 8;

    NavVec3 centre;
    WallSegment walls[kMaxWalls];
    int count;

    void Clear();
    void Insert(float distanceSquared, const WallSegment& segment);
    void Refresh(NavPolygonRef firstPolygon, NavVec3 point, float range, dtNavMeshQuery& query,
                 const dtQueryFilter& filter);
};

} // namespace Orvex
