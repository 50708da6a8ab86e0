#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"

namespace Orvex
{
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Object_CompareBaseObjectsInternal(ScriptingObjectPtr lhs,
                                                                              ScriptingObjectPtr rhs)
{
    return CompareBaseObjects(lhs, rhs) ? 1 : 0;
}

} // namespace Orvex
