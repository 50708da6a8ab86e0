/*
 * Connects the terrain manager to the renderer and to navigation through function pointers
 * installed at start and cleared at shutdown. Each hook looks the manager up when called and copes
 * with its absence, so hooks may be installed before the manager exists. Camera hooks first turn
 * the camera into a culling description.
 */
#include "engine/terrain/TerrainModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderHooks.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/Tree.h"
#include "engine/terrain/TerrainManager.h"

namespace Orvex
{
namespace
{
TerrainCullingCamera CullingCameraOf(Camera& camera)
{
    TerrainCullingCamera culling;
    // The camera's address is the key under which its renderers are kept from frame to frame.
    culling.identity = &camera;
    culling.camera = &camera;
    culling.cullingMask = camera.GetCullingMask();
    culling.view.position = camera.GetPosition();
    culling.view.fieldOfView = camera.GetFov();
    culling.view.pixelHeight = camera.GetPixelRect(false).height;
    const TimeManager* time = GetTimeManager();
    // Without a time manager the frame count stays 0.
    culling.frameCount = time != nullptr ? time->GetRenderFrameCount() : 0;
    return culling;
}

void CullTerrains(Camera& camera)
{
    if (ITerrainManager* manager = GetTerrainManager())
        manager->CullAllTerrains(CullingCameraOf(camera), camera.GetCullingMask());
}

// Kept until the next collection: culling reads them through the node set.
std::vector<AABB> g_TreeBounds;
std::vector<SceneNode> g_TreeNodes;

// Hands out pointers into the two global vectors, so the set is valid only until the next call,
// whichever camera makes it. The single count covers both arrays, which must therefore be filled
// in step. With no manager the set is empty.
void CollectTerrainRenderers(Camera& camera, CullNodeSet& out)
{
    g_TreeBounds.clear();
    g_TreeNodes.clear();
    if (ITerrainManager* manager = GetTerrainManager())
        manager->CollectTreeRenderers(CullingCameraOf(camera), g_TreeBounds, g_TreeNodes);
    out = CullNodeSet{g_TreeBounds.data(), g_TreeNodes.data(), static_cast<int>(g_TreeNodes.size())};
}

// The height pointer must not be null. Without a manager the result is false and the height stays
// untouched.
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
    RegisterClassWithCallbacks<Tree>(&Tree::InitializeClass);
}

void StartTerrainModule()
{
    AddModuleClassRegistration(&RegisterTerrainClasses);
    GetRenderHooks().cullTerrains = &CullTerrains;
    GetRenderHooks().collectTerrainRenderers = &CollectTerrainRenderers;
    GetNavigationSeams().sampleTerrainHeight = &SampleTerrainHeight;
}

// Undoes what StartTerrainModule set up, so that no hook still points into this module.
void ShutdownTerrainModule()
{
    GetRenderHooks().cullTerrains = nullptr;
    GetRenderHooks().collectTerrainRenderers = nullptr;
    GetNavigationSeams().sampleTerrainHeight = nullptr;
    RemoveModuleClassRegistration(&RegisterTerrainClasses);
}

} // namespace Orvex
