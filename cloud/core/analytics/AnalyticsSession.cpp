/*
 * Ties one session together: while it is started, the listener copies logged events into the
 * queue, and the dispatcher's worker takes them from there. Sessions can be started and ended
 * repeatedly; the worker stays through endSession() and ends with the dispatcher.
 */
#include "cloud/core/analytics/AnalyticsSession.h"

#include "cloud/framework/pf/DeviceID.h"

namespace tmv::analytics
{

void AnalyticsLogListener::onEvent(const lang::analytics::Event& event)
{
    // The base event lends only its parameters; its name and time are not used.
    lang::analytics::Event copy = event;
    // insert keeps the event's own values.
    copy.parameters.insert(m_baseEvent.parameters.begin(), m_baseEvent.parameters.end());
    m_queue->push(copy);
}

void AnalyticsLogListener::setBaseEvent(const lang::analytics::Event& event)
{
    m_baseEvent = event;
}

void AnalyticsLogListener::attach()
{
    lang::analytics::addListener(this);
}

void AnalyticsLogListener::detach()
{
    lang::analytics::removeListener(this);
}

// Members are built in declaration order, so the queue must be declared before the two that take
// its raw pointer.
SessionManager::SessionManager(Identity* identity)
    : m_queue(new EventQueue(NOTIFY_STEP)),
      m_dispatcher(new EventDispatcher(identity, m_queue.get(), INTERVAL_MS, MAX_STORED_BYTES)),
      m_listener(std::make_unique<AnalyticsLogListener>(m_queue.get()))
{
}

SessionManager::~SessionManager()
{
    endSession();
    m_listener.reset();
    m_dispatcher = nullptr;
    // Released last, because the worker empties the queue until the dispatcher's destructor has
    // joined it.
    m_queue = nullptr;
}

void SessionManager::startSession()
{
    if (m_started)
        return;
    // Attached first, so that the PlatformIDs event logged below reaches the queue.
    m_listener->attach();
    m_dispatcher->start();
    m_started = true;
    lang::Ptr<pf::DeviceID> device = new pf::DeviceID;
    const std::map<std::string, std::string> ids = device->getPlatformIDs();
    if (!ids.empty())
        lang::analytics::log("PlatformIDs", ids);
}

void SessionManager::endSession()
{
    if (!m_started)
        return;
    // Detached before the stop, whose wake-up then stores a queue this listener no longer fills.
    m_listener->detach();
    m_dispatcher->stop();
    m_started = false;
}

void log(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    lang::analytics::log(name, parameters);
}

} // namespace tmv::analytics
