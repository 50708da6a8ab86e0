/*
 * Cuts obstacle boxes out of the runtime navigation mesh, tile by tile. Each obstacle has a record
 * with its box and world bounds, and areas that a box has left are collected as dirty boxes. An
 * update refreshes the records first, then reloads every affected tile from the baked bytes and
 * carves all boxes that overlap it. Starting from the baked tile each time keeps cuts from piling
 * up and lets the floor return when an obstacle goes.
 */
#include "engine/navigation/NavMeshCarving.h"

#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/internal/CarveBox.h"
#include "engine/navigation/internal/CarvedTileBuilder.h"
#include "engine/navigation/internal/NavMemory.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Centre and half-size boxes overlap only when they are strictly closer than
// their half-sizes on every axis: touching faces do not count.
bool Overlaps(const Vector3f& aMin, const Vector3f& aMax, const Vector3f& bMin, const Vector3f& bMax)
{
    // Spans 0 to 1 and 1 to 2 have centres 1 apart and half-sizes adding up to 1, so they do not
    // overlap. The negated test also makes NaN bounds count as apart.
    for (int i = 0; i < 3; ++i)
    {
        const float aCentre = (aMin[i] + aMax[i]) * 0.5f;
        const float bCentre = (bMin[i] + bMax[i]) * 0.5f;
        const float aHalf = (aMax[i] - aMin[i]) * 0.5f;
        const float bHalf = (bMax[i] - bMin[i]) * 0.5f;
        if (!(std::fabs(aCentre - bCentre) < aHalf + bHalf))
            return false;
    }
    return true;
}

// Orders boxes by the x, z and then y of their position, with the larger box first at equal
// positions: half-extents (2, 1, 1) give 6 and go ahead of (1, 1, 1) with 3. Apart from full ties,
// the sequence does not depend on the order of the records, which RemoveObstacle shuffles.
bool CarveOrder(const CarvingRecord* a, const CarvingRecord* b)
{
    const Matrix4x4f& ma = a->boxTransform;
    const Matrix4x4f& mb = b->boxTransform;
    if (ma.Get(0, 3) != mb.Get(0, 3))
        return ma.Get(0, 3) < mb.Get(0, 3);
    if (ma.Get(2, 3) != mb.Get(2, 3))
        return ma.Get(2, 3) < mb.Get(2, 3);
    if (ma.Get(1, 3) != mb.Get(1, 3))
        return ma.Get(1, 3) < mb.Get(1, 3);
    return Dot(a->halfExtents, a->halfExtents) > Dot(b->halfExtents, b->halfExtents);
}

void CarveTile(dtNavMesh& mesh, dtMeshTile& tile, const std::vector<const CarvingRecord*>& boxes)
{
    if (boxes.empty() || tile.header == nullptr)
        return;
    const NavMeshTileHeader& header = *tile.header;
    // Planes and polygons are both expressed around the tile's centre, so the same value must go
    // to every step, including the rebuild.
    const NavVec3 centre = (header.boundsMin + header.boundsMax) * 0.5f;
    std::vector<CarvePlaneList> planeLists;
    planeLists.reserve(boxes.size());
    for (const CarvingRecord* record : boxes)
    {
        const CarveBoxShape shape{record->boxTransform, record->halfExtents, record->boundsMin, record->boundsMax};
        CarvePlaneList planes = BuildCarveBoxPlanes(shape, centre, header.walkableHeight, header.walkableRadius);
        // A box with a collapsed axis bounds nothing; without planes it would
        // swallow the whole tile.
        if (!planes.empty())
            planeLists.push_back(std::move(planes));
    }
    NavMeshCarvePolygons polygons;
    polygons.LoadTile(tile, centre);
    // When nothing was cut, the tile stays as it was reloaded.
    if (!polygons.Carve(planeLists))
        return;
    polygons.Finish();
    const CarvedTileData carved = BuildCarvedTile(polygons, tile, centre);
    if (carved.data == nullptr)
        return;
    // The carved data is complete by now, because building it reads the old tile, which is gone
    // after the detach. The old reference is taken first and handed to the attach.
    const NavPolygonRef base = mesh.tileBaseRef(&tile);
    mesh.detachTile(base, nullptr, nullptr);
    // The mesh takes over the buffer only if the attach succeeds; otherwise it is still ours to
    // free.
    if (navFailed(mesh.attachTile(carved.data, carved.size, kNavTileOwnsData, base, nullptr)))
        navFree(carved.data);
}
} // namespace

// The record starts with an empty shape; the real one is filled in by RefreshObstacles once the
// obstacle reports that it needs carving. The returned index holds until a removal moves the
// record.
int NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle)
{
    CarvingRecord record{};
    std::fill(record.boxTransform.m_Data, record.boxTransform.m_Data + 16, 0.0f);
    record.halfExtents = Vector3f(0, 0, 0);
    record.boundsMin = record.boundsMax = Vector3f(0, 0, 0);
    record.obstacle = &obstacle;
    m_Records.push_back(record);
    return int(m_Records.size()) - 1;
}

void NavMeshCarving::RemoveObstacle(int& index)
{
    if (index < 0 || index >= int(m_Records.size()))
    {
        index = -1;
        return;
    }
    // Saved before the record is overwritten, so the next update can restore the floor under the
    // removed box.
    m_DirtyBoxes.push_back({m_Records[size_t(index)].boundsMin, m_Records[size_t(index)].boundsMax});
    // The last record fills the gap and its obstacle learns the new index. Removing 1 out of 4
    // moves record 3 to index 1; removing the last one moves nothing, which the size check below
    // detects.
    m_Records[size_t(index)] = m_Records.back();
    m_Records.pop_back();
    if (index < int(m_Records.size()))
        m_Records[size_t(index)].obstacle->SetCarvingIndex(index);
    index = -1;
}

bool NavMeshCarving::RefreshObstacles()
{
    bool refreshed = false;
    for (CarvingRecord& record : m_Records)
    {
        if (!record.obstacle->NeedsRecarve())
            continue;
        // Only the old bounds need marking. The new ones are in the record, and CarveTiles
        // rebuilds any tile that a record overlaps.
        m_DirtyBoxes.push_back({record.boundsMin, record.boundsMax});
        record.obstacle->UpdateCarveShape(&record.boxTransform, &record.halfExtents);
        CarveBoxWorldBounds(record.boxTransform, record.halfExtents, &record.boundsMin, &record.boundsMax);
        refreshed = true;
    }
    return refreshed;
}

bool NavMeshCarving::Update()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMesh* asset = settings != nullptr ? settings->GetNavMesh() : nullptr;
    // Without a mesh, nothing is consumed: the dirty boxes wait for an update that has one.
    if (asset == nullptr || asset->GetRuntimeMesh() == nullptr)
        return false;
    return UpdateMesh(*asset->GetRuntimeMesh(), asset->GetMeshData());
}

bool NavMeshCarving::UpdateMesh(dtNavMesh& mesh, const std::vector<std::uint8_t>& bakedTileSet)
{
    const bool refreshed = RefreshObstacles();
    // A removed obstacle has no record left to refresh, so its dirty box alone must be enough to
    // start the work.
    if (!refreshed && m_DirtyBoxes.empty())
        return false;
    return CarveTiles(mesh, bakedTileSet);
}

bool NavMeshCarving::CarveTiles(dtNavMesh& mesh, const std::vector<std::uint8_t>& bakedTileSet)
{
    int changedTiles = 0;
    std::vector<const CarvingRecord*> boxes;
    // Every slot, not only the first tileCount(): a tile left detached lowers
    // the count, which must not hide the slots after it.
    for (int slot = 0; slot < mesh.slotCount(); ++slot)
    {
        const dtMeshTile* tile = mesh.tileInSlot(slot);
        if (tile->header == nullptr)
            continue;
        const NavMeshTileHeader& header = *tile->header;
        const float r = header.walkableRadius;
        // The tile is widened by the agent radius, since a box just outside its edge still keeps
        // agents away from the floor inside. With radius 0.5, a tile from 0 to 10 is tested from
        // -0.5 to 10.5.
        const Vector3f tileMin(header.boundsMin.x - r, header.boundsMin.y, header.boundsMin.z - r);
        // Upwards by the agent height, as the obstacle boxes grow downwards by
        // it: an obstacle hovering lower than an agent still blocks the floor.
        const Vector3f tileMax(header.boundsMax.x + r, header.boundsMax.y + header.walkableHeight,
                               header.boundsMax.z + r);

        boxes.clear();
        for (const CarvingRecord& record : m_Records)
        {
            if (Overlaps(record.boundsMin, record.boundsMax, tileMin, tileMax))
                boxes.push_back(&record);
        }
        std::sort(boxes.begin(), boxes.end(), &CarveOrder);
        // A tile under any current box is rebuilt even if that box has not moved; the dirty boxes
        // matter only for tiles that no box covers any more.
        bool restore = !boxes.empty();
        for (std::size_t i = 0; !restore && i < m_DirtyBoxes.size(); ++i)
            restore = Overlaps(m_DirtyBoxes[i].min, m_DirtyBoxes[i].max, tileMin, tileMax);
        if (!restore)
            continue;
        mesh.reloadTileFromSet(bakedTileSet.data(), int(bakedTileSet.size()), slot);
        ++changedTiles;
        // The reload can replace the tile's contents, so the slot is looked up again instead of
        // using the earlier tile and header.
        if (!boxes.empty() && mesh.tileInSlot(slot)->header != nullptr)
            CarveTile(mesh, *mesh.tileInSlot(slot), boxes);
    }
    // Cleared only after all slots were tested, because one dirty box can reach across several
    // tiles.
    m_DirtyBoxes.clear();
    return changedTiles > 0;
}

} // namespace Orvex
