/*
 * Lets an observed script read or write its view's state by wrapping the native packer in a
 * managed stream object that is usable only for the length of one call.
 */
#include "engine/network/NetworkScriptState.h"

#include "engine/core/scene/GameObject.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace Orvex
{
void SerializeScriptState(NetworkView&, Component& component, StatePacker& packer, const NetworkMessageInfo& info)
{
    // The cast is unchecked, so the component must be a MonoBehaviour; NetworkView::SerializeState
    // tests for that class before it calls its hook.
    auto& script = static_cast<MonoBehaviour&>(component);
    GameObject* gameObject = script.GetGameObjectPtr();
    ScriptingMethod* method = script.GetCachedMethod(kScriptSerializeNetView);
    ScriptingObjectPtr instance = script.GetInstance();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || instance == nullptr || method == nullptr)
        return;
    MonoClass* klass = GetEngineScriptingClass("BitStream", true);
    MonoClassField* handle = klass != nullptr ? mono_class_get_field_from_name(klass, "m_Ptr") : nullptr;
    if (handle == nullptr)
        return;
    MonoObject* stream = mono_object_new(mono_domain_get(), klass);
    StatePacker* packerPointer = &packer;
    // The field is set from the address of a variable that holds the value, hence the pointer to
    // the packer pointer.
    mono_field_set_value(stream, handle, &packerPointer);
    ScriptMessageInfo scriptInfo = ToScript(info);
    // The stream is an object and goes in directly; the info is a value type and goes in by
    // address.
    void* args[2] = {stream, &scriptInfo};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method->monoMethod, instance, args, &exception);
    // A stream the script kept must not reach the packer later.
    StatePacker* cleared = nullptr;
    mono_field_set_value(stream, handle, &cleared);
    if (exception != nullptr)
        LogScriptException(reinterpret_cast<ScriptingExceptionPtr>(exception), script.GetInstanceID());
}

} // namespace Orvex
