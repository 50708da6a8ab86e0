// The native functions the game's scripts call by name. The player exports
// them; scripts reach them through [DllImport("__Internal")].

#include "game/plugins/BundleDownloadQueue.h"
#include "game/plugins/RateAppController.h"
#include "game/plugins/SystemServices.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/SystemURL.h"

#include <memory>

namespace
{
game_plugins::BundleDownloadQueue& Downloads()
{
    static game_plugins::BundleDownloadQueue queue(platform::DocumentsFolder());
    return queue;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _StartBundleDownload(const char* url)
{
    if (url != nullptr)
        Downloads().Start(url);
}

GAME_PLUGIN_EXPORT void _SetDataCallback(game_plugins::DataCallback callback)
{
    Downloads().SetDataCallback(callback);
}

GAME_PLUGIN_EXPORT void _SetErrorCallback(game_plugins::ErrorCallback callback)
{
    Downloads().SetErrorCallback(callback);
}

GAME_PLUGIN_EXPORT void _SetID(const char* appId)
{
    game_plugins::RateAppController::Shared().SetId(Text(appId));
}

GAME_PLUGIN_EXPORT void _Setup(const char* appId, const char* title, const char* body, const char* rateLabel,
                               const char* laterLabel, const char* noLabel)
{
    game_plugins::RateAppController::Shared().Setup(
        Text(appId), {Text(title), Text(body), Text(rateLabel), Text(laterLabel), Text(noLabel)});
}

GAME_PLUGIN_EXPORT void _SetShowAlertThreshold(int threshold)
{
    game_plugins::RateAppController::Shared().SetThreshold(threshold);
}

GAME_PLUGIN_EXPORT void _ShowRateAppAlert(bool force)
{
    game_plugins::RateAppController::Shared().ShowAlert(force);
}

GAME_PLUGIN_EXPORT bool _DidUserPermanentlyDismissAlert()
{
    return game_plugins::RateAppController::Shared().DidUserPermanentlyDismiss();
}

GAME_PLUGIN_EXPORT void _DisplayOSAlert(const char* title, const char* message, const char* button)
{
    game_plugins::DisplayAlert::Shared().ShowAlert(Text(title), Text(message), Text(button), false);
}

GAME_PLUGIN_EXPORT void _SendMessage(const char* recipient, const char* subject, const char* body)
{
    game_plugins::SendMail(Text(recipient), Text(subject), Text(body), &platform::OpenURLWithSystem);
}

GAME_PLUGIN_EXPORT const char* GetBundleVersion()
{
    return game_plugins::BundleVersion();
}
