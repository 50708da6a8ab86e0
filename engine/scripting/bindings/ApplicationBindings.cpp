// Internal calls of OrvexEngine.Application. State lives with the player and
// the operating system, reached through ApplicationHooks.

#include "engine/base/EngineVersion.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/ApplicationPaths.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>

namespace Orvex
{
namespace
{

// One table for the process, filled through GetApplicationHooks. Entries may be null, so the calls
// below test an entry before using it and otherwise do nothing or return a neutral value such as
// 0, false, null or an empty string.
ApplicationHooks s_Hooks;

// The platform number scripts see; isWebPlayer is derived from it too, so the two answers cannot
// disagree.
constexpr int kRuntimePlatform = 8;

std::string ToCpp(ScriptingStringPtr text)
{
    return ScriptingStringToStdString(text);
}

// Installed as the log hook by SetLogCallbackDefined. It passes message, stack trace and type in
// the order of the managed method's parameters, and drops the entry when the scripting classes or
// that method are not available.
void ForwardLogToScriptHandler(const std::string& message, const std::string& stackTrace, int logType)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* method = common != nullptr ? common->Method(kCommonCallLogCallback) : nullptr;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddString(message.c_str());
    invocation.Arguments().AddString(stackTrace.c_str());
    invocation.Arguments().AddInt(logType);
    invocation.Invoke();
}

} // namespace

// Stores the native pointer in the wrapper's m_Ptr field, where AsyncOperationOfWrapper reads it
// back. No operation gives null rather than an empty wrapper, so scripts can test the result.
ScriptingObjectPtr WrapAsyncOperation(void* operation)
{
    if (operation == nullptr)
        return nullptr;
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingClassPtr klass = common != nullptr ? common->Class(kCommonAsyncOperation) : nullptr;
    ScriptingObjectPtr wrapper = ScriptingInstantiateObject(klass);
    if (wrapper == nullptr)
        return nullptr;
    MonoClassField* field = mono_class_get_field_from_name(klass, "m_Ptr");
    // Mono copies a value-type field from the address it is given, hence the address of the
    // pointer and not the pointer itself.
    if (field != nullptr)
        mono_field_set_value(wrapper, field, &operation);
    return wrapper;
}

void* AsyncOperationOfWrapper(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    // Looked up on the object's actual class; Mono also searches the base classes, so a wrapper of
    // a derived class works as well.
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr");
    // Stays null when the class has no such field, so the caller gets null and not an undefined
    // pointer.
    void* operation = nullptr;
    if (field != nullptr)
        mono_field_get_value(wrapper, field, &operation);
    return operation;
}

// Returned by reference so that the player can fill or clear single entries in place.
ApplicationHooks& GetApplicationHooks()
{
    return s_Hooks;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_Quit()
{
    if (s_Hooks.quit != nullptr)
        s_Hooks.quit();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_CancelQuit()
{
    if (s_Hooks.cancelQuit != nullptr)
        s_Hooks.cancelQuit();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_loadedLevel()
{
    return s_Hooks.getLoadedLevel != nullptr ? s_Hooks.getLoadedLevel() : 0;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_loadedLevelName()
{
    return CreateScriptingStringFromStdString(s_Hooks.getLoadedLevelName != nullptr ? s_Hooks.getLoadedLevelName()
                                                                                    : std::string());
}

// Name and index are both handed on, and the hook decides which one counts. Without a hook the
// script receives null, not an operation that never finishes.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Application_LoadLevelAsync(ScriptingStringPtr name,
                                                                              std::int32_t index, MonoBoolean additive,
                                                                              MonoBoolean mustCompleteNextFrame)
{
    if (s_Hooks.loadLevelAsync == nullptr)
        return nullptr;
    return WrapAsyncOperation(s_Hooks.loadLevelAsync(ToCpp(name), index, additive != 0, mustCompleteNextFrame != 0));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_isLoadingLevel()
{
    return s_Hooks.isLoadingLevel != nullptr && s_Hooks.isLoadingLevel();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_levelCount()
{
    return s_Hooks.getLevelCount != nullptr ? s_Hooks.getLevelCount() : 0;
}

// Levels are not streamed here, so progress is complete for whatever name is given, even one that
// does not exist.
ORVEX_INTERNAL_CALL float OrvexEngine_Application_GetStreamProgressForLevelByName(ScriptingStringPtr)
{
    return 1.0f;
}

// Unlike the lookup by name, this checks the index: with 3 levels, index 2 gives 1.0 and index 3
// gives 0.0. Without a level-count hook there are 0 levels, so the result is 0.0 throughout.
ORVEX_INTERNAL_CALL float OrvexEngine_Application_GetStreamProgressForLevel(std::int32_t index)
{
    return index >= 0 && index < OrvexEngine_Application_get_levelCount() ? 1.0f : 0.0f;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_streamedBytes()
{
    return 0;
}

// A name needs the player's lookup, whereas the version by index below only compares with the
// level count.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_CanStreamedLevelBeLoadedByName(ScriptingStringPtr name)
{
    return s_Hooks.canStreamedLevelBeLoaded != nullptr && s_Hooks.canStreamedLevelBeLoaded(ToCpp(name));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_CanStreamedLevelBeLoaded(std::int32_t index)
{
    return index >= 0 && index < OrvexEngine_Application_get_levelCount();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_isPlaying()
{
    return s_Hooks.isPlaying != nullptr && s_Hooks.isPlaying();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_isEditor()
{
    return 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_isWebPlayer()
{
    // Both comparisons fail for the constant 8, so this is false.
    return kRuntimePlatform == 3 || kRuntimePlatform == 5;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_platform()
{
    return kRuntimePlatform;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_CaptureScreenshot(ScriptingStringPtr fileName, std::int32_t superSize)
{
    const std::string requested = ToCpp(fileName);
    std::string path;
    // The requested name is turned into a full path first, and a name that is refused ends the
    // call with an error. This happens before the hook is tested, so a bad name is reported even
    // when no hook is set.
    if (!ScreenshotPathInDocuments(requested, path))
    {
        ErrorStringFormat("CaptureScreenshot: '%s' is not a file name inside the user-file folder; no screenshot taken",
                          requested.c_str());
        return;
    }
    // The factor is limited rather than rejected: -2 becomes 0, and anything above
    // kMaxScreenshotSuperSize becomes that maximum.
    if (s_Hooks.captureScreenshot != nullptr)
        s_Hooks.captureScreenshot(path, std::clamp(superSize, 0, kMaxScreenshotSuperSize));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_runInBackground()
{
    return s_Hooks.getRunInBackground != nullptr && s_Hooks.getRunInBackground();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_set_runInBackground(MonoBoolean value)
{
    if (s_Hooks.setRunInBackground != nullptr)
        s_Hooks.setRunInBackground(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_DontDestroyOnLoad(ScriptingObjectPtr object)
{
    // Scripts can hold a managed object whose native side is already destroyed; such a call is
    // ignored without an error.
    if (object == nullptr || !IsScriptingObjectAlive(object) || s_Hooks.dontDestroyOnLoad == nullptr)
        return;
    // The cached pointer can still be null for an object that passed the test above, so it is
    // checked before it is dereferenced.
    if (Object* native = ScriptingObjectGetCachedPtr(object))
        s_Hooks.dontDestroyOnLoad(*native);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_dataPath()
{
    return CreateScriptingStringFromStdString(GetDataFolderPath());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_streamingAssetsPath()
{
    return CreateScriptingStringFromStdString(GetStreamingAssetsFolderPath());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_persistentDataPath()
{
    return CreateScriptingStringFromStdString(GetPersistentDataFolderPath());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_temporaryCachePath()
{
    return CreateScriptingStringFromStdString(GetTemporaryCacheFolderPath());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_srcValue()
{
    return CreateScriptingStringFromStdString(s_Hooks.getSrcValue != nullptr ? s_Hooks.getSrcValue() : std::string());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_absoluteURL()
{
    return CreateScriptingStringFromStdString(s_Hooks.getAbsoluteURL != nullptr ? s_Hooks.getAbsoluteURL()
                                                                                : std::string());
}

// There is no host page to run the script text, so it is only written to the log.
ORVEX_INTERNAL_CALL void OrvexEngine_Application_Internal_ExternalCall(ScriptingStringPtr script)
{
    LogStringFormat("External Call: %s", ToCpp(script).c_str());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_orvexVersion()
{
    return CreateScriptingString(GetEngineVersionString());
}

// This number comes from the player's hook, while orvexVersion above reports the engine's own
// version string.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_GetBuildOrvexVersion()
{
    return s_Hooks.getBuildVersion != nullptr ? s_Hooks.getBuildVersion() : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_GetNumericOrvexVersion(ScriptingStringPtr text)
{
    // The temporary string lives until the end of the full expression, so the character pointer
    // stays valid while it is parsed.
    return static_cast<std::int32_t>(ParseVersionNumber(ToCpp(text).c_str()));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_get_webSecurityEnabled()
{
    return 0;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_Application_get_webSecurityHostUrl()
{
    return CreateScriptingString("");
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_OpenURL(ScriptingStringPtr url)
{
    // Only web and mail links go to the system, as one argument: never through a shell.
    const std::string text = ToCpp(url);
    // Tested before the hook, so a refused URL is logged even where nothing could open it.
    if (!IsOpenableURL(text))
    {
        ErrorStringFormat("OpenURL: only http, https and mailto URLs can be opened; '%s' is refused", text.c_str());
        return;
    }
    if (s_Hooks.openURL != nullptr)
        s_Hooks.openURL(text);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_CommitSuicide(std::int32_t mode)
{
    // A release build must not let a script end the process on purpose.
    if (s_Hooks.isDevelopmentBuild == nullptr || !s_Hooks.isDevelopmentBuild())
    {
        ErrorString("CommitSuicide is only available in development builds");
        return;
    }
    switch (mode)
    {
    case 0:
        PrintConsole("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        std::raise(SIGSEGV);
        // Ends the process even if a signal handler returns from the SIGSEGV. Since abort does not
        // return, control cannot fall into the next case.
        std::abort();
    case 1:
        FatalErrorString("Intentionally caused fatal error");
        break;
    case 2:
        std::abort();
    // Unknown modes do nothing, even in a development build.
    default:
        break;
    }
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_targetFrameRate()
{
    return s_Hooks.getTargetFrameRate != nullptr ? s_Hooks.getTargetFrameRate() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_set_targetFrameRate(std::int32_t framesPerSecond)
{
    if (s_Hooks.setTargetFrameRate != nullptr)
        s_Hooks.setTargetFrameRate(framesPerSecond);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_systemLanguage()
{
    return s_Hooks.getSystemLanguage != nullptr ? s_Hooks.getSystemLanguage() : 0;
}

// Turning the callback off passes a null hook, which replaces the forwarder. The second flag is
// handed to the log code along with it and tells whether the handler is meant for threaded use.
ORVEX_INTERNAL_CALL void OrvexEngine_Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetScriptLogHook(defined != 0 ? &ForwardLogToScriptHandler : nullptr, threaded != 0);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_backgroundLoadingPriority()
{
    return s_Hooks.getBackgroundLoadingPriority != nullptr ? s_Hooks.getBackgroundLoadingPriority() : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Application_set_backgroundLoadingPriority(std::int32_t priority)
{
    if (s_Hooks.setBackgroundLoadingPriority != nullptr)
        s_Hooks.setBackgroundLoadingPriority(priority);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_get_internetReachability()
{
    return s_Hooks.getInternetReachability != nullptr ? s_Hooks.getInternetReachability() : 0;
}

// The result is an asynchronous operation because the answer comes later, through
// replyToUserAuthorization. Null means that no request was made or that the hook returned no
// operation.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Application_RequestUserAuthorization(std::int32_t mode)
{
    if (s_Hooks.requestUserAuthorization == nullptr)
        return nullptr;
    return WrapAsyncOperation(s_Hooks.requestUserAuthorization(mode));
}

// All requested bits must be granted, not just one: with authorized mask 1, mode 1 is true but
// mode 3 is false, since 1 & 3 is 1. Mode 0 asks for nothing and is true.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Application_HasUserAuthorization(std::int32_t mode)
{
    const int authorized = s_Hooks.getAuthorizedMask != nullptr ? s_Hooks.getAuthorizedMask() : 0;
    return (authorized & mode) == mode;
}

// Passes a script's answer to the pending request on to the player. The second flag is accepted
// for the managed signature and ignored.
ORVEX_INTERNAL_CALL void OrvexEngine_Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean)
{
    if (s_Hooks.replyToUserAuthorization == nullptr)
        return;
    // The mask of the pending request decides whether a script may grant it; without that hook it
    // counts as 0 and the reply passes unchanged.
    const int requested = s_Hooks.getRequestedMask != nullptr ? s_Hooks.getRequestedMask() : 0;
    bool granted = reply != 0;
    // The user answers for the camera and the microphone, not a script.
    if (granted && (requested & kUserConsentCapabilities) != 0)
    {
        ErrorStringFormat("ReplyToUserAuthorizationRequest: capabilities %d need the user's own consent; a script "
                          "cannot grant them, the request is refused",
                          requested & kUserConsentCapabilities);
        // One such capability turns down the whole request, including other capabilities asked for
        // with it. A refusal by the script never reaches this branch.
        granted = false;
    }
    // Called for refusals too, so that the request receives an answer and does not stay pending.
    s_Hooks.replyToUserAuthorization(granted);
}

// Gives scripts the same mask that the reply above checks, or 0 when there is no hook.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Application_GetUserAuthorizationRequestMode_Internal()
{
    return s_Hooks.getRequestedMask != nullptr ? s_Hooks.getRequestedMask() : 0;
}

} // namespace Orvex
