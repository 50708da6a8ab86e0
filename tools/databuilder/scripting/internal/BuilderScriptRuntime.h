#pragma once

// The script runtime as the data builder runs it: the engine assembly and the
// given assemblies of a data folder's "Managed" folder, loaded once.

#include <string>
#include <vector>

namespace Orvex
{
bool StartScriptRuntimeForBuilder(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                                  std::string& error);
void StopScriptRuntimeForBuilder();
// Makes the runtime's own manager the script manager again.
void KeepScriptManagerForBuilder();

} // namespace Orvex
