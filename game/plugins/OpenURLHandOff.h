#pragma once

// URLs that other applications open in this one go to the cloud client's
// open-URL entry (logins and shares that return through a URL) instead of
// the application controller's own notification; every URL is accepted.

#include <string>

namespace Orvex
{
class OrvexAppController;
}

namespace game_plugins
{

// Takes the controller's open-URL handling over.
void InstallOpenURLHandOff(Orvex::OrvexAppController& controller);

// Hands the URL's full text to the cloud client; answers true.
bool HandOffOpenURL(const std::string& url);

} // namespace game_plugins
