#pragma once

// dtNavMesh: the tiles of one navigation mesh. A fixed number of tile slots,
// a hash from grid cell to attached tiles, the links between polygons, the
// off-mesh links (tile ones and run-time ones) and the polygon searches that
// everything else builds on. A NavPolygonRef names one polygon of one slot's
// current tile; detaching a tile bumps the slot's generation, so references
// into it stop resolving. Memory is taken when the mesh is set up, when tiles
// are copied in and when run-time link pools grow; searches never allocate.
// Single-threaded: a mesh and its queries belong to one thread at a time.
//
//   dtNavMesh* mesh = allocateNavMesh();
//   mesh->loadTileSet(block, size);        // or setup() + attachTile() per tile
//   ...
//   destroyNavMesh(mesh);

#include "engine/navigation/NavRuntimeOffMeshLink.h"
#include "engine/navigation/NavStatus.h"
#include "engine/navigation/NavTileFormat.h"
#include "engine/navigation/NavVec3.h"

#include <cstdint>

namespace Orvex
{
struct TileRuntimeLinks;

// One tile slot. In use exactly when header is not null.
struct dtMeshTile
{
    std::uint32_t generation;
    std::uint32_t linkFreeHead; // free chain of the link storage, kNavNoLink = none
    NavMeshTileHeader* header;
    NavMeshPolygon* polygons;
    NavVec3* vertices;
    NavMeshPolygonLink* links;
    NavMeshDetailRange* detailRanges;
    NavVec3* detailVertices;
    NavMeshDetailTriangle* detailTriangles;
    NavMeshBoundsNode* boundsTree; // null without bounds nodes
    NavMeshOffMeshLinkRecord* offMeshLinks;
    std::uint8_t* data;
    int dataSize;
    int tileFlags;    // bit 0: the mesh owns and frees the data
    dtMeshTile* next; // hash chain while attached, free chain while free
};

constexpr int kNavTileOwnsData = 1;
constexpr int kNavMaxTilesPerCell = 32;
constexpr int kNavQueryBatch = 32;

// Receives the polygons of a box visit in batches of 1 to 32.
class dtQueryCallback
{
public:
    virtual void onPolygons(const dtMeshTile* tile, const NavPolygonRef* refs, const NavMeshPolygon* const* polygons,
                            int count) = 0;

protected:
    ~dtQueryCallback() = default;
};

// Cell offset of a tile side (0-7); any other side means the cell itself.
void navSideOffset(int side, int* dx, int* dy);
inline int navOppositeSide(int side)
{
    return (side + 4) & 7;
}

class dtNavMesh
{
public:
    dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    // -- tiles and references ------------------------------------------------
    NavStatus setup(const NavMeshParameters& params, int slotCount);
    NavStatus attachTile(std::uint8_t* data, int dataSize, int tileFlags, NavPolygonRef wantedRef,
                         NavPolygonRef* outRef);
    NavStatus detachTile(NavPolygonRef ref, std::uint8_t** outData, int* outDataSize);
    // Tile sets come from files: their size bounds every entry read.
    NavStatus loadTileSet(const std::uint8_t* setBlock, int setBlockSize);
    NavStatus reloadTileFromSet(const std::uint8_t* setBlock, int setBlockSize, int index);

    dtMeshTile* tileInSlot(int i) { return &m_Slots[i]; }
    const dtMeshTile* tileInSlot(int i) const { return &m_Slots[i]; }
    NavPolygonRef tileBaseRef(const dtMeshTile* tile) const;
    dtMeshTile* findTileAt(int x, int y, int layer) const;
    int collectTilesAt(int x, int y, dtMeshTile** out, int max) const;
    int collectNeighbourTiles(int x, int y, int side, dtMeshTile** out, int max) const;
    // Inline: a path search resolves every reference it meets.
    const dtMeshTile* tileForRef(NavPolygonRef ref) const
    {
        if (ref == 0)
            return nullptr;
        std::uint32_t slot = slotOfRef(ref);
        if (slot >= std::uint32_t(m_SlotCount))
            return nullptr;
        const dtMeshTile* tile = &m_Slots[slot];
        // A free slot keeps a generation too; it has no tile to hand out.
        if (tile->generation != generationOfRef(ref) || tile->header == nullptr)
            return nullptr;
        return tile;
    }
    NavStatus resolveRef(NavPolygonRef ref, const dtMeshTile** outTile, const NavMeshPolygon** outPolygon) const
    {
        if (ref == 0)
            return kNavFailure;
        std::uint32_t slot = slotOfRef(ref);
        if (slot >= std::uint32_t(m_SlotCount))
            return kNavFailure | kNavInvalidParameter;
        const dtMeshTile* tile = &m_Slots[slot];
        std::uint32_t polygon = polygonOfRef(ref);
        if (tile->generation != generationOfRef(ref) || tile->header == nullptr ||
            polygon >= std::uint32_t(tile->header->polygonCount))
            return kNavFailure | kNavInvalidParameter;
        *outTile = tile;
        *outPolygon = &tile->polygons[polygon];
        return kNavSuccess;
    }
    NavStatus resolveRef(NavPolygonRef ref, dtMeshTile** outTile, NavMeshPolygon** outPolygon);
    void resolveRefUnchecked(NavPolygonRef ref, const dtMeshTile** outTile, const NavMeshPolygon** outPolygon) const;
    bool isRefValid(NavPolygonRef ref) const
    {
        const dtMeshTile* tile;
        const NavMeshPolygon* polygon;
        return !navFailed(resolveRef(ref, &tile, &polygon));
    }
    NavPolygonRef offMeshPolygonRef(int slot, int index) const;
    int tileOffMeshLinkIndex(NavPolygonRef ref) const;

    int slotCount() const { return m_SlotCount; }
    int tileCount() const { return m_TileCount; }
    NavVec3 origin() const { return m_Origin; }
    float tileWidth() const { return m_TileWidth; }
    float tileDepth() const { return m_TileDepth; }
    int generationBits() const { return m_GenerationBits; }
    int slotBits() const { return m_SlotBits; }
    int polygonBits() const { return m_PolygonBits; }
    std::uint32_t changeCounter() const { return m_ChangeCounter; }

    std::uint32_t slotOfRef(NavPolygonRef ref) const { return (ref >> m_PolygonBits) & slotMask(); }
    std::uint32_t polygonOfRef(NavPolygonRef ref) const { return ref & polygonMask(); }
    std::uint32_t generationOfRef(NavPolygonRef ref) const { return (ref >> m_GenerationShift) & generationMask(); }
    NavPolygonRef encodeRef(std::uint32_t generation, std::uint32_t slot, std::uint32_t polygon) const
    {
        return (generation << (m_SlotBits + m_PolygonBits)) | (slot << m_PolygonBits) | polygon;
    }
    int slotIndex(const dtMeshTile* tile) const { return int(tile - m_Slots); }

    // -- polygon linking -------------------------------------------------------
    void linkOwnPolygons(dtMeshTile* tile);
    void linkOwnOffMeshLinks(dtMeshTile* tile);
    void linkAcrossBorder(dtMeshTile* tile, dtMeshTile* target, int side);
    void linkOffMeshAcrossBorder(dtMeshTile* tile, dtMeshTile* target, int side);
    void unlinkFromTile(dtMeshTile* tile, const dtMeshTile* target);
    int matchBorderPolygons(NavVec3 va, NavVec3 vb, const dtMeshTile* target, int side, NavPolygonRef* outRefs,
                            float* outSpans, int max) const;
    static void borderSpan(NavVec3 va, NavVec3 vb, int side, float outMin[2], float outMax[2]);

    // -- polygon searches --------------------------------------------------------
    void visitPolygonsInTile(const dtMeshTile* tile, NavVec3 center, NavVec3 extents, dtQueryCallback& callback) const;
    NavStatus visitPolygonsInBox(NavVec3 center, NavVec3 extents, dtQueryCallback& callback) const;
    void closestPointInTilePolygon(const dtMeshTile* tile, const NavMeshPolygon* polygon, NavVec3 pos,
                                   NavVec3* out) const;
    NavPolygonRef findNearestPolyInTile(const dtMeshTile* tile, NavVec3 center, NavVec3 extents,
                                        NavVec3* outNearest) const;

    // -- off-mesh links ------------------------------------------------------------
    bool tileOffMeshLinkFor(NavPolygonRef ref, const NavMeshOffMeshLinkRecord** outRecord,
                            const NavMeshPolygon** outPolygon) const;
    bool tileOffMeshLinkFor(NavPolygonRef ref, NavMeshOffMeshLinkRecord** outRecord, NavMeshPolygon** outPolygon);
    NavStatus setOffMeshLinkUserValue(NavPolygonRef ref, std::uint32_t value);
    NavStatus setOffMeshLinkActive(NavPolygonRef ref, int active);
    NavStatus setOffMeshLinkCostOverride(NavPolygonRef ref, float cost);
    NavStatus offMeshLinkUserValue(NavPolygonRef ref, std::uint32_t* outValue) const;
    NavStatus offMeshLinkEndpoints(NavPolygonRef fromRef, NavPolygonRef ref, NavVec3* outStart, NavVec3* outEnd) const;

    NavPolygonRef addRuntimeOffMeshLink(NavVec3 start, NavVec3 end, std::uint32_t userValue, bool bidirectional,
                                        int area);
    void removeRuntimeOffMeshLink(NavPolygonRef ref);
    const RuntimeOffMeshLinkRecord* runtimeOffMeshLinkFor(NavPolygonRef ref) const;
    RuntimeOffMeshLinkRecord* runtimeOffMeshLinkFor(NavPolygonRef ref);
    bool splitRuntimeRef(NavPolygonRef ref, int* outSlot, int* outIndex) const;
    // Inline: a path search asks at every polygon it expands, and most
    // meshes never get a run-time link.
    const NavMeshPolygonLink* firstRuntimeLink(const dtMeshTile* tile, NavPolygonRef ref) const
    {
        return m_HasRuntimeLinkPool ? firstRuntimeLinkInSlot(tile, ref) : nullptr;
    }
    const NavMeshPolygonLink* nextRuntimeLink(const dtMeshTile* tile, const NavMeshPolygonLink* link) const;
    bool runtimeLinkReachableFrom(NavPolygonRef fromRef, NavPolygonRef ref) const;
    void clearRuntimeLinks();

private:
    friend void destroyNavMesh(dtNavMesh* mesh);

    std::uint32_t slotMask() const { return m_SlotMask; }
    std::uint32_t polygonMask() const { return m_PolygonMask; }
    std::uint32_t generationMask() const { return m_GenerationMask; }
    void setReferenceBits(int slotBits, int polygonBits, int generationBits);
    int cellHash(int x, int y) const;
    void linkAttachedTile(dtMeshTile* tile);
    void unlinkDetachedTile(dtMeshTile* tile);
    std::uint32_t takeLink(dtMeshTile* tile);
    void raiseChangeCounter();
    void resetRuntimeStore(int slot, std::uint32_t polygonCount);
    void dropRuntimeLinksOfSlot(int slot);
    void unlinkRuntimeLinksBySide(int slot, int side);
    void unlinkRuntimeLinksTo(NavPolygonRef polygonRef, NavPolygonRef target);
    const NavMeshPolygonLink* firstRuntimeLinkInSlot(const dtMeshTile* tile, NavPolygonRef ref) const;
    void pushRuntimeLink(int slot, std::int32_t* head, NavPolygonRef target, std::uint8_t edge, std::uint8_t side);
    NavStatus attachCopy(const std::uint8_t* data, std::uint32_t size, NavPolygonRef wantedRef);

    TileRuntimeLinks* m_RuntimeLinks;
    bool m_HasRuntimeLinkPool; // some slot's link pool has grown; pools never shrink
    NavVec3 m_Origin;
    float m_TileWidth;
    float m_TileDepth;
    int m_SlotCount;
    int m_LookupSize;
    int m_LookupMask;
    int m_TileCount;
    dtMeshTile** m_Lookup;
    dtMeshTile* m_FreeSlots;
    dtMeshTile* m_Slots;
    int m_GenerationBits;
    int m_SlotBits;
    int m_PolygonBits;
    // The fields of a reference, worked out once from the bits above: a
    // path search decodes several references per node.
    std::uint32_t m_SlotMask;
    std::uint32_t m_PolygonMask;
    std::uint32_t m_GenerationMask;
    std::uint32_t m_GenerationShift;
    std::uint32_t m_ChangeCounter;
};

// An empty mesh (change counter 1), or null when out of memory.
dtNavMesh* allocateNavMesh();
// Releases the mesh, its tables and the tile data it owns; null is ignored.
void destroyNavMesh(dtNavMesh* mesh);

} // namespace Orvex
