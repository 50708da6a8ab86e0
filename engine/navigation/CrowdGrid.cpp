/*
 * Files boxes under the grid cells they cover and finds the ids near a query box by walking hashed
 * chains. Init must come first, as it allocates the buckets and the item pool; each rebuild then
 * calls Clear with the cell sizes and Insert for the boxes, after which Query can run. A bucket
 * holds the index of its newest item, and items link to older ones by index.
 */
#include "engine/navigation/CrowdGrid.h"

#include "engine/navigation/NavVec3.h"
#include "engine/navigation/internal/NavMemory.h"

#include <new>

namespace Orvex
{
CrowdGrid* CrowdGrid::Create()
{
    void* memory = navAllocate(sizeof(CrowdGrid));
    return memory != nullptr ? new (memory) CrowdGrid() : nullptr;
}

void CrowdGrid::Destroy(CrowdGrid* grid)
{
    if (grid == nullptr)
        return;
    // The object was built by placement new in memory from navAllocate, so it is destroyed by hand
    // and the memory goes back through navFree; delete would not match.
    grid->~CrowdGrid();
    navFree(grid);
}

CrowdGrid::~CrowdGrid()
{
    navFree(m_Items);
    navFree(m_Buckets);
}

bool CrowdGrid::Init(int capacity)
{
    // Item indices are 16 bits wide and 0xFFFF is kNone, so with at most 65535 items the highest
    // index is 65534 and cannot be mistaken for the end of a chain.
    if (capacity > 65535)
        capacity = 65535;
    if (capacity < 1)
        capacity = 1;
    // Rounds up to a power of two, which the mask in Bucket needs: a capacity of 100 gives 128
    // buckets.
    int buckets = 1;
    while (buckets < capacity)
        buckets <<= 1;
    auto* newBuckets = static_cast<std::uint16_t*>(navAllocate(sizeof(std::uint16_t) * std::size_t(buckets)));
    auto* newItems = static_cast<CrowdGridItem*>(navAllocate(sizeof(CrowdGridItem) * std::size_t(capacity)));
    if (newBuckets == nullptr || newItems == nullptr)
    {
        navFree(newBuckets);
        navFree(newItems);
        return false;
    }
    // The old arrays go only after both allocations have succeeded, so a failed Init leaves the
    // previous grid usable.
    navFree(m_Buckets);
    navFree(m_Items);
    m_Buckets = newBuckets;
    m_Items = newItems;
    m_BucketCount = buckets;
    m_ItemCapacity = capacity;
    Clear(1.0f, 1.0f);
    return true;
}

void CrowdGrid::Clear(float cellSizeX, float cellSizeZ)
{
    for (int i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = kNone;
    m_ItemCount = 0;
    // Reversed bounds stand for an empty grid: clamping a query box to them gives x0 > x1, and
    // Query returns 0 without reading a bucket.
    m_MinX = m_MinY = 65535;
    m_MaxX = m_MaxY = -65535;
    m_InverseCellX = 1.0f / cellSizeX;
    m_InverseCellZ = 1.0f / cellSizeZ;
}

int CrowdGrid::Bucket(int cx, int cy) const
{
    unsigned h = (unsigned(cx) * 73856093u) ^ (unsigned(cy) * 19349663u);
    return int(h & unsigned(m_BucketCount - 1));
}

void CrowdGrid::Insert(std::uint16_t id, float minX, float minZ, float maxX, float maxZ)
{
    int x0 = navFloorToInt(minX * m_InverseCellX);
    int y0 = navFloorToInt(minZ * m_InverseCellZ);
    int x1 = navFloorToInt(maxX * m_InverseCellX);
    int y1 = navFloorToInt(maxZ * m_InverseCellZ);
    m_MinX = x0 < m_MinX ? x0 : m_MinX;
    m_MinY = y0 < m_MinY ? y0 : m_MinY;
    m_MaxX = x1 > m_MaxX ? x1 : m_MaxX;
    m_MaxY = y1 > m_MaxY ? y1 : m_MaxY;
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            // Once the pool is full the remaining cells of the box are not stored. The check comes
            // before Bucket, so without a successful Init no array is touched.
            if (m_ItemCount >= m_ItemCapacity)
                return;
            int bucket = Bucket(x, y);
            CrowdGridItem& item = m_Items[m_ItemCount];
            item.id = id;
            item.next = m_Buckets[bucket];
            item.cellX = std::int16_t(x);
            item.cellY = std::int16_t(y);
            m_Buckets[bucket] = std::uint16_t(m_ItemCount);
            ++m_ItemCount;
        }
    }
}

bool CrowdGrid::Collected(const std::uint16_t* ids, int count, std::uint16_t id) const
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == id)
            return true;
    return false;
}

int CrowdGrid::Query(float minX, float minZ, float maxX, float maxZ, std::uint16_t* outIds, int maxIds,
                     unsigned orderFlags) const
{
    if (m_Buckets == nullptr || maxIds <= 0)
        return 0;
    int x0 = navFloorToInt(minX * m_InverseCellX);
    int y0 = navFloorToInt(minZ * m_InverseCellZ);
    int x1 = navFloorToInt(maxX * m_InverseCellX);
    int y1 = navFloorToInt(maxZ * m_InverseCellZ);
    x0 = x0 > m_MinX ? x0 : m_MinX;
    y0 = y0 > m_MinY ? y0 : m_MinY;
    x1 = x1 < m_MaxX ? x1 : m_MaxX;
    y1 = y1 < m_MaxY ? y1 : m_MaxY;
    if (x0 > x1 || y0 > y1)
        return 0;
    int count = 0;
    if (x0 == x1 && y0 == y1)
    {
        // Collected is not needed for a single cell, because one Insert stores its id at most once
        // per cell.
        for (std::uint16_t i = m_Buckets[Bucket(x0, y0)]; i != kNone && count < maxIds; i = m_Items[i].next)
            if (m_Items[i].cellX == x0 && m_Items[i].cellY == y0)
                outIds[count++] = m_Items[i].id;
        return count;
    }
    const bool rowsDown = (orderFlags & 2u) != 0;
    const bool columnsDown = (orderFlags & 1u) != 0;
    for (int yi = 0; yi <= y1 - y0; ++yi)
    {
        int y = rowsDown ? y1 - yi : y0 + yi;
        for (int xi = 0; xi <= x1 - x0; ++xi)
        {
            int x = columnsDown ? x1 - xi : x0 + xi;
            for (std::uint16_t i = m_Buckets[Bucket(x, y)]; i != kNone; i = m_Items[i].next)
            {
                const CrowdGridItem& item = m_Items[i];
                // Different cells can share a bucket, hence the cell comparison; a box covering
                // several cells would otherwise report its id once for each.
                if (item.cellX != x || item.cellY != y || Collected(outIds, count, item.id))
                    continue;
                outIds[count++] = item.id;
                if (count >= maxIds)
                    return count;
            }
        }
    }
    return count;
}

} // namespace Orvex
