// Internal calls of OrvexEngine.GameObject and OrvexEngine.Component that
// reach script components: creation, adding and finding components by
// managed type, activation and messages by name.

#include "engine/base/Log.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/Behaviour.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/behaviour/CallByName.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/internal/ScriptingRegistries.h"

#include <string>

namespace Orvex
{
namespace
{
GameObject& ComponentGameObject(ScriptingObjectPtr self)
{
    auto& component = ScriptingObjectToObjectOrRaise<Component>(self);
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
        RaiseOrvexException("The component is not attached to any game object!");
    return *gameObject;
}

std::string MessageName(ScriptingStringPtr name)
{
    return ScriptingStringToStdString(name);
}

ScriptingObjectPtr AddComponentWithType(GameObject& gameObject, ScriptingObjectPtr systemType)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass =
        manager != nullptr ? manager->GetTypeRegistry().GetTypeFromSystemType(systemType) : nullptr;
    if (klass == nullptr)
        return nullptr;
    std::string error;
    Component* added = nullptr;
    CommonScriptingClasses& common = manager->GetCommonClasses();
    if (ScriptingClassIsSubclassOf(klass, common.Class(kCommonMonoBehaviour)))
    {
        if (manager->FindScriptByClass(klass) == nullptr)
            CreateMonoScriptForClass(klass);
        added = AddComponent(gameObject, kMonoBehaviourClassID, klass, &error);
    }
    else
    {
        const int classID = Object::StringToClassID(ScriptingClassGetName(klass));
        added = classID >= 0 ? AddComponent(gameObject, classID, nullptr, &error) : nullptr;
        if (classID < 0)
            error = LogFormat("Can't add component because class '%s' doesn't exist!", ScriptingClassGetName(klass));
    }
    if (added == nullptr)
    {
        ReportLogEntry(error.c_str(), 0, "", __LINE__, kLogModeInfo, gameObject.GetInstanceID());
        return nullptr;
    }
    return InstanceIDToScriptingObject(added->GetInstanceID());
}
} // namespace

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_get_gameObject(ScriptingObjectPtr self)
{
    return InstanceIDToScriptingObject(ComponentGameObject(self).GetInstanceID());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Component_GetComponent(ScriptingObjectPtr self,
                                                                          ScriptingObjectPtr type)
{
    return GetComponentByType(ComponentGameObject(self), type);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Component_GetComponentsWithCorrectReturnType(ScriptingObjectPtr self,
                                                                                               ScriptingObjectPtr type)
{
    return GetComponentsAsArray(ComponentGameObject(self), type, true, ComponentSearch{});
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                           ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ComponentGameObject(self);
    SendMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Component_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ComponentGameObject(self);
    BroadcastMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_Internal_CreateGameObject(ScriptingObjectPtr self,
                                                                          ScriptingStringPtr name)
{
    const std::string text = name != nullptr ? ScriptingStringToStdString(name) : "New Game Object";
    GameObject& gameObject = CreateGameObject(text.c_str(), "Transform", nullptr);
    ConnectScriptingWrapper(self, &gameObject);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_GetComponent(ScriptingObjectPtr self,
                                                                           ScriptingObjectPtr type)
{
    return GetComponentByType(ScriptingObjectToObjectOrRaise<GameObject>(self), type);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_GameObject_GetComponentsInternal(
    ScriptingObjectPtr self, ScriptingObjectPtr type, MonoBoolean useSearchType, MonoBoolean recursive,
    MonoBoolean includeInactive, MonoBoolean parents)
{
    ComponentSearch search;
    search.recursive = recursive != 0;
    search.includeInactive = includeInactive != 0;
    search.parents = parents != 0;
    return GetComponentsAsArray(ScriptingObjectToObjectOrRaise<GameObject>(self), type, useSearchType != 0, search);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_GameObject_Internal_AddComponentWithType(ScriptingObjectPtr self,
                                                                                            ScriptingObjectPtr type)
{
    return AddComponentWithType(ScriptingObjectToObjectOrRaise<GameObject>(self), type);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SetActive(ScriptingObjectPtr self, MonoBoolean value)
{
    ScriptingObjectToObjectOrRaise<GameObject>(self).SetActive(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SendMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                            ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ScriptingObjectToObjectOrRaise<GameObject>(self);
    SendMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_SendMessageUpwards(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                   ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ScriptingObjectToObjectOrRaise<GameObject>(self);
    SendMessageUpwardsFromGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_GameObject_BroadcastMessage(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                 ScriptingObjectPtr value, int)
{
    GameObject& gameObject = ScriptingObjectToObjectOrRaise<GameObject>(self);
    BroadcastMessageToGameObject(gameObject, MessageName(name).c_str(), value);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Behaviour_get_enabled(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Behaviour>(self).GetEnabled() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Behaviour_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    ScriptingObjectToObjectOrRaise<Behaviour>(self).SetEnabled(value != 0);
}

} // namespace Orvex
