/*
 * Connects the script component to engine code that knows it only as an Object. Class registration
 * supplies an initializer that routes engine messages to the component, while the install step
 * fills hook tables with small adapters for binding scripts, reading instances and coroutines, and
 * asking for execution order. The adapters narrow the object through one shared check and fall
 * back to null, zero, false or no action when it is not a script component.
 */
#include "engine/scripting/behaviour/ScriptComponentClasses.h"

#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/hooks/ScriptComponentHooks.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptEngineHooks.h"
#include "engine/scripting/behaviour/Coroutine.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

namespace Orvex
{
namespace
{
// Reads the cached class ID instead of using a runtime cast and accepts exactly that ID. The
// reference must name a live object, as it is read before anything is known about its type.
MonoBehaviour* AsBehaviour(Object& object)
{
    return object.GetCachedClassID() == kMonoBehaviourClassID ? static_cast<MonoBehaviour*>(&object) : nullptr;
}

void HandleScriptMessage(Object* receiver, int messageID, MessageData& data)
{
    if (MonoBehaviour* script = AsBehaviour(*receiver))
        script->HandleMessage(messageID, data);
}

bool CanHandleScriptMessage(Object* receiver, int messageID, MessageData&)
{
    MonoBehaviour* script = AsBehaviour(*receiver);
    return script != nullptr && script->CanHandleMessage(messageID);
}

void InitializeScriptComponentClass()
{
    // One pair of callbacks serves all messages of the class; which of them a given script handles
    // is decided per instance from its method cache.
    RegisterAllMessagesCallback(kMonoBehaviourClassID, HandleScriptMessage, CanHandleScriptMessage);
}

ScriptingObjectPtr AccessInstance(Object& behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    return script != nullptr ? script->GetInstance() : nullptr;
}

int AccessScriptInstanceID(Object& behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    return script != nullptr ? script->GetScriptInstanceID() : 0;
}

// Appends to the caller's list without clearing it, so one list can gather the enumerators of many
// behaviours.
void AccessCoroutineObjects(Object& behaviour, std::vector<ScriptingObjectPtr>& out)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    if (script == nullptr)
        return;
    script->GetActiveCoroutines().ForEach(
        [&out](Coroutine& coroutine)
        {
            if (coroutine.enumerator != nullptr)
                out.push_back(coroutine.enumerator);
        });
}

ScriptClassHandle BehaviourClass(Object& behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    return script != nullptr ? script->GetScriptClass() : nullptr;
}

void SetBehaviourScript(Object& behaviour, Object& script)
{
    // An object that is not a MonoScript is passed on as null rather than cast, so a wrong asset
    // type is never treated as a script.
    if (MonoBehaviour* component = AsBehaviour(behaviour))
        component->SetScript(script.IsDerivedFrom(kMonoScriptClassID) ? static_cast<MonoScript*>(&script) : nullptr);
}

void SetBehaviourClass(Object& behaviour, ScriptClassHandle klass)
{
    if (MonoBehaviour* component = AsBehaviour(behaviour))
        component->SetScriptClass(static_cast<ScriptingClassPtr>(klass), nullptr);
}

// Both objects must be script components; otherwise the clone keeps the binding it has.
void BindCloneToSourceScript(Object& clone, Object& source)
{
    MonoBehaviour* to = AsBehaviour(clone);
    MonoBehaviour* from = AsBehaviour(source);
    if (to != nullptr && from != nullptr)
        to->SetScriptFrom(*from);
}

bool IsBehaviourDestroying(Object& behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    return script != nullptr && script->IsDestroying();
}

void AccessReleaseScriptInstance(Object& behaviour)
{
    if (MonoBehaviour* script = AsBehaviour(behaviour))
        script->ReleaseScriptInstance();
}

// Zero is the order for an object that is no script component and for one whose script asset
// cannot be obtained, so it cannot be told apart from a script whose order is 0.
int ScriptExecutionOrder(Object& behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    MonoScript* asset = script != nullptr ? script->GetScript() : nullptr;
    return asset != nullptr ? asset->GetExecutionOrder() : 0;
}
} // namespace

void RegisterScriptComponentClassCallbacks()
{
    // Only hands over the initializer's address; the message callbacks are registered when that
    // initializer runs.
    RegisterClassWithCallbacks<MonoBehaviour>(&InitializeScriptComponentClass);
}

void InstallScriptComponentHooks()
{
    // A reference to the shared table, so the assignments take effect directly. The access table
    // further down is a local copy instead and has no effect until it is handed over.
    ScriptComponentHooks& rules = GetScriptComponentHooks();
    rules.getBehaviourClass = BehaviourClass;
    rules.setBehaviourScript = SetBehaviourScript;
    rules.setBehaviourClass = SetBehaviourClass;
    rules.bindCloneToSourceScript = BindCloneToSourceScript;
    rules.isBehaviourDestroying = IsBehaviourDestroying;
    GetScriptBridgeHooks().getScriptExecutionOrder = ScriptExecutionOrder;

    ScriptBehaviourAccess access;
    access.getInstance = AccessInstance;
    access.getScriptInstanceID = AccessScriptInstanceID;
    access.getCoroutineObjects = AccessCoroutineObjects;
    access.releaseScriptInstance = AccessReleaseScriptInstance;
    // Handed over once all four entries are set, so no reader sees a half-filled table.
    SetScriptBehaviourAccess(access);
}

void RemoveScriptComponentHooks()
{
    // Puts a default-constructed table in place of the one passed during installation.
    SetScriptBehaviourAccess({});
}

} // namespace Orvex
