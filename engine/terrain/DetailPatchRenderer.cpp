/*
 * Turns the detail layers of one terrain into draw submissions for a camera. Render extracts the
 * view frustum, has SelectPatches mark the cached patch meshes that pass the distance and frustum
 * tests, then submits the marked ones with one material and one property block per mode.
 * SelectPatches gets its meshes through GetPatchMesh, which builds on the first request and stamps
 * the entry with the pass counter; that same stamp later tells stale entries from current ones.
 * The mode index ties together shader name, material and cache. Materials and cached meshes are
 * held by raw pointer and destroyed here.
 */
#include "engine/terrain/DetailPatchRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/core/GlobalModeFlag.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshIntermediateRenderer.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/terrain/SplatPassMaterials.h"
#include "engine/terrain/TerrainData.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// The position in this array is the render mode, and the same index selects the entry in
// m_Materials and m_Caches, so the order must not change on its own.
const char* const kDetailShaders[3] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                       "Hidden/TerrainEngine/Details/Vertexlit",
                                       "Hidden/TerrainEngine/Details/WavingDoublePass"};

struct Names
{
    FastPropertyName cutoff{"_Cutoff"}, mainTex{"_MainTex"}, maxDistanceSqr{"_maxDistanceSqr"};
    FastPropertyName cameraPosition{"_CameraPosition"}, waveAndDistance{"_WaveAndDistance"};
    FastPropertyName wavingTint{"_WavingTint"}, cameraRight{"_CameraRight"}, cameraUp{"_CameraUp"};
};

// The function-local static delays building the names until the first call, so no FastPropertyName
// is constructed during static initialisation.
const Names& PropertyNames()
{
    static const Names names;
    return names;
}

// A plain cast truncates toward zero, which would turn -0.5 into 0. Subtracting almost one first
// gives about -1.5, which truncates to -1.
int FloorToInt(float f)
{
    return f >= 0.0f ? static_cast<int>(f) : static_cast<int>(f - 0.99999994f);
}

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

// A mode whose own shader is not found falls back to Diffuse. If that is not found either, its
// material stays null, so code that uses m_Materials has to test for null. The error is reported
// once, after the loop, however many modes fell back.
DetailPatchRenderer::DetailPatchRenderer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(data), m_LightmapIndex(lightmapIndex), m_Position(position)
{
    bool fellBack = false;
    for (int mode = 0; mode < 3; ++mode)
    {
        Shader* shader = FindTerrainShader(kDetailShaders[mode]);
        if (shader == nullptr)
        {
            shader = FindTerrainShader("Diffuse");
            fellBack = true;
        }
        if (shader == nullptr)
            continue;
        m_Materials[mode] = Material::CreateMaterial(*shader, kTerrainOwnedHideFlags);
        m_Materials[mode]->SetFloat(PropertyNames().cutoff, 0.375f);
    }
    if (fellBack)
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

DetailPatchRenderer::~DetailPatchRenderer()
{
    for (Material* material : m_Materials)
        if (material != nullptr)
            DestroySingleObject(material);
    ReleasePatches();
}

// Invalidates every CacheEntry reference handed out by GetPatchMesh. The next selection pass
// builds its meshes anew, which is also how a changed density reaches patches that were already
// cached.
void DetailPatchRenderer::ReleasePatches()
{
    for (auto& cache : m_Caches)
    {
        for (auto& [index, entry] : cache)
            if (entry.mesh != nullptr)
                DestroySingleObject(entry.mesh);
        cache.clear();
    }
}

// The key is the row-major patch number: with 16 patches per side, x = 3 and z = 2 give 35.
// Density counts only when the mesh is built; later calls return the cached mesh whatever density
// they pass.
DetailPatchRenderer::CacheEntry& DetailPatchRenderer::GetPatchMesh(int x, int z, int mode, float density)
{
    TerrainData* data = m_TerrainData.Get();
    DetailDatabase& details = data->GetDetailDatabase();
    CacheEntry& entry = m_Caches[mode][z * details.GetPatchCount() + x];
    if (!entry.built)
    {
        // A null result is cached too. The built flag, not the pointer, records that the attempt
        // was made, so a patch without a mesh in this mode is not rebuilt on each pass.
        entry.mesh = details.BuildPatchMesh(x, z, data->GetHeightmap(), mode, density);
        entry.empty = entry.mesh == nullptr;
        entry.x = x;
        entry.z = z;
        entry.built = true;
    }
    // This stamp keeps the entry alive through the stale sweep at the end of the current
    // SelectPatches pass.
    entry.lastUsed = m_RenderCount;
    return entry;
}

void DetailPatchRenderer::SelectPatches(const Vector3f& cameraWorld, float distance, float density, bool releaseStale,
                                        const Plane* planes, int planeCount, bool billboardsSupported)
{
    density = std::clamp(density, 0.0f, 1.0f);
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr)
        return;
    DetailDatabase& details = data->GetDetailDatabase();
    // The grass waves only in a playing world.
    const TimeManager* time = GetTimeManager();
    if (time != nullptr && GetGlobalModeFlag() == 1)
        m_WavingTime += details.wavingGrassStrength * time->GetDeltaTime() * 0.05f;
    // Has to advance before any GetPatchMesh call of this pass, since the sweep treats entries
    // with a lower stamp as unused.
    ++m_RenderCount;
    m_TerrainSize = data->GetHeightmap().TerrainSize();
    const int pc = details.GetPatchCount();
    if (pc == 0)
        return;
    details.RefreshIfDirty();
    // From here on the camera is relative to the terrain's origin, the same space as the mesh
    // bounds.
    const Vector3f c = cameraWorld - m_Position;
    // Adding 0.5 before the floor picks the nearest patch border. On a terrain 100 wide with 10
    // patches, a camera at 47 gives 5.2 and so 5; a distance of 25 gives a radius of ceil(2.5) + 1
    // = 4, hence patches 1 to 9. The extra patch makes up for the rounding.
    const int cx = FloorToInt(c.x * pc / m_TerrainSize.x + 0.5f);
    const int cz = FloorToInt(c.z * pc / m_TerrainSize.z + 0.5f);
    const int rx = static_cast<int>(std::ceil(pc * distance / m_TerrainSize.x) + 1);
    const int rz = static_cast<int>(std::ceil(pc * distance / m_TerrainSize.z) + 1);
    // Without releaseStale the whole grid is visited, so meshes are built for far patches as well
    // and only the distance test below hides them.
    int x0 = 0, x1 = pc - 1, z0 = 0, z1 = pc - 1;
    if (releaseStale)
    {
        x0 = std::max(0, cx - rx);
        x1 = std::min(pc - 1, cx + rx);
        z0 = std::max(0, cz - rz);
        z1 = std::min(pc - 1, cz + rz);
    }
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x)
        {
            if (details.PatchIsEmpty(x, z))
                continue;
            // When billboards are unsupported, mode 0 is skipped. Its entries then keep their old
            // stamp, and a releasing pass drops them.
            for (int mode = billboardsSupported ? 0 : 1; mode < 3; ++mode)
            {
                CacheEntry& entry = GetPatchMesh(x, z, mode, density);
                if (entry.mesh == nullptr)
                {
                    entry.visible = false;
                    continue;
                }
                const AABB& local = entry.mesh->GetBounds();
                const AABB world(local.m_Center + m_Position, local.m_Extent);
                // The distance test uses the terrain-relative box and camera, while the planes are
                // in world space and need the shifted box. Null planes switch the frustum test off
                // and leave distance as the sole criterion.
                entry.visible = SqrDistancePointAABB(c, local) <= distance * distance &&
                                (planes == nullptr || IntersectAABBPlanes(world, planes, planeCount));
            }
        }
    if (!releaseStale)
        return;
    for (auto& cache : m_Caches)
        std::erase_if(cache, [this](auto& item) {
            // Entries requested in this pass stay, even if they were culled or have no mesh. For
            // the rest, the mesh must be destroyed before the map drops the last pointer to it.
            if (item.second.lastUsed >= m_RenderCount)
                return false;
            if (item.second.mesh != nullptr)
                DestroySingleObject(item.second.mesh);
            return true;
        });
}

void DetailPatchRenderer::Render(Camera& camera, float distance, int layer, float density, bool releaseStale)
{
    TerrainData* data = m_TerrainData.Get();
    if (data == nullptr)
        return;
    const Names& names = PropertyNames();
    Plane planes[kFrustumPlaneCount];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    const bool billboards = m_Materials[0] != nullptr && m_Materials[0]->GetShader() != nullptr &&
                            m_Materials[0]->GetShader()->IsSupported();
    // Must run before the submission loop, which reads the visible flags set here.
    SelectPatches(camera.GetPosition(), distance, density, releaseStale, planes, kFrustumPlaneCount, billboards);
    DetailDatabase& details = data->GetDetailDatabase();
    if (details.GetPatchCount() == 0)
        return;
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(names.mainTex))
            material->SetTexture(names.mainTex, details.AtlasTexture());
    // Camera vectors with the camera's roll removed, for the billboards.
    const Transform* transform = camera.QueryTransform();
    Vector3f up(0, 1, 0), right(0, 0, 0);
    if (transform != nullptr)
    {
        // World up is taken into camera space and its depth part dropped, leaving the direction on
        // the view plane closest to world up. For a camera looking straight down nothing remains,
        // and both vectors become zero instead of being divided by a tiny length. An unrotated
        // camera gives up (0, 1, 0) and right (1, 0, 0).
        Vector3f localUp = transform->InverseTransformDirection(Vector3f(0, 1, 0));
        localUp.z = 0;
        up = NormalizeOrZero(transform->TransformDirection(localUp));
        const Vector3f forward = transform->TransformDirection(Vector3f(0, 0, -1));
        right = NormalizeOrZero(Cross(forward, up));
    }
    const Vector3f c = camera.GetPosition() - m_Position;
    const float d2 = distance * distance;
    Matrix4x4f matrix;
    // Patch meshes are in terrain space, so a translation alone places them.
    matrix.SetTranslate(m_Position);
    for (int mode = 0; mode < 3; ++mode)
    {
        if (m_Materials[mode] == nullptr)
            continue;
        // Built per mode because the wave amount differs: mode 1 gets zero and does not sway. At a
        // distance of 80 the squared distance is 6400 and its reciprocal, passed in the camera
        // position's w, is 0.00015625.
        CustomPropertyBlock block;
        block.AddFloat(names.maxDistanceSqr, d2);
        block.AddVector(names.cameraPosition, Vector4f(c.x, c.y, c.z, 1.0f / d2));
        block.AddVector(names.waveAndDistance,
                        Vector4f(m_WavingTime, details.wavingGrassSpeed * 0.4f,
                                 mode == 1 ? 0.0f : details.wavingGrassAmount * 6.0f, d2));
        block.AddColor(names.wavingTint, details.wavingGrassTint.ToColor());
        block.AddVector(names.cameraRight, Vector4f(right.x, right.y, right.z, 0));
        block.AddVector(names.cameraUp, Vector4f(up.x, up.y, up.z, 0));
        for (auto& [index, entry] : m_Caches[mode])
        {
            if (!entry.visible || entry.mesh == nullptr)
                continue;
            MeshIntermediateRenderer* renderer = CreateMeshIntermediateRenderer(
                matrix, entry.mesh, m_Materials[mode], layer, false, true, 0, &camera);
            renderer->SetPropertyBlock(block);
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }
}

} // namespace Orvex
