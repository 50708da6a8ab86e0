#pragma once

#include <set>

namespace lang::detail
{

template <class Listener>
struct Listeners
{
    std::set<Listener*> listeners; // ordered by address, no duplicates
};

// The state of a channel, which exists only while it has listeners: a
// channel nobody listens to costs one pointer test. `State` holds the
// listeners in `listeners`. Not locked: listeners are added and removed
// while nobody dispatches.
template <class Listener, class State = Listeners<Listener>>
class ListenerSet
{
public:
    State* get() const { return m_state; }

    void add(Listener* listener)
    {
        if (!m_state)
            m_state = new State;
        m_state->listeners.insert(listener);
    }

    void remove(Listener* listener)
    {
        if (!m_state)
            return;
        m_state->listeners.erase(listener);
        if (m_state->listeners.empty())
        {
            delete m_state;
            m_state = nullptr;
        }
    }

private:
    State* m_state = nullptr;
};

} // namespace lang::detail
