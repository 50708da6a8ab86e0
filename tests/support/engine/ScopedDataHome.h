#pragma once

// Points the data home (ORVEX_DATA_HOME) at a fresh temporary folder while it
// lives, so nothing reaches the real home folder. Afterwards the previous
// data home comes back and the folder is removed. The standard user defaults
// are reopened on both changes, since they remember the folder they read.

#include "tests/support/engine/ScopedTempFolder.h"

#include <optional>
#include <string>

namespace Orvex
{
namespace engine_test
{

class ScopedDataHome
{
public:
    ScopedDataHome();
    ~ScopedDataHome();
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

    const std::string& Path() const { return m_Folder.Path(); }

private:
    ScopedTempFolder m_Folder{"orvex-home"};
    std::optional<std::string> m_Previous;
};

} // namespace engine_test

} // namespace Orvex
