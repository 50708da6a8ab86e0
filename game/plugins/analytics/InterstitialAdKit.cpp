/*
 * Keeps one ad entry per location name and drives it from request to close. ShowInterstitial
 * creates the ad object, hooks up its three callbacks and asks it to load; the callbacks later
 * update the entry and pass the news to the delegate, if one is set. An entry marked over stays in
 * the map until a new request for its location replaces it or Reset clears the map.
 */
#include "game/plugins/analytics/InterstitialAdKit.h"

#include "engine/base/Log.h"

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

InterstitialAdKit& InterstitialAdKit::Shared()
{
    static InterstitialAdKit kit;
    return kit;
}

bool InterstitialAdKit::StartSession()
{
    if (m_AppId.empty() || m_AppSignature.empty())
    {
        WarningString("Ads: no application id or signature, the session does not start");
        return false;
    }
    m_SessionStarted = true;
    LogStringFormat("Ads: session started for %s", m_AppId.c_str());
    return true;
}

void InterstitialAdKit::ShowInterstitial(const std::string& location)
{
    if (!m_SessionStarted)
        return;
    // Only a missing or finished entry goes on to a new request. Two calls in a row for
    // "level_end" therefore load one ad: the second finds the entry with over still false and
    // returns.
    const auto found = m_Ads.find(location);
    if (found != m_Ads.end() && !found->second.over)
        return;
    // An ad that failed or was closed is replaced here, never inside its own
    // callback.
    Entry& entry = m_Ads[location];
    entry = Entry{std::make_unique<platform::ads::InterstitialAd>(), false};
    platform::ads::InterstitialAd* view = entry.ad.get();
    // The location is captured by value because the caller's string may be gone when the answer
    // comes.
    view->delegate.didLoad = [this, view, location]
    {
        if (view->PresentFrom({}) && m_Delegate != nullptr)
            m_Delegate->DidShowInterstitial(location);
    };
    view->delegate.didFail = [this, location](const std::string& error)
    {
        m_Ads[location].over = true;
        if (m_Delegate != nullptr)
            m_Delegate->DidFailToLoadInterstitial(location, error);
    };
    view->delegate.actionDidFinish = [this, location]
    {
        m_Ads[location].over = true;
        if (m_Delegate != nullptr)
            m_Delegate->DidDismissInterstitial(location);
    };
    view->Load();
}

std::vector<std::string> InterstitialAdKit::ShownLocations() const
{
    std::vector<std::string> shown;
    // std::map iterates in key order, which gives the name order; Presented() leaves out ads still
    // loading.
    for (const auto& [location, entry] : m_Ads)
        if (!entry.over && entry.ad->Presented())
            shown.push_back(location);
    return shown;
}

void InterstitialAdKit::CloseInterstitial(const std::string& location)
{
    const auto found = m_Ads.find(location);
    if (found != m_Ads.end() && !found->second.over)
        found->second.ad->Close();
}

void InterstitialAdKit::Reset()
{
    m_Ads.clear();
    m_AppId.clear();
    m_AppSignature.clear();
    m_Delegate = nullptr;
    m_SessionStarted = false;
}

} // namespace game_plugins
