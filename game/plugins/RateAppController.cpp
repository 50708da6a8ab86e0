#include "game/plugins/RateAppController.h"

#include "engine/base/Log.h"
#include "platform/foundation/SystemURL.h"
#include "platform/views/Alert.h"

#include <cctype>

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{
const char kOwner[] = "RateApp";
const char kRequestsKey[] = "RateApp.requests";
const char kDismissedKey[] = "RateApp.dismissed";
const char kRatedKey[] = "RateApp.rated";

enum Button
{
    kRate = 0,
    kLater = 1,
    kNo = 2,
};

// Store identifiers go into an address: letters, digits, '.', '-', '_' only.
std::string PlainIdentifier(const std::string& id)
{
    std::string result;
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
            result += c;
    return result;
}
} // namespace

RateAppController::RateAppController(platform::UserDefaults& defaults, UrlOpener opener)
    : m_Defaults(defaults), m_Opener(std::move(opener))
{
}

RateAppController& RateAppController::Shared()
{
    static RateAppController controller(platform::UserDefaults::Standard(), &platform::OpenURLWithSystem);
    return controller;
}

std::string& RateAppController::StorePagePrefix()
{
    static std::string prefix = "https://apps.trevan-games.example/app/";
    return prefix;
}

void RateAppController::SetId(const std::string& appId)
{
    m_AppId = appId;
    m_Texts = RateAppTexts();
}

void RateAppController::Setup(const std::string& appId, const RateAppTexts& texts)
{
    m_AppId = appId;
    m_Texts = texts;
}

bool RateAppController::DidUserPermanentlyDismiss() const
{
    const auto dismissed = m_Defaults.Find(kDismissedKey);
    return dismissed && std::holds_alternative<bool>(*dismissed) && std::get<bool>(*dismissed);
}

std::string RateAppController::StorePage() const
{
    return StorePagePrefix() + PlainIdentifier(m_AppId);
}

void RateAppController::ShowAlert(bool force)
{
    if (!force)
    {
        if (DidUserPermanentlyDismiss() || m_Defaults.Has(kRatedKey))
            return;
        const auto stored = m_Defaults.Find(kRequestsKey);
        std::int64_t requests = stored && std::holds_alternative<std::int64_t>(*stored) ? std::get<std::int64_t>(*stored) : 0;
        m_Defaults.SetInteger(kRequestsKey, ++requests, kOwner);
        if (requests < m_Threshold)
            return;
    }
    platform::ShowAlert({m_Texts.title, m_Texts.body, {m_Texts.rateLabel, m_Texts.laterLabel, m_Texts.noLabel}},
                        [this](int button) { Answer(button); });
}

void RateAppController::Answer(int button)
{
    m_Defaults.SetInteger(kRequestsKey, 0, kOwner);
    if (button == kRate)
    {
        m_Defaults.SetBool(kRatedKey, true, kOwner);
        if (!m_Opener(StorePage()))
            WarningStringFormat("Rate the app: could not open %s", StorePage().c_str());
    }
    else if (button == kNo)
    {
        m_Defaults.SetBool(kDismissedKey, true, kOwner);
    }
}

} // namespace game_plugins
