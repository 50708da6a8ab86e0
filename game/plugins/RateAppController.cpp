/*
 * Decides whether a rating request becomes a system alert and turns the pressed button into stored
 * state. ShowAlert reads the never flag and the request counter from the user defaults, advances
 * the counter and may open the alert; the button's index comes back to Answer, which sets the flag
 * or counts a postponement. Setup or SetId has to supply an app id first, as ShowAlert returns at
 * once without one.
 */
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
const char kNeverShowKey[] = "neverShow";
// Counts unforced requests and wraps to 0 at the threshold; 0 means that the next one may show the
// alert.
const char kTimesCalledKey[] = "timesCalled";
const char kTimesDismissedKey[] = "timesDismissed";

// The values are the positions of the labels ShowAlert hands to the alert, so both have to change
// together.
enum Button
{
    kRate = 0,
    kLater = 1,
    kNo = 2,
};

// Store identifiers go into an address: letters, digits, '.', '-', '_' only.
std::string PlainIdentifier(const std::string& id)
{
    // Other characters are dropped, not escaped: "12&a=3" becomes "12a3". The cast matters because
    // std::isalnum is undefined for negative char values.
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

std::string& RateAppController::StoreHost()
{
    static std::string host = "apps.trevan-games.example";
    return host;
}

std::string& RateAppController::CampaignToken()
{
    static std::string token = "7Qp3zR";
    return token;
}

void RateAppController::SetId(const std::string& appId)
{
    // The default texts go in as well, so SetId also undoes texts given to an earlier Setup.
    Setup(appId, RateAppTexts());
}

void RateAppController::Setup(const std::string& appId, const RateAppTexts& texts)
{
    const RateAppTexts defaults;
    const auto given = [](const std::string& text, const std::string& fallback) { return text.empty() ? fallback : text; };
    m_AppId = appId;
    // The initialisers follow the member order of RateAppTexts; a reordered struct would swap
    // texts without a compile error.
    m_Texts = {given(texts.title, defaults.title), given(texts.body, defaults.body),
               given(texts.rateLabel, defaults.rateLabel), given(texts.laterLabel, defaults.laterLabel),
               given(texts.noLabel, defaults.noLabel)};
}

bool RateAppController::DidUserPermanentlyDismiss() const
{
    const auto never = m_Defaults.Find(kNeverShowKey);
    // A missing value or one of another type counts as not dismissed; std::get alone would throw
    // on a wrong type.
    return never && std::holds_alternative<bool>(*never) && std::get<bool>(*never);
}

std::string RateAppController::StorePage() const
{
    return "itms-apps://" + StoreHost() + "/app/id" + PlainIdentifier(m_AppId) + "?at=" + PlainIdentifier(CampaignToken());
}

std::int64_t RateAppController::Count(const char* key) const
{
    const auto stored = m_Defaults.Find(key);
    return stored && std::holds_alternative<std::int64_t>(*stored) ? std::get<std::int64_t>(*stored) : 0;
}

void RateAppController::NeverShowAgain()
{
    m_Defaults.SetBool(kNeverShowKey, true, kOwner);
    // Also writes out the dismissal count that Answer sets just before calling here.
    m_Defaults.Synchronize();
}

void RateAppController::ShowAlert(bool force)
{
    if (m_AppId.empty())
        return;
    // A forced request checks neither the flag nor the counter and leaves the counter as it is.
    if (force)
    {
        LogString("Force Show Rate Me Alert called");
    }
    else
    {
        LogString("Show Rate Me Alert called");
        const bool never = DidUserPermanentlyDismiss();
        const std::int64_t called = Count(kTimesCalledKey);
        // With a threshold of 3 the stored count runs 0, 1, 2, 0, so requests 1 and 4 show the
        // alert. A threshold of 1 or less stores 0 each time, and every request shows it.
        m_Defaults.SetInteger(kTimesCalledKey, called + 1 < m_Threshold ? called + 1 : 0, kOwner);
        m_Defaults.Synchronize();
        if (never)
        {
            LogString("Never Show");
            return;
        }
        if (called != 0)
        {
            LogString("Not Showing Alert");
            return;
        }
    }
    LogString("Showing Alert");
    platform::ShowAlert({m_Texts.title, m_Texts.body, {m_Texts.rateLabel, m_Texts.laterLabel, m_Texts.noLabel}},
                        [this](int button) { Answer(button); });
}

void RateAppController::Answer(int button)
{
    if (button == kRate)
    {
        // Set before the page is opened, so the flag holds even when opening fails.
        NeverShowAgain();
        if (!m_Opener(StorePage()))
            WarningStringFormat("Rate the app: could not open %s", StorePage().c_str());
    }
    else if (button == kLater)
    {
        const std::int64_t dismissed = Count(kTimesDismissedKey);
        m_Defaults.SetInteger(kTimesDismissedKey, dismissed + 1, kOwner);
        // This is the count before the current answer: the third "Later" finds 2 here.
        if (dismissed >= 2)
            NeverShowAgain();
        else
            m_Defaults.Synchronize();
    }
    else if (button == kNo)
    {
        NeverShowAgain();
    }
}

} // namespace game_plugins
