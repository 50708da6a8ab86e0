/*
 * Registers a static hook with the log while a LogCapture lives and copies the message, mode and
 * instance ID of each reported entry into the current object. The hook has no object of its own,
 * so it finds the capture through the shared pointer in Current. One capture may live at a time,
 * because a second would take over both the pointer and the hook.
 */
#pragma once

// Collects the log entries reported while it lives.

#include "engine/base/Log.h"

#include <string>
#include <vector>

struct CapturedLogEntry
{
    std::string message;
    int mode;
    int instanceID;
};

class LogCapture
{
public:
    LogCapture()
    {
        // Set before the hook, so the first entry already finds its target.
        Current() = this;
        SetLogEntryPreprocessHook(&Hook);
    }
    ~LogCapture()
    {
        SetLogEntryPreprocessHook(nullptr);
        Current() = nullptr;
    }
    // Current holds this object's address, which a copy would not take over.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<CapturedLogEntry>& Entries() const { return m_Entries; }
    std::size_t Count() const { return m_Entries.size(); }
    // Entries whose message contains text.
    std::size_t CountContaining(const std::string& text) const
    {
        std::size_t count = 0;
        for (const CapturedLogEntry& entry : m_Entries)
            count += entry.message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    void Clear() { m_Entries.clear(); }

private:
    // Returns a reference so that the constructor and destructor can assign the pointer.
    static LogCapture*& Current()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void Hook(const std::string& message, std::string&, std::string&, int, std::string&, int&, int mode,
                     int instanceID)
    {
        if (Current())
            Current()->m_Entries.push_back(CapturedLogEntry{message, mode, instanceID});
    }

    std::vector<CapturedLogEntry> m_Entries;
};
