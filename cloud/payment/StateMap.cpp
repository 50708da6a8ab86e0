/*
 * Copies the names given to states and transition errors, cut to a fixed length, and moves a
 * context on to its next state, with a trace line if the debug flag is set.
 */
#include "cloud/payment/StateMap.h"

namespace statemap
{

namespace
{

constexpr size_t MAX_NAME_LENGTH = 100;

std::optional<std::string> keep(const char* text)
{
    if (!text)
        return std::nullopt;
    return std::string(text).substr(0, MAX_NAME_LENGTH);
}

} // namespace

TransitionUndefinedException::TransitionUndefinedException(const char* state, const char* transition)
    : SmcException("no such transition in current state"), m_state(keep(state)), m_transition(keep(transition))
{
}

State::State(const char* name, int id)
    : m_name(name ? std::string(name).substr(0, MAX_NAME_LENGTH) : std::string()), m_hasName(name != nullptr), m_id(id)
{
}

void FSMContext::setState(State& state)
{
    // Null after clearState, which has already saved the state being left; saving again here would
    // overwrite it with null.
    if (m_state)
        m_previousState = m_state;
    m_state = &state;
    if (m_debugFlag)
        *m_debugStream << "ENTER STATE     : " << (state.getName() ? state.getName() : "") << std::endl;
}

} // namespace statemap
