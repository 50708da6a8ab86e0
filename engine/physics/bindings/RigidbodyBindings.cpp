// Internal calls of OrvexEngine.Rigidbody. A script object that is not a
// live rigidbody raises the null-reference exception and changes nothing.

#include "engine/physics/Rigidbody.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// The calls below run this first: the object expression is evaluated before the arguments, so a
// raise here comes before the vector pointer is read and before the native setter runs. Callers
// can use the reference without a null check.
Rigidbody& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Rigidbody>(self);
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_set_useGravity(ScriptingObjectPtr self, MonoBoolean value)
{
    // The runtime passes a boolean as an integer byte, so the comparison turns any nonzero value
    // into true.
    Self(self).SetUseGravity(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_set_isKinematic(ScriptingObjectPtr self, MonoBoolean value)
{
    Self(self).SetIsKinematic(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_set_collisionDetectionMode(ScriptingObjectPtr self, std::int32_t mode)
{
    // The mode goes on as the raw integer; no range check or conversion to an enum happens at this
    // level.
    Self(self).SetCollisionDetectionMode(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_INTERNAL_CALL_AddRelativeForce(ScriptingObjectPtr self,
                                                                              const ScriptingVector3* force,
                                                                              std::int32_t mode)
{
    // The vector arrives by address and is dereferenced here, so the caller must pass a valid
    // pointer.
    Self(self).AddRelativeForce(ToNative(*force), mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_INTERNAL_CALL_AddTorque(ScriptingObjectPtr self,
                                                                       const ScriptingVector3* torque,
                                                                       std::int32_t mode)
{
    Self(self).AddTorque(ToNative(*torque), mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Rigidbody_INTERNAL_set_centerOfMass(ScriptingObjectPtr self,
                                                                         const ScriptingVector3* center)
{
    // The centre is copied into a native vector before the setter sees it.
    Self(self).SetCenterOfMass(ToNative(*center));
}

} // namespace Orvex
