/*
 * Checks and converts text handed in by scripts, without keeping state. A screenshot name is
 * normalised first and tested second, so the tests see the same path that is finally joined to the
 * documents folder. A URL is judged by its characters, its scheme and the start of what follows.
 */
#include "engine/scripting/bindings/ApplicationPaths.h"

#include "platform/foundation/DataHome.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Orvex
{
bool ScreenshotPathInDocuments(const std::string& fileName, std::string& out)
{
    out.clear();
    if (fileName.empty() || fileName.find('\0') != std::string::npos)
        return false;
    const std::filesystem::path name = std::filesystem::path(fileName).lexically_normal();
    if (name.empty() || name.is_absolute() || name.has_root_name() || !name.has_filename())
        return false;
    // After normalisation a climb can only stand at the front: "a/../../x" becomes "../x", and
    // "a/.." becomes ".".
    const std::string first = name.begin()->string();
    if (first == ".." || first == ".")
        return false;
    out = (platform::DocumentsFolder() / name).string();
    return true;
}

bool IsOpenableURL(const std::string& url)
{
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return false;
    const size_t colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string rest = url.substr(colon + 1);
    if (scheme == "mailto")
        return !rest.empty();
    return (scheme == "http" || scheme == "https") && rest.size() > 2 && rest.compare(0, 2, "//") == 0;
}

} // namespace Orvex
