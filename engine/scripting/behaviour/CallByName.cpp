/*
 * Calls script methods by name, at once or after a delay, on one behaviour or across a hierarchy
 * of game objects. Delayed calls hand a copy of the name to the delayed call manager and come back
 * through InvokeByNameCallback. Messages walk game objects and invoke the method on each behaviour
 * that has it. InvokeScriptMethod fits a single argument to the method's parameter and falls back
 * to a managed helper when it finds no direct fit. Receivers can destroy objects during a walk, so
 * the walks look game objects up again by instance ID.
 */
#include "engine/scripting/behaviour/CallByName.h"

#include "engine/base/Log.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <cstdlib>
#include <cstring>

namespace Orvex
{
namespace
{
void FreeName(void* name)
{
    std::free(name);
}

// Relies on the runtime's type codes running without a gap from boolean through char and the sized
// integers to double. String, object and native-sized integers lie outside the range.
bool IsPrimitive(int typeCode)
{
    return typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8;
}

int ClassTypeCode(ScriptingClassPtr klass)
{
    return mono_type_get_type(mono_class_get_type(klass));
}

// A primitive argument converted to a primitive parameter of another kind.
struct ConvertedValue
{
    // The union has to stay the first member: InvokeScriptMethod passes the address of the whole
    // struct as the address of the converted value.
    ConvertedValue() : r8(0) {}
    union
    {
        double r8;
        float r4;
        std::int32_t i4;
    };
    bool fits = false;
};

// Converts only between int, float and double. Casts to int cut the fraction, so 2.9 arrives as 2.
// For another numeric pair, such as a byte for an int parameter, fits stays false and the caller
// goes through reflection.
ConvertedValue ConvertPrimitive(ScriptingObjectPtr argument, int from, int to)
{
    ConvertedValue value;
    void* data = mono_object_unbox(argument);
    if (to == MONO_TYPE_R8 && (from == MONO_TYPE_R4 || from == MONO_TYPE_I4))
    {
        value.r8 = from == MONO_TYPE_R4 ? *static_cast<float*>(data) : *static_cast<std::int32_t*>(data);
        value.fits = true;
    }
    else if (to == MONO_TYPE_R4 && (from == MONO_TYPE_R8 || from == MONO_TYPE_I4))
    {
        value.r4 = from == MONO_TYPE_R8 ? static_cast<float>(*static_cast<double*>(data))
                                        : static_cast<float>(*static_cast<std::int32_t*>(data));
        value.fits = true;
    }
    else if (to == MONO_TYPE_I4 && (from == MONO_TYPE_R8 || from == MONO_TYPE_R4))
    {
        value.i4 = from == MONO_TYPE_R8 ? static_cast<std::int32_t>(*static_cast<double*>(data))
                                        : static_cast<std::int32_t>(*static_cast<float*>(data));
        value.fits = true;
    }
    return value;
}

std::string ClassNameForCall(MonoBehaviour& behaviour)
{
    // Scripts made for a class at run time carry no name of their own.
    MonoScript* script = behaviour.GetScript();
    if (script != nullptr && script->GetName()[0] != '\0')
        return script->GetName();
    ScriptingClassPtr klass = behaviour.GetScriptClass();
    return klass != nullptr ? ScriptingClassGetName(klass) : "";
}

// The format must take the method's name first and the required count second. The instance ID ties
// the error to the behaviour.
void ReportArgumentCount(MonoBehaviour& behaviour, MonoMethod* method, const char* format, int required)
{
    const char* name = mono_method_get_name(method);
    const std::string text =
        LogFormat("Failed to call function %s of class %s\n", name, ClassNameForCall(behaviour).c_str()) +
        LogFormat(format, name, required);
    ErrorStringObject(text.c_str(), behaviour.GetInstanceID());
}

// Null is returned for a thread that is not attached as well as for a method without a result; in
// the first case exceptionOut is left as it was.
ScriptingObjectPtr InvokeRaw(MonoMethod* method, ScriptingObjectPtr target, void** arguments,
                             ScriptingExceptionPtr* exceptionOut)
{
    if (!CheckCurrentThreadAttachedToScriptRuntime())
        return nullptr;
    return mono_runtime_invoke(method, target, arguments, exceptionOut);
}

// Hands the method over by name, together with the instance and the boxed argument, to a managed
// helper. The helper is invoked without a target, so it must be static. When it cannot be found
// the result is null and no exception is set.
ScriptingObjectPtr InvokeThroughReflection(ScriptingObjectPtr instance, MonoMethod* method, ScriptingObjectPtr argument,
                                           ScriptingExceptionPtr* exceptionOut)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* invokeMember = common != nullptr ? common->Method(kCommonSetupCoroutineInvokeMember) : nullptr;
    if (invokeMember == nullptr)
        return nullptr;
    void* arguments[] = {instance, CreateScriptingString(mono_method_get_name(method)), argument};
    return InvokeRaw(invokeMember->monoMethod, nullptr, arguments, exceptionOut);
}

// Goes depth first, a game object before its children. The result is combined with |=, which does
// not short-circuit, so a receiver found early does not keep later children from getting the
// message.
bool SendToChildren(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    bool received = SendMessageToGameObject(gameObject, methodName, argument);
    Transform* transform = gameObject.QueryTransform();
    if (transform == nullptr)
        return received;
    const int instanceID = gameObject.GetInstanceID();
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* childTransform = transform->GetChild(i);
        if (GameObject* child = childTransform != nullptr ? childTransform->GetGameObjectPtr() : nullptr)
            received |= SendToChildren(*child, methodName, argument);
        // A receiver may have destroyed the walk's own game object.
        if (InstanceIDToObjectNoLoad(instanceID) == nullptr)
            break;
    }
    return received;
}
} // namespace

// A rate of 0 passes the check, while 0.00001 itself, negative rates and NaN raise; the negated
// condition is what catches NaN.
void InvokeDelayed(MonoBehaviour& behaviour, ScriptingStringPtr methodName, float time, float repeatRate)
{
    // Raising unwinds without destructors: check before anything is owned.
    if (!(repeatRate == 0.0f || repeatRate > 0.00001f))
        RaiseOrvexException("Invoke repeat rate has to be larger than 0.00001F)");
    // The call runs after this function has returned, so it needs its own copy of the name.
    // CallDelayed gets FreeName to release it; without a manager it is freed here. strdup
    // allocates with malloc, hence free in both places.
    char* owned = strdup(ScriptingStringToStdString(methodName).c_str());
    if (GetDelayedCallManager() == nullptr)
    {
        std::free(owned);
        return;
    }
    CallDelayed(InvokeByNameCallback, &behaviour, time, owned, repeatRate, FreeName,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}

// The object is checked before the cast, and a behaviour without a managed instance is skipped.
// The name is not freed here, as a repeating call needs it again.
void InvokeByNameCallback(Object* object, void* name)
{
    if (object == nullptr || !object->IsDerivedFrom(kMonoBehaviourClassID))
        return;
    auto& behaviour = static_cast<MonoBehaviour&>(*object);
    if (behaviour.GetInstance() != nullptr)
        behaviour.CallMethodInactive(static_cast<const char*>(name));
}

// exceptionOut must not be null; it is cleared first, so after an early return it holds no stale
// exception. A method without parameters is called even when an argument was given, and the
// argument is dropped.
ScriptingObjectPtr InvokeScriptMethod(MonoBehaviour& behaviour, ScriptingMethod& method, ScriptingObjectPtr argument,
                                      ScriptingExceptionPtr* exceptionOut)
{
    *exceptionOut = nullptr;
    ScriptingObjectPtr instance = behaviour.GetInstance();
    MonoMethod* monoMethod = method.monoMethod;
    MonoMethodSignature* signature = mono_method_signature(monoMethod);
    const int parameterCount = signature != nullptr ? static_cast<int>(mono_signature_get_param_count(signature)) : 0;
    if (instance == nullptr)
        return nullptr;
    if (parameterCount == 0)
        return InvokeRaw(monoMethod, instance, nullptr, exceptionOut);
    // A null argument counts as no argument: a method with one parameter then gets the error below
    // instead of a call with null.
    if (parameterCount == 1 && argument != nullptr)
    {
        void* iterator = nullptr;
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        const int to = mono_type_get_type(parameter);
        ScriptingClassPtr argumentClass = mono_object_get_class(argument);
        const int from = ClassTypeCode(argumentClass);
        // Null means that no direct fit was found. The runtime expects a pointer to the data for a
        // value type and the object itself for a reference type, which is why some branches unbox
        // and others do not.
        void* value = nullptr;
        // Declared outside the branches because value may point into it until the invoke below.
        ConvertedValue converted;
        if (IsPrimitive(to))
        {
            if (from == to)
                value = mono_object_unbox(argument);
            else if ((converted = ConvertPrimitive(argument, from, to)).fits)
                value = &converted;
        }
        else if (to == MONO_TYPE_STRING)
            value = from == MONO_TYPE_STRING ? argument : nullptr;
        else if (to == MONO_TYPE_OBJECT)
            value = argument;
        else if (to == MONO_TYPE_VALUETYPE)
            value = argumentClass == mono_class_from_mono_type(parameter) ? mono_object_unbox(argument) : nullptr;
        else if (to == MONO_TYPE_CLASS)
            value =
                ScriptingClassIsSubclassOf(argumentClass, mono_class_from_mono_type(parameter)) ? argument : nullptr;
        // An int sent to a string parameter ends here, for example, as does a struct of another
        // type than the parameter's.
        if (value == nullptr)
            return InvokeThroughReflection(instance, monoMethod, argument, exceptionOut);
        void* arguments[] = {value};
        return InvokeRaw(monoMethod, instance, arguments, exceptionOut);
    }
    // Reached with one parameter and a null argument, or with two or more parameters. A method
    // with three parameters that was given an argument reports "with 1 parameter but the function
    // requires 3".
    if (parameterCount == 1)
        ReportArgumentCount(behaviour, monoMethod,
                            "Calling function %s with no parameters but the function requires %d.", 1);
    else
        ReportArgumentCount(behaviour, monoMethod,
                            argument != nullptr
                                ? "Calling function %s with 1 parameter but the function requires %d."
                                : "Calling function %s with no parameters but the function requires %d.",
                            parameterCount);
    return nullptr;
}

// True means that a behaviour with the method was found and invoked, not that the call succeeded.
// Inactive game objects receive nothing.
bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActiveInHierarchy())
        return false;
    const int instanceID = gameObject.GetInstanceID();
    bool received = false;
    // The count is read again on each pass, since a receiver may add or remove components.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != kMonoBehaviourClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        ScriptingMethod* method = behaviour != nullptr ? behaviour->FindMethod(methodName) : nullptr;
        if (method == nullptr)
            continue;
        behaviour->InvokeMethodOrCoroutine(method, argument);
        received = true;
        // The lookup uses the saved ID because the receiver may have destroyed the game object,
        // whose components must then not be touched.
        if (InstanceIDToObjectNoLoad(instanceID) == nullptr)
            return true;
    }
    return received;
}

bool BroadcastMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    return SendToChildren(gameObject, methodName, argument);
}

// Walks from the game object to its root. An inactive one receives nothing, but the walk still
// goes on to its parent.
bool SendMessageUpwardsFromGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    bool received = false;
    int instanceID = gameObject.GetInstanceID();
    while (auto* current = static_cast<GameObject*>(InstanceIDToObjectNoLoad(instanceID)))
    {
        // The parent is read before the call: a receiver may destroy its own game object.
        Transform* transform = current->QueryTransform();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        const int parentID = parent != nullptr && parent->GetGameObjectPtr() != nullptr
                                 ? parent->GetGameObjectPtr()->GetInstanceID()
                                 : 0;
        received |= SendMessageToGameObject(*current, methodName, argument);
        // Only the ID is carried over: if the receiver destroyed the parent too, the lookup in the
        // loop's condition gives null and the walk ends. An ID of 0 means there is no parent.
        instanceID = parentID;
        if (instanceID == 0)
            break;
    }
    return received;
}

} // namespace Orvex
