#include "tests/support/engine/ScopedDataHome.h"

#include "platform/foundation/UserDefaults.h"

#include <cstdlib>

namespace Orvex
{
namespace engine_test
{

ScopedDataHome::ScopedDataHome()
{
    if (const char* previous = std::getenv("ORVEX_DATA_HOME"))
        m_Previous = previous;
    setenv("ORVEX_DATA_HOME", Path().c_str(), 1);
    platform::UserDefaults::ResetStandard();
}

// The folder goes after the previous home is back (members end after the body).
ScopedDataHome::~ScopedDataHome()
{
    platform::UserDefaults::ResetStandard();
    if (m_Previous)
        setenv("ORVEX_DATA_HOME", m_Previous->c_str(), 1);
    else
        unsetenv("ORVEX_DATA_HOME");
}

} // namespace engine_test

} // namespace Orvex
