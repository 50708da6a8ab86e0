#include "platform/foundation/SystemURL.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform
{

bool OpenURLWithSystem(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener hands over to the browser and ends; reap it so no zombie stays.
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platform
