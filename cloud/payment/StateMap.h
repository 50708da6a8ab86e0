/*
 * Keeps the bookkeeping of a machine's transitions. A derived FSMContext leaves its state with
 * clearState, runs the transition's actions and then enters the next one with setState; what
 * entering means is left to enterCurrentState. The context stores only the addresses of states, so
 * a State must outlive every context that points at it.
 */
#pragma once

// The small runtime of the state machines: states, the context that holds
// the current one, and the errors a machine raises.

#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace statemap
{

class SmcException : public std::runtime_error
{
public:
    explicit SmcException(const std::string& message) : std::runtime_error(message) {}
};

class StateUndefinedException : public SmcException
{
public:
    StateUndefinedException() : SmcException("transition invoked while in transition") {}
};

class TransitionUndefinedException : public SmcException
{
public:
    // Each name is kept to its first 100 characters; null gives none.
    TransitionUndefinedException(const char* state, const char* transition);
    // Empty optional if the name was null, which differs from a name that is an empty string.
    const std::optional<std::string>& getState() const { return m_state; }
    const std::optional<std::string>& getTransition() const { return m_transition; }

private:
    std::optional<std::string> m_state;
    std::optional<std::string> m_transition;
};

class IndexOutOfBoundsException : public SmcException
{
public:
    IndexOutOfBoundsException(int index, int minIndex, int maxIndex)
        : SmcException("index out of bounds"), m_index(index), m_minIndex(minIndex), m_maxIndex(maxIndex)
    {
    }
    int getIndex() const { return m_index; }
    int getMinIndex() const { return m_minIndex; }
    int getMaxIndex() const { return m_maxIndex; }

private:
    int m_index;
    int m_minIndex;
    int m_maxIndex;
};

class State
{
public:
    State(const char* name, int id);
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // The pointer reaches into m_name, so it is valid only as long as this State.
    const char* getName() const { return m_hasName ? m_name.c_str() : nullptr; }
    int getId() const { return m_id; }

private:
    std::string m_name;
    // A std::string cannot hold null, so this flag keeps a null name apart from an empty one.
    bool m_hasName;
    int m_id;
};

class FSMContext
{
public:
    FSMContext() = default;
    virtual ~FSMContext() = default;
    FSMContext(const FSMContext&) = delete;
    FSMContext& operator=(const FSMContext&) = delete;

    virtual void enterCurrentState() = 0;

    // Null while a transition runs its actions.
    State* currentState() const { return m_state; }
    State* getPreviousState() const { return m_previousState; }
    // The machine never records transition names.
    const char* getTransition() const { return nullptr; }
    bool getDebugFlag() const { return m_debugFlag; }
    void setDebugFlag(bool flag) { m_debugFlag = flag; }
    // Only the address is kept: the stream must live as long as the context may trace to it.
    void setDebugStream(std::ostream& stream) { m_debugStream = &stream; }

    void setState(State& state);
    void clearState()
    {
        // Saved before m_state is cleared. Going from A to B, clearState gives previous A and
        // current null, and setState(B) then leaves A in place.
        m_previousState = m_state;
        m_state = nullptr;
    }

private:
    State* m_state = nullptr;
    State* m_previousState = nullptr;
    bool m_debugFlag = false;
    std::ostream* m_debugStream = &std::cerr;
};

} // namespace statemap
