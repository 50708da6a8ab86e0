/*
 * Runs the cycle that takes analytics events from the queue to the collector: load the stored
 * logs, add queued events, write the file, send, then write back what failed or clear the file. A
 * worker thread drives it, woken by one signal that queue pushes, stop(), the timer clock and the
 * destructor set. m_mutex covers a whole cycle, so a sending cycle and a store-only cycle of one
 * dispatcher cannot overlap on the file. m_sending picks between the two kinds, and m_running ends
 * the loop.
 */
#include "cloud/core/analytics/AnalyticsEventDispatcher.h"

#include "cloud/core/analytics/AnalyticsLogFormat.h"
#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/session/ServerTime.h"
#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Log.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace tmv::analytics
{

namespace
{

const char TAG[] = "Analytics::EventDispatcher";
const char SOURCE[] = "cloud/analytics/EventDispatcher";
const int32_t MAX_IGNORED_CLOCK_SKEW = 3600;

} // namespace

void makeEventMessage(Event& out, const lang::analytics::Event& event, int32_t serverTimeOffset)
{
    out.set_name(event.name);
    // Event times are in milliseconds and the offset in seconds: an offset of 7200 adds 7,200,000
    // ms. The cast comes before the multiplication, since an offset above 2,147,483 s would
    // overflow 32 bits.
    out.set_timestamp(formatTimestamp(event.time + static_cast<int64_t>(serverTimeOffset) * 1000));
    for (const auto& [key, value] : event.parameters)
    {
        Parameter* parameter = out.add_parameters();
        parameter->set_key(key);
        parameter->set_value(value);
    }
}

EventDispatcher::EventDispatcher(Identity* identity, EventQueue* queue, int32_t intervalMs, uint32_t maxStoredBytes)
    : m_identity(identity), m_queue(queue), m_maxStoredBytes(maxStoredBytes), m_interval(intervalMs),
      m_baseInterval(intervalMs), m_clockHook([this] { onTimerClockAdvanced(); })
{
    m_queue->addListener(this);
}

// The queue is let go before the worker: removeListener waits for a notification in progress, so
// no push reaches this object afterwards. Clearing m_running before the signal makes the woken
// worker leave its loop while the members it uses still exist.
EventDispatcher::~EventDispatcher()
{
    m_sending = false;
    m_signal.set();
    m_queue->removeListener(this);
    if (m_running)
    {
        m_running = false;
        m_signal.set();
        m_thread = nullptr; // joins after the worker's last store
    }
}

void EventDispatcher::start()
{
    m_sending = true;
    m_fastPhaseEnd = lang::timerMillis() + FAST_PHASE_MS;
    // With a base interval of 60000 ms the first start waits 10000 ms per cycle until the fast
    // phase ends. A base of 10000 or less is kept, so the fast phase cannot slow the worker down.
    if (m_firstStart && m_interval > FAST_INTERVAL_MS)
    {
        m_firstStart = false;
        m_interval = FAST_INTERVAL_MS;
    }
    if (!m_thread)
    {
        // Set before the thread exists, because the worker tests it at once and would otherwise
        // end.
        m_running = true;
        m_thread = new lang::Thread(lang::Functor(&EventDispatcher::waitAndProcessPendingEvents, this), true);
    }
}

void EventDispatcher::stop()
{
    m_sending = false;
    m_signal.set();
}

void EventDispatcher::onQueueChanged(bool removed)
{
    // Pops come from the worker's own cycle; reacting to them would wake it again for nothing.
    if (!removed)
        m_signal.set();
}

void EventDispatcher::waitAndProcessPendingEvents()
{
    while (m_running)
    {
        if (lang::timerClockIsSet())
        {
            // The application's clock, read only where it advances: the
            // wait starts there and ends there once due.
            m_waitRequested = true;
            m_signal.wait();
        }
        else
        {
            if (lang::timerMillis() >= m_fastPhaseEnd)
                m_interval = m_baseInterval;
            m_signal.wait(static_cast<unsigned>(m_interval.load()));
        }
        // The reset comes before the work: a push that signals during the cycle then leaves the
        // signal set, and the next wait returns at once.
        m_signal.reset();
        if (!m_running)
            break;
        if (m_sending)
        {
            try
            {
                processPendingEvents(FILL_THRESHOLD, 0);
            }
            catch (const std::exception& e)
            {
                lang::log::log(TAG, SOURCE, "waitAndProcessPendingEvents", __LINE__, lang::log::WARNING,
                               "Failed to process events: %s", e.what());
            }
        }
        else
            persistPendingEvents();
    }
    persistPendingEvents();
}

// Times the worker's wait on the application's clock. A wait first seen at 5000 with an interval
// of 10000 is due at 15000: an advance to 14999 returns, one to 15000 signals. The exchange
// consumes the request, so later advances do not push the due time back.
void EventDispatcher::onTimerClockAdvanced()
{
    const int64_t now = lang::timerMillis();
    if (now >= m_fastPhaseEnd)
        m_interval = m_baseInterval;
    if (m_waitRequested.exchange(false))
        m_due = now + m_interval.load();
    if (now < m_due)
        return;
    m_due = NOT_DUE;
    m_signal.set();
}

// While stored logs exist, the queue is added only above the threshold: with 0.8 and a capacity of
// 1000, from 801 events on. Until then a cycle just retries the stored logs.
void EventDispatcher::processPendingEvents(float threshold, int32_t timeoutMs)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    StoredLogs logs;
    loadStoredLogs(logs);
    if (logs.logs_size() == 0 ||
        static_cast<float>(m_queue->size()) / static_cast<float>(m_queue->capacity()) > threshold)
        appendQueuedEvents(logs);
    if (logs.logs_size() == 0)
        return;
    // The events have left the queue by now, so without this write they would be lost if the
    // process ended while sending. Trimming works in place, so what is sent matches what was
    // stored.
    storeLogs(logs, m_maxStoredBytes);
    StoredLogs failures;
    sendLogs(logs, failures, timeoutMs);
    if (failures.logs_size() > 0)
        storeLogs(failures, m_maxStoredBytes);
    else
        clearStoredFile();
}

void EventDispatcher::persistPendingEvents()
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    // Returns before any file access when there is nothing to add. Exceptions end in this method
    // because the worker calls it outside its own try block.
    if (m_queue->isEmpty())
        return;
    try
    {
        StoredLogs logs;
        loadStoredLogs(logs);
        appendQueuedEvents(logs);
        storeLogs(logs, m_maxStoredBytes);
    }
    catch (const std::exception& e)
    {
        lang::log::log(TAG, SOURCE, "persistPendingEvents", __LINE__, lang::log::WARNING,
                       "Failed to process events: %s", e.what());
    }
}

// A failed token request gives an empty string, so events are still gathered, in a log without a
// token that sendLog fills in later.
std::string EventDispatcher::currentToken()
{
    try
    {
        return m_identity->getAccessToken(Identity::AllowDeviceToken);
    }
    catch (const CloudServiceException&)
    {
        return std::string();
    }
}

int EventDispatcher::findLogIndex(const StoredLogs& logs, const std::string& token)
{
    for (int i = 0; i < logs.logs_size(); ++i)
    {
        if (logs.logs(i).access_token() == token)
            return i;
    }
    return -1;
}

// Asks again on later cycles until one answer succeeds, then keeps the offset for the dispatcher's
// lifetime. A server 5000 s ahead gives 5000; one at most 3600 s away in either direction gives 0.
void EventDispatcher::updateServerTimeOffset()
{
    if (m_offsetKnown)
        return;
    int32_t serverTime = -1;
    try
    {
        serverTime = Time(m_identity).fetchServerTime();
    }
    catch (const std::exception&)
    {
        return;
    }
    if (serverTime < 0)
        return;
    const int64_t difference = static_cast<int64_t>(serverTime) - static_cast<int64_t>(std::time(nullptr));
    m_serverTimeOffset = std::llabs(difference) <= MAX_IGNORED_CLOCK_SKEW ? 0 : static_cast<int32_t>(difference);
    m_offsetKnown = true;
}

void EventDispatcher::appendQueuedEvents(StoredLogs& logs)
{
    int index = findLogIndex(logs, currentToken());
    const bool appended = index < 0;
    if (appended)
    {
        logs.add_logs();
        index = logs.logs_size() - 1;
    }
    updateServerTimeOffset();
    EventLog* log = logs.mutable_logs(index);
    while (!m_queue->isEmpty())
        makeEventMessage(*log->add_events(), m_queue->pop(), m_serverTimeOffset);
    // The token is written once events are in. A log added for nothing is removed again, so it is
    // neither stored nor sent.
    if (log->events_size() > 0)
        log->set_access_token(currentToken());
    else if (appended)
        logs.mutable_logs()->RemoveLast();
}

void EventDispatcher::sendLogs(StoredLogs& logs, StoredLogs& failures, int32_t timeoutMs)
{
    for (int i = 0; i < logs.logs_size(); ++i)
    {
        try
        {
            sendLog(*logs.mutable_logs(i), timeoutMs);
        }
        catch (const CloudServiceException& e)
        {
            // Any code but 400, the -1 of a missing token included, keeps the log. A failure
            // caught here does not hold up the logs after it.
            if (e.getCode() != 400)
                *failures.add_logs() = logs.logs(i);
        }
    }
}

void EventDispatcher::sendLog(EventLog& log, int32_t timeoutMs)
{
    if (log.events_size() == 0)
        return;
    // processPendingEvents already holds m_mutex on this thread, so lang::Mutex must let its owner
    // lock it again.
    std::lock_guard<lang::Mutex> lock(m_mutex);
    const std::string token = m_identity->getAccessToken(Identity::AllowDeviceToken);
    if (token.empty())
        throw CloudServiceException("Cannot send analytics events without a valid access token", -1);
    // Only a log gathered without a token takes the present one; the others keep the token they
    // were gathered under.
    if (log.access_token().empty())
        log.set_access_token(token);
    HalveryRequest request("collector", "1.0", "events");
    request.setTimeout(timeoutMs);
    const ProtoBufBody body(serializeCompressed(log));
    request.setBody(CompressGzip(body));
    executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *m_identity, request, Identity::AllowDeviceToken);
}

std::string EventDispatcher::serializeCompressed(const EventLog& log)
{
    // The namespace qualifier is needed: the bare name would find this member and recurse without
    // end.
    return analytics::serializeCompressed(log);
}

} // namespace tmv::analytics
