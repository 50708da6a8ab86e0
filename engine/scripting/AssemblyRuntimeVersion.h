#pragma once

// The runtime version an assembly was built for, as its metadata header
// names it ("v4.0.30319"). The runtime's start asks for the version its
// assemblies target: a version the installed runtime does not offer makes
// it warn at every start and use its own.

#include <optional>
#include <string>
#include <vector>

namespace Orvex
{
// Empty when the file is missing, is no managed assembly or is cut short.
std::optional<std::string> ReadAssemblyRuntimeVersion(const std::string& path);

// The version named by the first assembly of the folders that has one (the
// folders in order, their assemblies by name), else the fallback.
std::string TargetRuntimeVersion(const std::vector<std::string>& folders, const std::string& fallback);
} // namespace Orvex
