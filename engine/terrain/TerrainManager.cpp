/*
 * Keeps the registered terrains and, for each terrain, one set of patch, detail and tree renderers
 * per camera. A culling pass filters terrains by layer, refreshes or builds the camera's record,
 * selects patch levels, links neighbours, evens out levels across borders and then draws. Later
 * stages depend on state left by earlier ones, so their order matters. The lists hold plain
 * pointers to entries owned elsewhere, so an owner must remove its entry before destroying it.
 * Tree collection shares the same records and may be the first to build one.
 */
#include "engine/terrain/TerrainManager.h"

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/assets/Material.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <limits>

namespace Orvex
{
namespace
{
// A record last used at frame 10 survives at frame 110, since 100 is not greater than 100, and is
// dropped at frame 111.
constexpr int kStaleRecordFrames = 100;
TerrainManager* g_TerrainManager = nullptr;

bool SeesLayer(std::uint32_t mask, int layer)
{
    // Masking with 31 keeps the shift within the 32 bits of the mask; layer 33 would therefore
    // test bit 1.
    return (mask & (1u << (layer & 31))) != 0;
}
} // namespace

int TerrainEntry::GetLayer() const
{
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

Vector3f TerrainEntry::GetWorldPosition() const
{
    // An entry without an object or transform counts as standing at the origin.
    if (gameObject == nullptr)
        return Vector3f();
    const Transform* transform = gameObject->QueryComponent<Transform>();
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

// The result points into the renderers vector, so it is valid only until a record is added or
// erased.
TerrainCameraRenderers* TerrainEntry::FindRecord(const void* camera)
{
    for (TerrainCameraRenderers& record : renderers)
        if (record.camera == camera)
            return &record;
    return nullptr;
}

platform::physics::HeightField* TerrainManager::GetHeightField(Heightmap& heightmap)
{
    return heightmap.GetHeightField();
}

int TerrainManager::GetDefaultPhysicMaterialIndex(Heightmap& heightmap)
{
    return heightmap.DefaultMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(Heightmap& heightmap)
{
    return heightmap.TerrainSize();
}

// Looks up the terrain height under a world point and returns it in world space. The height is
// written only on success; an object that is not terrain data, inconsistent arrays or a point
// outside the terrain gives false. Only the terrain's position is taken into account, not rotation
// or scale.
bool TerrainManager::SampleWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& worldPosition,
                                       float& height)
{
    TerrainData* data = dynamic_cast<TerrainData*>(object);
    if (data == nullptr || !data->GetHeightmap().HasConsistentArrays())
        return false;
    Heightmap& map = data->GetHeightmap();
    const Vector3f size = map.TerrainSize();
    // Maps the point to 0..1 across the terrain: with the terrain at x = 100 and 200 wide, x = 150
    // gives u = 0.25.
    const float u = (worldPosition.x - terrainPosition.x) / size.x;
    const float v = (worldPosition.z - terrainPosition.z) / size.z;
    // Written as a negated range test so that NaN is rejected too, for example from 0 / 0 on a
    // terrain of zero size. Both borders count as inside.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    height = terrainPosition.y + map.InterpolateHeight(u, v);
    return true;
}

TerrainCameraRenderers* TerrainManager::GetOrCreateRecord(TerrainEntry& entry, const TerrainCullingCamera& camera)
{
    if (!SeesLayer(camera.cullingMask, entry.GetLayer()))
        return nullptr;
    if (TerrainCameraRenderers* record = entry.FindRecord(camera.identity))
    {
        // The patches' terrain data no longer resolves. All cameras' records of this entry were
        // built from terrain data in the same way, so the whole list goes and a new record is
        // tried below.
        if (record->patches->GetTerrainData() != nullptr)
        {
            record->lastUsedFrame = camera.frameCount;
            return record;
        }
        entry.renderers.clear();
    }
    if (entry.terrainData.Get() == nullptr)
        return nullptr;
    TerrainCameraRenderers record;
    record.camera = camera.identity;
    record.lastUsedFrame = camera.frameCount;
    // The renderers receive position and lightmap index here. Later moves are handled by dropping
    // the records, later index changes by SetAllLightmapIndices.
    const Vector3f position = entry.GetWorldPosition();
    record.patches = std::make_unique<TerrainPatchRenderer>(entry.terrainData, position, entry.lightmapIndex);
    record.details = std::make_unique<DetailPatchRenderer>(entry.terrainData, position, entry.lightmapIndex);
    record.trees = std::make_unique<TerrainTreeRenderer>(entry.terrainData->GetTreeDatabase(), position,
                                                         entry.lightmapIndex, camera.camera != nullptr);
    // The record holds unique_ptr members and can only be moved. Growing the vector may relocate
    // the other records, so pointers obtained earlier must be looked up again.
    entry.renderers.push_back(std::move(record));
    return &entry.renderers.back();
}

// Runs one camera's pass in stages over the whole visible list, not terrain by terrain, because
// evening out levels needs the selected levels of the neighbours. The mask parameter decides which
// entries are visited, while the camera's own mask decides whether a record may be built; an entry
// passing only the first stays in the visible list without a record.
void TerrainManager::CullAllTerrains(const TerrainCullingCamera& camera, std::uint32_t cullingMask)
{
    m_Visible.clear();
    for (TerrainEntry* entry : m_Registered)
    {
        if (!SeesLayer(cullingMask, entry->GetLayer()))
            continue;
        m_Visible.push_back(entry);
        const Vector3f position = entry->GetWorldPosition();
        // Patch bounds are stored in world space when a renderer is built, so a moved terrain
        // drops the records of all cameras, not just this one.
        if (position.x != entry->cachedPosition.x || position.y != entry->cachedPosition.y ||
            position.z != entry->cachedPosition.z)
        {
            entry->cachedPosition = position;
            entry->renderers.clear();
        }
        // Runs before the lookup, so a camera returning after a long pause gets a new record in
        // place of its old one.
        std::erase_if(entry->renderers, [&camera](const TerrainCameraRenderers& record) {
            return record.camera == nullptr || camera.frameCount - record.lastUsedFrame > kStaleRecordFrames;
        });
        // Pending changes go to the records of every camera at once, because the flags are cleared
        // right after. Bit 1 reloads patches, details and trees, bit 2 trees alone, and bit 4
        // refreshes the patch errors. A record created below needs none of this, as it starts from
        // the current data.
        const int pending = entry->pendingChangeFlags;
        for (TerrainCameraRenderers& record : entry->renderers)
        {
            if (pending & 4)
                record.patches->ReloadPrecomputedError();
            if (pending & 3)
                record.trees->ReloadTrees();
            if (pending & 1)
                record.details->ReleasePatches();
            if (pending & 1)
                record.patches->ReloadAll();
        }
        entry->pendingChangeFlags = 0;
        TerrainCameraRenderers* record = GetOrCreateRecord(*entry, camera);
        if (record == nullptr)
            continue;
        if (TerrainData* data = entry->terrainData.Get())
            data->GetSplatDatabase().BuildBaseMapIfDirty();
        if (entry->drawFlags & kTerrainDrawHeightmap)
        {
            // With the heightmap as the sole draw flag, the distance is the largest float. Its
            // square overflows to infinity in SelectLOD, so every patch at a finite distance
            // counts as near.
            const float baseMapDistance = entry->drawFlags == kTerrainDrawHeightmap
                                              ? std::numeric_limits<float>::max()
                                              : entry->basemapDistance;
            record->patches->SelectLOD(camera.view, entry->heightmapMaximumLOD, entry->heightmapPixelError,
                                       baseMapDistance);
        }
    }
    // Neighbours first see each other's levels, then the level limits run over every terrain.
    const auto patchesOf = [&](TerrainEntry* entry) -> TerrainPatchRenderer* {
        // The neighbour pointer is compared with the visible list before it is dereferenced, so a
        // neighbour already removed from the manager yields null and is never read.
        if (entry == nullptr || std::find(m_Visible.begin(), m_Visible.end(), entry) == m_Visible.end())
            return nullptr;
        TerrainCameraRenderers* record = entry->FindRecord(camera.identity);
        return record != nullptr ? record->patches.get() : nullptr;
    };
    // Links are renewed on each pass because renderers may have been dropped since the last one.
    // The entry stores left, right, bottom, top while LinkNeighbours takes left, top, right,
    // bottom, hence the index order 0, 3, 1, 2.
    for (TerrainEntry* entry : m_Visible)
        if (TerrainPatchRenderer* patches = patchesOf(entry); patches && (entry->drawFlags & kTerrainDrawHeightmap))
            patches->LinkNeighbours(patchesOf(entry->neighbours[0]), patchesOf(entry->neighbours[3]),
                                    patchesOf(entry->neighbours[1]), patchesOf(entry->neighbours[2]));
    for (TerrainEntry* entry : m_Visible)
        if (TerrainPatchRenderer* patches = patchesOf(entry); patches && (entry->drawFlags & kTerrainDrawHeightmap))
            patches->LimitLevelDifference();
    // Without a camera to draw into, the pass ends with the levels chosen.
    if (camera.camera == nullptr)
        return;
    for (TerrainEntry* entry : m_Visible)
    {
        TerrainCameraRenderers* record = entry->FindRecord(camera.identity);
        if (record == nullptr)
            continue;
        if (entry->drawFlags & kTerrainDrawHeightmap)
            record->patches->RenderPatches(camera.camera, entry->GetLayer(), entry->castShadows,
                                           entry->materialTemplate.Get());
        if ((entry->drawFlags & kTerrainDrawDetails) && entry->drawTreesAndFoliage &&
            entry->detailObjectDistance > 0.001f)
            record->details->Render(*camera.camera, entry->detailObjectDistance, entry->GetLayer(),
                                    entry->detailObjectDensity, entry->releaseStaleDetailPatches);
        if ((entry->drawFlags & kTerrainDrawTrees) && entry->drawTreesAndFoliage && entry->treeDistance > 0.001f)
        {
            // Trees get just the directional lights whose mask includes the terrain's layer; the
            // list stays empty when there is no light manager.
            std::vector<Light*> lights;
            if (LightManager* manager = GetLightManager())
                for (Light* light : manager->GetAllLights())
                    if (light->GetType() == kLightDirectional &&
                        SeesLayer(light->GetCullingMask(), entry->GetLayer()))
                        lights.push_back(light);
            record->trees->Render(*camera.camera, lights, entry->treeBillboardDistance, entry->treeDistance,
                                  entry->treeCrossFadeLength, entry->GetLayer());
        }
    }
}

void TerrainManager::SetAllLightmapIndices(int index)
{
    for (TerrainEntry* entry : m_Registered)
    {
        // The entry keeps the index for records built later; the loop below updates those that
        // already exist.
        entry->lightmapIndex = index;
        for (TerrainCameraRenderers& record : entry->renderers)
        {
            record.patches->SetLightmapIndex(index);
            record.details->SetLightmapIndex(index);
            record.trees->SetLightmapIndex(index);
        }
    }
}

// Adding an entry twice keeps a single registration but still makes it the active one.
void TerrainManager::AddTerrainAndSetActive(TerrainEntry& entry)
{
    if (std::find(m_Registered.begin(), m_Registered.end(), &entry) == m_Registered.end())
        m_Registered.push_back(&entry);
    m_Active = &entry;
}

// Returns the terrain that is active afterwards. Removing the active one leaves null; no other
// terrain takes its place.
TerrainEntry* TerrainManager::RemoveTerrain(TerrainEntry& entry)
{
    m_Registered.remove(&entry);
    m_Visible.remove(&entry);
    if (m_Active == &entry)
        m_Active = nullptr;
    return m_Active;
}

void TerrainManager::UnloadTerrainBuffers()
{
    for (TerrainEntry* entry : m_Registered)
        for (TerrainCameraRenderers& record : entry->renderers)
            record.patches->UnloadBuffers();
}

void TerrainManager::ReloadTerrainBuffers()
{
    for (TerrainEntry* entry : m_Registered)
        for (TerrainCameraRenderers& record : entry->renderers)
            record.patches->ReloadBuffers();
}

// Appends to both vectors without clearing them, which is up to the caller. It walks the
// registered entries rather than the visible ones, so it does not depend on an earlier culling
// pass.
void TerrainManager::CollectTreeRenderers(const TerrainCullingCamera& camera, std::vector<AABB>& bounds,
                                          std::vector<SceneNode>& nodes)
{
    for (TerrainEntry* entry : m_Registered)
    {
        if (!(entry->drawFlags & kTerrainDrawTrees) || !entry->drawTreesAndFoliage || entry->treeDistance <= 0.001f)
            continue;
        if (TerrainCameraRenderers* record = GetOrCreateRecord(*entry, camera); record != nullptr && record->trees)
            record->trees->CollectMeshTreeRenderers(nodes, bounds);
    }
}

ITerrainManager* GetTerrainManager()
{
    return g_TerrainManager;
}

void InstallTerrainManager()
{
    if (g_TerrainManager != nullptr)
        return;
    g_TerrainManager = new TerrainManager();
    SetITerrainManager(g_TerrainManager);
}

void RemoveTerrainManager()
{
    // The shared interface pointer is cleared before the delete so that it does not outlive the
    // manager.
    SetITerrainManager(nullptr);
    delete g_TerrainManager;
    g_TerrainManager = nullptr;
}

} // namespace Orvex
