#pragma once

// The one way native code calls scripts: an invocation record naming a
// method, its target and up to 10 typed arguments. A managed exception is
// caught in the record and logged, never passed into native code.
//
//   ScriptingInvocation invocation(klass, "OnScore");
//   invocation.object = instance;
//   invocation.Arguments().AddInt(10);
//   invocation.InvokeChecked();

#include "engine/scripting/ScriptingMethod.h"

#include <cstdint>
#include <string>

namespace Orvex
{
class ScriptingArguments
{
public:
    static constexpr int kMaxArguments = 10;

    enum ArgumentType : int
    {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kArray = 6,
    };

    ScriptingArguments() = default;
    // Value arguments point into the block itself; a copy points into its own.
    ScriptingArguments(const ScriptingArguments& other);
    ScriptingArguments& operator=(const ScriptingArguments& other);

    // An 11th argument is refused with an error instead of overrunning the block.
    void AddBoolean(bool value);
    void AddInt(int value);
    void AddFloat(float value);
    void AddString(const char* text);
    void AddString(const std::string& text) { AddString(text.c_str()); }
    void AddObject(ScriptingObjectPtr object);
    void AddArray(ScriptingArrayPtr array);

    void** GetArgumentPointers() { return m_Pointers; }
    int GetCount() const { return m_Count; }
    int GetType(int index) const { return m_Types[index]; }

    // Lowers the count to the method's parameter count; never raises it.
    void AdjustArgumentsToMatchMethod(const ScriptingMethod& method);
    // Same parameter count, and every object argument assignable to its parameter.
    bool ParametersMatch(const ScriptingMethod& method) const;

private:
    bool Reserve();
    void AddValue(ArgumentType type, std::uint32_t bits);
    void AddReference(ArgumentType type, void* reference);

    std::uint32_t m_Values[kMaxArguments] = {};
    void* m_Pointers[kMaxArguments] = {};
    int m_Types[kMaxArguments] = {};
    int m_Count = 0;
};

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod* method_) : method(method_) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The managed result, or null after an exception (stored in *exceptionOut).
    virtual ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exceptionOut);
    virtual bool Check();

    ScriptingObjectPtr Invoke();
    ScriptingObjectPtr InvokeChecked();
    // For a method returning bool (a coroutine's MoveNext); false after an exception.
    bool InvokeBool(ScriptingExceptionPtr* exceptionOut);

    ScriptingMethod* method = nullptr;
    ScriptingObjectPtr object = nullptr;
    int logContext = 0; // instance ID named in log messages
    int classContextForProfiler = 0;
    bool objectInstanceIDContextForProfiler = true;
    bool logException = true;
    ScriptingExceptionPtr exception = nullptr;

protected:
    ScriptingObjectPtr InvokeWith(ScriptingArguments& arguments, ScriptingExceptionPtr* exceptionOut);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod* method_) : ScriptingInvocationNoArgs(method_) {}
    // Looks the method up in the manager's method registry.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    using ScriptingInvocationNoArgs::Invoke;
    ScriptingObjectPtr Invoke(ScriptingExceptionPtr* exceptionOut) override;
    bool Check() override;

    ScriptingArguments& Arguments() { return m_Arguments; }
    void AdjustArgumentsToMatchMethod();

private:
    ScriptingArguments m_Arguments;
};

// Calls a runtime method directly (static or with the receiver in arguments);
// a thread that is not attached is refused; an exception is logged.
ScriptingObjectPtr InvokeScriptMethodLogged(MonoMethod* method, void** arguments, ScriptingExceptionPtr* exceptionOut);

// Calls a method record on an object; null and *exceptionOut after an exception.
ScriptingObjectPtr ScriptingInvokeMethod(ScriptingMethod* method, ScriptingObjectPtr object,
                                         ScriptingArguments& arguments, ScriptingExceptionPtr* exceptionOut);

// Writes one exception entry (mode 0x20104) with the exception's message and
// post-processed stack trace; the entry's file and line come from the first frame.
void LogScriptException(ScriptingExceptionPtr exception, int contextInstanceID, const char* prefix = "");

// The log record of a managed exception.
struct ScriptExceptionRecord
{
    std::string message;
    std::string processedStackTrace;
    std::string rawStackTrace;
    std::string file;
    int line = -1;
};
ScriptExceptionRecord ExceptionToLogRecord(ScriptingExceptionPtr exception);
// The file and line of the first "(at file:line)" frame of a processed trace.
void ExtractFileAndLineFromStackTrace(const std::string& stackTrace, const std::string& projectFolder,
                                      std::string& file, int& line);

} // namespace Orvex
