/*
 * Links the game to the ad kit: requests go down through m_Kit, and the kit's events come back
 * through the delegate methods, which write them to the log. InitWithID has to run first because
 * it sets m_Kit; until then requests are dropped.
 */
#include "game/plugins/analytics/W_Chartboost.h"

#include "engine/base/Log.h"

#include <memory>

namespace game_plugins
{
using namespace Orvex; // the log macros name the engine's log functions unqualified

namespace
{
std::unique_ptr<W_Chartboost>& Instance()
{
    // Stays null until sharedInstance fills it, so HasInstance can look without creating the
    // adapter.
    static std::unique_ptr<W_Chartboost> instance;
    return instance;
}
} // namespace

W_Chartboost& W_Chartboost::sharedInstance()
{
    if (!Instance())
        Instance() = std::make_unique<W_Chartboost>();
    return *Instance();
}

bool W_Chartboost::HasInstance()
{
    return Instance() != nullptr;
}

void W_Chartboost::InitWithID(const std::string& appId, const std::string& appSignature)
{
    m_Kit = &InterstitialAdKit::Shared();
    m_Kit->SetAppId(appId);
    m_Kit->SetAppSignature(appSignature);
    // The id and signature have to be set before StartSession, which refuses to start if either is
    // empty.
    m_Kit->SetDelegate(this);
    m_Kit->StartSession();
}

void W_Chartboost::ShowInterstitial()
{
    ShowIntersitialWithID(InterstitialAdKit::kDefaultLocation);
}

void W_Chartboost::ShowIntersitialWithID(const std::string& location)
{
    if (m_Kit != nullptr)
        m_Kit->ShowInterstitial(location);
}

void W_Chartboost::DidShowInterstitial(const std::string& location)
{
    LogStringFormat("Ads: interstitial shown at %s", location.c_str());
}

void W_Chartboost::DidFailToLoadInterstitial(const std::string& location, const std::string& error)
{
    LogStringFormat("Ads: no interstitial at %s: %s", location.c_str(), error.c_str());
}

void W_Chartboost::DidDismissInterstitial(const std::string& location)
{
    LogStringFormat("Ads: interstitial at %s closed", location.c_str());
}

} // namespace game_plugins
