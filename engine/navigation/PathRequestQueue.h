#pragma once

// Full path searches for the crowd, run in slices: up to eight searches are
// held at once, advanced round-robin within an iteration budget per crowd
// update, and each finished result waits to be collected by its handle for
// two more updates before it is dropped.

#include "engine/navigation/NavMeshQuery.h"

#include <cstdint>

namespace Orvex
{
struct PathRequestSlot
{
    std::uint32_t handle; // 0 = free
    NavVec3 startPoint;
    NavVec3 endPoint;
    NavPolygonRef startPolygon;
    NavPolygonRef endPolygon;
    NavPolygonRef* result;
    int resultCount;
    NavStatus status; // 0 = not begun
    int idleUpdates;
    std::uint32_t meshStamp; // 0 = marked stale
    dtQueryFilter filter;
};

class PathRequestQueue
{
public:
    static constexpr int kSlotCount = 8;

    PathRequestQueue();
    ~PathRequestQueue();
    PathRequestQueue(const PathRequestQueue&) = delete;
    PathRequestQueue& operator=(const PathRequestQueue&) = delete;

    bool Init(int maxPath, int maxNodes, const dtNavMesh* mesh);
    void Destroy();

    // 0 when all eight slots are busy.
    std::uint32_t Submit(NavPolygonRef startPolygon, NavPolygonRef endPolygon, NavVec3 startPoint, NavVec3 endPoint,
                         const dtQueryFilter& filter);
    void Advance(int budget);
    NavStatus Status(std::uint32_t handle) const;
    NavStatus TakeResult(std::uint32_t handle, NavPolygonRef* outPolygons, int* outCount, std::uint32_t* outStamp,
                         int max);
    void MarkStale(std::uint32_t handle);

    dtNavMeshQuery* Query() const { return m_Query; }
    const PathRequestSlot& Slot(int i) const { return m_Slots[i]; }

private:
    PathRequestSlot m_Slots[kSlotCount];
    std::uint32_t m_NextHandle;
    int m_MaxPath;
    std::uint32_t m_Counter;
    dtNavMeshQuery* m_Query;
};

// Costs 1.0 for every area, every polygon flag included.
dtQueryFilter DefaultCrowdFilter();

} // namespace Orvex
