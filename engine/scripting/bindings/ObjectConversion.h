#pragma once

// Managed engine objects to native ones for the internal calls: the plain
// form answers null for a dead reference, the raising form raises the
// runtime's NullReferenceException (empty message) instead.

#include "engine/core/object/Object.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingObjectPeer.h"

namespace Orvex
{
inline Object* ScriptingObjectToObject(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return nullptr;
    if (Object* cached = ScriptingObjectGetCachedPtr(object))
        return cached;
    return InstanceIDToObject(ScriptingObjectGetInstanceID(object));
}

template <class T>
T& ScriptingObjectToObjectOrRaise(ScriptingObjectPtr object)
{
    Object* native = ScriptingObjectToObject(object);
    if (native == nullptr || !native->IsDerivedFrom(T::kClassID))
        RaiseNullExceptionForObject();
    return static_cast<T&>(*native);
}

} // namespace Orvex
