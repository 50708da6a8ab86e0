#pragma once

// Spatial hash of the boxes that crowd members and obstacles sweep in the
// next two seconds, rebuilt once per crowd update and then only read. Items
// are 8 bytes with 16-bit indices so the grid stays small; ids are active
// member positions, then active obstacles after them.

#include <cstdint>

namespace Orvex
{
struct CrowdGridItem
{
    std::uint16_t id;
    std::uint16_t next; // 0xFFFF = end of the bucket's chain
    std::int16_t cellX;
    std::int16_t cellY; // world z
};

class CrowdGrid
{
public:
    static constexpr std::uint16_t kNone = 0xFFFF;

    static CrowdGrid* Create();
    static void Destroy(CrowdGrid* grid);

    bool Init(int capacity);
    void Clear(float cellSizeX, float cellSizeZ);
    void Insert(std::uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // Order flags: bit 0 columns from high x, bit 1 rows from high z.
    int Query(float minX, float minZ, float maxX, float maxZ, std::uint16_t* outIds, int maxIds,
              unsigned orderFlags) const;

    int ItemCount() const { return m_ItemCount; }
    int Capacity() const { return m_ItemCapacity; }

private:
    CrowdGrid() = default;
    ~CrowdGrid();
    int Bucket(int cx, int cy) const;
    bool Collected(const std::uint16_t* ids, int count, std::uint16_t id) const;

    float m_InverseCellX = 1.0f;
    float m_InverseCellZ = 1.0f;
    CrowdGridItem* m_Items = nullptr;
    int m_ItemCount = 0;
    int m_ItemCapacity = 0;
    std::uint16_t* m_Buckets = nullptr;
    int m_BucketCount = 0;
    int m_MinX = 65535, m_MinY = 65535, m_MaxX = -65535, m_MaxY = -65535;
};

} // namespace Orvex
