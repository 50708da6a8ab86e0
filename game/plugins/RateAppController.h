#pragma once

// The shared rate-the-app controller: asks the player, through a system
// alert, to rate the game in the store. Unforced requests count towards a
// threshold; "Rate" opens the store page and "No" stops every later
// unforced request, both remembered in the user defaults. Main thread only.

#include "platform/foundation/UserDefaults.h"

#include <functional>
#include <string>

namespace game_plugins
{

struct RateAppTexts
{
    std::string title = "Enjoying the game?";
    std::string body = "Please take a moment to rate it.";
    std::string rateLabel = "Rate";
    std::string laterLabel = "Later";
    std::string noLabel = "No, thanks";
};

class RateAppController
{
public:
    // Opens a store page; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;

    RateAppController(platform::UserDefaults& defaults, UrlOpener opener);

    void SetId(const std::string& appId);
    void Setup(const std::string& appId, const RateAppTexts& texts);
    void SetThreshold(int threshold) { m_Threshold = threshold; }
    void ShowAlert(bool force);
    bool DidUserPermanentlyDismiss() const;

    // The store page of the app; the address's start is a setting.
    std::string StorePage() const;
    static std::string& StorePagePrefix();

    static RateAppController& Shared();

private:
    void Answer(int button);

    platform::UserDefaults& m_Defaults;
    UrlOpener m_Opener;
    std::string m_AppId;
    RateAppTexts m_Texts;
    int m_Threshold = 3;
};

} // namespace game_plugins
