#pragma once

#include <string>

namespace pf
{

// This installation's identifier: a UUID made on first use and kept in the
// application-data folder, so it survives restarts.
std::string getInstallationID();

} // namespace pf
