/*
 * Opens URLs through a replaceable opener, or through xdg-open when none is set, and answers
 * separately whether a URL's scheme is in a stored list. Opening does not consult that list.
 */
#include "platform/foundation/SystemURL.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform
{

namespace
{

// Guards both the opener and the scheme list.
std::mutex g_Lock;
SystemURLOpener g_Opener;
std::vector<std::string> g_Schemes;

std::string lower(std::string text)
{
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool spawnOpener(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener hands over to the browser and ends; reap it so no zombie stays.
    int status = 0;
    // Blocks until the child ends; a non-zero exit or death by a signal counts as failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool OpenURLWithSystem(const std::string& url)
{
    // Copied under the lock and called after its release, so an opener may itself call the
    // functions here without deadlocking.
    SystemURLOpener opener;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        opener = g_Opener;
    }
    return opener ? opener(url) : spawnOpener(url);
}

void SetSystemURLOpener(SystemURLOpener opener)
{
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Opener = std::move(opener);
}

bool CanOpenURLWithSystem(const std::string& url)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string scheme = lower(url.substr(0, colon));
    std::lock_guard<std::mutex> lock(g_Lock);
    return std::find(g_Schemes.begin(), g_Schemes.end(), scheme) != g_Schemes.end();
}

void SetInstalledURLSchemes(const std::vector<std::string>& schemes)
{
    std::lock_guard<std::mutex> lock(g_Lock);
    g_Schemes.clear();
    for (const std::string& scheme : schemes)
        g_Schemes.push_back(lower(scheme));
}

} // namespace platform
