// Internal calls of OrvexEngine.BitStream: the state packer of the view
// being serialised, reached through the handle the managed stream holds for
// the duration of "OnSerializeNetworkView".

#include "engine/network/StatePacker.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Orvex
{
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_BitStream_Internal_IsReading(StatePacker* packer)
{
    return packer->IsReading() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeBool(StatePacker* packer, MonoBoolean* value)
{
    // Serialize takes a bool by reference, so the script's value goes through a local and comes
    // back as exactly 0 or 1, whatever non-zero value it held.
    bool b = *value != 0;
    packer->Serialize(b);
    *value = b ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeInt(StatePacker* packer, std::int32_t* value)
{
    // The packer's mode sets the direction: the same call sends the script's variable or
    // overwrites it in place.
    packer->Serialize(*value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeFloat(StatePacker* packer, float* value,
                                                                       float maxDelta)
{
    packer->Serialize(*value, maxDelta);
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeVector3(StatePacker* packer, float* value,
                                                                         float maxDelta)
{
    // The value must point to three floats in a row. Each is compared with its base on its own, so
    // in delta mode a move along x alone costs 33 + 1 + 1 = 35 bits.
    packer->Serialize(value, 3, maxDelta);
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeQuaternion(StatePacker* packer, float* value,
                                                                            float maxDelta)
{
    // The threshold applies to each of the four components, not to the angle between two
    // rotations.
    packer->Serialize(value, 4, maxDelta);
}

ORVEX_INTERNAL_CALL void OrvexEngine_BitStream_Internal_SerializeViewID(StatePacker* packer, ScriptViewID* value)
{
    NetworkViewID id = FromScript(*value);
    packer->Serialize(id);
    *value = ToScript(id);
}

} // namespace Orvex
