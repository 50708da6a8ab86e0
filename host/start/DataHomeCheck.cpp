/*
 * Tries to create the data home, then asks the system whether this process may write there, and
 * turns the first failure into one line of text.
 */
#include "host/start/DataHomeCheck.h"

#include "platform/foundation/DataHome.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Orvex
{

std::string UnwritableDataHomeNotice()
{
    const std::filesystem::path home = platform::DataHome();
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    std::string why;
    // Making a file in a folder takes both write and search permission.
    if (ec)
        why = ec.message();
    else if (::access(home.c_str(), W_OK | X_OK) != 0)
        why = std::strerror(errno);
    else
        return {};
    return "orvex-player: the data home " + home.string() + " cannot be written (" + why +
           "): the game plays but keeps nothing; set ORVEX_DATA_HOME to a folder it may write";
}

} // namespace Orvex
