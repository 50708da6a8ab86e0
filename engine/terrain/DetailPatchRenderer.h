#pragma once

// Draws the details of one terrain for one camera: one material per render
// mode, the patch meshes of the detail database cached per mode, a distance
// and frustum test per patch, and the camera and wind values for the detail
// shaders. Meshes never change with the camera; all per-camera variation is
// in shader parameters.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/PPtr.h"

#include <map>

namespace Orvex
{
class Camera;
class Material;
class Mesh;
class TerrainData;
struct Plane;

class DetailPatchRenderer
{
public:
    struct CacheEntry
    {
        Mesh* mesh = nullptr;
        bool visible = false;
        bool empty = false;
        bool built = false;
        int lastUsed = 0;
        int x = 0, z = 0;
    };

    DetailPatchRenderer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex);
    ~DetailPatchRenderer();
    DetailPatchRenderer(const DetailPatchRenderer&) = delete;
    DetailPatchRenderer& operator=(const DetailPatchRenderer&) = delete;

    CacheEntry& GetPatchMesh(int x, int z, int mode, float density);
    // Culls, updates the shader values and submits the visible patch meshes for the camera.
    void Render(Camera& camera, float distance, int layer, float density, bool releaseStale);
    // The same choice without drawing: which patches are near (camera position relative to the world).
    void SelectPatches(const Vector3f& cameraPosition, float distance, float density, bool releaseStale,
                       const Plane* planes, int planeCount, bool billboardsSupported);
    void ReleasePatches();

    const std::map<int, CacheEntry>& GetCache(int mode) const { return m_Caches[mode]; }
    Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    float GetWavingTime() const { return m_WavingTime; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

private:
    Material* m_Materials[3] = {nullptr, nullptr, nullptr};
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize;
    int m_LightmapIndex = -1;
    std::map<int, CacheEntry> m_Caches[3];
    Vector3f m_Position;
    int m_RenderCount = 0;
    float m_WavingTime = 0.0f;
};

} // namespace Orvex
