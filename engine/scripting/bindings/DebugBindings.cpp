// Internal calls of OrvexEngine.Debug, UnhandledExceptionHandler and
// OrvexLogWriter: script messages and exceptions into the engine log.

#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>
#include <cstdlib>

namespace Orvex
{
namespace
{

// Script entries name this binding as their file; the script's own frames are in the stack trace.
constexpr const char* kDebugBindingFile = "DebugBindings";

// The managed stack of the calling script, formatted by StackTraceUtility.
std::string CurrentScriptStackTrace()
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* method = common != nullptr ? common->Method(kCommonExtractStackTrace) : nullptr;
    if (method == nullptr)
        return std::string();
    ScriptingInvocation invocation(method);
    invocation.logException = false;
    ScriptingObjectPtr text = invocation.Invoke();
    if (invocation.exception != nullptr || text == nullptr)
        return std::string();
    return ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(text));
}

// Building the stack costs more than the rest of the entry. A release
// build's plain messages go without it; warnings and errors keep theirs
// (they are read with it), and so does every entry of a development build.
bool LogsStackTrace(int level)
{
    if (level != 0)
        return true;
    const ApplicationHooks& hooks = GetApplicationHooks();
    return hooks.isDevelopmentBuild != nullptr && hooks.isDevelopmentBuild();
}

int ScriptLogMode(int level)
{
    switch (level)
    {
    case 0:
        return kLogLog | kLogScriptingLog;
    case 1:
        return kLogScriptingWarning;
    default:
        return kLogError | kLogScriptingError;
    }
}

int ContextInstanceID(ScriptingObjectPtr context)
{
    return context != nullptr ? ScriptingObjectGetInstanceID(context) : 0;
}

} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_Debug_Internal_Log(std::int32_t level, ScriptingStringPtr message,
                                                        ScriptingObjectPtr context)
{
    const std::string text = ScriptingStringToStdString(message);
    const std::string stackTrace = LogsStackTrace(level) ? CurrentScriptStackTrace() : std::string();
    WriteLogEntry(text.c_str(), stackTrace.c_str(), stackTrace.c_str(), 0, kDebugBindingFile, __LINE__,
                  ScriptLogMode(level), ContextInstanceID(context));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Debug_Internal_LogException(ScriptingExceptionPtr exception,
                                                                 ScriptingObjectPtr context)
{
    LogScriptException(exception, ContextInstanceID(context), "");
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Debug_get_isDebugBuild()
{
    const ApplicationHooks& hooks = GetApplicationHooks();
    return hooks.isDevelopmentBuild != nullptr && hooks.isDevelopmentBuild();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Debug_INTERNAL_CALL_DrawLine(const ScriptingVector3*, const ScriptingVector3*,
                                                                  const ScriptingColor*, float, MonoBoolean)
{
    // Debug lines are drawn only in the editor.
}

ORVEX_INTERNAL_CALL void OrvexEngine_UnhandledExceptionHandler_NativeUnhandledExceptionHandler()
{
    // The crash report records an abnormal end; other threads carry on.
    if (CurrentThreadIsMainThread())
        std::abort();
}

ORVEX_INTERNAL_CALL void OrvexEngine_OrvexLogWriter_WriteStringToOrvexLog(ScriptingStringPtr text)
{
    if (text == nullptr)
        return;
    PrintConsole("%s", ScriptingStringToStdString(text).c_str());
}

} // namespace Orvex
