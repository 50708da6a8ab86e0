#include "engine/core/scene/DestroyRules.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"

namespace Orvex
{
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs,
                                                                              ScriptingObjectPtr rhs)
{
    return CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Object_Destroy(ScriptingObjectPtr object, float delay)
{
    if (Object* native = ScriptingObjectToObject(object))
        DestroyObjectDelayed(native, delay);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Object_FindObjectsOfType(ScriptingObjectPtr type)
{
    return FindAllObjectsOfType(type, 1);
}

} // namespace Orvex
