#pragma once

// OrvexEngine.CombineInstance as native code reads it from a script's array.

#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>

namespace Orvex
{
struct ScriptingCombineInstance // 72 bytes
{
    std::int32_t meshInstanceID; // 0 for none
    std::int32_t subMeshIndex;
    ScriptingMatrix4x4 transform;
};
static_assert(sizeof(ScriptingCombineInstance) == 72);

} // namespace Orvex
