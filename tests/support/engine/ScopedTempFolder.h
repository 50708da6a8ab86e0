#pragma once

// A fresh folder under the scratch folder (ScratchFolder below), made when the
// object is and removed with everything in it when it goes. Plain C++ with no
// engine code, so fuzzers and stand-alone test programs can build it in.

#include <string>

namespace Orvex
{
namespace engine_test
{

// TMPDIR when it is set (ctest sets it to the build tree's test-scratch);
// otherwise that same folder of the build tree, made if missing; /tmp only
// for a program built without it.
std::string ScratchFolder();

class ScopedTempFolder
{
public:
    // The folder's name starts with the prefix; throws std::system_error when it cannot be made.
    explicit ScopedTempFolder(const std::string& prefix = "orvex-test");
    ~ScopedTempFolder();
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // The path of a file or folder inside it.
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

} // namespace engine_test

} // namespace Orvex
