/*
 * Carries calls from the engine into script methods and turns the exceptions they throw into log
 * entries. ScriptingArguments gathers the arguments in the pointer array that mono_runtime_invoke
 * expects, and the invocation records pair them with a method and an object. Invocations through
 * these records pass through ScriptingInvokeMethod, which refuses a thread not attached to the
 * runtime. Invoke does not validate the method or the arguments, so Check has to come first where
 * they may be wrong. A thrown exception is handed to the caller and can also go through
 * ExceptionToLogRecord, which gathers its message, stack trace, file and line for the log.
 */
#include "engine/scripting/ScriptingInvocation.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingRuntime.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex
{
// ---------------------------------------------------------------------------
// Arguments

ScriptingArguments::ScriptingArguments(const ScriptingArguments& other)
{
    *this = other;
}

ScriptingArguments& ScriptingArguments::operator=(const ScriptingArguments& other)
{
    m_Count = other.m_Count;
    for (int i = 0; i < kMaxArguments; ++i)
    {
        m_Values[i] = other.m_Values[i];
        m_Types[i] = other.m_Types[i];
        // A value argument points into its own object's m_Values, so copying that pointer would
        // tie the copy to the other object's lifetime. Such a pointer is moved to the same slot
        // here, while references to managed objects are copied as they are.
        const bool isValue = i < m_Count && other.m_Pointers[i] == &other.m_Values[i];
        m_Pointers[i] = isValue ? &m_Values[i] : other.m_Pointers[i];
    }
    return *this;
}

bool ScriptingArguments::Reserve()
{
    // On a full list the new argument is dropped and the earlier ones stay, so the caller's later
    // call goes ahead with fewer arguments than it added.
    if (m_Count < kMaxArguments)
        return true;
    ReportLogEntry("A script call takes at most 10 arguments; the argument is ignored", 0, "", __LINE__, kLogModeError);
    return false;
}

void ScriptingArguments::AddValue(ArgumentType type, std::uint32_t bits)
{
    if (!Reserve())
        return;
    m_Values[m_Count] = bits;
    // The runtime takes value-type arguments by address, so the slot points at the stored bits,
    // which must stay in place until the call is over.
    m_Pointers[m_Count] = &m_Values[m_Count];
    m_Types[m_Count] = type;
    ++m_Count;
}

void ScriptingArguments::AddReference(ArgumentType type, void* reference)
{
    if (!Reserve())
        return;
    // For a reference type the runtime expects the object pointer itself, not the address of a
    // variable holding it. Null is a valid argument and still takes up a slot.
    m_Pointers[m_Count] = reference;
    m_Types[m_Count] = type;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value)
{
    AddValue(kBoolean, value ? 1u : 0u);
}

void ScriptingArguments::AddInt(int value)
{
    AddValue(kInt, static_cast<std::uint32_t>(value));
}

void ScriptingArguments::AddFloat(float value)
{
    std::uint32_t bits;
    // Copies the bit pattern: 1.0f must arrive as 0x3F800000, where a cast to an integer would
    // store 1.
    std::memcpy(&bits, &value, sizeof(bits));
    AddValue(kFloat, bits);
}

void ScriptingArguments::AddString(const char* text)
{
    AddReference(kString, CreateScriptingString(text));
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    AddReference(kObject, object);
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    AddReference(kArray, array);
}

void ScriptingArguments::AdjustArgumentsToMatchMethod(const ScriptingMethod& method)
{
    // Drops surplus arguments from the end: three arguments for a method of one parameter leave
    // the first. Too few are not filled up, and ParametersMatch then answers false.
    m_Count = std::min(m_Count, ScriptingMethodGetParameterCount(method.monoMethod));
}

bool ScriptingArguments::ParametersMatch(const ScriptingMethod& method) const
{
    if (ScriptingMethodGetParameterCount(method.monoMethod) != m_Count)
        return false;
    for (int i = 0; i < m_Count; ++i)
    {
        // Only non-null objects have their class compared with the parameter's. Values, strings,
        // arrays and null pass on the count alone, so the caller must add them in the types the
        // method declares.
        if (m_Types[i] != kObject || m_Pointers[i] == nullptr)
            continue;
        ScriptingClassPtr argumentClass = mono_object_get_class(static_cast<ScriptingObjectPtr>(m_Pointers[i]));
        if (!ScriptingClassIsSubclassOf(argumentClass, ScriptingMethodGetParameterClass(method.monoMethod, i)))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Invocation records

ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObjectPtr object,
                                         ScriptingArguments& arguments, ScriptingExceptionPtr* exceptionOut)
{
    *exceptionOut = nullptr;
    // Calling the runtime from a thread it does not know would corrupt it.
    if (!CheckCurrentThreadAttachedToScriptRuntime())
        return nullptr;
    // A null result does not by itself mean failure: a void method and a method returning null
    // give it too, so callers look at *exceptionOut.
    return mono_runtime_invoke(method->monoMethod, object, arguments.GetArgumentPointers(), exceptionOut);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWith(ScriptingArguments& arguments,
                                                         ScriptingExceptionPtr* exceptionOut)
{
    *exceptionOut = nullptr;
    // Cleared before each call, so that a record used again does not still show the exception of
    // an earlier call.
    exception = nullptr;
    ScriptingObjectPtr result = ScriptingInvokeMethod(method, object, arguments, exceptionOut);
    if (*exceptionOut == nullptr)
        return result;
    // The exception stays in the record as well as in *exceptionOut, whether or not logging is on.
    exception = *exceptionOut;
    if (logException)
        LogScriptException(exception, logContext, "");
    return nullptr;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke(ScriptingExceptionPtr* exceptionOut)
{
    ScriptingArguments none;
    return InvokeWith(none, exceptionOut);
}

bool ScriptingInvocationNoArgs::Check()
{
    // Comes first because the messages below read the method's name and its isInstance flag.
    if (method == nullptr)
    {
        ReportLogEntry("Failed to call function because it was null", 0, "", 50, kLogModeError);
        return false;
    }
    const char* name = ScriptingMethodGetName(method->monoMethod);
    if (method->isInstance && object == nullptr)
    {
        ReportLogEntry(
            LogFormat("Failed to call instance function %s because the no object was provided", name).c_str(), 0, "",
            59, kLogModeError, logContext);
        return false;
    }
    // An object given to a static method is refused too, so a record reused for a static method
    // needs its object reset to null.
    if (!method->isInstance && object != nullptr)
    {
        ReportLogEntry(LogFormat("Failed to call static function %s because an object was provided", name).c_str(), 0,
                       "", 66, kLogModeError, logContext);
        return false;
    }
    return true;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    // The caller passes no place for the exception, but can still read it from the record's
    // exception member afterwards.
    ScriptingExceptionPtr local = nullptr;
    return Invoke(&local);
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeChecked()
{
    return Check() ? Invoke() : nullptr;
}

bool ScriptingInvocationNoArgs::InvokeBool(ScriptingExceptionPtr* exceptionOut)
{
    ScriptingObjectPtr result = Invoke(exceptionOut);
    // Null is ruled out before unboxing. It also comes back from a void method or a thread that is
    // not attached, and both count as false here.
    if (*exceptionOut != nullptr || result == nullptr)
        return false;
    if (method->fastMonoMethod != nullptr)
        return true;
    return *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
{
    // Without a manager no lookup takes place. Check reports a null method and
    // AdjustArgumentsToMatchMethod skips it, but Invoke uses the method untested.
    if (MonoManager* manager = GetMonoManagerPtr())
        method = manager->GetMethodRegistry().GetMethod(klass, methodName, kSearchAnyMethod);
}

ScriptingObjectPtr ScriptingInvocation::Invoke(ScriptingExceptionPtr* exceptionOut)
{
    return InvokeWith(m_Arguments, exceptionOut);
}

bool ScriptingInvocation::Check()
{
    if (!ScriptingInvocationNoArgs::Check())
        return false;
    // Safe to dereference, as the base check has already refused a null method. A mismatch answers
    // false without a log entry, unlike the failures of the base check.
    return m_Arguments.ParametersMatch(*method);
}

void ScriptingInvocation::AdjustArgumentsToMatchMethod()
{
    if (method != nullptr)
        m_Arguments.AdjustArgumentsToMatchMethod(*method);
}

ScriptingObjectPtr InvokeScriptMethodLogged(MonoMethod* method, void** arguments, ScriptingExceptionPtr* exceptionOut)
{
    ScriptingExceptionPtr local = nullptr;
    // Callers may pass null when the log entry is enough for them; the code below then still has a
    // place to read the exception from.
    if (exceptionOut == nullptr)
        exceptionOut = &local;
    *exceptionOut = nullptr;
    if (!CheckCurrentThreadAttachedToScriptRuntime())
        return nullptr;
    // No object is passed, so the method must be static.
    ScriptingObjectPtr result = mono_runtime_invoke(method, nullptr, arguments, exceptionOut);
    if (*exceptionOut == nullptr)
        return result;
    // The exception is logged here and also stays in *exceptionOut, so a caller that logs it again
    // would produce a second entry.
    LogScriptException(*exceptionOut, 0, "");
    return nullptr;
}

// ---------------------------------------------------------------------------
// Exceptions into the log

void ExtractFileAndLineFromStackTrace(const std::string& stackTrace, const std::string& projectFolder,
                                      std::string& file, int& line)
{
    struct Frame
    {
        std::string file;
        int line;
    };
    std::vector<Frame> frames;
    static const char kOpener[] = "(at ";
    for (size_t at = stackTrace.find(kOpener); at != std::string::npos; at = stackTrace.find(kOpener, at + 1))
    {
        const size_t begin = at + sizeof(kOpener) - 1;
        const size_t end = stackTrace.find(')', begin);
        // Searching backwards from the bracket finds the last colon, so the drive colon in
        // "C:/Game/A.cs:7" stays part of the path. A colon before begin lies outside this frame,
        // which then has no line number and is skipped.
        const size_t colon = stackTrace.rfind(':', end);
        if (end == std::string::npos || colon == std::string::npos || colon < begin)
            continue;
        std::string path = stackTrace.substr(begin, colon - begin);
        std::replace(path.begin(), path.end(), '\\', '/');
        frames.push_back({path, std::atoi(stackTrace.substr(colon + 1, end - colon - 1).c_str())});
    }

    file.clear();
    line = -1;
    if (frames.empty())
        return;
    const Frame* chosen = &frames[0];
    // A frame inside the class library or the engine says less than the script's own.
    if (PathIsAbsolute(chosen->file) && !chosen->file.starts_with(projectFolder))
    {
        auto relative = std::find_if(frames.begin() + 1, frames.end(),
                                     [](const Frame& frame) { return !PathIsAbsolute(frame.file); });
        if (relative != frames.end())
            chosen = &*relative;
    }
    file = chosen->file;
    line = chosen->line;
}

ScriptExceptionRecord ExceptionToLogRecord(ScriptingExceptionPtr exception)
{
    ScriptExceptionRecord record;
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingMethod* extract = common != nullptr ? common->Method(kCommonExtractStringFromExceptionInternal) : nullptr;
    if (extract == nullptr)
    {
        // Without the managed extractor the class name serves as the message, and the stack trace,
        // file and line are not filled in.
        record.message = mono_class_get_name(mono_object_get_class(exception));
        return record;
    }

    MonoString* message = nullptr;
    MonoString* stackTrace = nullptr;
    // The exception is passed as the object itself, while the two strings are passed by address so
    // that the managed method can write them.
    void* arguments[] = {exception, &message, &stackTrace};
    ScriptingExceptionPtr failure = nullptr;
    mono_runtime_invoke(extract->monoMethod, nullptr, arguments, &failure);
    // Tested before the strings are read, since a method that threw may not have set them. The
    // failure is reported by class name alone: extracting its text the same way could throw again.
    if (failure != nullptr)
    {
        ReportLogEntry(LogFormat("Couldn't extract exception string from exception (another exception of class '%s' "
                                 "was thrown while processing the stack trace)",
                                 mono_class_get_name(mono_object_get_class(failure)))
                           .c_str(),
                       0, "", __LINE__, kLogModeError);
        return record;
    }
    record.message = ScriptingStringToStdString(message);
    record.rawStackTrace = ScriptingStringToStdString(stackTrace);
    PostprocessStackTrace(record.rawStackTrace.c_str(), record.processedStackTrace);
    // Reads the processed trace, so it has to follow PostprocessStackTrace.
    ExtractFileAndLineFromStackTrace(record.processedStackTrace, GetWorkingDirectory(), record.file, record.line);
    return record;
}

void LogScriptException(ScriptingExceptionPtr exception, int contextInstanceID, const char* prefix)
{
    if (exception == nullptr)
        return;
    ScriptExceptionRecord record = ExceptionToLogRecord(exception);
    // The prefix is joined on without a separator, so it must bring its own. It changes the
    // message alone, not the traces.
    if (prefix != nullptr && prefix[0] != '\0')
        record.message = prefix + record.message;
    WriteLogEntry(record.message.c_str(), record.processedStackTrace.c_str(), record.rawStackTrace.c_str(), 0,
                  record.file.c_str(), record.line, kLogModeScriptException, contextInstanceID, 0);
}

} // namespace Orvex
