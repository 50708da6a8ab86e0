/*
 * Runs queued path searches one after another on a single shared query object. Submit reserves a
 * slot and returns its handle, Advance moves the searches on, Status reports progress and
 * TakeResult copies the path out and frees the slot. Init must succeed before Advance can do
 * anything. Because the query holds one sliced search at a time, m_Counter stays on a slot until
 * its search ends.
 */
#include "engine/navigation/PathRequestQueue.h"

#include "engine/navigation/internal/NavMemory.h"

namespace Orvex
{
dtQueryFilter DefaultCrowdFilter()
{
    dtQueryFilter filter;
    for (float& cost : filter.areaCosts)
        cost = 1.0f;
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

PathRequestQueue::PathRequestQueue() : m_NextHandle(1), m_MaxPath(0), m_Counter(0), m_Query(nullptr)
{
    for (PathRequestSlot& slot : m_Slots)
    {
        // The result pointers must be null before Init, which begins with Destroy and passes them
        // to navFree.
        slot = PathRequestSlot{};
        slot.filter = DefaultCrowdFilter();
    }
}

PathRequestQueue::~PathRequestQueue()
{
    Destroy();
}

void PathRequestQueue::Destroy()
{
    destroyNavMeshQuery(m_Query);
    m_Query = nullptr;
    for (PathRequestSlot& slot : m_Slots)
    {
        navFree(slot.result);
        slot.result = nullptr;
        slot.handle = 0;
        slot.status = 0;
        slot.resultCount = 0;
    }
}

bool PathRequestQueue::Init(int maxPath, int maxNodes, const dtNavMesh* mesh)
{
    // Releasing the old state first lets Init run again with another mesh or path length;
    // outstanding handles are lost. Buffers from an Init that failed partway are released the same
    // way.
    Destroy();
    m_Query = createNavMeshQuery(mesh, maxNodes);
    if (m_Query == nullptr || maxPath <= 0)
        return false;
    m_MaxPath = maxPath;
    for (PathRequestSlot& slot : m_Slots)
    {
        slot.handle = 0;
        slot.status = 0;
        slot.resultCount = 0;
        slot.result = static_cast<NavPolygonRef*>(navAllocate(sizeof(NavPolygonRef) * std::size_t(maxPath)));
        if (slot.result == nullptr)
            return false;
    }
    m_Counter = 0;
    return true;
}

std::uint32_t PathRequestQueue::Submit(NavPolygonRef startPolygon, NavPolygonRef endPolygon, NavVec3 startPoint,
                                       NavVec3 endPoint, const dtQueryFilter& filter)
{
    for (PathRequestSlot& slot : m_Slots)
    {
        if (slot.handle != 0)
            continue;
        slot.handle = m_NextHandle;
        // Handle 0 marks a free slot, so the counter wraps from 0xFFFFFFFF to 1.
        m_NextHandle = m_NextHandle == 0xFFFFFFFFu ? 1u : m_NextHandle + 1u;
        slot.startPolygon = startPolygon;
        slot.endPolygon = endPolygon;
        slot.startPoint = startPoint;
        slot.endPoint = endPoint;
        slot.status = 0;
        slot.resultCount = 0;
        slot.idleUpdates = 0;
        slot.filter = filter;
        return slot.handle;
    }
    return 0;
}

void PathRequestQueue::Advance(int budget)
{
    if (m_Query == nullptr)
        return;
    for (int i = 0; i < kSlotCount; ++i)
    {
        // The mask is a remainder by eight and must change together with kSlotCount.
        PathRequestSlot& slot = m_Slots[m_Counter & 7u];
        if (slot.handle != 0)
        {
            if ((slot.status & (kNavSuccess | kNavFailure)) == 0)
            {
                if (slot.status == 0)
                {
                    slot.status = m_Query->beginPathSearch(slot.startPolygon, slot.endPolygon, slot.startPoint,
                                                           slot.endPoint, &slot.filter);
                    // The stamp records the mesh state at the start of the search, so whoever
                    // takes the result can tell whether the mesh has changed since.
                    slot.meshStamp = m_Query->mesh() != nullptr ? m_Query->mesh()->changeCounter() : 0;
                }
                if (navInProgress(slot.status))
                {
                    int iterations = 0;
                    slot.status = m_Query->continuePathSearch(budget, &iterations);
                    // Searches share one budget: if the first uses 30 of 100 iterations, the next
                    // gets 70.
                    budget -= iterations;
                }
                if (navSucceeded(slot.status))
                    slot.status = m_Query->endPathSearch(slot.result, &slot.resultCount, m_MaxPath);
                // Leaving without advancing m_Counter makes the next call resume this slot. Moving
                // on would begin another search on the query and lose this one.
                if (budget <= 0)
                    return;
            }
            else if (++slot.idleUpdates > 2)
            {
                // idleUpdates reaches 3 on the third visit after the search ended. From then on
                // the handle reads as a failure.
                slot.handle = 0;
                slot.status = 0;
            }
        }
        ++m_Counter;
    }
}

NavStatus PathRequestQueue::Status(std::uint32_t handle) const
{
    // Without the test for 0, a zero handle would match a free slot.
    for (const PathRequestSlot& slot : m_Slots)
        if (handle != 0 && slot.handle == handle)
            return slot.status;
    return kNavFailure;
}

NavStatus PathRequestQueue::TakeResult(std::uint32_t handle, NavPolygonRef* outPolygons, int* outCount,
                                       std::uint32_t* outStamp, int max)
{
    for (PathRequestSlot& slot : m_Slots)
    {
        if (handle == 0 || slot.handle != handle)
            continue;
        slot.handle = 0;
        slot.status = 0;
        // A path longer than max is cut at its far end, keeping the polygons nearest the start.
        int count = slot.resultCount < max ? slot.resultCount : max;
        for (int i = 0; i < count; ++i)
            outPolygons[i] = slot.result[i];
        *outCount = count;
        *outStamp = slot.meshStamp;
        return kNavSuccess;
    }
    return kNavFailure;
}

// Only a running search is marked. One that has not begun takes its stamp when it starts, which
// would overwrite the mark.
void PathRequestQueue::MarkStale(std::uint32_t handle)
{
    for (PathRequestSlot& slot : m_Slots)
        if (handle != 0 && slot.handle == handle && navInProgress(slot.status))
            slot.meshStamp = 0;
}

} // namespace Orvex
