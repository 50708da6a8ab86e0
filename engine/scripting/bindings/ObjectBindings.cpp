// Internal calls of OrvexEngine.Object: equality, names, hide flags,
// cloning, destruction, finding and keeping objects across level loads.

#include "engine/core/scene/CloneObject.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <string>

namespace Orvex
{
namespace
{
// The clone's wrapper; script components answer with their managed instance.
ScriptingObjectPtr CloneWrapper(Object* clone)
{
    // The wrapper is looked up by instance ID. A null clone gives the script null instead of an
    // exception.
    return clone != nullptr ? InstanceIDToScriptingObject(clone->GetInstanceID()) : nullptr;
}
} // namespace

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs,
                                                                              ScriptingObjectPtr rhs)
{
    // The managed references go on unconverted, so null and dead ones reach the comparison instead
    // of raising.
    return CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Object_ToString(ScriptingObjectPtr self)
{
    // The plain conversion is deliberate in effect: a null or dead reference reaches
    // GetObjectDisplayString as null, so ToString does not raise here as get_name does.
    return CreateScriptingStringFromStdString(GetObjectDisplayString(ScriptingObjectToObject(self)));
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Object_get_name(ScriptingObjectPtr self)
{
    return CreateScriptingString(ScriptingObjectToObjectOrRaise<Object>(self).GetName());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_set_name(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    // The object is resolved before the name is copied, so a dead receiver raises before any
    // std::string exists.
    Object& object = ScriptingObjectToObjectOrRaise<Object>(self);
    const std::string text = ScriptingStringToStdString(name);
    object.SetName(text.c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_set_hideFlags(ScriptingObjectPtr self, std::int32_t flags)
{
    ScriptingObjectToObjectOrRaise<Object>(self).SetHideFlags(flags);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Object_Internal_CloneSingle(ScriptingObjectPtr source)
{
    // A dead source raises, whereas a clone that comes back null is returned to the script as
    // null.
    return CloneWrapper(CloneObject(ScriptingObjectToObjectOrRaise<Object>(source)));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Object_INTERNAL_CALL_Internal_InstantiateSingle(
    ScriptingObjectPtr source, const ScriptingVector3* position, const ScriptingQuaternion* rotation)
{
    // The source is resolved first, so a dead one raises before position and rotation are read.
    // Both arrive by address and are dereferenced without a test, so the managed side must pass
    // valid records.
    Object& original = ScriptingObjectToObjectOrRaise<Object>(source);
    return CloneWrapper(InstantiateObject(original, ToNative(*position), ToNative(*rotation)));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_Destroy(ScriptingObjectPtr object, float delay)
{
    // Destroying a null or already dead reference does nothing and raises nothing, so a script may
    // destroy the same object twice.
    if (Object* native = ScriptingObjectToObject(object))
        DestroyObjectDelayed(native, delay);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_DestroyObject(ScriptingObjectPtr object, float delay)
{
    // Forwards to Destroy, so the delay and the silent handling of dead references stay the same
    // for both names.
    OrvexEngine_Object_Destroy(object, delay);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_DestroyImmediate(ScriptingObjectPtr object, MonoBoolean)
{
    // No delay is involved and no null test is made here: a dead reference is passed to
    // DestroyObjectHighLevel as null.
    DestroyObjectHighLevel(ScriptingObjectToObject(object), false);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_DontDestroyOnLoad(ScriptingObjectPtr object)
{
    // The hook is a function pointer that may be unset. With no hook, or with a dead reference,
    // the call has no effect and the script gets no error.
    Object* native = ScriptingObjectToObject(object);
    if (native != nullptr && GetApplicationHooks().dontDestroyOnLoad != nullptr)
        GetApplicationHooks().dontDestroyOnLoad(*native);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Object_FindObjectsOfType(ScriptingObjectPtr type)
{
    // Resources.FindObjectsOfTypeAll calls the same function with 2 as the second argument, so a
    // change to FindAllObjectsOfType affects both.
    return FindAllObjectsOfType(type, 1);
}

} // namespace Orvex
