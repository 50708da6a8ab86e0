#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

namespace lang::detail
{

template <class Listener>
struct Listeners
{
    std::set<Listener*> listeners; // ordered by address, no duplicates
};

// The state of a channel, which exists only while it has listeners: a
// channel nobody listens to costs one atomic pointer test. `State` holds the
// listeners in `listeners`. Adding, removing and dispatching hold one lock,
// recursive so that a listener may log or change the listeners from its own
// callback; once remove() has returned, the listener is never called again.
template <class Listener, class State = Listeners<Listener>>
class ListenerSet
{
public:
    // Null when nobody listens; only a hint outside locked().
    State* get() const { return m_state.load(std::memory_order_acquire); }

    // Calls use(state) under the channel's lock; state is null when nobody listens.
    template <class Use>
    auto locked(Use&& use)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return use(m_state.load(std::memory_order_relaxed));
    }

    // Calls call(listener) for each listener, in address order. Listeners a
    // callback removes are skipped; those it adds hear from the next dispatch.
    template <class Call>
    void dispatch(Call&& call)
    {
        if (!get())
            return;
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        State* state = m_state.load(std::memory_order_relaxed);
        if (!state)
            return;
        const std::vector<Listener*> snapshot(state->listeners.begin(), state->listeners.end());
        for (Listener* listener : snapshot)
        {
            state = m_state.load(std::memory_order_relaxed);
            if (state && state->listeners.count(listener) != 0)
                call(listener);
        }
    }

    void add(Listener* listener)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        State* state = m_state.load(std::memory_order_relaxed);
        if (!state)
        {
            state = new State;
            m_state.store(state, std::memory_order_release);
        }
        state->listeners.insert(listener);
    }

    void remove(Listener* listener)
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        State* state = m_state.load(std::memory_order_relaxed);
        if (!state)
            return;
        state->listeners.erase(listener);
        if (state->listeners.empty())
        {
            m_state.store(nullptr, std::memory_order_release);
            delete state;
        }
    }

private:
    std::atomic<State*> m_state{nullptr};
    std::recursive_mutex m_mutex;
};

} // namespace lang::detail
