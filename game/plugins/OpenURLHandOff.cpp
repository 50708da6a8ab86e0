#include "game/plugins/OpenURLHandOff.h"

#include "cloud/core/CloudCoreModule.h"
#include "engine/base/Log.h"
#include "host/start/OrvexAppController.h"

#include <cctype>
#include <string>

namespace game_plugins
{

using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{

// Only the scheme is logged: the rest of an opened URL may carry a login's
// code or token.
std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::string();
    for (size_t i = 1; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return url.substr(0, colon);
}

} // namespace

void InstallOpenURLHandOff(Orvex::OrvexAppController& controller)
{
    controller.ReplaceOpenURL(&HandOffOpenURL);
}

bool HandOffOpenURL(const std::string& url)
{
    const std::string scheme = SchemeOf(url);
    if (scheme.empty())
        LogString("Open URL: handing a URL without a scheme to the cloud's social services");
    else
        LogStringFormat("Open URL: handing a %s: URL to the cloud's social services", scheme.c_str());
    tmv::Cloud::handleOpenUrl(url);
    return true;
}

} // namespace game_plugins
