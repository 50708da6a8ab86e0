#include "engine/render/RenderModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderManager.h"

namespace Orvex
{
RenderHooks& GetRenderHooks()
{
    static RenderHooks hooks;
    return hooks;
}

void RegisterRenderClasses()
{
    RegisterClassWithCallbacks<Camera>(&Camera::InitializeClass);
}

void StartRenderModule()
{
    AddModuleClassRegistration(&RegisterRenderClasses);
    GetPlayerLoopHooks().renderCameras = &RenderFrameCameras;
}

void ShutdownRenderModule()
{
    GetPlayerLoopHooks().renderCameras = nullptr;
    RemoveModuleClassRegistration(&RegisterRenderClasses);
}

} // namespace Orvex
