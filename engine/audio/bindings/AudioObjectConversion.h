#pragma once

// Managed audio objects to native ones for the audio internal calls: the
// checked form raises the null-reference exception for a dead reference or
// an object of another class, the plain form answers null.

#include "engine/scripting/bindings/ObjectConversion.h"

namespace Orvex
{
template <class T>
T* ScriptingObjectToAudioObject(ScriptingObjectPtr object)
{
    Object* native = ScriptingObjectToObject(object);
    if (native == nullptr || native->GetInstanceID() == 0 || !native->IsDerivedFrom(T::kClassID))
        return nullptr;
    return static_cast<T*>(native);
}

template <class T>
T& ScriptingObjectToAudioObjectOrRaise(ScriptingObjectPtr object)
{
    T* native = ScriptingObjectToAudioObject<T>(object);
    if (native == nullptr)
        RaiseNullExceptionForObject();
    return *native;
}

} // namespace Orvex
