#pragma once

// One worker per analytics session that moves queued events into event logs
// (one per access token), stores them in the analytics file before anything
// is sent, posts each log to the collector ("collector/1.0/events", gzip
// protobuf) and keeps the logs that failed, except those answered 400, for
// the next cycle. It wakes every `interval` ms (10 s during the first minute
// after the first start) of the timer clock (lang/Clock.h), after every 30
// pushes and on stop. While stopped it only stores. Destruction waits for
// the current cycle and a final store.

#include "cloud/core/analytics/AnalyticsEventQueue.h"
#include "cloud/core/analytics/AnalyticsEvents.pb.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/lang/Signal.h"
#include "cloud/framework/lang/Thread.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::analytics
{

class EventDispatcher : public lang::Object, public EventQueueListener
{
public:
    static constexpr int64_t FAST_PHASE_MS = 60000;
    static constexpr int32_t FAST_INTERVAL_MS = 10000;
    static constexpr float FILL_THRESHOLD = 0.8f;

    // Neither the identity nor the queue is owned; both must outlive it.
    EventDispatcher(Identity* identity, EventQueue* queue, int32_t intervalMs, uint32_t maxStoredBytes);
    ~EventDispatcher() override;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Enables sending; the first start creates the worker.
    void start();
    // Disables sending and wakes the worker to store the queue.
    void stop();
    void onQueueChanged(bool removed) override;
    // On a clock the application set: whether the worker waits for it (its
    // wait asked for, or timed by the advances).
    bool waitsForTheClock() const { return m_waitRequested || m_due != NOT_DUE; }

    // One cycle with sending, as the worker runs it.
    void processPendingEvents(float threshold, int32_t timeoutMs);
    // One cycle without sending.
    void persistPendingEvents();

    static std::string serializeCompressed(const EventLog& log);

private:
    void waitAndProcessPendingEvents();
    void appendQueuedEvents(StoredLogs& logs);
    int findLogIndex(const StoredLogs& logs, const std::string& token);
    std::string currentToken();
    void updateServerTimeOffset();
    void sendLogs(StoredLogs& logs, StoredLogs& failures, int32_t timeoutMs);
    void sendLog(EventLog& log, int32_t timeoutMs);

    lang::Mutex m_mutex;
    lang::Signal m_signal;
    Identity* m_identity;
    EventQueue* m_queue;
    lang::Ptr<lang::Thread> m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_sending{false};
    std::atomic<int64_t> m_fastPhaseEnd{0};
    bool m_offsetKnown = false;
    int32_t m_serverTimeOffset = 0;
    bool m_firstStart = true;
    uint32_t m_maxStoredBytes;
    std::atomic<int32_t> m_interval;
    int32_t m_baseInterval;
    static constexpr int64_t NOT_DUE = INT64_MAX;
    // The worker's wait on a clock the application set: asked for by the
    // worker, timed by the clock's advances.
    void onTimerClockAdvanced();
    std::atomic<bool> m_waitRequested{false};
    std::atomic<int64_t> m_due{NOT_DUE};
    lang::TimerClockHook m_clockHook;
};

// The event as it goes into a log: the time text is taken at the event's
// time shifted by the server-time offset.
void makeEventMessage(Event& out, const lang::analytics::Event& event, int32_t serverTimeOffset);

} // namespace tmv::analytics
