// Internal calls of OrvexEngine.Animator. Parameter failures are silent:
// scripts read the result only through the values they get back.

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
Animator& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Animator>(self);
}
} // namespace

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animator_StringToHash(ScriptingStringPtr name)
{
    if (name == nullptr)
        return 0;
    const std::string text = ScriptingStringToStdString(name);
    return Animator::StringToHash(text.c_str());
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

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animator_get_applyRootMotion(ScriptingObjectPtr self)
{
    return Self(self).GetApplyRootMotion();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_applyRootMotion(ScriptingObjectPtr self, MonoBoolean apply)
{
    Self(self).SetApplyRootMotion(apply != 0);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animator_get_updateMode(ScriptingObjectPtr self)
{
    return Self(self).GetUpdateMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_updateMode(ScriptingObjectPtr self, std::int32_t mode)
{
    Self(self).ChangeUpdateMode(mode);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animator_get_cullingMode(ScriptingObjectPtr self)
{
    return Self(self).GetCullingMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_set_cullingMode(ScriptingObjectPtr self, std::int32_t mode)
{
    Self(self).SetCullingMode(mode);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animator_get_layerCount(ScriptingObjectPtr self)
{
    return Self(self).GetLayerCount();
}

ORVEX_INTERNAL_CALL float OrvexEngine_Animator_GetFloatID(ScriptingObjectPtr self, std::int32_t id)
{
    float value = 0.0f;
    Self(self).GetFloat(id, value);
    return value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_SetFloatID(ScriptingObjectPtr self, std::int32_t id, float value)
{
    Self(self).SetFloat(id, value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animator_GetBoolID(ScriptingObjectPtr self, std::int32_t id)
{
    bool value = false;
    Self(self).GetBool(id, value);
    return value;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_SetBoolID(ScriptingObjectPtr self, std::int32_t id, MonoBoolean value)
{
    Self(self).SetBool(id, value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_PlayID(ScriptingObjectPtr self, std::int32_t stateID, std::int32_t layer,
                                                     float normalizedTime)
{
    Self(self).GotoState(layer, stateID, normalizedTime, 0.0f, 0.0f);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_CrossFadeID(ScriptingObjectPtr self, std::int32_t stateID,
                                                          float transitionDuration, std::int32_t layer,
                                                          float normalizedTime)
{
    Self(self).GotoState(layer, stateID, normalizedTime, transitionDuration, 0.0f);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animator_IsInTransition(ScriptingObjectPtr self, std::int32_t layer)
{
    return Self(self).IsInTransition(layer);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animator_GetAnimatorStateInfo(ScriptingObjectPtr self, std::int32_t layer,
                                                                   MonoBoolean current, AnimatorStateInfo* info)
{
    *info = AnimatorStateInfo();
    Self(self).GetAnimatorStateInfo(layer, current != 0, *info);
}

} // namespace Orvex
