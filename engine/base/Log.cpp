/*
 * Turns a message and its mode bits into formatted console output and, where a script hook is set,
 * a call to that hook. ReportLogEntry first lets the preprocess hook fill in the stack trace and
 * extra text, then WriteLogEntry maps the mode to a log type for the script hook and, separately,
 * to a printer level for the console. Log entries and plain prints both end in ConsoleChannelV,
 * which offers the text to the console hook before it writes to stdout. The hooks are unguarded
 * globals, so they must be set while no other thread is logging.
 */
#include "engine/base/Log.h"

#include "engine/base/Thread.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{

ConsolePrintHook gConsoleHook = nullptr;
FILE* gLogFile = nullptr;
ScriptLogHook gScriptLogHook = nullptr;
bool gScriptLogHookThreaded = false;
LogEntryPreprocessHook gPreprocessHook = nullptr;

// The per-thread recursion slot: 1 while the thread is inside WriteLogEntry.
thread_local int tInsideWriteLogEntry = 0;

int ConsoleChannelV(int level, const char* format, va_list args)
{
    if (gConsoleHook != nullptr)
    {
        // The hook may consume its list while vfprintf below still needs args, so the hook gets a
        // copy.
        va_list copy;
        va_copy(copy, args);
        int result = gConsoleHook(level, format, copy);
        va_end(copy);
        if (result != 1)
            return result;
    }
    if (gLogFile == nullptr)
    {
        gLogFile = stdout;
        if (gLogFile == nullptr)
            return 0;
    }
    int written = vfprintf(gLogFile, format, args);
    // Without the flush, text already printed could still sit in the stdio buffer when the process
    // dies.
    fflush(gLogFile);
    return written;
}

int ConsoleChannel(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ConsoleChannelV(level, format, args);
    va_end(args);
    return result;
}

} // namespace

LogType LogTypeFromMode(int mode)
{
    // Tested first because the masks overlap in real modes: a script exception is 0x20104, and its
    // 0x100 bit would otherwise make it a plain error.
    if (mode & 0x20000)
        return kLogTypeException;
    if (mode & 0x102951)
        return kLogTypeError;
    if (mode & 0x2)
        return kLogTypeAssert;
    if (mode & 0x1280)
        return kLogTypeWarning;
    return kLogTypeLog;
}

// Tests the bits in another order than LogTypeFromMode, so the two can differ: 0x20104 is an
// exception there, but its 0x4 bit makes it kPrinterLog here. The defaults differ too: mode 0 is a
// log there and an error here.
PrinterLevel PrinterLevelFromMode(int mode)
{
    if (mode & 0x404)
        return kPrinterLog;
    if (mode & 0x280)
        return kPrinterWarning;
    if (mode & 0x2)
        return kPrinterAssert;
    return kPrinterError;
}

void SetConsolePrintHook(ConsolePrintHook hook)
{
    gConsoleHook = hook;
}

ConsolePrintHook GetConsolePrintHook()
{
    return gConsoleHook;
}

void SetScriptLogHook(ScriptLogHook hook, bool threaded)
{
    gScriptLogHook = hook;
    gScriptLogHookThreaded = threaded;
}

void SetLogEntryPreprocessHook(LogEntryPreprocessHook hook)
{
    gPreprocessHook = hook;
}

void ReportLogEntry(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID,
                    int identifier)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    std::string stackTrace;
    std::string extra;
    if (gPreprocessHook != nullptr)
    {
        // The hook may rewrite the file and the line, so it works on copies. fileCopy has to stay
        // alive until WriteLogEntry returns.
        std::string fileCopy(file);
        int lineCopy = line;
        gPreprocessHook(std::string(message), stackTrace, extra, errorNumber, fileCopy, lineCopy, mode, instanceID);
        WriteLogEntry(message, stackTrace.c_str(), extra.c_str(), errorNumber, fileCopy.c_str(), lineCopy, mode,
                      instanceID, identifier);
        return;
    }
    WriteLogEntry(message, stackTrace.c_str(), extra.c_str(), errorNumber, file, line, mode, instanceID, identifier);
}

void WriteLogEntry(const char* message, const char* stackTrace, const char* extra, int errorNumber, const char* file,
                   int line, int mode, int /*instanceID*/, int /*identifier*/)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    LogType type = LogTypeFromMode(mode);

    // A hook that logs comes back here on the same thread, and its entry is dropped instead of
    // recursing. Other threads have their own slot and keep logging.
    if (tInsideWriteLogEntry == 1)
        return;
    tInsideWriteLogEntry = 1;

    // A hook set as not threaded sees entries of the main thread only; those of other threads
    // still reach the console below.
    if (gScriptLogHook != nullptr && (gScriptLogHookThreaded || GetCurrentThreadID() == GetMainThreadID()))
    {
        gScriptLogHook(std::string(message), std::string(stackTrace ? stackTrace : ""), type);
    }

    std::string text(message);
    if (extra != nullptr)
    {
        text += "\n";
        text += extra;
    }

    int level = PrinterLevelFromMode(mode);
    bool multiLine = text.find('\n') != std::string::npos;
    long lineNumber = line;
    if (errorNumber == 0)
    {
        if (multiLine)
            ConsoleChannel(level, "%s \n(Filename: %s Line: %li)\n\n", text.c_str(), file, lineNumber);
        else
            ConsoleChannel(level, "%s (Filename: %s Line: %li)\n", text.c_str(), file, lineNumber);
    }
    else
    {
        long error = errorNumber;
        if (multiLine)
            ConsoleChannel(level, "%s \n(Error: %li Filename: %s Line: %li)\n\n", text.c_str(), error, file,
                           lineNumber);
        else
            ConsoleChannel(level, "%s (Error: %li Filename: %s Line: %li)\n", text.c_str(), error, file, lineNumber);
    }

    tInsideWriteLogEntry = 0;
}

int PrintConsoleV(const char* format, va_list args)
{
    return ConsoleChannelV(kPrinterConsole, format, args);
}

int PrintConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ConsoleChannelV(kPrinterConsole, format, args);
    va_end(args);
    return result;
}

void PrintLongText(const char* text, int maxLine)
{
    if (text == nullptr)
        return;
    if (maxLine == -1)
        maxLine = 1023;
    if (maxLine <= 0)
        maxLine = 1023;
    // Line breaks are skipped here and after each finished line, so empty lines are not printed.
    // It also means that each pass of the loop starts on a character it can print, so text moves
    // on and the loop ends.
    while (*text == '\n' || *text == '\r')
        ++text;
    std::string piece;
    while (*text != '\0')
    {
        const char* end = text;
        while (*end != '\0' && *end != '\n' && *end != '\r')
            ++end;
        size_t length = static_cast<size_t>(end - text);
        bool cut = false;
        // A line of 2500 characters with maxLine 1023 prints as pieces of 1023, 1023 and 454.
        if (length > static_cast<size_t>(maxLine))
        {
            length = static_cast<size_t>(maxLine);
            cut = true;
        }
        piece.assign(text, length);
        PrintConsole("%s\n", piece.c_str());
        text += length;
        if (!cut)
        {
            while (*text == '\n' || *text == '\r')
                ++text;
        }
    }
}

std::string LogFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // A va_list cannot be read twice, so the measuring pass uses a copy and args is kept for a
    // possible second pass.
    va_copy(copy, args);
    char small[512];
    int needed = vsnprintf(small, sizeof(small), format, copy);
    va_end(copy);
    std::string result;
    if (needed < 0)
    {
        va_end(args);
        return result;
    }
    // The length returned leaves out the terminator: 511 characters still fit in small, 512 need
    // the second pass.
    if (static_cast<size_t>(needed) < sizeof(small))
    {
        result.assign(small, static_cast<size_t>(needed));
    }
    else
    {
        result.resize(static_cast<size_t>(needed));
        vsnprintf(result.data(), static_cast<size_t>(needed) + 1, format, args);
    }
    va_end(args);
    return result;
}

} // namespace Orvex
