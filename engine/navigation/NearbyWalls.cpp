/*
 * Collects the walls around a point, sorted by rising distance and capped at kMaxWalls. Refresh
 * gathers nearby polygons, picks out their blocking edges and passes those within range to Insert,
 * which keeps the order and drops the farthest when full.
 */
#include "engine/navigation/NearbyWalls.h"

#include "engine/navigation/NavGeometry.h"

namespace Orvex
{
void NearbyWalls::Clear()
{
    // The old walls stay in the array; count alone says how many are valid.
    centre = {kNavFloatMax, kNavFloatMax, kNavFloatMax};
    count = 0;
}

void NearbyWalls::Insert(float distanceSquared, const WallSegment& segment)
{
    WallSegment entry = segment;
    entry.distanceSquared = distanceSquared;
    if (count == 0)
    {
        walls[0] = entry;
        count = 1;
        return;
    }
    // Not nearer than the last wall: append it if there is room, otherwise drop it.
    if (distanceSquared >= walls[count - 1].distanceSquared)
    {
        if (count < kMaxWalls)
            walls[count++] = entry;
        return;
    }
    int at = 0;
    while (at < count && walls[at].distanceSquared < distanceSquared)
        ++at;
    // When full, the shift starts at the last slot and overwrites the farthest wall. Inserting 5
    // into 1, 4, 9 gives position 2, and 9 moves up or falls out.
    int last = count < kMaxWalls ? count : kMaxWalls - 1;
    for (int i = last; i > at; --i)
        walls[i] = walls[i - 1];
    walls[at] = entry;
    if (count < kMaxWalls)
        ++count;
}

void NearbyWalls::Refresh(NavPolygonRef firstPolygon, NavVec3 point, float range, dtNavMeshQuery& query,
                          const dtQueryFilter& filter)
{
    if (firstPolygon == 0)
    {
        Clear();
        return;
    }
    centre = point;
    count = 0;
    constexpr int kMaxPolygons = 16;
    constexpr int kMaxSegments = 18;
    NavPolygonRef polygons[kMaxPolygons];
    int polygonCount = 0;
    query.collectLocalNeighbourhood(firstPolygon, point, range, filter, polygons, nullptr, &polygonCount, kMaxPolygons);
    const dtNavMesh* mesh = query.mesh();
    const float rangeSquared = range * range;
    for (int p = 0; p < polygonCount; ++p)
    {
        float segments[kMaxSegments * 6];
        NavPolygonRef refs[kMaxSegments];
        int segmentCount = 0;
        query.collectWallSegments(polygons[p], filter, segments, refs, &segmentCount, kMaxSegments);
        for (int s = 0; s < segmentCount; ++s)
        {
            // An edge blocks if nothing lies behind it, or if the polygon there shares no flag
            // with the filter's include mask.
            bool wall = refs[s] == 0;
            if (!wall)
            {
                const dtMeshTile* tile = nullptr;
                const NavMeshPolygon* polygon = nullptr;
                mesh->resolveRefUnchecked(refs[s], &tile, &polygon);
                wall = (polygon->flags & filter.includeMask) == 0;
            }
            if (!wall)
                continue;
            // Six floats per segment: start, then end.
            const float* v = &segments[s * 6];
            WallSegment segment{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, 0.0f};
            float d = pointSegmentDistanceSquared2D(point, segment.start, segment.end);
            // Distances stay squared and ignore height; a wall exactly at range counts.
            if (d <= rangeSquared)
                Insert(d, segment);
        }
    }
}

} // namespace Orvex
