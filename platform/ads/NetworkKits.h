#pragma once

// The outside ad networks' client kits (AdColony, MoPub, OrvexAds, Vungle), as the ads module's adapters use
// them. No network's kit exists on this platform: until a kit is
// installed (a front end's bridge, or a test's scripted kit), a network is
// unavailable and its adapter reports that it has no ad. Main thread only;
// the installed kits are not owned.

#include <string>
#include <vector>

namespace platform::ads
{

// AdColony: configured once per process with the application and all zones;
// availability changes arrive on the process-wide delegate.
class AdColonyKit
{
public:
    static constexpr int ZONE_READY = 3;

    class Delegate
    {
    public:
        virtual void onZoneAvailabilityChanged(bool available, const std::string& zone) = 0;

    protected:
        ~Delegate() = default;
    };

    class AdDelegate
    {
    public:
        virtual void onAdStarted() = 0;
        virtual void onAdAttemptFinished(bool shown) = 0;

    protected:
        ~AdDelegate() = default;
    };

    virtual void configure(const std::string& appId, const std::vector<std::string>& zones, Delegate* delegate,
                           bool logging) = 0;
    virtual int zoneStatus(const std::string& zone) = 0;
    virtual void playAd(const std::string& zone, AdDelegate* delegate) = 0;
    virtual void cancelAd() = 0;

protected:
    ~AdColonyKit() = default;
};

// MoPub: a 320 x 50 banner view, or an interstitial controller, per ad unit.
class MoPubKit
{
public:
    class BannerDelegate
    {
    public:
        virtual void onBannerLoaded() = 0;
        virtual void onBannerFailed() = 0;

    protected:
        ~BannerDelegate() = default;
    };

    class Banner
    {
    public:
        virtual ~Banner() = default;
        virtual void setDelegate(BannerDelegate* delegate) = 0;
        virtual void setAutomaticRefresh(bool on) = 0;
        virtual void load() = 0;
        // The loaded ad's size in points.
        virtual float contentWidth() const = 0;
        virtual float contentHeight() const = 0;
    };

    class InterstitialDelegate
    {
    public:
        virtual void onInterstitialLoaded() = 0;
        virtual void onInterstitialFailed() = 0;
        virtual void onInterstitialWillAppear() = 0;
        virtual void onInterstitialDidDisappear() = 0;

    protected:
        ~InterstitialDelegate() = default;
    };

    class Interstitial
    {
    public:
        virtual ~Interstitial() = default;
        virtual void setDelegate(InterstitialDelegate* delegate) = 0;
        virtual void load() = 0;
        virtual void show() = 0;
    };

    virtual Banner* createBanner(const std::string& adUnit, float width, float height) = 0;
    virtual Interstitial* interstitialFor(const std::string& adUnit) = 0;

protected:
    ~MoPubKit() = default;
};

// The engine maker's network: one delegate and one start per process; a
// zone is selected before each show.
class OrvexAdsKit
{
public:
    class Delegate
    {
    public:
        virtual void onFetchCompleted() = 0;
        virtual void onFetchFailed() = 0;
        virtual void onWillShow() = 0;
        virtual void onVideoCompleted(bool skipped) = 0;
        virtual void onWillHide() = 0;
        virtual void onDidHide() = 0;

    protected:
        ~Delegate() = default;
    };

    virtual void setDelegate(Delegate* delegate) = 0;
    virtual void start(const std::string& gameId) = 0;
    virtual bool canShow() = 0;
    virtual void setZone(const std::string& zone) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

protected:
    ~OrvexAdsKit() = default;
};

// Vungle: one delegate and one start per process; plays its cached ad.
class VungleKit
{
public:
    class Delegate
    {
    public:
        virtual void onAdCached() = 0;
        virtual void onWillShow() = 0;
        // completedView: the viewer watched the whole video.
        virtual void onWillClose(bool completedView, bool productSheetFollows) = 0;
        virtual void onProductSheetClosed() = 0;

    protected:
        ~Delegate() = default;
    };

    virtual void setDelegate(Delegate* delegate) = 0;
    virtual void start(const std::string& appId) = 0;
    virtual bool isAdCached() = 0;
    virtual void playAd() = 0;

protected:
    ~VungleKit() = default;
};

AdColonyKit* GetAdColonyKit();
void SetAdColonyKit(AdColonyKit* kit);
MoPubKit* GetMoPubKit();
void SetMoPubKit(MoPubKit* kit);
OrvexAdsKit* GetOrvexAdsKit();
void SetOrvexAdsKit(OrvexAdsKit* kit);
VungleKit* GetVungleKit();
void SetVungleKit(VungleKit* kit);

} // namespace platform::ads
