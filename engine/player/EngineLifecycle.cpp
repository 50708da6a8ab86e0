#include "engine/player/EngineLifecycle.h"

#include "engine/base/JobScheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/base/Thread.h"
#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/persistent/SerializedFileFormat.h"

#include <vector>

namespace Orvex
{
namespace
{
constexpr const char* kErrorShaderName = "Internal-ErrorShader.shader";

bool g_GraphicsInitialized = false;
int g_ErrorShaderID = 0;

template <class... Args>
void Call(void (*hook)(Args...), Args... args)
{
    if (hook)
        hook(args...);
}

bool IsKept(const Object& object)
{
    return (object.GetHideFlags() & kHideFlagDontUnload) != 0;
}

// Each pass takes a fresh list of IDs and looks every one up again: earlier deletions take others along.
template <class Select, class Act>
void ForEachLiveObject(int classID, Select select, Act act)
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(classID, &instanceIDs, false);
    for (int instanceID : instanceIDs)
    {
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        if (object && select(*object))
            act(*object);
    }
}

void DeleteWithoutMessages(Object& object)
{
    DeleteObject(&object);
}
} // namespace

EngineServiceHooks& GetEngineServiceHooks()
{
    static EngineServiceHooks hooks;
    return hooks;
}

bool InitializeEngine()
{
    const EngineServiceHooks& hooks = GetEngineServiceHooks();
    SetMainThreadID(GetCurrentThreadID());
    Call(hooks.registerAllClasses);
    RunModuleClassRegistrations();
    Object::InitializeAllClasses();
    CreateMessageRegistry();
    InitializeManagerContext();
    Call(hooks.createTemporaryRenderTexturePool);
    Call(hooks.createScreenManager);
    Call(hooks.createGUIManager);
    CallInitializeClassCallbacks();
    return true;
}

bool InitializeEngineGraphics()
{
    if (g_GraphicsInitialized)
        return true;
    const EngineServiceHooks& hooks = GetEngineServiceHooks();
    PrintConsole("Initialize engine version: %s\n", GetEngineVersionString());
    CreateJobScheduler();
    Call(hooks.initializeShaderGlobals);
    CallPostInitializeClassCallbacks();
    BuildMessageRegistry();
    InitializeBuiltinResources();
    const int shaderClassID = Object::StringToClassID("Shader");
    Object* errorShader = GetBuiltinResourceManager().GetResource(shaderClassID, kErrorShaderName);
    g_ErrorShaderID = errorShader ? errorShader->GetInstanceID() : 0;
    g_GraphicsInitialized = true;
    Call(hooks.graphicsInitialized);
    GetGlobalCallbackArrays()[kCallbackGraphicsInitialized].Invoke();
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return g_GraphicsInitialized;
}

Object* GetErrorShader()
{
    return g_ErrorShaderID ? InstanceIDToObjectNoLoad(g_ErrorShaderID) : nullptr;
}

void CleanupEngine()
{
    const EngineServiceHooks& hooks = GetEngineServiceHooks();
    Call(hooks.finishRendering);
    Call(hooks.clearTextMeshCache);
    DestroyAllObjects();
    DestroyMessageRegistry();
    CallCleanupClassCallbacks();
    g_ErrorShaderID = 0;
    Call(hooks.releaseShaderGlobals);
    Call(hooks.destroyTemporaryRenderTexturePool);
    Call(hooks.destroyGUIManager);
    DestroyJobScheduler();
    Call(hooks.destroyScreenManager);
    Call(hooks.clearLogCallbacks);
    g_GraphicsInitialized = false;
}

void DestroyAllObjects()
{
    const EngineServiceHooks& hooks = GetEngineServiceHooks();
    auto destroy = [](Object& object) { DestroyObjectHighLevel(&object); };
    ForEachLiveObject(
        kGameObjectClassID, [](const Object& object) { return !object.IsPersistent() && !IsKept(object); }, destroy);
    ForEachLiveObject(
        kGameObjectClassID, [](const Object& object) { return !object.IsPersistent(); }, destroy);

    Mutex::AutoLock lock(GetGlobalObjectMutex());
    Call(hooks.clearTextMeshCache);
    Call(hooks.releaseTemporaryRenderTextures);
    Call(hooks.resetShaderPropertyNames);
    ForEachLiveObject(
        kObjectClassID,
        [](const Object& object) { return !object.IsDerivedFrom(kGameManagerClassID) && !IsKept(object); },
        DeleteWithoutMessages);
    ForEachLiveObject(
        kObjectClassID, [](const Object& object) { return !object.IsDerivedFrom(kGameManagerClassID); },
        DeleteWithoutMessages);
    for (int index = kManagerCount - 1; index >= 0; --index)
    {
        Object* manager = GetGameManagerByIndex(index);
        if (manager == nullptr)
            continue;
        if (HasPersistentManager())
            GetPersistentManager().DetachObjectFromDisk(manager->GetInstanceID(), false);
        DeleteObject(manager);
        SetManagerPtrInContext(index, nullptr);
    }
    ForEachLiveObject(
        kObjectClassID, [](const Object&) { return true; }, DeleteWithoutMessages);
    Call(hooks.waitForScreenshotWriter);
}

} // namespace Orvex
