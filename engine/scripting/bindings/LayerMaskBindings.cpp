// Internal calls of OrvexEngine.LayerMask: layer names of the tag manager.

#include "engine/core/scene/TagManager.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_LayerMask_NameToLayer(ScriptingStringPtr layerName)
{
    return StringToLayer(layerName != nullptr ? ScriptingStringToStdString(layerName) : std::string());
}

} // namespace Orvex
