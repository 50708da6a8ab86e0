#include "tests/support/engine/ScopedDataHome.h"

#include "platform/foundation/UserDefaults.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine_test
{

ScopedDataHome::ScopedDataHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary data home");
    m_Path = pattern;
    if (const char* previous = std::getenv("ORVEX_DATA_HOME"))
        m_Previous = previous;
    setenv("ORVEX_DATA_HOME", m_Path.c_str(), 1);
    platform::UserDefaults::ResetStandard();
}

ScopedDataHome::~ScopedDataHome()
{
    platform::UserDefaults::ResetStandard();
    if (m_Previous)
        setenv("ORVEX_DATA_HOME", m_Previous->c_str(), 1);
    else
        unsetenv("ORVEX_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace engine_test
