// Internal calls of OrvexEngine.Resources: objects the resource manager lists
// under a path, every loaded object of a type, and unloading.

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingMethod.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/internal/ScriptingRegistries.h"
#include "engine/serialize/assets/ResourceManager.h"

#include <string>

namespace Orvex
{
namespace
{
// The entry's object when its managed class is the requested one, or the
// requested component of a game object entry; else null.
ScriptingObjectPtr MatchResource(Object& object, ScriptingClassPtr requested, ScriptingObjectPtr systemType)
{
    ScriptingObjectPtr wrapper = InstanceIDToScriptingObject(object.GetInstanceID());
    if (wrapper != nullptr && ScriptingClassIsSubclassOf(mono_object_get_class(wrapper), requested))
        return wrapper;
    if (object.IsDerivedFrom(kGameObjectClassID))
        return GetComponentByType(static_cast<GameObject&>(object), systemType);
    return nullptr;
}
} // namespace

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Resources_Load(ScriptingStringPtr path, ScriptingObjectPtr type)
{
    if (type == nullptr)
        RaiseNullException("(null)");
    MonoManager* mono = GetMonoManagerPtr();
    ResourceManager* resources = GetResourceManager();
    ScriptingClassPtr requested = mono != nullptr ? mono->GetTypeRegistry().GetTypeFromSystemType(type) : nullptr;
    if (resources == nullptr || requested == nullptr)
        return nullptr;
    const ResourceManager::Range range = resources->FindByPath(ScriptingStringToStdString(path));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = entry->second.Get();
        if (object == nullptr)
            continue;
        resources->PreloadDependencies(object->GetInstanceID());
        if (ScriptingObjectPtr found = MatchResource(*object, requested, type))
            return found;
    }
    return nullptr;
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Resources_FindObjectsOfTypeAll(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, 2);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Resources_UnloadAsset(ScriptingObjectPtr asset)
{
    Object* object = ScriptingObjectToObject(asset);
    if (object == nullptr)
        return;
    // Freeing a scene object here would leave its owner or its components
    // pointing at freed memory; those go through Destroy.
    if (object->IsDerivedFrom(kGameObjectClassID) || object->IsDerivedFrom(kComponentClassID) ||
        object->IsDerivedFrom(kAssetBundleClassID))
    {
        ErrorStringObject("UnloadAsset can only be used on individual assets and can not be used on GameObject's / "
                          "Components or AssetBundles",
                          object->GetInstanceID());
        return;
    }
    ScopedLock<Mutex> lock(GetGlobalObjectMutex());
    const int instanceID = object->GetInstanceID();
    DestroyObjectsByInstanceID(&instanceID, 1);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Resources_UnloadUnusedAssets()
{
    ApplicationHooks& hooks = GetApplicationHooks();
    return hooks.unloadUnusedAssets != nullptr ? WrapAsyncOperation(hooks.unloadUnusedAssets()) : nullptr;
}

} // namespace Orvex
