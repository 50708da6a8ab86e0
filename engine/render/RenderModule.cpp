/*
 * Connects the render module to the rest of the engine through function pointers that other
 * modules call, and takes them out again at shutdown. StartRenderModule hands over the class
 * registration, creates the LOD group manager and fills the hooks of the player loop, engine
 * services, shaders and streaming; the small functions before it are targets of those hooks. The
 * ones that age or empty the texture pool, or pass on LOD settings, look their object up on each
 * call and skip the work when there is none.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/LODGroup.h"
#include "engine/render/LODGroupManager.h"
#include "engine/render/RenderHooks.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderWarmup.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/SceneSettings.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/HaloManager.h"
#include "engine/render/lighting/LensFlare.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/ScriptImageFilters.h"
#include "engine/render/internal/RenderInternalCalls.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/veltrace/ShaderServices.h"

namespace Orvex
{
RenderHooks& GetRenderHooks()
{
    // Made on the first call, so a module may fill its hooks before or after this one starts.
    static RenderHooks hooks;
    return hooks;
}

namespace
{
// The player loop's step: the age limit spares textures used recently, which the next frames may
// ask for again.
void AgeTemporaryRenderTextures()
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(kTemporaryRenderTextureMaxAge);
}

// After a level load: those the scene before used and this frame did not.
void CollectUnusedTemporaryRenderTextures()
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->GarbageCollect(0);
}

void ReleaseTemporaryRenderTextures()
{
    // Grab textures are forgotten before the pool lets its textures go, so that no reference to
    // one is left behind.
    ForgetGrabTextures();
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseAll();
}

void DestroyRenderTexturePool()
{
    ForgetGrabTextures();
    DestroyTemporaryRenderTexturePool();
}

// Values that arrive while no manager exists are dropped, not kept for a later one.
void SetLODSettings(float bias, int maximumLevel)
{
    if (LODGroupManager* manager = GetLODGroupManager())
        manager->SetLODSettings(bias, maximumLevel);
}
} // namespace

// Shutdown takes the registration out by this function's address, so start and shutdown must pass
// the same function.
void RegisterRenderClasses()
{
    RegisterClassWithCallbacks<Camera>(&Camera::InitializeClass);
    RegisterClassWithCallbacks<RenderTexture>();
    RegisterClassWithCallbacks<LODGroup>(&LODGroup::InitializeClass);
    // The one class here with a cleanup callback; the nullptr leaves the callback between the two
    // unset.
    RegisterClassWithCallbacks<RenderSettings>(&RenderSettings::InitializeClass, nullptr,
                                               &RenderSettings::CleanupClass);
    RegisterClassWithCallbacks<Light>(&Light::InitializeClass);
    RegisterClassWithCallbacks<LightmapSettings>();
    RegisterClassWithCallbacks<SceneSettings>();
    RegisterClassWithCallbacks<GraphicsSettings>();
    RegisterClassWithCallbacks<HaloManager>();
    RegisterClassWithCallbacks<Flare>();
    RegisterClassWithCallbacks<LensFlare>(&LensFlare::InitializeClass);
    RegisterClassWithCallbacks<FlareLayer>();
}

void StartRenderModule()
{
    AddModuleClassRegistration(&RegisterRenderClasses);
    // Created before the setter hook below is installed, since the setter drops values while there
    // is no manager.
    CreateLODGroupManager();
    GetQualitySettingsTargets().setLODSettings = &SetLODSettings;
    AddInternalCallTable(GetRenderInternalCalls());
    InstallScriptImageFilterHooks();
    GetPlayerLoopHooks().prepareShaders = &PrepareNewShaders;
    GetPlayerLoopHooks().renderCameras = &RenderFrameCameras;
    GetPlayerLoopHooks().releaseUnusedRenderTextures = &AgeTemporaryRenderTextures;
    EngineServiceHooks& services = GetEngineServiceHooks();
    services.createTemporaryRenderTexturePool = &CreateTemporaryRenderTexturePool;
    services.releaseTemporaryRenderTextures = &ReleaseTemporaryRenderTextures;
    services.destroyTemporaryRenderTexturePool = &DestroyRenderTexturePool;
    Veltrace::GetShaderServices().applyGrabPass = &ApplyGrabPass;
    GetStreamingHostHooks().mergeLoadedLightmaps = &MergeLoadedLightmaps;
    GetStreamingHostHooks().collectUnusedTemporaryRenderTextures = &CollectUnusedTemporaryRenderTextures;
}

// Undoes the start, with the hooks of the player loop, services, shaders and streaming cleared
// first, so that none of them can call in while the grab textures, the LOD manager and the
// materials go.
void ShutdownRenderModule()
{
    GetPlayerLoopHooks().prepareShaders = nullptr;
    GetPlayerLoopHooks().renderCameras = nullptr;
    GetPlayerLoopHooks().releaseUnusedRenderTextures = nullptr;
    RemoveScriptImageFilterHooks();
    EngineServiceHooks& services = GetEngineServiceHooks();
    services.createTemporaryRenderTexturePool = nullptr;
    services.releaseTemporaryRenderTextures = nullptr;
    services.destroyTemporaryRenderTexturePool = nullptr;
    Veltrace::GetShaderServices().applyGrabPass = nullptr;
    GetStreamingHostHooks().mergeLoadedLightmaps = nullptr;
    GetStreamingHostHooks().collectUnusedTemporaryRenderTextures = nullptr;
    ForgetGrabTextures();
    GetQualitySettingsTargets().setLODSettings = nullptr;
    DestroyLODGroupManager();
    ForgetRenderMaterials();
    RemoveInternalCallTable(GetRenderInternalCalls());
    RemoveModuleClassRegistration(&RegisterRenderClasses);
}

} // namespace Orvex
