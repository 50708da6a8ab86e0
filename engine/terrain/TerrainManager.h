#pragma once

// The hub of the scene's terrains. Terrain components register entries; each
// camera's culling asks the manager to choose patch levels for every terrain
// it sees, with per-camera renderers kept across frames; physics and
// navigation ask it about heightmaps.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/PPtr.h"
#include "engine/terrain/DetailPatchRenderer.h"
#include "engine/terrain/TerrainPatchRenderer.h"
#include "engine/terrain/TerrainTreeRenderer.h"

#include <list>
#include <memory>
#include <vector>

namespace platform::physics
{
class HeightField;
}

namespace Orvex
{
class Camera;
class GameObject;
class Heightmap;
class Material;
class TerrainData;

enum TerrainDrawFlags : int
{
    kTerrainDrawHeightmap = 1,
    kTerrainDrawTrees = 2,
    kTerrainDrawDetails = 4,
    kTerrainDrawAll = 7,
};

struct TerrainCameraRenderers
{
    const void* camera = nullptr; // identity only
    std::unique_ptr<TerrainPatchRenderer> patches;
    std::unique_ptr<DetailPatchRenderer> details;
    std::unique_ptr<TerrainTreeRenderer> trees;
    int lastUsedFrame = 0;
};

// One terrain placed in the scene, owned by the component that registers it.
struct TerrainEntry
{
    PPtr<TerrainData> terrainData;
    Vector3f cachedPosition;
    GameObject* gameObject = nullptr;
    float heightmapPixelError = 5.0f;
    int heightmapMaximumLOD = 0;
    float basemapDistance = 1000.0f;
    int lightmapIndex = -1;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
    float treeCrossFadeLength = 5.0f;
    float detailObjectDistance = 80.0f;
    float detailObjectDensity = 1.0f;
    bool castShadows = true;
    bool drawTreesAndFoliage = true;
    bool releaseStaleDetailPatches = true;
    PPtr<Material> materialTemplate;
    TerrainEntry* neighbours[4] = {nullptr, nullptr, nullptr, nullptr}; // left, right, bottom, top
    int drawFlags = kTerrainDrawAll;
    int pendingChangeFlags = 0;
    std::vector<TerrainCameraRenderers> renderers;

    int GetLayer() const;
    Vector3f GetWorldPosition() const;
    TerrainCameraRenderers* FindRecord(const void* camera);
};

// One culling pass of one camera.
struct TerrainCullingCamera
{
    const void* identity = nullptr;
    Camera* camera = nullptr; // where drawn patches go; null chooses levels only
    std::uint32_t cullingMask = 0xFFFFFFFFu; // the camera's own mask: which terrains it sees
    PatchCameraView view;
    int frameCount = 0;
};

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    virtual platform::physics::HeightField* GetHeightField(Heightmap& heightmap) = 0;
    virtual int GetDefaultPhysicMaterialIndex(Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(Heightmap& heightmap) = 0;
    virtual bool SampleWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                                   float& height) = 0;
    virtual void CullAllTerrains(const TerrainCullingCamera& camera, std::uint32_t cullingMask) = 0;
    virtual void SetAllLightmapIndices(int index) = 0;
    virtual void AddTerrainAndSetActive(TerrainEntry& entry) = 0;
    virtual TerrainEntry* RemoveTerrain(TerrainEntry& entry) = 0;
    virtual TerrainEntry* GetActiveTerrain() = 0;
    virtual const std::list<TerrainEntry*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainBuffers() = 0;
    virtual void ReloadTerrainBuffers() = 0;
    virtual void CollectTreeRenderers(const TerrainCullingCamera& camera, std::vector<AABB>& bounds,
                                      std::vector<SceneNode>& nodes) = 0;
};

class TerrainManager final : public ITerrainManager
{
public:
    platform::physics::HeightField* GetHeightField(Heightmap& heightmap) override;
    int GetDefaultPhysicMaterialIndex(Heightmap& heightmap) override;
    Vector3f GetTerrainSize(Heightmap& heightmap) override;
    bool SampleWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                           float& height) override;
    void CullAllTerrains(const TerrainCullingCamera& camera, std::uint32_t cullingMask) override;
    void SetAllLightmapIndices(int index) override;
    void AddTerrainAndSetActive(TerrainEntry& entry) override;
    TerrainEntry* RemoveTerrain(TerrainEntry& entry) override;
    TerrainEntry* GetActiveTerrain() override { return m_Active; }
    const std::list<TerrainEntry*>& GetActiveTerrains() override { return m_Registered; }
    void UnloadTerrainBuffers() override;
    void ReloadTerrainBuffers() override;
    void CollectTreeRenderers(const TerrainCullingCamera& camera, std::vector<AABB>& bounds,
                              std::vector<SceneNode>& nodes) override;

    const std::list<TerrainEntry*>& GetVisibleTerrains() const { return m_Visible; }
    // The record of the camera for the entry, built on first use; null when
    // the camera does not see the entry or its data does not resolve.
    TerrainCameraRenderers* GetOrCreateRecord(TerrainEntry& entry, const TerrainCullingCamera& camera);

private:
    std::list<TerrainEntry*> m_Visible;
    std::list<TerrainEntry*> m_Registered;
    TerrainEntry* m_Active = nullptr;
};

// The installed manager (created with the terrain data class), or null.
ITerrainManager* GetTerrainManager();
void InstallTerrainManager();
void RemoveTerrainManager();

} // namespace Orvex
