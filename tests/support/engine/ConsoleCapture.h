#pragma once

// Collects what the console channel prints (log entries included) while it
// lives and, when asked, the log entries themselves. Captures may nest and
// overlap; each sees only what was printed during its own life, from any
// thread. The console hook in place before the first capture comes back when
// the last one ends. Captured text is not passed on to the log file.
//
// Collecting entries takes over the script log hook and the log-entry
// preprocess hook while such a capture lives (both are empty afterwards), so
// tests of those hooks use plain captures.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

namespace Orvex
{
namespace engine_test
{

struct CapturedLogEntry
{
    std::string message;
    std::string stackTrace;
    int type = 0; // LogType
    // Known for entries reported through ReportLogEntry; 0 for those written directly.
    int mode = 0;
    int instanceID = 0;
};

enum class LogEntries
{
    kIgnore,
    kCollect,
};

class ConsoleCapture
{
public:
    explicit ConsoleCapture(LogEntries entries = LogEntries::kIgnore);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Text() const;
    // The printer level of every console call, in order.
    std::vector<int> Levels() const;
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }
    // Occurrences that do not overlap.
    int Count(const std::string& text) const;
    // The log entries written, in order (only with LogEntries::kCollect).
    std::vector<CapturedLogEntry> Entries() const;
    // Entries whose message contains the text.
    std::size_t EntriesContaining(const std::string& text) const;
    // Forgets what was collected so far.
    void Clear();

private:
    static int Hook(int level, const char* format, va_list args);
    static void EntryHook(const std::string& message, const std::string& stackTrace, int logType);
    static void PreprocessHook(const std::string& message, std::string& stackTrace, std::string& extra, int errorNumber,
                               std::string& file, int& line, int mode, int instanceID);

    const bool m_CollectEntries;
    std::string m_Text;
    std::vector<int> m_Levels;
    std::vector<CapturedLogEntry> m_Entries;
};

} // namespace engine_test

} // namespace Orvex
