/*
 * Connects the native GUI and the player loop to static managed methods through the Mono runtime.
 * Once the hook tables are filled, the functions here run whenever the native side calls a hook.
 * They look their method up afresh on every call and quietly do nothing when it is not found.
 * Exceptions from the invoked methods are caught in a local object and logged, so they do not
 * travel up into the native caller.
 */
#include "engine/gui/internal/ScriptGUICalls.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIScriptHooks.h"
#include "engine/gui/GUIWindows.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace Orvex
{
namespace
{
// Gives null both before the common classes exist and when the slot has no method, so one null
// check is enough for callers.
MonoMethod* Common(CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* method = common != nullptr ? common->Method(slot) : nullptr;
    return method != nullptr ? method->monoMethod : nullptr;
}

// Handle 0 means no object and becomes a null argument.
MonoObject* Target(std::uint32_t handle)
{
    return handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
}

void MakeMasterEventCurrent()
{
    if (MonoMethod* method = Common(kCommonMakeMasterEventCurrent))
    {
        // Given a place for the exception, mono_runtime_invoke returns normally when the script
        // throws.
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method, nullptr, nullptr, &exception);
        if (exception != nullptr)
            LogScriptException(exception, 0);
    }
}

void CallWindowDelegate(GUIWindowRecord& w)
{
    MonoMethod* method = Common(kCommonCallWindowDelegate);
    if (method == nullptr)
        return;
    // Mono takes value arguments by address and objects as the pointers themselves, so these
    // locals must live until the invoke returns.
    std::int32_t id = w.id;
    std::int32_t forceRect = w.forceRect ? 1 : 0;
    float width = w.rect.width, height = w.rect.height;
    void* arguments[] = {Target(w.function), &id, Target(w.skin), &forceRect, &width, &height, Target(w.styleHandle)};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception == nullptr)
        return;
    // The exception is first offered to the managed side. Only a boxed true counts as handled; if
    // the method throws in turn or returns false, the window function's own exception is logged.
    MonoMethod* fromException = FindEngineScriptMethod("GUIUtility", "EndGUIFromException");
    MonoObject* inner = nullptr;
    void* exceptionArgument[] = {exception};
    MonoObject* handled =
        fromException != nullptr ? mono_runtime_invoke(fromException, nullptr, exceptionArgument, &inner) : nullptr;
    if (inner != nullptr || !ScriptingObjectIsBoxedTrue(handled))
        LogScriptException(exception, 0);
}

// GUIUtility.guiDepth, found afresh each time: two calls an OnGUI, and nothing kept across a domain reload.
void MirrorOnGUIDepth(int depth)
{
    // The field is reached through the class that declares the BeginGUI method. Each step passes a
    // null on, so the single vtable check covers them all. Statics belong to an application
    // domain, hence the vtable of the current one.
    MonoMethod* begin = Common(kCommonBeginGUI);
    MonoClass* utility = begin != nullptr ? mono_method_get_class(begin) : nullptr;
    MonoClassField* field = utility != nullptr ? mono_class_get_field_from_name(utility, "guiDepth") : nullptr;
    MonoVTable* vtable = field != nullptr ? mono_class_vtable(mono_domain_get(), utility) : nullptr;
    if (vtable == nullptr)
        return;
    std::int32_t value = depth;
    mono_field_static_set_value(vtable, field, &value);
}

// The scripts' mouse messages: what the pointer is over, unless the GUI took the mouse.
void SendScriptMouseEvents()
{
    MonoMethod* method = Common(kCommonDoSendMouseEvents);
    if (method == nullptr)
        return;
    // Without a manager the mouse counts as not used.
    const GUIManager* manager = GetGUIManager();
    std::int32_t mouseUsed = manager != nullptr && manager->GetMouseUsed() ? 1 : 0;
    std::int32_t skipRenderTextureCameras = 1;
    void* arguments[] = {&mouseUsed, &skipRenderTextureCameras};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception, 0);
}
} // namespace

void InstallScriptGUICalls()
{
    GUIScriptHooks& hooks = GetGUIScriptHooks();
    hooks.makeMasterEventCurrent = &MakeMasterEventCurrent;
    hooks.callWindowDelegate = &CallWindowDelegate;
    hooks.releaseScriptHandle = [](std::uint32_t handle) { mono_gchandle_free(handle); };
    hooks.onGUIDepthChanged = &MirrorOnGUIDepth;
    GetPlayerLoopHooks().sendMouseEvents = &SendScriptMouseEvents;
}

void RemoveScriptGUICalls()
{
    // The whole script hook table is emptied, but in the player loop's table only the one entry
    // set here, which leaves its other steps in place.
    GetGUIScriptHooks() = {};
    GetPlayerLoopHooks().sendMouseEvents = nullptr;
}

} // namespace Orvex
