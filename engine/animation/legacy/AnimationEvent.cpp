/*
 * Delivers one clip event to the scripts of a game object by looking up the named method on each
 * live script component and calling it. The method's parameter list, not the event, decides which
 * stored field is passed, so one event can give a float to one script and a string to another. For
 * each component the argument kind is chosen first, then the managed value is built, then the call
 * is made. A managed event object only borrows the native event, so its handle is cleared as soon
 * as the call returns.
 */
#include "engine/animation/legacy/AnimationEvent.h"

#include "engine/base/Log.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingMethod.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/CallByName.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/bindings/NativeHandleField.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace Orvex
{
namespace
{
// Set when an event argument is built and reset after the call that takes it; it is null while no
// such call runs.
void* g_CurrentEventObject = nullptr;

// Compares class identity, so a derived class does not match. A null klass is refused first, since
// it would otherwise equal a slot that holds null.
bool IsClass(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr && klass != nullptr && common->Class(slot) == klass;
}

bool DerivesFrom(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr && klass != nullptr && common->Class(slot) != nullptr &&
           ScriptingClassIsSubclassOf(klass, common->Class(slot));
}

enum class ArgumentKind
{
    kNone,
    kFloat,
    kInt,
    kString,
    kEvent,
    kObject,
    kEnum,
    kUnsupported,
};

ArgumentKind ChooseArgument(MonoMethod* method)
{
    const int count = ScriptingMethodGetParameterCount(method);
    if (count == 0)
        return ArgumentKind::kNone;
    if (count > 1)
        return ArgumentKind::kUnsupported;
    ScriptingClassPtr parameter = ScriptingMethodGetParameterClass(method, 0);
    if (IsClass(parameter, kCommonSingle))
        return ArgumentKind::kFloat;
    if (IsClass(parameter, kCommonInt32))
        return ArgumentKind::kInt;
    if (IsClass(parameter, kCommonString))
        return ArgumentKind::kString;
    if (IsClass(parameter, kCommonAnimationEvent))
        return ArgumentKind::kEvent;
    if (DerivesFrom(parameter, kCommonEngineObject))
        return ArgumentKind::kObject;
    // An enum is a class of its own and never equals the Int32 class, so it needs a separate test.
    if (parameter != nullptr && mono_class_is_enum(parameter))
        return ArgumentKind::kEnum;
    return ArgumentKind::kUnsupported;
}

// Sets eventObject for the kEvent kind only, which tells the caller that there is a native handle
// to clear afterwards.
ScriptingObjectPtr BuildArgument(ArgumentKind kind, MonoMethod* method, AnimationEvent& event,
                                 ScriptingObjectPtr& eventObject)
{
    MonoDomain* domain = mono_domain_get();
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    switch (kind)
    {
    case ArgumentKind::kFloat:
        return mono_value_box(domain, mono_get_single_class(), &event.floatParameter);
    case ArgumentKind::kInt:
        return mono_value_box(domain, mono_get_int32_class(), &event.intParameter);
    case ArgumentKind::kEnum:
        // Boxed as the enum itself, so the call takes it as it is.
        return mono_value_box(domain, ScriptingMethodGetParameterClass(method, 0), &event.intParameter);
    case ArgumentKind::kString:
        return reinterpret_cast<ScriptingObjectPtr>(mono_string_new(domain, event.data.c_str()));
    case ArgumentKind::kEvent:
        // The common classes need no null test here, because kEvent is chosen only after IsClass
        // has found them.
        eventObject = mono_object_new(domain, common->Class(kCommonAnimationEvent));
        // The handle points at the event itself, not at a copy, so the stateSender that the caller
        // sets later is still seen through it.
        NativeHandleField<AnimationEvent>(eventObject) = &event;
        g_CurrentEventObject = eventObject;
        return eventObject;
    case ArgumentKind::kObject:
        return ScriptingWrapperFor(event.objectReferenceParameter.Get());
    default:
        return nullptr;
    }
}

// Calls the method with the one argument; an enumerator result becomes a coroutine.
void CallWithArgument(MonoBehaviour& behaviour, ScriptingMethod& method, ArgumentKind kind, ScriptingObjectPtr argument)
{
    // For the value, string and event kinds a null argument means there is nothing to pass, and
    // the method is not called. kNone goes on with null, and kObject may be null legitimately.
    if (kind == ArgumentKind::kNone || kind == ArgumentKind::kObject || argument != nullptr)
    {
        // A null passed to InvokeMethodOrCoroutine is also what kNone uses for a call without
        // arguments, so a null object reference is invoked here with an explicit one-element
        // argument array.
        if (argument == nullptr && kind == ArgumentKind::kObject)
        {
            // A null object argument goes in as a null reference.
            void* arguments[] = {nullptr};
            ScriptingExceptionPtr exception = nullptr;
            ScriptingObjectPtr result = mono_runtime_invoke(method.monoMethod, behaviour.GetInstance(), arguments,
                                                            &exception);
            if (exception != nullptr)
                LogScriptException(exception, behaviour.GetInstanceID());
            else if (result != nullptr && IsClass(ScriptingMethodGetReturnClass(method.monoMethod), kCommonIEnumerator))
                behaviour.CreateCoroutine(result, &method);
            return;
        }
        behaviour.InvokeMethodOrCoroutine(&method, argument);
    }
}
} // namespace

void* GetCurrentAnimationEventObject()
{
    return g_CurrentEventObject;
}

bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target)
{
    GameObject* gameObject = target.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    // The count is read again on each pass, since a called script can add or remove components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        // This class check is what makes the static_cast below valid.
        if (gameObject->GetComponentClassIDAtIndex(i) != kMonoBehaviourClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || !behaviour->IsInstanceAlive())
            continue;
        ScriptingMethod* method = behaviour->FindMethod(event.functionName.c_str());
        if (method == nullptr)
            continue;
        const ArgumentKind kind = ChooseArgument(method->monoMethod);
        if (kind == ArgumentKind::kUnsupported)
        {
            ErrorStringObject(LogFormat("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 "
                                        "or 1 parameters and the parameter can only be: string, float, int, enum, "
                                        "Object and AnimationEvent.",
                                        event.functionName.c_str(), behaviour->GetScriptFullClassName().c_str())
                                  .c_str(),
                              behaviour->GetInstanceID());
            // A bad signature on one component does not keep the others from receiving the event.
            continue;
        }
        ScriptingObjectPtr eventObject = nullptr;
        ScriptingObjectPtr argument = BuildArgument(kind, method->monoMethod, event, eventObject);
        // The old value is saved and restored rather than set to false, so an event fired inside
        // another such call leaves the outer setting in force.
        const bool savedDisable = GetDisableImmediateDestruction();
        SetDisableImmediateDestruction(true);
        event.stateSender = state;
        CallWithArgument(*behaviour, *method, kind, argument);
        SetDisableImmediateDestruction(savedDisable);
        event.stateSender = nullptr;
        if (eventObject != nullptr)
        {
            // A script may keep the managed object after the call; clearing the handle leaves it
            // without a pointer to the native event.
            NativeHandleField<AnimationEvent>(eventObject) = nullptr;
            g_CurrentEventObject = nullptr;
        }
    }
    // True does not mean that a method ran: an event whose name no script has also ends here,
    // without an error.
    return true;
}

} // namespace Orvex
