/*
 * Turns a resource name into the path of an existing file below the bundle folder. The path is
 * checked twice, first by its parts alone and then with links resolved. The mutex guards the
 * folder, and a lookup works on its own copy.
 */
#include "platform/views/BundleResources.h"

#include <mutex>

namespace platform
{

namespace
{

std::mutex g_Mutex;
std::filesystem::path g_Folder;

// A relative path whose parts stay below where it starts.
bool StaysInside(const std::filesystem::path& relative)
{
    // Joining a rooted path to the folder would replace the folder instead of extending it.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    for (const auto& part : relative)
    {
        if (part == "..")
            return false;
    }
    return true;
}

} // namespace

void SetBundleFolder(const std::filesystem::path& folder)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Folder = folder;
}

std::filesystem::path BundleFolder()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Folder;
}

std::filesystem::path PathForResource(const std::string& name, const std::string& type, const std::string& directory)
{
    const std::filesystem::path folder = BundleFolder();
    if (folder.empty() || name.empty())
        return {};
    const std::string file = type.empty() ? name : name + "." + type;
    const std::filesystem::path relative = std::filesystem::path(directory) / file;
    if (!StaysInside(relative))
        return {};
    std::error_code error;
    const std::filesystem::path path = folder / relative;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    // A link inside the bundle must not lead out of it either.
    const auto base = std::filesystem::canonical(folder, error);
    const auto target = std::filesystem::canonical(path, error);
    if (error)
        return {};
    // With base /b, the target /b/x.png gives x.png, while /c/x.png gives ../c/x.png and is
    // refused.
    const auto rel = target.lexically_relative(base);
    if (rel.empty() || !StaysInside(rel))
        return {};
    // The caller gets the joined path, not the one with links resolved.
    return path;
}

} // namespace platform
