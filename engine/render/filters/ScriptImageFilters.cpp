/*
 * Connects script components to the camera's filter chain through two hooks. When the script
 * bridge calls the add hook, the component is registered with the camera on its game object; the
 * chain later calls back into the script with source and destination.
 */
#include "engine/render/filters/ScriptImageFilters.h"

#include "engine/core/object/ClassIDs.h"
#include "engine/core/scene/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptImageFilterHooks.h"

namespace Orvex
{
namespace
{
// The cast holds because AddScriptFilter registers this callback with MonoBehaviour objects.
void RunScriptFilter(Object* object, RenderTexture* source, RenderTexture* destination)
{
    static_cast<MonoBehaviour*>(object)->CallOnRenderImage(source, destination);
}

Camera* CameraBeside(MonoBehaviour& behaviour)
{
    GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentExactClassID(kCameraClassID))
                                 : nullptr;
}

void AddScriptFilter(MonoBehaviour& behaviour, bool transformsToLDR, bool opaque)
{
    Camera* camera = CameraBeside(behaviour);
    // Without a camera beside it the component is not registered, and adding a camera later does
    // not change that by itself.
    if (camera == nullptr)
        return;
    ImageFilter filter;
    filter.object = &behaviour;
    filter.callback = &RunScriptFilter;
    filter.transformsToLDR = transformsToLDR;
    filter.opaque = opaque;
    // The index at this moment fixes its place in the chain.
    filter.componentIndex = behaviour.GetGameObjectPtr()->GetComponentIndex(&behaviour);
    camera->GetImageFilters().Add(filter);
}

void RemoveScriptFilter(MonoBehaviour& behaviour)
{
    // Object and callback must be the same pair that was added.
    if (Camera* camera = CameraBeside(behaviour))
        camera->GetImageFilters().Remove(&behaviour, &RunScriptFilter);
}
} // namespace

void InstallScriptImageFilterHooks()
{
    ScriptImageFilterHooks& hooks = GetScriptImageFilterHooks();
    hooks.add = &AddScriptFilter;
    hooks.remove = &RemoveScriptFilter;
}

void RemoveScriptImageFilterHooks()
{
    GetScriptImageFilterHooks() = ScriptImageFilterHooks{};
}

} // namespace Orvex
