#pragma once

// The ad SDK behind the game's ad adapter: one shared object holding the
// application's id and signature, a delegate and a session, which shows
// full-screen ads at named locations. Ads come from the platform's ad
// sandbox (platform/ads), so no ad network is contacted; an answer arrives
// when the host delivers the sandbox's due answers. The signature is a
// secret: it is kept in memory and never logged. Main thread only.

#include "platform/ads/InterstitialAd.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game_plugins
{

class InterstitialAdKit
{
public:
    static constexpr const char* kDefaultLocation = "Default";

    class Delegate
    {
    public:
        virtual void DidShowInterstitial(const std::string& location) = 0;
        virtual void DidFailToLoadInterstitial(const std::string& location, const std::string& error) = 0;
        virtual void DidDismissInterstitial(const std::string& location) = 0;

    protected:
        ~Delegate() = default;
    };

    static InterstitialAdKit& Shared();

    void SetAppId(const std::string& appId) { m_AppId = appId; }
    void SetAppSignature(const std::string& signature) { m_AppSignature = signature; }
    void SetDelegate(Delegate* delegate) { m_Delegate = delegate; }
    const std::string& AppId() const { return m_AppId; }

    // Starts only with both an id and a signature.
    bool StartSession();
    bool SessionStarted() const { return m_SessionStarted; }

    // Asks for an ad at the location and shows it once it arrives; nothing
    // without a session or while the location's ad is already on its way or
    // shown.
    void ShowInterstitial(const std::string& location);
    // The locations whose ad is on screen, in name order.
    std::vector<std::string> ShownLocations() const;
    // The player closes the location's ad.
    void CloseInterstitial(const std::string& location);

    // Back to a fresh kit (tests).
    void Reset();

private:
    std::string m_AppId;
    std::string m_AppSignature;
    Delegate* m_Delegate = nullptr; // not owned
    bool m_SessionStarted = false;
    struct Entry
    {
        std::unique_ptr<platform::ads::InterstitialAd> ad;
        bool over = false; // failed to load, or shown and closed
    };
    std::map<std::string, Entry> m_Ads;
};

} // namespace game_plugins
