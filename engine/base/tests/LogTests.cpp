/*
 * Pins down how a log entry travels: an optional preprocess hook may rewrite it, then it is
 * printed to the console and handed to the script hook. Console output is observed through
 * ConsoleCapture, script hook calls through a shared static list. Hooks are process-wide settings,
 * so each test that installs one must remove it again, through ScriptHook's destructor or an
 * explicit null, or it would leak into later tests.
 */
#include "engine/base/Log.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

struct HookCall
{
    std::string message;
    std::string stackTrace;
    int logType;
};

// The hooks are free functions with no object to store into, so they share this list. It outlives
// each test; ScriptHook empties it.
std::vector<HookCall>& HookCalls()
{
    static std::vector<HookCall> calls;
    return calls;
}

void RecordingHook(const std::string& message, const std::string& stackTrace, int logType)
{
    HookCalls().push_back(HookCall{message, stackTrace, logType});
}

// Records before reporting again, so the outer entry is counted even though the nested one is
// dropped. Without the logger's reentrancy guard, the nested report would call this hook again
// without end.
void ReportingHook(const std::string& message, const std::string& stackTrace, int logType)
{
    RecordingHook(message, stackTrace, logType);
    ReportLogEntry("reported from inside the hook", 0, "", 1, kLogModeError);
}

class ScriptHook
{
public:
    ScriptHook(ScriptLogHook hook, bool threaded)
    {
        // Cleared before registration, so the list holds just the calls made under this hook.
        HookCalls().clear();
        SetScriptLogHook(hook, threaded);
    }
    ~ScriptHook() { SetScriptLogHook(nullptr, false); }
};

} // namespace

// Two choices give the formats: a line feed in the message or a non-null extra text selects the
// multi-line form, and a nonzero error number, negative included, adds the "Error:" part. For
// example, "with extra" and "more" are joined by a line feed, then followed by a space, a line
// feed and the location in parentheses.
TEST(Log, FourFormats)
{
    struct Case
    {
        const char* message;
        const char* extra; // null: one-line unless the message has a line feed
        int errorNumber;
        const char* printed;
    } cases[] = {
        {"one line", nullptr, 0, "one line (Filename: File.cpp Line: 12)\n"},
        {"two\nlines", nullptr, 0, "two\nlines \n(Filename: File.cpp Line: 12)\n\n"},
        {"one line", nullptr, 42, "one line (Error: 42 Filename: File.cpp Line: 12)\n"},
        {"two\nlines", nullptr, -7, "two\nlines \n(Error: -7 Filename: File.cpp Line: 12)\n\n"},
        {"with extra", "more", 0, "with extra\nmore \n(Filename: File.cpp Line: 12)\n\n"},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture capture;
        WriteLogEntry(c.message, nullptr, c.extra, c.errorNumber, "File.cpp", 12, kLogModeError);
        EXPECT_EQ(capture.Text(), c.printed) << c.message;
    }
}

TEST(Log, ReportLogEntryAlwaysPrintsTheMultiLineForm)
{
    ConsoleCapture capture;
    ReportLogEntry("Something failed", 0, "", 311, kLogModeError);
    // The output is that of an empty but non-null extra text: a line feed, nothing, then the usual
    // tail. The empty file name leaves two spaces before "Line:".
    EXPECT_EQ(capture.Text(), "Something failed\n \n(Filename:  Line: 311)\n\n");
    ASSERT_EQ(capture.Levels().size(), 1u);
    EXPECT_EQ(capture.Levels()[0], kPrinterError);
}

// Type and printer level are derived separately and may disagree: 0x44 and 0x804 classify as
// errors, yet print at log level because they contain 0x4. In 0x20104 the exception type wins,
// although 0x4100, which shares the 0x100 bit, is an error.
TEST(Log, ModesClassify)
{
    struct Case
    {
        int mode;
        LogType type;
        PrinterLevel level;
    } cases[] = {
        {0x1, kLogTypeError, kPrinterError},
        {0x200, kLogTypeWarning, kPrinterWarning},
        {0x4, kLogTypeLog, kPrinterLog},
        {0x2, kLogTypeAssert, kPrinterAssert},
        {0x11, kLogTypeError, kPrinterError},
        {0x8011, kLogTypeError, kPrinterError},
        {0x40001, kLogTypeError, kPrinterError},
        {0x44, kLogTypeError, kPrinterLog},
        {0x804, kLogTypeError, kPrinterLog},
        {0x4400, kLogTypeLog, kPrinterLog},
        {0x4200, kLogTypeWarning, kPrinterWarning},
        {0x4100, kLogTypeError, kPrinterError},
        {0x20104, kLogTypeException, kPrinterLog},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(LogTypeFromMode(c.mode), c.type) << std::hex << c.mode;
        EXPECT_EQ(PrinterLevelFromMode(c.mode), c.level) << std::hex << c.mode;
    }
}

TEST(Log, ScriptHookGetsEachEntryOnceWithItsType)
{
    ScriptHook hook(RecordingHook, false);
    ConsoleCapture capture;
    ReportLogEntry("script cache", 0, "", 5, 0x804, 1234, 99);
    WriteLogEntry("managed exception", "at Foo.Bar()", nullptr, 0, "", 0, kLogModeScriptException);
    ASSERT_EQ(HookCalls().size(), 2u);
    EXPECT_EQ(HookCalls()[0].message, "script cache");
    EXPECT_EQ(HookCalls()[0].logType, kLogTypeError);
    EXPECT_EQ(HookCalls()[1].stackTrace, "at Foo.Bar()");
    EXPECT_EQ(HookCalls()[1].logType, kLogTypeException);
    // Both entries print at log level, although the hook received them as an error and an
    // exception.
    EXPECT_EQ(capture.Levels(), (std::vector<int>{kPrinterLog, kPrinterLog}));
}

TEST(Log, ReportsFromInsideTheHookAreDropped)
{
    ScriptHook hook(ReportingHook, false);
    ConsoleCapture capture;
    ReportLogEntry("outer", 0, "", 2, kLogModeError);
    EXPECT_EQ(HookCalls().size(), 1u);
    // The nested report is missing here too, so it is dropped entirely and not just withheld from
    // the hook.
    EXPECT_EQ(capture.Text(), "outer\n \n(Filename:  Line: 2)\n\n");
    ReportLogEntry("next", 0, "", 3, kLogModeWarning); // the guard was released
    EXPECT_EQ(HookCalls().size(), 2u);
}

TEST(Log, OtherThreadsReachOnlyAThreadedHook)
{
    {
        ScriptHook hook(RecordingHook, false);
        ConsoleCapture capture;
        // Joining at once ensures the worker has finished logging before the results are read.
        std::thread([] { ReportLogEntry("from a worker", 0, "", 1, kLogModeError); }).join();
        // An unthreaded hook misses the worker's entry, but the console still prints it.
        EXPECT_TRUE(HookCalls().empty());
        EXPECT_TRUE(capture.Contains("from a worker"));
    }
    ScriptHook hook(RecordingHook, true);
    ConsoleCapture capture;
    std::thread([] { ReportLogEntry("from a worker", 0, "", 1, kLogModeError); }).join();
    EXPECT_EQ(HookCalls().size(), 1u);
}

TEST(Log, PreprocessHookRewritesTheEntry)
{
    // The strings and the line number are passed by reference, so assignments here change the
    // entry itself. Instance ID 42 becomes the extra text "object 42", which also switches the
    // output to the multi-line form.
    SetLogEntryPreprocessHook(
        [](const std::string&, std::string& stackTrace, std::string& extra, int, std::string& file, int& line, int,
           int instanceID)
        {
            stackTrace = "trace";
            extra = "object " + std::to_string(instanceID);
            file = "Rewritten.cpp";
            line = 77;
        });
    ScriptHook hook(RecordingHook, false);
    ConsoleCapture capture;
    ReportLogEntry("message", 0, "Original.cpp", 1, kLogModeError, 42);
    // Removed before the checks, because a failing ASSERT_EQ returns from the test at once and
    // would leave the hook installed.
    SetLogEntryPreprocessHook(nullptr);
    EXPECT_EQ(capture.Text(), "message\nobject 42 \n(Filename: Rewritten.cpp Line: 77)\n\n");
    ASSERT_EQ(HookCalls().size(), 1u);
    EXPECT_EQ(HookCalls()[0].stackTrace, "trace");
}

TEST(Log, ConsoleHookDecidesWhetherTheTextGoesOn)
{
    // Static, so the lambda can count without capturing anything.
    static int calls = 0;
    SetConsolePrintHook(
        [](int, const char*, va_list)
        {
            ++calls;
            // A nonzero result lets the text continue to stdout; zero, as in the second hook
            // below, ends it there.
            return 1;
        });
    testing::internal::CaptureStdout();
    PrintConsole("through %d\n", 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "through 1\n");
    EXPECT_EQ(calls, 1);

    SetConsolePrintHook([](int, const char*, va_list) { return 0; });
    testing::internal::CaptureStdout();
    PrintConsole("stopped\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    SetConsolePrintHook(nullptr);
}

TEST(Log, LongTextsPrintLineByLine)
{
    {
        ConsoleCapture capture;
        PrintLongText("\n\nab\r\n\ncd");
        // Empty lines are skipped, the carriage return is dropped, and the last line gains a line
        // feed it did not have.
        EXPECT_EQ(capture.Text(), "ab\ncd\n");
        EXPECT_EQ(capture.Levels(), (std::vector<int>{kPrinterConsole, kPrinterConsole}));
    }
    ConsoleCapture capture;
    // Lines are cut at 1023 characters: 2500 = 1023 + 1023 + 454. The temporary string lives until
    // the call returns, so its pointer stays valid throughout.
    PrintLongText(std::string(2500, 'x').c_str(), -1);
    EXPECT_EQ(capture.Text(),
              std::string(1023, 'x') + "\n" + std::string(1023, 'x') + "\n" + std::string(454, 'x') + "\n");
}

TEST(Log, MacrosUseTheirModes)
{
    ConsoleCapture capture;
    ErrorString("an error");
    WarningString("a warning");
    LogString("a line");
    ErrorStringFormat("formatted %d", 5);
    // A failed assertion logs its expression text and lets execution continue; the one below holds
    // and prints nothing, so six calls give five levels.
    Assert(1 + 1 == 3);
    AssertMsg(true, "not printed");
    EXPECT_EQ(capture.Levels(),
              (std::vector<int>{kPrinterError, kPrinterWarning, kPrinterLog, kPrinterError, kPrinterAssert}));
    EXPECT_TRUE(capture.Contains("formatted 5\n"));
    EXPECT_TRUE(capture.Contains("Assertion failed: 1 + 1 == 3"));
}

} // namespace Orvex
