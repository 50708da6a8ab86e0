#pragma once

// Cuts carving obstacles out of the level's loaded navigation mesh. One
// record per carving obstacle; once per frame (from the navigation
// manager's update) every tile that a moved, removed or present obstacle
// touches is restored from the baked tile set and has the obstacle boxes
// over it subtracted, and the result replaces it. The update reports
// whether any tile changed, so the manager can re-place agents and links.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class NavMeshObstacle;

struct CarvingRecord
{
    Matrix4x4f boxTransform; // obstacle's local-to-world at the last carve
    Vector3f halfExtents;    // in the box's local units
    Vector3f boundsMin;      // world box around the transformed box
    Vector3f boundsMax;
    NavMeshObstacle* obstacle;
};

struct CarvingWorldBox
{
    Vector3f min;
    Vector3f max;
};

class NavMeshCarving
{
public:
    // The obstacle's change flags (set by the caller) make the next update
    // build its shape.
    int AddObstacle(NavMeshObstacle& obstacle);
    // Leaves a dirty box behind so the tiles it covered are restored; index becomes -1.
    void RemoveObstacle(int& index);
    // Carves into the current level's mesh; true when any tile changed.
    bool Update();
    // The same over a given mesh and its baked tile set.
    bool UpdateMesh(dtNavMesh& mesh, const std::vector<std::uint8_t>& bakedTileSet);

    int RecordCount() const { return int(m_Records.size()); }
    const CarvingRecord& GetRecord(int index) const { return m_Records[size_t(index)]; }
    int DirtyBoxCount() const { return int(m_DirtyBoxes.size()); }

private:
    bool RefreshObstacles();
    bool CarveTiles(dtNavMesh& mesh, const std::vector<std::uint8_t>& bakedTileSet);

    std::vector<CarvingRecord> m_Records;
    std::vector<CarvingWorldBox> m_DirtyBoxes;
};

} // namespace Orvex
