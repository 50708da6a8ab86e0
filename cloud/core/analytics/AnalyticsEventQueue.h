#pragma once

// The bounded in-memory queue between whoever logs analytics events (any
// thread) and the session's dispatcher (its worker). Holds at most 1000
// events; a push into a full queue drops the oldest. Every `notifyStep`
// pushes (or pops) it tells its listeners, so the dispatcher wakes early.

#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <deque>
#include <set>

namespace tmv::analytics
{

class EventQueueListener
{
public:
    // `removed`: after notifyStep pops; otherwise after notifyStep pushes.
    virtual void onQueueChanged(bool removed) = 0;

protected:
    ~EventQueueListener() = default;
};

class EventQueue : public lang::Object
{
public:
    static constexpr uint32_t CAPACITY = 1000;

    explicit EventQueue(uint32_t notifyStep);

    void push(const lang::analytics::Event& event);
    // The oldest event; throws CloudServiceException "Tried to pop empty
    // queue" when there is none.
    lang::analytics::Event pop();
    uint32_t size() const;
    bool isEmpty() const { return size() == 0; }
    uint32_t capacity() const { return CAPACITY; }

    // Listeners are not owned.
    void addListener(EventQueueListener* listener);
    void removeListener(EventQueueListener* listener);

private:
    void notify(bool removed);

    lang::Mutex m_listenerMutex;
    mutable lang::Mutex m_queueMutex;
    std::set<EventQueueListener*> m_listeners;
    std::deque<lang::analytics::Event> m_events;
    uint32_t m_notifyStep;
    uint32_t m_pushCount = 0;
    uint32_t m_popCount = 0;
};

} // namespace tmv::analytics
