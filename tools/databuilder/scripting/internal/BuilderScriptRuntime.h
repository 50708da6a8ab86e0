#pragma once

// The script runtime as the data builder runs it: the engine assembly and the
// given assemblies of a data folder's "Managed" folder, loaded once.

#include <string>
#include <vector>

namespace Orvex
{
class Object;

bool StartScriptRuntimeForBuilder(const std::string& dataFolder, const std::vector<std::string>& assemblies,
                                  std::string& error);
void StopScriptRuntimeForBuilder();
// Makes the runtime's own manager the script manager again.
void KeepScriptManagerForBuilder();
// False with an error text when a script asset names an assembly the runtime
// loaded that holds no class of its namespace and name; names the loaded
// assembly that does, if one does.
bool CheckScriptAssetForBuilder(const Object& script, std::string& error);

} // namespace Orvex
