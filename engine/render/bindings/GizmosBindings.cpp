// Internal calls of OrvexEngine.Gizmos: registered so gizmo code in scripts
// runs, and inert in the player.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <mono/utils/mono-publib.h>

namespace Orvex
{
// Accepts gizmo calls from scripts and does nothing with them, so that code which draws gizmos can
// still bind and run.
ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_CALL_DrawLine(const ScriptingVector3*, const ScriptingVector3*)
{
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_CALL_DrawSphere(const ScriptingVector3*, float)
{
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_CALL_DrawWireCube(const ScriptingVector3*, const ScriptingVector3*)
{
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_CALL_DrawCube(const ScriptingVector3*, const ScriptingVector3*)
{
}

// The icon name is not read, so its content makes no difference here.
ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_CALL_DrawIcon(const ScriptingVector3*, ScriptingStringPtr,
                                                                   MonoBoolean)
{
}

// The colour is not stored, and neither is the matrix below: no state builds up that a later draw
// call could depend on.
ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_set_color(const ScriptingColor*)
{
}

ORVEX_INTERNAL_CALL void OrvexEngine_Gizmos_INTERNAL_set_matrix(const ScriptingMatrix4x4*)
{
}

} // namespace Orvex
