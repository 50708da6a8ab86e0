#include "platform/foundation/DataHome.h"

#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace platform
{

namespace
{

const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace

std::filesystem::path DataHome()
{
    if (const char* home = NonEmptyEnv("ORVEX_DATA_HOME"))
        return home;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        return std::filesystem::path(xdg) / "orvex";
    if (const char* user = NonEmptyEnv("HOME"))
        return std::filesystem::path(user) / ".local" / "share" / "orvex";
    return std::filesystem::temp_directory_path() / "orvex";
}

std::filesystem::path DocumentsFolder()
{
    return DataHome() / "Documents";
}

std::filesystem::path CachesFolder()
{
    return DataHome() / "Caches";
}

std::filesystem::path PreferencesFolder()
{
    return DataHome() / "Preferences";
}

bool EnsureFolder(const std::filesystem::path& folder)
{
    // Each missing folder is made for the user alone; existing ones are left as they are.
    std::error_code ec;
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder)
    {
        partial /= part;
        if (!std::filesystem::exists(partial, ec))
            ::mkdir(partial.c_str(), 0700);
    }
    return std::filesystem::is_directory(folder, ec);
}

} // namespace platform
