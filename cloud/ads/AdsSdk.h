#pragma once

// The face of one outside ad network towards the ads module: load names the
// network and hands over its configuration text, show and hide ask the
// network's adapter, and readiness, show, hide and size come back through
// the listener. Each load makes a fresh adapter; the networks' kits are in
// platform/ads. Networks: "AdColony", "Vungle", "OrvexAds" and "MoPub"
// (banner or interstitial).
// Main thread only.

#include "cloud/framework/lang/Object.h"

#include <string>

namespace tmv::ads
{

class AdsSdk : public lang::Object
{
public:
    enum AdType
    {
        Interstitial = 0,
        Banner = 1,
    };

    // onAdHidden status values.
    enum HiddenStatus
    {
        ClosedEarly = 0,
        Finished = 2,
        NotShown = 4,
    };

    class Listener
    {
    public:
        virtual void onAdReady(AdsSdk* sdk, bool ready) = 0;
        virtual void onAdShown(AdsSdk* sdk) = 0;
        virtual void onAdHidden(AdsSdk* sdk, int status) = 0;
        virtual void onClick(AdsSdk* sdk) = 0;
        // Pixels.
        virtual void onAdSizeChanged(AdsSdk* sdk, int width, int height) = 0;

    protected:
        ~Listener() = default;
    };

    explicit AdsSdk(AdType type);
    ~AdsSdk() override;

    void setListener(Listener* listener);
    // An unknown network reports not ready before this returns.
    void load(const std::string& network, const std::string& config);
    void show();
    void hide();

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

} // namespace tmv::ads
