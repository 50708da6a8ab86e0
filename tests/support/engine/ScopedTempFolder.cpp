#include "tests/support/engine/ScopedTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Orvex
{
namespace engine_test
{

std::string ScratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && tmp[0] != '\0')
        return tmp;
#ifdef ORVEX_TEST_SCRATCH_DIR
    // A test program or bench started by hand has no TMPDIR; what a killed
    // run of it leaves must still land in the build tree, not in /tmp.
    const std::filesystem::path scratch = ORVEX_TEST_SCRATCH_DIR;
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    if (error)
        throw std::system_error(error, "cannot create the build tree's scratch folder " + scratch.string());
    return scratch.string();
#else
    return std::filesystem::temp_directory_path().string();
#endif
}

ScopedTempFolder::ScopedTempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::path(ScratchFolder()) / (prefix + "-XXXXXX")).string();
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
