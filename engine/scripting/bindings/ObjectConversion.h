#pragma once

// Managed engine objects to native ones for the internal calls: the plain
// form answers null for a dead reference or one of another class, the
// raising form raises the runtime's NullReferenceException (empty message)
// instead.

#include "engine/core/object/Object.h"
#include "engine/core/object/PPtr.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingObjectPeer.h"

namespace Orvex
{
// Without the class test; an instance ID of 0 is missing.
inline Object* ScriptingObjectToObject(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    const int instanceID = ScriptingObjectGetInstanceID(object);
    if (instanceID == 0)
        return nullptr;
    if (Object* cached = ScriptingObjectGetCachedPtr(object))
        return cached;
    return InstanceIDToObject(instanceID);
}

// The cached pointer is tested too: a wrapper bound to an object of another
// class is never handed out as the expected one.
template <class T>
T* ScriptingObjectToObject(ScriptingObjectPtr object)
{
    Object* native = ScriptingObjectToObject(object);
    return native != nullptr && native->IsDerivedFrom(T::kClassID) ? static_cast<T*>(native) : nullptr;
}

// The reference a setter stores: the instance ID, live or not; 0 for null.
template <class T>
PPtr<T> ScriptingObjectToPPtr(ScriptingObjectPtr object)
{
    return PPtr<T>::FromInstanceID(object != nullptr ? ScriptingObjectGetInstanceID(object) : 0);
}

template <class T>
T& ScriptingObjectToObjectOrRaise(ScriptingObjectPtr object)
{
    T* native = ScriptingObjectToObject<T>(object);
    if (native == nullptr)
        RaiseNullExceptionForObject();
    return *native;
}

} // namespace Orvex
