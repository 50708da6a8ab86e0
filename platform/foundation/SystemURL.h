#pragma once

#include <string>

// Hands a URL to the desktop's opener as one argument of a new process
// (xdg-open), never through a shell. The caller checks the scheme first.
namespace platform
{

bool OpenURLWithSystem(const std::string& url);

} // namespace platform
