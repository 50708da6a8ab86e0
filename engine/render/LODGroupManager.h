#pragma once

// One compact record per LOD group in world space (reference point, one
// switch distance per level, cross-fade width), and the per-camera choice
// of each group's visible level from the camera's distance and field of
// view (or orthographic size). Record 0 is a dummy whose mask is always 0:
// disabled groups point at it and their renderers are never drawn.

#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class LODGroup;
struct SceneCullingParameters;

constexpr int kMaximumLODLevels = 8;

struct LODGroupRecord
{
    Vector3f worldReferencePoint{0, 0, 0};
    float maxDistanceSqr = 0.0f;
    float distances[kMaximumLODLevels] = {};
    int levelCount = 0;
    float fadeDistance = 0.0f; // cross-fade width; 0 without cross-fading
    LODGroup* group = nullptr;
};

class LODGroupManager
{
public:
    LODGroupManager() { m_Records.emplace_back(); }

    // Appends a record for the group; its index is stored in the group.
    void AddLODGroup(LODGroup& group, const Vector3f& worldPoint, float worldSize);
    // Moves the last record into the group's slot.
    void RemoveLODGroup(LODGroup& group);
    void SetLODGroupRecord(int index, LODGroup& group, const Vector3f& worldPoint, float worldSize);
    void SetReferencePoint(int index, const Vector3f& worldPoint) { m_Records[index].worldReferencePoint = worldPoint; }

    // From the current quality level.
    void SetLODSettings(float bias, int maximumLevel);
    float GetLODBias() const { return m_LODBias; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    int GetRecordCount() const { return static_cast<int>(m_Records.size()); }
    const LODGroupRecord& GetRecord(int index) const { return m_Records[index]; }

    // One mask byte (bit i: level i drawn) and one fade per record.
    void ComputeLODMasks(const SceneCullingParameters& camera, std::vector<uint8_t>& masks,
                         std::vector<float>& fades) const;

private:
    std::vector<LODGroupRecord> m_Records;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// Null outside the render module's life.
LODGroupManager* GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();

} // namespace Orvex
