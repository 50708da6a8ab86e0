/*
 * Copies console output and, on request, log entries into the live ConsoleCapture objects. A
 * registry shared by the process lists them: the first capture installs the console hook and the
 * last one to go restores the earlier hook, while a separate count installs and clears the two log
 * hooks. For a reported entry, PreprocessHook leaves the mode and instance ID in a thread-local
 * slot, and EntryHook then joins them to the message.
 */
#include "tests/support/engine/ConsoleCapture.h"

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"

#include <algorithm>
#include <mutex>

namespace Orvex
{
namespace engine_test
{
namespace
{

// The captures alive now and the hook that was in place before the first.
struct CaptureRegistry
{
    // Guards the registry and also the collected text, levels and entries of every capture.
    std::mutex mutex;
    std::vector<ConsoleCapture*> active;
    int collectingEntries = 0;
    ConsolePrintHook previousHook = nullptr;
};

CaptureRegistry& Registry()
{
    static CaptureRegistry registry;
    return registry;
}

// What the preprocess hook saw of the entry this thread is reporting; the
// script log hook, called next for the same entry, takes it.
struct PendingReport
{
    bool valid = false;
    std::string message;
    int mode = 0;
    int instanceID = 0;
};
// Per thread, so two threads reporting at the same time cannot take each other's mode and instance
// ID.
thread_local PendingReport tPending;

} // namespace

int ConsoleCapture::Hook(int level, const char* format, va_list args)
{
    // Formatted once, before the loop, because a va_list cannot be read again for each capture.
    const std::string text = FormatStringV(format, args);
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (ConsoleCapture* capture : registry.active)
    {
        capture->m_Text += text;
        capture->m_Levels.push_back(level);
    }
    return 0;
}

void ConsoleCapture::PreprocessHook(const std::string& message, std::string&, std::string&, int, std::string&, int&,
                                    int mode, int instanceID)
{
    tPending = PendingReport{true, message, mode, instanceID};
}

void ConsoleCapture::EntryHook(const std::string& message, const std::string& stackTrace, int logType)
{
    CapturedLogEntry entry{message, stackTrace, logType};
    if (tPending.valid && tPending.message == message)
    {
        entry.mode = tPending.mode;
        entry.instanceID = tPending.instanceID;
    }
    // Cleared whether or not it matched, so a later entry with the same message cannot pick up old
    // values.
    tPending = PendingReport{};
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (ConsoleCapture* capture : registry.active)
    {
        if (capture->m_CollectEntries)
            capture->m_Entries.push_back(entry);
    }
}

ConsoleCapture::ConsoleCapture(LogEntries entries) : m_CollectEntries(entries == LogEntries::kCollect)
{
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.active.empty())
    {
        // Saved only by the first capture. A nested one would find Hook itself here, and restoring
        // that would leave it installed for good.
        registry.previousHook = GetConsolePrintHook();
        SetConsolePrintHook(&ConsoleCapture::Hook);
    }
    // The count rises only for collecting captures, and the destructor mirrors the test, so the
    // two stay balanced.
    if (m_CollectEntries && registry.collectingEntries++ == 0)
    {
        SetLogEntryPreprocessHook(&ConsoleCapture::PreprocessHook);
        SetScriptLogHook(&ConsoleCapture::EntryHook, true);
    }
    registry.active.push_back(this);
}

ConsoleCapture::~ConsoleCapture()
{
    CaptureRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The search always succeeds, since the constructor added this object and copying is deleted.
    // Captures may end in any order.
    registry.active.erase(std::find(registry.active.begin(), registry.active.end(), this));
    if (m_CollectEntries && --registry.collectingEntries == 0)
    {
        SetScriptLogHook(nullptr, false);
        SetLogEntryPreprocessHook(nullptr);
    }
    if (registry.active.empty())
        SetConsolePrintHook(registry.previousHook);
}

std::string ConsoleCapture::Text() const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return m_Text;
}

std::vector<int> ConsoleCapture::Levels() const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return m_Levels;
}

std::vector<CapturedLogEntry> ConsoleCapture::Entries() const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return m_Entries;
}

std::size_t ConsoleCapture::EntriesContaining(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    return static_cast<std::size_t>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                                  [&](const CapturedLogEntry& entry)
                                                  { return entry.message.find(text) != std::string::npos; }));
}

int ConsoleCapture::Count(const std::string& text) const
{
    // An empty text would match without moving forward, and the loop below would never end.
    if (text.empty())
        return 0;
    // Text takes the mutex itself, and std::mutex is not recursive, so Count must not hold it
    // here.
    const std::string all = Text();
    int count = 0;
    // Continues after the whole match, so "aa" occurs 2 times in "aaaa", not 3.
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size()))
        ++count;
    return count;
}

void ConsoleCapture::Clear()
{
    std::lock_guard<std::mutex> lock(Registry().mutex);
    m_Text.clear();
    m_Levels.clear();
    m_Entries.clear();
}

} // namespace engine_test

} // namespace Orvex
