#pragma once

// The log reporter: the one path of every error, warning,
// assertion and log line of the engine, plus the plain console printers.
//
//   ErrorString("text");                  // mode 0x1   (error)
//   WarningString("text");                // mode 0x200 (warning)
//   LogString("text");                    // mode 0x4   (log)
//   ErrorStringObject("text", instanceID);
//   ErrorStringFormat("fmt %d", n);       // printf-style variants
//   Assert(cond); AssertMsg(cond, "text"); AssertFormat(cond, "fmt", ...);
//   PrintConsole("fmt", ...);             // printer level 5, no decoration
//
// The macros pass the empty file name and the line of the call site.

#include <cstdarg>
#include <string>

namespace Orvex
{
// Mode bits of a log entry (`LogModeFlags`).
enum LogModeFlags
{
    kLogError = 1 << 0,                            // 0x1
    kLogAssert = 1 << 1,                           // 0x2
    kLogLog = 1 << 2,                              // 0x4
    kLogFatal = 1 << 4,                            // 0x10
    kLogAssetImportError = 1 << 6,                 // 0x40
    kLogAssetImportWarning = 1 << 7,               // 0x80
    kLogScriptingError = 1 << 8,                   // 0x100
    kLogScriptingWarning = 1 << 9,                 // 0x200
    kLogScriptingLog = 1 << 10,                    // 0x400
    kLogScriptCompileError = 1 << 11,              // 0x800
    kLogScriptCompileWarning = 1 << 12,            // 0x1000
    kLogStickyError = 1 << 13,                     // 0x2000
    kLogMayIgnoreLineNumber = 1 << 14,             // 0x4000
    kLogReportBug = 1 << 15,                       // 0x8000
    kLogDisplayPreviousErrorInStatusBar = 1 << 16, // 0x10000
    kLogScriptingException = 1 << 17,              // 0x20000
    kLogDontExtractStacktrace = 1 << 18,           // 0x40000
    kLogShouldClearOnPlay = 1 << 19,               // 0x80000
    kLogGraphCompileError = 1 << 20,               // 0x100000
    kLogScriptingAssertion = 1 << 21,              // 0x200000
};

// The mode words the engine's callers pass.
enum : int
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeInfo = 0x4,
    kLogModeWarning = 0x200,
    kLogModeCorruptFile = 0x11,
    kLogModeFatal = 0x8011,
    kLogModeScriptException = 0x20104,
};

// Log type (also `OrvexEngine.LogType`).
enum LogType
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Printer level passed to the console hook.
enum PrinterLevel
{
    kPrinterError = 0,
    kPrinterAssert = 1,
    kPrinterWarning = 2,
    kPrinterLog = 3,
    kPrinterConsole = 5,
};

LogType LogTypeFromMode(int mode);
PrinterLevel PrinterLevelFromMode(int mode);

// Hooks. All start empty; they are plain words installed from the main thread.
// Console hook: return 1 to let the text go on to the log file (stdout) too,
// anything else stops it there and is returned by the channel.
typedef int (*ConsolePrintHook)(int level, const char* format, va_list args);
typedef void (*ScriptLogHook)(const std::string& message, const std::string& stackTrace, int logType);
// Preprocess hook (installed by the script runtime): may rewrite the stack trace, the extra text,
// the file name and the line; the message is a copy and is not used after.
typedef void (*LogEntryPreprocessHook)(const std::string& message, std::string& stackTrace, std::string& extra,
                                       int errorNumber, std::string& file, int& line, int mode, int instanceID);

void SetConsolePrintHook(ConsolePrintHook hook);
ConsolePrintHook GetConsolePrintHook();
void SetScriptLogHook(ScriptLogHook hook, bool threaded);
void SetLogEntryPreprocessHook(LogEntryPreprocessHook hook);

// The entry point for all engine code.
void ReportLogEntry(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID = 0,
                    int identifier = 0);
// Also called directly by the script runtime for managed exceptions.
// stackTrace and extra may be null.
void WriteLogEntry(const char* message, const char* stackTrace, const char* extra, int errorNumber, const char* file,
                   int line, int mode, int instanceID = 0, int identifier = 0);

// printf-style output at printer level 5.
int PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintConsoleV(const char* format, va_list args);
// Prints a long multi-line text line by line; maxLine -1 means 1023.
void PrintLongText(const char* text, int maxLine = -1);

// Formats like printf into a std::string (no size limit); for the macros.
std::string LogFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define DebugStringToFile(message, errorNumber, file, line, mode, ...)                                                 \
    ReportLogEntry(message, errorNumber, file, line, mode, ##__VA_ARGS__)

#define ErrorString(message) ReportLogEntry(message, 0, "", __LINE__, kLogModeError)
#define WarningString(message) ReportLogEntry(message, 0, "", __LINE__, kLogModeWarning)
#define LogString(message) ReportLogEntry(message, 0, "", __LINE__, kLogModeInfo)
#define ErrorStringObject(message, instanceID) ReportLogEntry(message, 0, "", __LINE__, kLogModeError, instanceID)
#define WarningStringObject(message, instanceID) ReportLogEntry(message, 0, "", __LINE__, kLogModeWarning, instanceID)
#define FatalErrorString(message) ReportLogEntry(message, 0, "", __LINE__, kLogModeFatal)

#define ErrorStringFormat(...) ReportLogEntry(LogFormat(__VA_ARGS__).c_str(), 0, "", __LINE__, kLogModeError)
#define WarningStringFormat(...) ReportLogEntry(LogFormat(__VA_ARGS__).c_str(), 0, "", __LINE__, kLogModeWarning)
#define LogStringFormat(...) ReportLogEntry(LogFormat(__VA_ARGS__).c_str(), 0, "", __LINE__, kLogModeInfo)

#define ErrorIf(condition)                                                                                             \
    do                                                                                                                 \
    {                                                                                                                  \
        if (condition)                                                                                                 \
            ReportLogEntry(#condition, 0, __FILE__, __LINE__, kLogModeError);                                          \
    } while (0)

#define Assert(condition)                                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            ReportLogEntry("Assertion failed: " #condition, 0, __FILE__, __LINE__, kLogModeAssert);                    \
    } while (0)

#define AssertMsg(condition, message)                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            ReportLogEntry(message, 0, __FILE__, __LINE__, kLogModeAssert);                                            \
    } while (0)

#define AssertFormat(condition, ...)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(condition))                                                                                              \
            ReportLogEntry(LogFormat(__VA_ARGS__).c_str(), 0, __FILE__, __LINE__, kLogModeAssert);                     \
    } while (0)

#define printf_console PrintConsole

} // namespace Orvex
