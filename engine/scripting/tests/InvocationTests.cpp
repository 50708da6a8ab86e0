/*
 * Runs managed methods of the test scripts through ScriptingInvocation and checks what comes back,
 * what is refused and what reaches the log. A test names a class and a method, appends arguments
 * in parameter order, then uses Check, Invoke or the combined InvokeChecked; results arrive as
 * managed objects that small helpers turn into C++ values. An exception thrown by a script ends up
 * in the invocation's exception field and, unless logException is off, in the log that
 * ConsoleCapture records. The last tests leave invocations aside and hand stack traces, or an
 * object that is no exception, straight to the logging functions.
 */
#include "engine/base/Log.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// The cast is unchecked, so this is only for calls whose managed method returns a string.
std::string Text(ScriptingObjectPtr result)
{
    return ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(result));
}

// Reads the value in place inside its box: the result must be a boxed Int32 and not null, which is
// what a call that threw gives back.
int Unbox(ScriptingObjectPtr result)
{
    return *static_cast<int*>(mono_object_unbox(result));
}

// The elements start at zero; the tests look only at the length.
ScriptingArrayPtr IntArray(int length)
{
    return mono_array_new(mono_domain_get(), mono_get_int32_class(), length);
}

} // namespace

// Describe answers with one field per argument, separated by bars, so a lost or swapped argument
// shows up in its position.
TEST(ScriptInvocation, PassesEveryArgumentKind)
{
    ScriptingInvocation invocation(TestClass("StaticCalls"), "Describe");
    ScriptingArguments& arguments = invocation.Arguments();
    arguments.AddBoolean(true);
    arguments.AddInt(-42);
    arguments.AddFloat(0.25f);
    arguments.AddString("hi");
    // For the object argument the answer holds the type name, "String", and not the text; that
    // tells it apart from the string argument before it.
    arguments.AddObject(reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("boxed")));
    arguments.AddArray(IntArray(3));
    const int kinds[] = {ScriptingArguments::kBoolean, ScriptingArguments::kInt,    ScriptingArguments::kFloat,
                         ScriptingArguments::kString,  ScriptingArguments::kObject, ScriptingArguments::kArray};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kinds[i], arguments.GetType(i));

    ASSERT_TRUE(invocation.Check());
    EXPECT_EQ("True|-42|0.25|'hi'|String|3", Text(invocation.InvokeChecked()));

    // A copy of the block carries its own values.
    ScriptingInvocation copy = invocation;
    EXPECT_EQ("True|-42|0.25|'hi'|String|3", Text(copy.Invoke()));
}

// Each kind of null has its own mark in the answer: '' for the string, null for the object and -1
// for the array's length.
TEST(ScriptInvocation, NullReferencesAndBadTextArriveAsNullAndEmpty)
{
    ScriptingInvocation describe(TestClass("StaticCalls"), "Describe");
    describe.Arguments().AddBoolean(false);
    describe.Arguments().AddInt(0);
    describe.Arguments().AddFloat(-1.5f);
    describe.Arguments().AddString(nullptr);
    describe.Arguments().AddObject(nullptr);
    describe.Arguments().AddArray(nullptr);
    EXPECT_EQ("False|0|-1.5|''|null|-1", Text(describe.Invoke()));

    ScriptingInvocation length(TestClass("StaticCalls"), "TextLength");
    // In UTF-8 the byte C3 opens a two-byte sequence, but 28 is no continuation byte (80 to BF),
    // so the text is invalid and arrives with length 0 instead of as a broken string.
    length.Arguments().AddString("\xC3\x28");
    EXPECT_EQ(0, Unbox(length.Invoke()));
}

TEST(ScriptInvocation, ChecksRefuseMismatchedCalls)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingInvocation none;
    EXPECT_FALSE(none.Check());
    // A refused call gives null and does not run, so null alone does not tell a refusal from a
    // method that returned null.
    EXPECT_EQ(nullptr, none.InvokeChecked());
    EXPECT_TRUE(log.Contains("Failed to call function because it was null"));

    ScriptingInvocation instance(TestClass("Instance"), "Get");
    EXPECT_FALSE(instance.Check());
    EXPECT_TRUE(log.Contains("Failed to call instance function Get because the no object was provided"));
    // Allocation alone runs no constructor and leaves the fields zeroed; the next call runs the
    // default constructor.
    instance.object = mono_object_new(mono_domain_get(), TestClass("Instance"));
    mono_runtime_object_init(instance.object);
    ASSERT_TRUE(instance.Check());
    EXPECT_EQ(3, Unbox(instance.InvokeChecked()));

    ScriptingInvocation staticWithObject(TestClass("StaticCalls"), "Bump");
    staticWithObject.object = instance.object;
    EXPECT_FALSE(staticWithObject.Check());
    EXPECT_TRUE(log.Contains("Failed to call static function Bump because an object was provided"));

    // Object arguments must be assignable to their parameters.
    ScriptingInvocation component(TestClass("StaticCalls"), "TakesComponent");
    // The argument is an instance of the class Instance, which the parameter does not accept, so
    // the call is refused before any managed code sees the wrong type.
    component.Arguments().AddObject(instance.object);
    EXPECT_FALSE(component.Check());
}

// Bump takes no parameters: with one integer too many Check fails, and adjusting cuts the count
// from 1 to 0, after which it passes.
TEST(ScriptInvocation, ExtraArgumentsAreDroppedOnlyWhenAdjusted)
{
    ScriptingInvocation bump(TestClass("StaticCalls"), "Bump");
    bump.Arguments().AddInt(1);
    EXPECT_FALSE(bump.Check());
    bump.AdjustArgumentsToMatchMethod();
    EXPECT_EQ(0, bump.Arguments().GetCount());
    EXPECT_TRUE(bump.Check());

    // Adjusting never adds arguments.
    ScriptingInvocation negate(TestClass("StaticCalls"), "Negate");
    // Negate takes a boolean, yet the count stays at 0; no default value is filled in.
    negate.AdjustArgumentsToMatchMethod();
    EXPECT_EQ(0, negate.Arguments().GetCount());
}

TEST(ScriptInvocation, AnEleventhArgumentIsRefused)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingArguments arguments;
    // Runs eleven times, with the values 0 to 10. The last add is logged and dropped, so the count
    // stays at 10.
    for (int i = 0; i < ScriptingArguments::kMaxArguments + 1; ++i)
        arguments.AddInt(i);
    EXPECT_EQ(ScriptingArguments::kMaxArguments, arguments.GetCount());
    EXPECT_TRUE(log.Contains("at most 10 arguments"));
}

TEST(ScriptInvocation, InvokeBoolReadsTheBoxedResult)
{
    ScriptingInvocation negate(TestClass("StaticCalls"), "Negate");
    negate.Arguments().AddBoolean(false);
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_TRUE(negate.InvokeBool(&exception));
    EXPECT_EQ(nullptr, exception);

    ScriptingInvocation throws(TestClass("StaticCalls"), "Throw");
    throws.logException = false;
    // A call that throws reads as false, just like a method that returned false; only the
    // exception tells the two apart. It was null after the call before, so a value here comes from
    // this one.
    EXPECT_FALSE(throws.InvokeBool(&exception));
    EXPECT_NE(nullptr, exception);
}

TEST(ScriptExceptions, AreLoggedWithTheirStackTraceAndNeverPropagate)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingInvocation invocation(TestClass("StaticCalls"), "Throw");
    invocation.logContext = 1234;
    EXPECT_EQ(nullptr, invocation.InvokeChecked());
    ASSERT_NE(nullptr, invocation.exception);

    const std::vector<CapturedLogEntry> entries = log.Entries();
    // One exception makes one entry, with the type and text as its message and the frames kept
    // apart in stackTrace.
    ASSERT_EQ(1u, entries.size()) << log.Text();
    EXPECT_EQ("InvalidOperationException: boom", entries[0].message);
    EXPECT_EQ(kLogTypeException, entries[0].type);
    EXPECT_NE(std::string::npos, entries[0].stackTrace.find("ScriptTests.StaticCalls.Throw")) << entries[0].stackTrace;
    // The test scripts come with their symbols: the entry names the throwing line.
    EXPECT_NE(std::string::npos, entries[0].stackTrace.find("TestScripts.cs:")) << entries[0].stackTrace;
    EXPECT_TRUE(log.Contains("managed/TestScripts.cs Line: ")) << log.Text();
}

TEST(ScriptExceptions, AWrappedExceptionNamesTheInnermostAndListsEveryLevel)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingInvocation invocation(TestClass("StaticCalls"), "ThrowWrapped");
    EXPECT_EQ(nullptr, invocation.Invoke());
    const std::vector<CapturedLogEntry> entries = log.Entries();
    ASSERT_EQ(1u, entries.size());
    // The message comes from the inner exception; the outer one appears only in the stack trace,
    // as a "Rethrow as" line, and both levels share a single entry.
    EXPECT_EQ("InvalidOperationException: boom", entries[0].message);
    EXPECT_NE(std::string::npos, entries[0].stackTrace.find("Rethrow as ArgumentException: outer"))
        << entries[0].stackTrace;
}

TEST(ScriptExceptions, AreOnlyStoredWhenLoggingIsOff)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingInvocation invocation(TestClass("StaticCalls"), "Throw");
    invocation.logException = false;
    ScriptingExceptionPtr exception = nullptr;
    EXPECT_EQ(nullptr, invocation.Invoke(&exception));
    EXPECT_NE(nullptr, exception);
    // The out parameter and the invocation's own field receive the same exception object.
    EXPECT_EQ(exception, invocation.exception);
    EXPECT_TRUE(log.Entries().empty());

    // A plain call afterwards clears the record's exception.
    ScriptingInvocation negate(TestClass("StaticCalls"), "Negate");
    negate.Arguments().AddBoolean(true);
    // Plants an old exception by hand, so the null below shows that the call itself cleared the
    // field.
    negate.exception = exception;
    negate.Invoke();
    EXPECT_EQ(nullptr, negate.exception);
}

TEST(ScriptExceptions, FileAndLineComeFromTheFirstProjectFrame)
{
    struct Case
    {
        const char* trace;
        const char* file;
        int line;
    };
    // A relative path, or one under the project folder, counts as a project frame. In the second
    // case /usr/src/lib.cs:5 is passed over for Assets/Player.cs:12. With no project frame, as in
    // the fourth, the outside frame is used, its backslashes turned into slashes. A trace without
    // any "(at ...)" gives an empty file and line -1.
    const Case cases[] = {
        {"Game.Player:Update () (at Assets/Player.cs:12)\n", "Assets/Player.cs", 12},
        {"Lib:Call () (at /usr/src/lib.cs:5)\nGame.Player:Update () (at Assets/Player.cs:12)\n", "Assets/Player.cs",
         12},
        {"Game:Run () (at /project/Game.cs:7)\n", "/project/Game.cs", 7},
        {"Lib:Call () (at C:\\src\\lib.cs:9)\n", "C:/src/lib.cs", 9},
        {"Game.Player:Update ()\n", "", -1},
    };
    for (const Case& c : cases)
    {
        // Neither starting value is a right answer for any case, so the last one also shows that
        // both outputs are overwritten when nothing is found.
        std::string file = "stale";
        int line = 0;
        ExtractFileAndLineFromStackTrace(c.trace, "/project", file, line);
        EXPECT_EQ(c.file, file) << c.trace;
        EXPECT_EQ(c.line, line) << c.trace;
    }
}

TEST(ScriptExceptions, RawStackTracesAreCleanedForTheLog)
{
    const std::string project = DataFolder() + "/";
    // The three frames take three paths. The first loses its "at" and its bracketed offset, and
    // its file becomes relative to the project. The second has no source file, only a name in
    // angle brackets, so it keeps just the method. The wrapper frame is dropped whole.
    const std::string raw = "  at Game.Player.Jump (System.Int32 height) [0x00012] in " + project +
                            "Assets/Player.cs:31 \n"
                            "  at Game.Player.Update () [0x00001] in <5a2b9c>:0 \n"
                            "  at (wrapper managed-to-native) System.Reflection.RuntimeMethodInfo.InternalInvoke\n";
    std::string cleaned;
    PostprocessStackTrace(raw.c_str(), cleaned);
    EXPECT_EQ("Game.Player.Jump (System.Int32 height) (at Assets/Player.cs:31)\nGame.Player.Update ()\n", cleaned);

    std::string file;
    int line = 0;
    // The cleaned form is the one this function reads, so a change to the "(at file:line)" layout
    // has to be made in both.
    ExtractFileAndLineFromStackTrace(cleaned, DataFolder(), file, line);
    EXPECT_EQ("Assets/Player.cs", file);
    EXPECT_EQ(31, line);

    // The string still holds the trace from above; null input must empty it, not leave it as it
    // was.
    PostprocessStackTrace(nullptr, cleaned);
    EXPECT_EQ("", cleaned);
}

TEST(ScriptExceptions, AnExceptionWhoseTextCannotBeExtractedIsStillLogged)
{
    ConsoleCapture log(LogEntries::kCollect);
    // Not an exception at all: the managed extraction itself throws.
    LogScriptException(reinterpret_cast<ScriptingExceptionPtr>(CreateScriptingString("not an exception")), 0);
    EXPECT_TRUE(log.Contains("Couldn't extract exception string from exception (another exception of class "
                             "'ArgumentException' was thrown while processing the stack trace)"))
        << log.Text();
    const std::vector<CapturedLogEntry> entries = log.Entries();
    // The first entry reports the failed extraction, the second is the exception itself with an
    // empty message.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("", entries[1].message);
    EXPECT_EQ(kLogTypeException, entries[1].type);
}

} // namespace Orvex
