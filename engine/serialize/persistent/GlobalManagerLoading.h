#pragma once

// Start-up loading of the global managers from the main data file into the manager table.

#include <string>
#include <utility>
#include <vector>

namespace Orvex
{
// (class ID, instance ID) of every global manager stored in a file, sorted by class ID.
using ManagerList = std::vector<std::pair<int, int>>;
void CollectGlobalManagersOfFile(const std::string& pathName, ManagerList& list);

// Fills the slots needed before graphics start; answers an error text, empty on success.
std::string PreloadStartupManagers(const std::string& pathName);
// Fills every global slot, creating missing managers from code; answers an error text, empty on success.
std::string PlayerLoadGlobalManagers(const std::string& pathName);

} // namespace Orvex
