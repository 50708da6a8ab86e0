#pragma once

// The form parameters every ad request carries: device, screen, network,
// the ad formats the client handles, installed partner apps ("ia"), the
// game's targeting values with the device map ("cs"), the session age
// ("sd") and the direct-ad counter ("si"). One Config lives in the ads
// manager; the requester reads it on the manager's worker while the game
// sets targeting on the main thread, so every field is under one mutex.
//
// Body order of an ad request: did, mn, sw, sh, [nt], av, ia, cs (once
// merged), [sd], si, then the requester's ctx, [pi], [vw, vh].

#include "cloud/core/requests/Request.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Mutex.h"

#include <cstdint>
#include <map>
#include <string>

namespace tmv
{
class Identity;
}

namespace tmv::ads
{

class Config
{
public:
    // Throws CloudServiceException for a null identity (not owned).
    explicit Config(tmv::Identity* identity);
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    tmv::Identity* getIdentity() const { return m_identity; }
    int getScreenWidth() const { return m_screenWidth; }
    int getScreenHeight() const { return m_screenHeight; }

    void startSession();
    // Before the first ad request the values of successive calls add up
    // (the first value of a key stays); after it each call replaces the
    // last one's. Device values always win.
    void setTargetingParams(const std::map<std::string, std::string>& params);
    // An empty map removes the placement's own values.
    void setPlacementTargetingParams(const std::string& placement, const std::map<std::string, std::string>& params);
    // Merges the device map into the targeting values, once.
    void mergeDeviceInfo();
    // The parameters of one ad request for the placement.
    tmv::ParameterList getParameters(const std::string& placement);
    void incrementDirectAdIndex();

    // The process's device map (advertisingId, advertisingTracking,
    // bundleId, ppi), read from the platform once.
    static std::map<std::string, std::string> getDeviceInfo();

private:
    void onTrackedAppsUpdated();

    tmv::Identity* m_identity;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int64_t m_sessionStartMillis = -1;
    int m_directAdIndex = 1;
    tmv::ParameterList m_parameters;
    std::map<std::string, std::string> m_customParams;
    std::map<std::string, std::map<std::string, std::string>> m_placementParams;
    bool m_deviceInfoMerged = false;
    lang::Ptr<lang::event::Link> m_trackedAppsLink;
    lang::Mutex m_mutex;
};

// "video=1.2,interstitial=1.0,rm=1.0,vast=1.0,sdk=1.13.1"
extern const char* const AD_FORMATS;

} // namespace tmv::ads
