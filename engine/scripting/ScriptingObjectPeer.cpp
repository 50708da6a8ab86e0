#include "engine/scripting/ScriptingObjectPeer.h"

#include "engine/base/Log.h"
#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/RuntimeInternals.h"

#include <mono/utils/mono-error.h>

#include <cstring>


namespace Orvex
{
namespace
{

// Right behind the runtime's object header until the runtime says otherwise.
std::uint32_t s_InstanceIDOffset = sizeof(MonoObject);
std::uint32_t s_CachedPtrOffset = sizeof(MonoObject) + sizeof(void*);

template <class T>
T ReadField(ScriptingObjectPtr object, std::uint32_t offset)
{
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + offset, sizeof(T));
    return value;
}

template <class T>
void WriteField(ScriptingObjectPtr object, std::uint32_t offset, T value)
{
    std::memcpy(reinterpret_cast<char*>(object) + offset, &value, sizeof(T));
}

std::uint32_t FieldOffset(ScriptingClassPtr klass, const char* name, std::uint32_t fallback)
{
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, name) : nullptr;
    return field != nullptr ? mono_field_get_offset(field) : fallback;
}

} // namespace

void InitializeScriptingObjectLayout(ScriptingClassPtr engineObjectClass)
{
    s_InstanceIDOffset = FieldOffset(engineObjectClass, "m_InstanceID", s_InstanceIDOffset);
    s_CachedPtrOffset = FieldOffset(engineObjectClass, "m_CachedPtr", s_CachedPtrOffset);
}

int ScriptingObjectGetInstanceID(ScriptingObjectPtr object)
{
    return object == nullptr ? 0 : ReadField<std::int32_t>(object, s_InstanceIDOffset);
}

void ScriptingObjectSetInstanceID(ScriptingObjectPtr object, int instanceID)
{
    WriteField<std::int32_t>(object, s_InstanceIDOffset, instanceID);
}

Object* ScriptingObjectGetCachedPtr(ScriptingObjectPtr object)
{
    return object == nullptr ? nullptr : ReadField<Object*>(object, s_CachedPtrOffset);
}

void ScriptingObjectSetCachedPtr(ScriptingObjectPtr object, Object* native)
{
    WriteField<Object*>(object, s_CachedPtrOffset, native);
}

ScriptingObjectPtr ScriptingInstantiateObject(ScriptingClassPtr klass)
{
    return klass == nullptr ? nullptr : mono_object_new(mono_domain_get(), klass);
}

ScriptingObjectPtr ScriptingInstantiateUnmovedObject(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    MonoError error;
    ScriptingObjectPtr object = mono_object_new_pinned(mono_domain_get(), klass, &error);
    if (!mono_error_ok(&error))
    {
        ErrorString(LogFormat("Could not create an object of the script class '%s': %s", mono_class_get_name(klass),
                              mono_error_get_message(&error))
                        .c_str());
        mono_error_cleanup(&error);
        return nullptr;
    }
    return object;
}

ScriptingObjectPtr ScriptingWrapperFor(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (ScriptingObjectPtr cached = static_cast<ScriptingObjectPtr>(object->GetCachedScriptingObject()))
        return cached;
    // A script component's managed instance is created by the component itself.
    if (object->GetCachedClassID() == kMonoBehaviourClassID)
        return nullptr;
    ScriptingObjectPtr wrapper = NewScriptingObjectForClassID(object->GetCachedClassID());
    if (wrapper == nullptr)
        return nullptr;
    return ConnectScriptingWrapper(wrapper, object);
}

ScriptingObjectPtr ConnectScriptingWrapper(ScriptingObjectPtr wrapper, Object* object)
{
    LockObjectCreation();
    if (ScriptingObjectPtr existing = static_cast<ScriptingObjectPtr>(object->GetCachedScriptingObject()))
    {
        UnlockObjectCreation();
        return existing;
    }
    ScriptingObjectSetCachedPtr(wrapper, object);
    ScriptingObjectSetInstanceID(wrapper, object->GetInstanceID());
    object->SetCachedScriptingObject(wrapper);
    UnlockObjectCreation();
    return wrapper;
}

ScriptingObjectPtr GetOrCreateTrackedScriptingObject(TrackedReferenceRecord* record, ScriptingClassPtr klass)
{
    if (record == nullptr)
        return nullptr;
    if (record->handle != 0)
    {
        if (ScriptingObjectPtr target = ScriptingGCHandleGetTarget(record->handle))
            return target;
        ScriptingGCHandleFree(record->handle);
        record->handle = 0;
    }
    ScriptingObjectPtr object = ScriptingInstantiateUnmovedObject(klass);
    if (object == nullptr)
        return nullptr;
    record->handle = ScriptingGCHandleNew(object, true);
    // The managed handle's first field holds the record's address.
    WriteField<TrackedReferenceRecord*>(object, sizeof(MonoObject), record);
    return object;
}

bool IsScriptingObjectAlive(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return false;
    if (ScriptingObjectGetCachedPtr(object) != nullptr)
        return true;
    Object* resolved = InstanceIDToObject(ScriptingObjectGetInstanceID(object));
    if (resolved == nullptr)
        return false;
    // A script component reached only through its instance ID has lost its instance.
    return resolved->GetCachedClassID() != kMonoBehaviourClassID;
}

bool CompareBaseObjects(ScriptingObjectPtr lhs, ScriptingObjectPtr rhs)
{
    const bool lhsNull = !IsScriptingObjectAlive(lhs);
    const bool rhsNull = !IsScriptingObjectAlive(rhs);
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return ScriptingObjectGetInstanceID(lhs) == ScriptingObjectGetInstanceID(rhs);
}

void InstallScriptBridgeHooks()
{
    ScriptBridgeHooks& hooks = GetScriptBridgeHooks();
    hooks.createStrongHandle = [](void* managed)
    { return ScriptingGCHandleNew(static_cast<ScriptingObjectPtr>(managed), true); };
    hooks.freeHandle = &ScriptingGCHandleFree;
    hooks.clearNativePointer = [](void* managed)
    { ScriptingObjectSetCachedPtr(static_cast<ScriptingObjectPtr>(managed), nullptr); };
}

} // namespace Orvex
