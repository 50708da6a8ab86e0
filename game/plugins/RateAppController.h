#pragma once

// The shared rate-the-app controller: asks the player, through a system
// alert, to rate the game in the store. Unforced requests are counted in the
// user defaults: the first one shows the alert, then every threshold-th one.
// "Rate" (which opens the store page), "No" and a third "Later" stop every
// later unforced request for good. Nothing is shown before an app id is set.
// Main thread only.

#include "platform/foundation/UserDefaults.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game_plugins
{

struct RateAppTexts
{
    std::string title = "Please Rate Us";
    std::string body = "Please Rate Us";
    std::string rateLabel = "Rate It Now";
    std::string laterLabel = "Remind Me Later";
    std::string noLabel = "No Thanks";
};

class RateAppController
{
public:
    // Opens a store page; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;

    RateAppController(platform::UserDefaults& defaults, UrlOpener opener);

    void SetId(const std::string& appId);
    // An empty text keeps its default.
    void Setup(const std::string& appId, const RateAppTexts& texts);
    void SetThreshold(int threshold) { m_Threshold = threshold; }
    void ShowAlert(bool force);
    bool DidUserPermanentlyDismiss() const;

    // The store's review page of the app; its host and the campaign token it
    // carries are settings of the build.
    std::string StorePage() const;
    static std::string& StoreHost();
    static std::string& CampaignToken();

    static RateAppController& Shared();

private:
    void Answer(int button);
    std::int64_t Count(const char* key) const;
    void NeverShowAgain();

    platform::UserDefaults& m_Defaults;
    UrlOpener m_Opener;
    std::string m_AppId;
    RateAppTexts m_Texts;
    int m_Threshold = 0;
};

} // namespace game_plugins
