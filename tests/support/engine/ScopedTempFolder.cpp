#include "tests/support/engine/ScopedTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvex
{
namespace engine_test
{

ScopedTempFolder::ScopedTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot create a temporary folder");
    m_Path = pattern;
}

ScopedTempFolder::~ScopedTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
}

} // namespace engine_test

} // namespace Orvex
