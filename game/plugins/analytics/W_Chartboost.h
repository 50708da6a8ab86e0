#pragma once

// The game's ad adapter over the ad SDK's shared object (InterstitialAdKit):
// configures and starts its session, shows full-screen ads at the default
// or a named location, and hears the SDK's ad events as its delegate. One
// shared instance, made on first use. Main thread only.

#include "game/plugins/analytics/InterstitialAdKit.h"

#include <string>

namespace game_plugins
{

class W_Chartboost final : public InterstitialAdKit::Delegate
{
public:
    static W_Chartboost& sharedInstance();
    static bool HasInstance();

    // Keeps the SDK's shared object, gives it the app id and signature,
    // becomes its delegate and starts its session.
    void InitWithID(const std::string& appId, const std::string& appSignature);
    // Both do nothing before InitWithID.
    void ShowInterstitial();
    void ShowIntersitialWithID(const std::string& location);

    void DidShowInterstitial(const std::string& location) override;
    void DidFailToLoadInterstitial(const std::string& location, const std::string& error) override;
    void DidDismissInterstitial(const std::string& location) override;

private:
    InterstitialAdKit* m_Kit = nullptr; // the SDK's shared object, not owned
};

} // namespace game_plugins
