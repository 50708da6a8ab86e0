#pragma once

// Entry point of the analytics pipeline for one identity. Between
// startSession and endSession every event logged through
// lang::analytics::log (tmv::analytics::log included) goes onto the
// session's queue and the dispatcher sends; between an end and the next
// start events are not recorded and what is queued is only stored. Each
// start logs one "PlatformIDs" event when the device reports any platform
// identifier. Start, end and destruction run on the controlling (main)
// thread.

#include "cloud/core/analytics/AnalyticsEventDispatcher.h"
#include "cloud/core/analytics/AnalyticsEventQueue.h"
#include "cloud/framework/lang/Analytics.h"

#include <map>
#include <memory>
#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::analytics
{

// Hands every logged event, completed with the base event's parameters it
// lacks, to the queue, on the thread that logs it.
class AnalyticsLogListener : public lang::analytics::Listener
{
public:
    explicit AnalyticsLogListener(EventQueue* queue) : m_queue(queue) {}

    void onEvent(const lang::analytics::Event& event) override;
    virtual void setBaseEvent(const lang::analytics::Event& event);
    void attach();
    void detach();

private:
    lang::analytics::Event m_baseEvent;
    EventQueue* m_queue; // not owned
};

class SessionManager
{
public:
    static constexpr uint32_t NOTIFY_STEP = 30;
    static constexpr int32_t INTERVAL_MS = 60000;
    static constexpr uint32_t MAX_STORED_BYTES = 5000000;

    // The identity (not owned) must outlive the session manager.
    explicit SessionManager(Identity* identity);
    // Ends the session, then waits for the dispatcher's final store.
    virtual ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    void startSession();
    void endSession();
    bool isStarted() const { return m_started; }
    AnalyticsLogListener& getListener() { return *m_listener; }

private:
    lang::Ptr<EventQueue> m_queue;
    lang::Ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<AnalyticsLogListener> m_listener;
    bool m_started = false;
};

// Logs an event, stamped with the wall-clock time, to every listener.
void log(const std::string& name, const std::map<std::string, std::string>& parameters);

} // namespace tmv::analytics
