// Internal calls of OrvexEngine.Animator and OrvexEngine.AnimationInfo.
// Parameter failures are silent: the error code is dropped and the call
// returns normally.

#include "engine/animation/animator/Animator.h"
#include "engine/animation/controller/AnimatorController.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <cstdint>
#include <string>

namespace Orvex
{
namespace
{
// Calls that take a self object go through this raising conversion. The controller argument of
// set_runtimeAnimatorController uses the plain one instead.
Animator& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Animator>(self);
}

// OrvexEngine.AnimatorStateInfo as the runtime passes it back: a plain record.
struct ScriptingAnimatorStateInfo
{
    // GetCurrentAnimatorStateInfo fills these fields by position, so their order must match the
    // order of its initialiser list.
    std::int32_t nameHash, pathHash;
    float normalizedTime, length;
    std::int32_t tagHash, loop;
};
// Catches a field added to or dropped from one of the two records. Two fields of equal size that
// swap places would still pass.
static_assert(sizeof(ScriptingAnimatorStateInfo) == sizeof(AnimatorStateInfo));

std::int32_t Hash(ScriptingStringPtr name)
{
    // A null string gives 0, the same value Animator::StringToHash gives for null and for "".
    if (name == nullptr)
        return 0;
    const std::string text = ScriptingStringToStdString(name);
    return Animator::StringToHash(text.c_str());
}
} // namespace

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animator_StringToHash(ScriptingStringPtr name)
{
    return Hash(name);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animator_get_runtimeAnimatorController(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetController());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_runtimeAnimatorController(ScriptingObjectPtr self,
                                                                             ScriptingObjectPtr controller)
{
    Self(self).SetController(ScriptingObjectToObject<RuntimeAnimatorController>(controller));
}

ORVEX_INTERNAL_CALL float OrvexEngine_Animator_get_speed(ScriptingObjectPtr self)
{
    return Self(self).GetSpeed();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_speed(ScriptingObjectPtr self, float speed)
{
    Self(self).SetSpeed(speed);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_applyRootMotion(ScriptingObjectPtr self, MonoBoolean apply)
{
    // Comparing with 0 turns any non-zero script value into true.
    Self(self).SetApplyRootMotion(apply != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_cullingMode(ScriptingObjectPtr self, std::int32_t mode)
{
    Self(self).SetCullingMode(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_SetFloatString(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                             float value)
{
    // The name is converted and hashed on each call, and the same goes for the other calls ending
    // in String.
    Self(self).SetFloat(Hash(name), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_SetBoolString(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                            MonoBoolean value)
{
    Self(self).SetBool(Hash(name), value != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animator_GetBoolString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    // The result starts as false, so a script cannot tell a missing or mistyped parameter from one
    // that is false.
    bool value = false;
    Self(self).GetBool(Hash(name), value);
    return value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_SetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Self(self).SetTrigger(Hash(name));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_ResetTriggerString(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    // As with SetTrigger, the name takes the route through Hash, so a null name reaches the
    // animator as id 0.
    Self(self).ResetTrigger(Hash(name));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_Play(ScriptingObjectPtr self, std::int32_t stateNameHash,
                                                   std::int32_t layer, float normalizedTime)
{
    // The order changes here: scripts pass the state hash before the layer, GotoState takes the
    // layer first. Time passes through unclamped, which lets special values through: negative
    // infinity leaves a state that is already playing at its present time.
    Self(self).GotoState(layer, stateNameHash, normalizedTime, 0.0f, 0.0f);
}

ORVEX_INTERNAL_CALL ScriptingAnimatorStateInfo
OrvexEngine_Animator_GetCurrentAnimatorStateInfo(ScriptingObjectPtr self, std::int32_t layer)
{
    // The success flag is dropped. When the query fails the record keeps what AnimatorStateInfo
    // starts with, for example nameHash 0.
    AnimatorStateInfo info;
    // true asks for the current state, false would ask for the next one of a transition.
    Self(self).GetAnimatorStateInfo(layer, true, info);
    return {info.nameHash, info.pathHash, info.normalizedTime, info.length, info.tagHash, info.loop};
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AnimationInfo_ClipInstanceToScriptingObject(std::int32_t instanceID)
{
    // The clip crosses from the script side as an instance id and is looked up again on each call.
    return ScriptingWrapperFor(InstanceIDToObject(instanceID));
}

} // namespace Orvex
