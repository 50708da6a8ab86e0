// The entry points through which engine systems other than the behaviour
// managers reach a script component: the GUI manager's DoGUI and the engine
// message system's HandleMessage.

#include "engine/base/Log.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptMessageArguments.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Filled by another module through the getter below. While a collision converter is null, messages
// of that kind are dropped.
ScriptMessageArgumentHooks s_ArgumentHooks;

// The boxed-free value of a message argument and the pointer the runtime takes.
struct MessageArgument
{
    std::int32_t i4 = 0;
    MonoBoolean boolean = 0;
    float r4 = 0;
    ScriptingObjectPtr object = nullptr;
    void* pointer = nullptr;
    // False only when a collision converter is not installed. That differs from a null object,
    // which is still delivered to the script as null.
    bool deliverable = true;
};

MessageArgument ConvertArgument(int parameterType, const MessageData& data)
{
    MessageArgument argument;
    switch (parameterType)
    {
    case kMessageNoParameter:
        break;
    case kMessageInt:
        argument.i4 = static_cast<std::int32_t>(data.data);
        argument.pointer = &argument.i4;
        break;
    case kMessageBool:
        // Any nonzero value becomes 1. Data of 256, for example, would turn into 0 if it were
        // simply narrowed to a byte.
        argument.boolean = data.data != 0 ? 1 : 0;
        argument.pointer = &argument.boolean;
        break;
    case kMessageIntAsFloat:
    {
        // The low 32 bits carry the float's bit pattern, not a number to convert: 0x3F800000
        // arrives as 1.0, whereas a numeric cast would give 1065353216.
        const auto bits = static_cast<std::uint32_t>(data.data);
        std::memcpy(&argument.r4, &bits, sizeof(float));
        argument.pointer = &argument.r4;
        break;
    }
    case kMessageScriptObject:
        argument.object = reinterpret_cast<ScriptingObjectPtr>(data.data);
        break;
    case kMessageCollision:
    case kMessageCollision2D:
    {
        auto convert = parameterType == kMessageCollision ? s_ArgumentHooks.collision : s_ArgumentHooks.collision2D;
        argument.deliverable = convert != nullptr;
        argument.object = convert != nullptr ? convert(data) : nullptr;
        break;
    }
    default:
        // Any parameter type not listed above is taken to be an engine object and reaches the
        // script as its managed wrapper.
        argument.object = ScriptingWrapperFor(data.GetObject<Object>());
        break;
    }
    // The runtime's invoke takes a reference argument as the object pointer itself, but a value
    // type as a pointer to the value. Only the value cases have set the pointer by now.
    if (argument.pointer == nullptr)
        argument.pointer = argument.object;
    return argument;
}

// Compares the declared return class, the same rule InvokeMethodOrCoroutine uses, so a message
// method and a method called by name become coroutines under equal conditions.
bool IsEnumeratorReturn(ScriptingMethod& method)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr && common->Class(kCommonIEnumerator) != nullptr &&
           ScriptingMethodGetReturnClass(method.monoMethod) == common->Class(kCommonIEnumerator);
}
} // namespace

ScriptMessageArgumentHooks& GetScriptMessageArgumentHooks()
{
    return s_ArgumentHooks;
}

// Message methods sit in the cache after the fixed slots, so message 3 uses slot
// kScriptFixedSlotCount + 3. The enabled state is not considered here; HandleMessage may still
// drop the message for a disabled behaviour.
bool MonoBehaviour::CanHandleMessage(int messageIndex) const
{
    return GetInstance() != nullptr && GetCachedMethod(kScriptFixedSlotCount + messageIndex) != nullptr;
}

void MonoBehaviour::HandleMessage(int messageIndex, MessageData& data)
{
    ScriptingMethod* method = GetCachedMethod(kScriptFixedSlotCount + messageIndex);
    ScriptingObjectPtr instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return;
    const MessageIdentifier& message = GetMessageHandler().GetIdentifier(messageIndex);
    // Disabled behaviours do receive messages by default; only those flagged with this option are
    // held back.
    if (!GetEnabled() && (message.options & MessageIdentifier::kNotToDisabledBehaviours) != 0)
        return;
    MessageArgument argument = ConvertArgument(message.parameterType, data);
    if (!argument.deliverable)
        return;
    const int parameterCount = ScriptingMethodGetParameterCount(method->monoMethod);
    // The runtime's invoke does not check argument types itself, so a script object of the wrong
    // class has to be stopped here. Null fits any reference parameter, and a method without
    // parameters ignores the argument, so neither needs the check.
    if (message.parameterType == kMessageScriptObject && argument.object != nullptr && parameterCount > 0)
    {
        ScriptingClassPtr expected = ScriptingMethodGetParameterClass(method->monoMethod, 0);
        ScriptingClassPtr actual = mono_object_get_class(argument.object);
        if (expected != nullptr && !ScriptingClassIsSubclassOf(actual, expected))
        {
            ErrorStringObject(LogFormat("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                        mono_method_get_name(method->monoMethod), ScriptingClassGetName(expected),
                                        ScriptingClassGetName(actual))
                                  .c_str(),
                              GetInstanceID());
            return;
        }
    }
    void* arguments[] = {argument.pointer};
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr result =
        mono_runtime_invoke(method->monoMethod, instance, parameterCount > 0 ? arguments : nullptr, &exception);
    if (exception != nullptr)
    {
        LogScriptException(exception, GetInstanceID());
        return;
    }
    // The handler may have ended its own instance, in which case its enumerator is not started.
    if (result != nullptr && IsEnumeratorReturn(*method) && IsInstanceAlive())
        CreateCoroutine(result, method);
}

MonoBehaviourGUIHooks& GetMonoBehaviourGUIHooks()
{
    // Built on the first call, so a module can fill it during start-up regardless of the order in
    // which static objects are set up.
    static MonoBehaviourGUIHooks hooks;
    return hooks;
}

// Brackets the script's OnGUI in two layers: the native begin hook, the managed begin, OnGUI, the
// managed end, the native end hook. Returns whether the current event ended as used, and false
// when there is nothing to call or the script failed.
bool MonoBehaviour::DoGUI(int layoutMode, int skinMode)
{
    ScriptingMethod* onGUI = GetCachedMethod(kScriptGUI);
    if (GetInstance() == nullptr || onGUI == nullptr)
        return false;
    CallStartOnce();
    // Fetched only after the start step, because Main or Start can end the instance that was
    // checked above.
    ScriptingObjectPtr instance = GetInstance();
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (instance == nullptr || common == nullptr)
        return false;

    const MonoBehaviourGUIHooks& gui = GetMonoBehaviourGUIHooks();
    if (gui.beginOnGUI != nullptr)
        gui.beginOnGUI(m_GUIObjectState);
    if (ScriptingMethod* begin = common->Method(kCommonBeginGUI))
    {
        ScriptingInvocation invocation(begin);
        // The order is positional and must match the managed begin method: skin mode, instance ID,
        // layout mode.
        invocation.Arguments().AddInt(skinMode);
        invocation.Arguments().AddInt(GetInstanceID());
        invocation.Arguments().AddInt(layoutMode);
        invocation.logContext = GetInstanceID();
        invocation.Invoke();
    }
    ScriptingInvocationNoArgs call(onGUI);
    call.object = instance;
    // Logging waits because an exception may be a deliberate GUI exit, which is sorted out below
    // and must not show up as an error.
    call.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    call.Invoke(&exception);
    if (exception != nullptr)
    {
        // The managed side judges the exception and takes the place of the normal managed end.
        // Only a boxed true means it was handled; false, null, a missing method or a second
        // exception all lead to the original exception being logged.
        MonoMethod* fromException = FindEngineScriptMethod("GUIUtility", "EndGUIFromException");
        ScriptingExceptionPtr inner = nullptr;
        void* arguments[] = {exception};
        ScriptingObjectPtr swallowed =
            fromException != nullptr ? mono_runtime_invoke(fromException, nullptr, arguments, &inner) : nullptr;
        // Runs before the outcome is examined, so the native begin is closed on both the handled
        // and the failed path.
        if (gui.endOnGUI != nullptr)
            gui.endOnGUI(true);
        if (inner != nullptr || !ScriptingObjectIsBoxedTrue(swallowed))
        {
            LogScriptException(exception, GetInstanceID());
            return false;
        }
        // A GUI exit the managed side handled: the pass goes on as usual.
        return gui.eventUsed != nullptr && gui.eventUsed();
    }
    if (ScriptingMethod* end = common->Method(kCommonEndGUI))
    {
        ScriptingInvocation invocation(end);
        invocation.Arguments().AddInt(layoutMode);
        invocation.logContext = GetInstanceID();
        invocation.Invoke();
    }
    if (gui.endOnGUI != nullptr)
        gui.endOnGUI(false);
    return gui.eventUsed != nullptr && gui.eventUsed();
}

} // namespace Orvex
