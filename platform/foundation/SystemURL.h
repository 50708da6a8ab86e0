#pragma once

#include <functional>
#include <string>
#include <vector>

// Hands a URL to the desktop's opener as one argument of a new process
// (xdg-open), never through a shell. The caller checks the scheme first.
namespace platform
{

bool OpenURLWithSystem(const std::string& url);

// Takes the place of the desktop's opener (tests record what would leave
// the application); an empty function restores it.
using SystemURLOpener = std::function<bool(const std::string& url)>;
void SetSystemURLOpener(SystemURLOpener opener);

// Whether another application of the device answers the URL's scheme. No
// application registers one here: the list is empty unless a test or tool
// sets the schemes (without "://", compared without letter case).
bool CanOpenURLWithSystem(const std::string& url);
void SetInstalledURLSchemes(const std::vector<std::string>& schemes);

} // namespace platform
