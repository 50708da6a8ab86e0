/*
 * Starts the engine core in two stages and takes it down again. The first stage registers classes
 * and sets up messages and the manager table; the second builds on these, adds jobs, shaders and
 * built-in resources, and does its work once until a cleanup. Cleanup destroys the objects while
 * the message registry and job scheduler still exist, then removes those. Object destruction goes
 * from scene hierarchies to other objects and then to managers.
 */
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
#include "engine/core/scene/Transform.h"
#include "engine/player/PlayerPrefs.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/persistent/SerializedFileFormat.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
namespace
{
constexpr const char* kErrorShaderName = "Internal-ErrorShader.shader";

bool g_GraphicsInitialized = false;
// An ID, not a pointer, so that a deleted shader is looked up as null; 0 means none was found.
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

// A transform its game object does not use (a damaged component list repaired
// on load can list two) is not walked as its hierarchy goes, and would keep
// links to what that walk frees.
void CutUnusedTransforms()
{
    ForEachLiveObject(
        kTransformClassID,
        [](const Object& object)
        {
            const auto& transform = static_cast<const Transform&>(object);
            const GameObject* gameObject = transform.GetGameObjectPtr();
            // A transform with no game object counts as unused too.
            return gameObject == nullptr || gameObject->QueryTransform() != &transform;
        },
        [](Object& object) { static_cast<Transform&>(object).DetachFromHierarchy(); });
}

bool IsRoot(const Object& object)
{
    // A game object without a transform has no hierarchy above it, so it counts as a root.
    const Transform* transform = static_cast<const GameObject&>(object).QueryTransform();
    return transform == nullptr || transform->GetParent() == nullptr;
}

// Roots are taken first, before anything goes, so each hierarchy is freed in
// one walk from its top; what an earlier walk took along is skipped.
template <class Select>
void DestroyGameObjects(Select select)
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(kGameObjectClassID, &instanceIDs, false);
    // Order within both groups is kept: child 5, root 7, child 9, root 11 becomes 7, 11, 5, 9.
    std::stable_partition(instanceIDs.begin(), instanceIDs.end(),
                          [](int instanceID)
                          {
                              const Object* object = InstanceIDToObjectNoLoad(instanceID);
                              return object && IsRoot(*object);
                          });
    for (int instanceID : instanceIDs)
    {
        // Children still get a turn of their own, so one that fits the selection goes even when
        // its root was not selected.
        Object* object = InstanceIDToObjectNoLoad(instanceID);
        if (object && select(*object))
            DestroyObjectHighLevel(object);
    }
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
    // Runs before InitializeAllClasses, so that the modules' classes are included there.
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
    // A missing error shader does not stop the start; 0 is stored and GetErrorShader answers null.
    g_ErrorShaderID = errorShader ? errorShader->GetInstanceID() : 0;
    // Set before the callbacks below, so that they see the graphics side as ready and a nested
    // call returns at once.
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
    {
        // The inner braces end this object's life right after the destruction, before the rest of
        // the cleanup.
        const PlayerPrefs::HeldBackWrites heldBack;
        DestroyAllObjects();
    }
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
    CutUnusedTransforms();
    // Objects flagged kHideFlagDontUnload are left for the next pass, after the ordinary ones;
    // persistent objects are selected by neither and wait for the deletion below.
    DestroyGameObjects([](const Object& object) { return !object.IsPersistent() && !IsKept(object); });
    DestroyGameObjects([](const Object& object) { return !object.IsPersistent(); });

    // Stays locked until the function returns, so the hooks called below run with it held.
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    Call(hooks.clearTextMeshCache);
    Call(hooks.releaseTemporaryRenderTextures);
    Call(hooks.resetShaderPropertyNames);
    // Same split as above, kept objects last, but persistent ones are now included; managers are
    // spared for the loop further down.
    ForEachLiveObject(
        kObjectClassID,
        [](const Object& object) { return !object.IsDerivedFrom(kGameManagerClassID) && !IsKept(object); },
        DeleteWithoutMessages);
    ForEachLiveObject(
        kObjectClassID, [](const Object& object) { return !object.IsDerivedFrom(kGameManagerClassID); },
        DeleteWithoutMessages);
    // Runs down from the highest index, so the manager in slot 0 goes last.
    for (int index = kManagerCount - 1; index >= 0; --index)
    {
        Object* manager = GetGameManagerByIndex(index);
        if (manager == nullptr)
            continue;
        // Comes before the deletion because the instance ID is read from the manager itself.
        if (HasPersistentManager())
            GetPersistentManager().DetachObjectFromDisk(manager->GetInstanceID(), false);
        DeleteObject(manager);
        // Empties the slot so that later lookups do not get the deleted manager.
        SetManagerPtrInContext(index, nullptr);
    }
    // Takes what is left, such as a GameManager object that sat in no slot.
    ForEachLiveObject(
        kObjectClassID, [](const Object&) { return true; }, DeleteWithoutMessages);
    Call(hooks.waitForScreenshotWriter);
}

} // namespace Orvex
