#pragma once

// An ad from an outside ad network: the cloud's ad ("type" "otherSDK")
// names the network in "sdkConfig"; the view asks an AdsSdk to load and
// show it and turns the network's reports into the usual view reports.
// Main thread only.

#include "cloud/ads/AdsSdk.h"
#include "cloud/ads/View.h"

#include <optional>
#include <string>

namespace tmv::ads
{

class AdsSdkView : public View, public AdsSdk::Listener
{
public:
    struct SdkConfig
    {
        std::string sdk;
        std::string config;
        std::string adId;
        std::string linkId;
    };

    AdsSdkView(ViewListener* listener, const std::string& placement, const std::string& identityText);
    ~AdsSdkView() override;

    // "type" "otherSDK", "adType" "interstitial" or "banner", and "sdkConfig".
    static bool accepts(const AdParams& ad);

    void load(const AdParams& ad) override;
    bool show() override;
    // Banners only.
    bool hide() override;
    bool isVisible() override { return m_visible; }
    void unload() override;
    bool isLoading() override { return m_loading; }

    void onAdReady(AdsSdk* sdk, bool ready) override;
    void onAdShown(AdsSdk* sdk) override;
    void onAdHidden(AdsSdk* sdk, int status) override;
    void onClick(AdsSdk* sdk) override;
    void onAdSizeChanged(AdsSdk* sdk, int width, int height) override;

    const std::optional<SdkConfig>& entry() const { return m_entry; }
    AdsSdk* sdk() { return m_sdk.get(); }

private:
    bool m_loaded = false;
    bool m_visible = false;
    bool m_loading = false;
    std::optional<SdkConfig> m_entry;
    std::string m_identityText;
    lang::Ptr<AdsSdk> m_sdk;
    int m_adType = AdsSdk::Interstitial;
    bool m_rewardable = false;
};

} // namespace tmv::ads
