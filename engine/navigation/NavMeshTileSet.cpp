// Loading a whole tile set into a mesh and reloading one tile of a set. The
// set is outside data: every entry is checked against the block size before
// its header or data is read.

#include "engine/navigation/NavMesh.h"

#include "engine/navigation/internal/NavMemory.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Validates in stages, so that a short block with a foreign magic or version reports that rather
// than a bad size. The fields are copied out with memcpy because the block may have any alignment.
// outHeader is filled before the tile count is checked, so use it only on success.
NavStatus checkSetHeader(const std::uint8_t* block, int blockSize, NavMeshTileSetHeader* outHeader)
{
    if (block == nullptr || blockSize < 4)
        return kNavFailure | kNavInvalidParameter;
    std::uint32_t magic;
    std::memcpy(&magic, block, 4);
    if (magic != kNavTileSetMagic)
        return kNavFailure | kNavWrongMagic;
    if (blockSize < 8)
        return kNavFailure | kNavInvalidParameter;
    std::int32_t version;
    std::memcpy(&version, block + 4, 4);
    if (version != kNavTileSetVersion)
        return kNavFailure | kNavWrongVersion;
    if (blockSize < int(sizeof(NavMeshTileSetHeader)))
        return kNavFailure | kNavInvalidParameter;
    std::memcpy(outHeader, block, sizeof(NavMeshTileSetHeader));
    // Every entry takes at least its 8-byte head, which bounds the slot count
    // a set may ask for by the size of the set itself.
    std::int64_t room = (std::int64_t(blockSize) - std::int64_t(sizeof(NavMeshTileSetHeader))) / 8;
    // For example, a 56-byte block leaves 16 bytes after the 40-byte header, so a tileCount of 3
    // is refused.
    if (outHeader->tileCount < 0 || outHeader->tileCount > room)
        return kNavFailure | kNavInvalidParameter;
    return kNavSuccess;
}

// Reads the entry at offset; false when it does not fit in the block.
bool readEntry(const std::uint8_t* block, int blockSize, std::int64_t offset, NavMeshTileSetEntryHeader* entry)
{
    // The sums are 64-bit because dataSize is an unchecked 32-bit value that could overflow an
    // int. With a 100-byte block and offset 40, a dataSize of 52 just fits and 53 does not.
    if (offset + std::int64_t(sizeof(NavMeshTileSetEntryHeader)) > blockSize)
        return false;
    std::memcpy(entry, block + offset, sizeof(NavMeshTileSetEntryHeader));
    return offset + std::int64_t(sizeof(NavMeshTileSetEntryHeader)) + std::int64_t(entry->dataSize) <= blockSize;
}
} // namespace

// Gives the mesh its own writable copy, so the caller's set block is neither modified nor needed
// afterwards. Both callers pass a size that readEntry has fitted into an int-sized block, so the
// cast to int cannot turn negative.
NavStatus dtNavMesh::attachCopy(const std::uint8_t* data, std::uint32_t size, NavPolygonRef wantedRef)
{
    auto* copy = static_cast<std::uint8_t*>(navAllocate(size));
    if (copy == nullptr)
        return kNavFailure | kNavOutOfMemory;
    std::memcpy(copy, data, size);
    NavStatus status = attachTile(copy, int(size), kNavTileOwnsData, wantedRef, nullptr);
    // The copy passes to the mesh only when attaching succeeds; otherwise it still belongs to this
    // function.
    if (navFailed(status))
        navFree(copy);
    return status;
}

NavStatus dtNavMesh::loadTileSet(const std::uint8_t* setBlock, int setBlockSize)
{
    NavMeshTileSetHeader header;
    NavStatus status = checkSetHeader(setBlock, setBlockSize, &header);
    if (navFailed(status))
        return status;
    if (header.tileCount == 0)
    {
        m_TileCount = 0;
        return kNavSuccess;
    }
    // One slot per entry, counting the entries that are skipped below.
    status = setup(header.params, header.tileCount);
    if (navFailed(status))
        return status;

    std::int64_t offset = sizeof(NavMeshTileSetHeader);
    for (int i = 0; i < header.tileCount; ++i)
    {
        NavMeshTileSetEntryHeader entry;
        if (!readEntry(setBlock, setBlockSize, offset, &entry))
            return kNavFailure | kNavInvalidParameter;
        const std::uint8_t* data = setBlock + offset + sizeof(NavMeshTileSetEntryHeader);
        // An empty entry attaches nothing but still occupies its head in the block, so the offset
        // moves on either way. An entry at 40 with 100 data bytes puts the next one at 148.
        if (entry.tileRef != 0 && entry.dataSize != 0)
        {
            status = attachCopy(data, entry.dataSize, entry.tileRef);
            if (navFailed(status))
                return status;
        }
        offset += std::int64_t(sizeof(NavMeshTileSetEntryHeader)) + entry.dataSize;
    }
    return kNavSuccess;
}

NavStatus dtNavMesh::reloadTileFromSet(const std::uint8_t* setBlock, int setBlockSize, int index)
{
    NavMeshTileSetHeader header;
    NavStatus status = checkSetHeader(setBlock, setBlockSize, &header);
    if (navFailed(status))
        return status;
    // The index serves as both slot number and entry position. The reference is built from the
    // slot's current generation so that it names the tile there now, and that tile is detached
    // before its replacement is attached.
    if (index >= 0 && index < m_SlotCount)
        detachTile(encodeRef(m_Slots[index].generation, std::uint32_t(index), 0), nullptr, nullptr);
    if (index < 0 || index >= header.tileCount)
        return kNavFailure;

    std::int64_t offset = sizeof(NavMeshTileSetHeader);
    NavMeshTileSetEntryHeader entry{};
    // Entries vary in size, so entry index is found by walking from the first. The offset is not
    // advanced after the last read: for index 2 it moves twice and ends on the head of entry 2.
    for (int i = 0; i <= index; ++i)
    {
        if (!readEntry(setBlock, setBlockSize, offset, &entry))
            return kNavFailure | kNavInvalidParameter;
        if (i < index)
            offset += std::int64_t(sizeof(NavMeshTileSetEntryHeader)) + entry.dataSize;
    }
    if (entry.tileRef == 0 || entry.dataSize == 0)
        return kNavFailure;
    // Passes 0, which never names a polygon, instead of the entry's stored reference that
    // loadTileSet passes.
    return attachCopy(setBlock + offset + sizeof(NavMeshTileSetEntryHeader), entry.dataSize, 0);
}

} // namespace Orvex
