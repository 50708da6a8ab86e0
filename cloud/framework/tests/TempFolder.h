#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvex::test
{

// A fresh folder under the system's temporary directory, removed with the
// object. It also becomes the data home, so nothing touches the real one.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "framework-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        setenv("ORVEX_DATA_HOME", m_path.c_str(), 1);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace orvex::test
