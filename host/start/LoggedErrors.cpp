/*
 * Counts error and assertion entries as they pass through the console print hook. The hook formats
 * each entry on the side, notes its first line in a table under a mutex, then hands the untouched
 * arguments to the hook that was there before. At the end of a run the table becomes text in which
 * an MD5 digest replaces each stored line.
 */
#include "host/start/LoggedErrors.h"

#include "engine/base/Log.h"
#include "host/device/MD5.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Orvex
{
namespace
{
// A run that logs an error every frame names its first kinds and counts the rest.
constexpr std::size_t kMostKindsNamed = 100;

struct ErrorKind
{
    std::string line;
    int level = kPrinterError;
    long count = 0;
};

// Any thread may report.
std::mutex g_Mutex;
std::vector<ErrorKind> g_Kinds;
long g_Unnamed = 0;
ConsolePrintHook g_HookAfterTally = nullptr;

std::string FirstLine(const std::string& text)
{
    // Without a newline find gives npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\n'));
}

std::string Md5Hex(const std::string& text)
{
    std::uint8_t digest[16] = {};
    ComputeMD5(text.data(), text.size(), digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : digest)
    {
        // High half first: the byte 0xaf becomes "af".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

int TallyConsoleText(int level, const char* format, va_list args)
{
    if (level == kPrinterError || level == kPrinterAssert)
    {
        va_list copy;
        va_copy(copy, args);
        // The first pass only measures. Each pass reads its own copy, because a va_list is used up
        // by reading and args must still be whole for the next hook.
        const int needed = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (needed >= 0)
        {
            std::string text(static_cast<std::size_t>(needed) + 1, '\0');
            va_copy(copy, args);
            std::vsnprintf(text.data(), text.size(), format, copy);
            va_end(copy);
            // Drops the terminating zero the second pass needed room for.
            text.pop_back();
            NoteConsoleText(level, text);
        }
    }
    return g_HookAfterTally != nullptr ? g_HookAfterTally(level, format, args) : 1;
}
} // namespace

void InstallLoggedErrorTally()
{
    // Installing twice would make the tally its own next hook, and the first print would recurse
    // without end.
    if (GetConsolePrintHook() == &TallyConsoleText)
        return;
    g_HookAfterTally = GetConsolePrintHook();
    SetConsolePrintHook(&TallyConsoleText);
}

void NoteConsoleText(int level, const std::string& text)
{
    if (level != kPrinterError && level != kPrinterAssert)
        return;
    const std::string line = FirstLine(text);
    const std::lock_guard<std::mutex> lock(g_Mutex);
    for (ErrorKind& kind : g_Kinds)
    {
        // Only the first line is compared, so the level kept is that of the kind's first entry.
        if (kind.line == line)
        {
            ++kind.count;
            return;
        }
    }
    if (g_Kinds.size() >= kMostKindsNamed)
    {
        // Counts entries, not kinds: an unnamed line logged five times adds 5.
        ++g_Unnamed;
        return;
    }
    g_Kinds.push_back({line, level, 1});
}

std::string LoggedErrorsSummary()
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    std::string summary;
    for (const ErrorKind& kind : g_Kinds)
    {
        summary += "orvex-player: logged at level " + std::to_string(kind.level);
        if (kind.count > 1)
            summary += " (" + std::to_string(kind.count) + " times)";
        summary += " the entry whose first line has the MD5 digest " + Md5Hex(kind.line) + "\n";
    }
    if (g_Unnamed > 0)
        summary += "orvex-player: logged at levels 0 and 1 " + std::to_string(g_Unnamed) + " more entries of further kinds\n";
    return summary;
}

void PrintLoggedErrors()
{
    const std::string summary = LoggedErrorsSummary();
    if (summary.empty())
        return;
    std::fflush(stdout);
    std::fputs(summary.c_str(), stdout);
    std::fflush(stdout);
}

void ForgetLoggedErrors()
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    g_Kinds.clear();
    g_Unnamed = 0;
}

} // namespace Orvex
