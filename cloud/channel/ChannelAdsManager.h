#pragma once

// The channel's own ads: an ads manager of its own (so channel and game
// never share placements) for the viewer's identity, the five operations
// the view needs, and one notice back: an ad was hidden. Without an
// identity, or when the manager cannot be made, every operation is a
// no-op and showAd answers false. Main thread only.

#include "cloud/ads/AdsManager.h"
#include "cloud/framework/lang/Object.h"

#include <map>
#include <memory>
#include <string>

namespace tmv
{
class Identity;
}

namespace channel
{

class ChannelAdsManagerListener
{
public:
    virtual ~ChannelAdsManagerListener() = default;
    virtual void onChannelAdHidden(const std::string& placement) = 0;
};

class ChannelAdsManager : public lang::Object, public tmv::ads::Manager::Listener
{
public:
    // `width` and `height` are accepted and not used.
    ChannelAdsManager(tmv::Identity* identity, int width, int height, ChannelAdsManagerListener* listener);
    ~ChannelAdsManager() override;

    virtual void addPlacement(const std::string& placement);
    virtual bool showAd(const std::string& placement);
    virtual void setPlacementTargetingParams(const std::string& placement,
                                             const std::map<std::string, std::string>& params);
    virtual void setTrackingParams(const std::string& placement, const std::map<std::string, std::string>& params);
    virtual void refresh(const std::string& placement);

    void onStateChanged(const std::string& placement, int state) override;
    void onSizeChanged(const std::string& placement, int width, int height) override;
    bool onActionInvoked(const std::string& placement, const std::string& action) override;

    tmv::ads::Manager* manager() { return m_manager.get(); }

private:
    std::unique_ptr<tmv::ads::Manager> m_manager;
    ChannelAdsManagerListener* m_listener;
};

} // namespace channel
