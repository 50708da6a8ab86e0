#include "game/plugins/OpenURLHandOff.h"

#include "cloud/core/CloudCoreModule.h"
#include "host/OrvexAppController.h"

namespace game_plugins
{

void InstallOpenURLHandOff(Orvex::OrvexAppController& controller)
{
    controller.ReplaceOpenURL(&HandOffOpenURL);
}

bool HandOffOpenURL(const std::string& url)
{
    tmv::Cloud::handleOpenUrl(url);
    return true;
}

} // namespace game_plugins
