#pragma once

#include "cloud/framework/lang/Object.h"

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// Typed events and the posted-call queue.
//
// listen() connects a listener for as long as the returned link lives
// (links may come and go on any thread); call() dispatches at once; post() and postDelay() queue a dispatch that
// process() runs on the update thread, once per frame. Posting is the
// framework's way of handing work from any thread to the update thread:
//
//     lang::event::post(lang::event::EXECUTE, [result] { deliver(result); });
namespace lang::event
{

namespace detail
{
// Identities start at 1 and are handed out in construction order.
int nextEventId();
} // namespace detail

template <class Sig>
class Event
{
public:
    Event() : m_id(detail::nextEventId()) {}

    int id() const { return m_id; }
    friend bool operator<(const Event& a, const Event& b) { return a.m_id < b.m_id; }
    friend bool operator==(const Event& a, const Event& b) { return a.m_id == b.m_id; }

private:
    int m_id;
};

// Keeps one listener connected while it lives.
class Link : public Object
{
public:
    enum Status
    {
        Connected = 0,
        Disconnected = 1,
        // The storage side went first (at process exit); the link no longer
        // touches it.
        Detached = 2,
    };
    using Connector = std::function<Status(Link&, Status)>;

    explicit Link(Connector connector) : m_connector(std::move(connector)) {}
    ~Link() override;

    // Both throw std::bad_function_call when the link has no connector.
    void connect() { m_status = m_connector(*this, Connected); }
    void disconnect() { m_status = m_connector(*this, Disconnected); }
    Status getStatus() const { return m_status; }
    void setDetached() { m_status = Detached; }

private:
    Connector m_connector;
    Status m_status = Disconnected;
};

namespace detail
{

template <class Sig>
class EventHandle : public Object
{
public:
    EventHandle(Link* link, std::function<Sig> listener) : link(link), listener(std::move(listener)) {}
    ~EventHandle() override
    {
        if (link)
            link->setDetached();
    }

    Link* link; // null once disconnected during a dispatch
    std::function<Sig> listener;
};

template <class Sig>
struct StorageState
{
    std::vector<Ptr<EventHandle<Sig>>> handles;
    // 0 idle, 1 dispatching, 2 dispatching and a listener was disconnected.
    int dispatchMark = 0;
};

// The states of every event of one signature and the lock that guards
// them. Links are dropped on other threads too (an object destroyed on a
// thread of its own), so every change and every read of a state holds it;
// listeners are called without it. Never destroyed: such a thread may still
// drop a link while the process exits.
template <class Sig>
struct Storage
{
    std::recursive_mutex mutex;
    std::map<Event<Sig>, StorageState<Sig>> states;
};

template <class Sig>
Storage<Sig>& storage()
{
    static Storage<Sig>* instance = new Storage<Sig>;
    return *instance;
}

// The listener storage of an event; null when it has none and `create` is
// false. States are never removed.
template <class Sig>
StorageState<Sig>* getStorage(const Event<Sig>& event, bool create)
{
    Storage<Sig>& all = storage<Sig>();
    std::lock_guard<std::recursive_mutex> lock(all.mutex);
    auto found = all.states.find(event);
    if (found != all.states.end())
        return &found->second;
    return create ? &all.states[event] : nullptr;
}

template <class Sig>
Link::Status connector(StorageState<Sig>& state, const std::function<Sig>& listener, Link& link, Link::Status request)
{
    std::lock_guard<std::recursive_mutex> lock(storage<Sig>().mutex);
    const Link::Status status = link.getStatus();
    if (request == Link::Connected && status == Link::Disconnected)
    {
        state.handles.push_back(new EventHandle<Sig>(&link, listener));
        return Link::Connected;
    }
    if (request == Link::Disconnected && status == Link::Connected)
    {
        for (auto it = state.handles.begin(); it != state.handles.end(); ++it)
        {
            if ((*it)->link != &link)
                continue;
            if (state.dispatchMark != 0)
            {
                // The dispatch in progress removes it afterwards.
                (*it)->link = nullptr;
                (*it)->listener = nullptr;
                state.dispatchMark = 2;
            }
            else
                state.handles.erase(it);
            break;
        }
        return Link::Disconnected;
    }
    return status;
}

// Appends a call to the queue; safe from any thread.
void enqueuePosted(float delay, std::function<void()> function);

} // namespace detail

template <class Sig, class L>
Ptr<Link> listen(const Event<Sig>& event, L&& listener)
{
    detail::StorageState<Sig>* state = detail::getStorage(event, true);
    std::function<Sig> function(std::forward<L>(listener));
    Ptr<Link> link = new Link([state, function](Link& self, Link::Status request)
                              { return detail::connector(*state, function, self, request); });
    link->connect();
    return link;
}

// Dispatches to the listeners connected now, in connection order; listeners
// connected during the dispatch are first called by the next one.
template <class... A, class... B>
void call(const Event<void(A...)>& event, B&&... arguments)
{
    using Sig = void(A...);
    detail::StorageState<Sig>* state = detail::getStorage(event, false);
    if (!state)
        return;
    std::recursive_mutex& mutex = detail::storage<Sig>().mutex;
    struct Mark
    {
        detail::StorageState<Sig>* state;
        std::recursive_mutex& mutex;
        ~Mark()
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (state->dispatchMark == 2)
                std::erase_if(state->handles, [](const auto& handle) { return handle->link == nullptr; });
            state->dispatchMark = 0;
        }
    } mark{state, mutex};
    std::size_t count = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        state->dispatchMark = 1;
        count = state->handles.size();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        std::function<Sig> listener;
        {
            // Listeners may connect others and move the vector; re-read it.
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (i >= state->handles.size())
                break; // another thread's dispatch of this event ended and tidied up
            const Ptr<detail::EventHandle<Sig>>& handle = state->handles[i];
            if (!handle->link)
                continue;
            // A listener may disconnect itself; it runs from a copy.
            listener = handle->listener;
        }
        listener(arguments...);
    }
}

// Queues a dispatch of copies of the arguments, run by a later process().
template <class Sig, class... B>
void postDelay(float seconds, const Event<Sig>& event, B&&... arguments)
{
    detail::enqueuePosted(seconds, [event, ... copies = std::decay_t<B>(std::forward<B>(arguments))]()
                          { call(event, copies...); });
}

template <class Sig, class... B>
void post(const Event<Sig>& event, B&&... arguments)
{
    postDelay(0.0f, event, std::forward<B>(arguments)...);
}

// Runs the function it carries on the update thread; heard only while
// process() runs.
extern const Event<void(std::function<void()>)> EXECUTE;

// Runs, on the update thread, the queued calls whose delay has run out
// after subtracting `elapsedSeconds`. Calls posted while it runs wait for
// the next pass. Never call it from inside a posted call.
void process(float elapsedSeconds);

} // namespace lang::event
