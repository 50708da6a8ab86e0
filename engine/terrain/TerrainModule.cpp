#include "engine/terrain/TerrainModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"

namespace Orvex
{
namespace
{
void CullTerrains(Camera& camera)
{
    ITerrainManager* manager = GetTerrainManager();
    if (manager == nullptr)
        return;
    TerrainCullingCamera culling;
    culling.identity = &camera;
    culling.camera = &camera;
    culling.cullingMask = camera.GetCullingMask();
    culling.view.position = camera.GetPosition();
    culling.view.fieldOfView = camera.GetFov();
    culling.view.pixelHeight = camera.GetPixelRect(false).height;
    const TimeManager* time = GetTimeManager();
    culling.frameCount = time != nullptr ? time->GetRenderFrameCount() : 0;
    manager->CullAllTerrains(culling, camera.GetCullingMask());
}

bool SampleTerrainHeight(Object* terrainData, const Vector3f& origin, const Vector3f& point, float* height)
{
    ITerrainManager* manager = GetTerrainManager();
    return manager != nullptr && manager->SampleWorldHeight(terrainData, origin, point, *height);
}
} // namespace

void RegisterTerrainClasses()
{
    RegisterClassWithCallbacks<TerrainData>(&TerrainData::InitializeClass, nullptr, &TerrainData::CleanupClass);
    RegisterClassWithCallbacks<TerrainCollider>(&TerrainCollider::InitializeClass);
    RegisterClassWithCallbacks<Terrain>(&Terrain::InitializeClass);
}

void StartTerrainModule()
{
    AddModuleClassRegistration(&RegisterTerrainClasses);
    GetRenderHooks().cullTerrains = &CullTerrains;
    GetNavigationSeams().sampleTerrainHeight = &SampleTerrainHeight;
}

void ShutdownTerrainModule()
{
    GetRenderHooks().cullTerrains = nullptr;
    GetNavigationSeams().sampleTerrainHeight = nullptr;
    RemoveModuleClassRegistration(&RegisterTerrainClasses);
}

} // namespace Orvex
