#pragma once

// Resources of the application bundle, found by name, type and directory as
// the device's main bundle finds them. The host names the bundle folder;
// until it does, no resource is found. Names never lead outside the folder.

#include <filesystem>
#include <string>

namespace platform
{

void SetBundleFolder(const std::filesystem::path& folder);
std::filesystem::path BundleFolder();

// <folder>/<directory>/<name>.<type> when that file exists inside the
// folder; empty otherwise (also for names with ".." or absolute parts).
std::filesystem::path PathForResource(const std::string& name, const std::string& type,
                                      const std::string& directory = "");

} // namespace platform
