#pragma once

// Managed wrappers whose only field is a pointer to their native object
// (WWW, Ping): the field sits right behind the runtime's object header.

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
template <class T>
T*& NativeHandleField(ScriptingObjectPtr wrapper)
{
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject));
}

} // namespace Orvex
