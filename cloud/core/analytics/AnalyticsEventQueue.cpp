/*
 * Guards the events and the listener set with separate mutexes and notifies only after the queue
 * lock is released, so a listener can use the queue without meeting a lock held by its caller.
 * Pushes and pops are counted apart: with a step of 30, the 30th and 60th push notify.
 */
#include "cloud/core/analytics/AnalyticsEventQueue.h"

#include "cloud/core/requests/CloudServiceException.h"

#include <mutex>

namespace tmv::analytics
{

EventQueue::EventQueue(uint32_t notifyStep) : m_notifyStep(notifyStep)
{
}

void EventQueue::push(const lang::analytics::Event& event)
{
    bool notifyNow = false;
    {
        std::lock_guard<lang::Mutex> lock(m_queueMutex);
        // Drop and insertion share one lock, so a push cannot empty the queue between a single
        // consumer's isEmpty() and pop().
        if (m_events.size() >= CAPACITY)
            m_events.pop_front();
        m_events.push_back(event);
        if (++m_pushCount == m_notifyStep)
        {
            m_pushCount = 0;
            notifyNow = true;
        }
    }
    if (notifyNow)
        notify(false);
}

lang::analytics::Event EventQueue::pop()
{
    lang::analytics::Event event;
    bool notifyNow = false;
    {
        std::lock_guard<lang::Mutex> lock(m_queueMutex);
        if (m_events.empty())
            throw CloudServiceException("Tried to pop empty queue", -1);
        event = std::move(m_events.front());
        m_events.pop_front();
        if (++m_popCount == m_notifyStep)
        {
            m_popCount = 0;
            notifyNow = true;
        }
    }
    if (notifyNow)
        notify(true);
    return event;
}

uint32_t EventQueue::size() const
{
    std::lock_guard<lang::Mutex> lock(m_queueMutex);
    return static_cast<uint32_t>(m_events.size());
}

void EventQueue::addListener(EventQueueListener* listener)
{
    std::lock_guard<lang::Mutex> lock(m_listenerMutex);
    m_listeners.insert(listener);
}

// Waits for a running notify(), so a removed listener can be destroyed once this returns.
void EventQueue::removeListener(EventQueueListener* listener)
{
    std::lock_guard<lang::Mutex> lock(m_listenerMutex);
    m_listeners.erase(listener);
}

void EventQueue::notify(bool removed)
{
    std::lock_guard<lang::Mutex> lock(m_listenerMutex);
    // A listener must not remove itself from its callback, as the set is being iterated.
    for (EventQueueListener* listener : m_listeners)
        listener->onQueueChanged(removed);
}

} // namespace tmv::analytics
