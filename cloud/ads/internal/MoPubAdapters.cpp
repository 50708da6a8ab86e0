/*
 * Adapts MoPub banners and interstitials to the interface the bridge drives. The shared base reads
 * the ad unit, drops the previous ad object and has the subclass start a new one; the network's
 * callbacks are then turned into reports to the bridge. The two kinds differ in ownership: a
 * banner belongs to its adapter, while an interstitial stays the kit's and is only pointed to.
 * Both detach themselves as delegate before letting go.
 */
#include "cloud/ads/internal/NetworkAdapter.h"

#include "cloud/ads/AdsUtils.h"
#include "platform/ads/NetworkKits.h"

namespace tmv::ads::internal
{

namespace
{

const char* const MOPUB_TAG = "Ads/MoPub";

// The ad unit of a MoPub configuration, or nothing (logged).
std::optional<std::string> moPubZone(const std::string& config)
{
    const Values values = readConfig(MOPUB_TAG, config, {"zoneId"});
    if (!values.count("zoneId"))
    {
        incomplete(MOPUB_TAG, config);
        return std::nullopt;
    }
    return values.at("zoneId");
}

// What both MoPub adapters share: the ad unit read from the configuration,
// then the network's object for it.
class MoPubAdapter : public ReportingAdapter
{
public:
    void load(const std::string& config) override
    {
        if (config.empty())
            return;
        m_zoneId.clear();
        const auto zone = moPubZone(config);
        if (!zone)
            return;
        m_zoneId = *zone;
        // The old object goes only once the new configuration has proved usable; an empty or
        // incomplete one returns earlier and leaves it in place.
        drop();
        platform::ads::MoPubKit* kit = platform::ads::GetMoPubKit();
        // A missing kit and a kit that returns no ad object end the same way, with
        // onAdReady(false).
        if (!kit || !start(*kit))
            reportNoKit(MOPUB_TAG);
    }

protected:
    // Drops the network's object of the previous load.
    virtual void drop() = 0;
    // Makes the network's object for m_zoneId and starts its load.
    virtual bool start(platform::ads::MoPubKit& kit) = 0;

    std::string m_zoneId;
};

class MoPubBannerAdapter final : public MoPubAdapter, private platform::ads::MoPubKit::BannerDelegate
{
public:
    // The call has to be made here, because by the time the base destructor runs this class's
    // override can no longer be reached.
    ~MoPubBannerAdapter() override { drop(); }

    void present() override
    {
        if (!m_banner || m_onScreen)
            return;
        const float scale = getDensityScale();
        // The size goes out in pixels, cut to whole numbers: a width of 320 at a scale of 2 is
        // reported as 640. It is sent before onAdShown().
        const int width = static_cast<int>(m_banner->contentWidth() * scale);
        const int height = static_cast<int>(m_banner->contentHeight() * scale);
        report([width, height](AdapterDelegate* d) { d->onAdSizeChanged(width, height); });
        report([](AdapterDelegate* d) { d->onAdShown(); });
        // Slides in from above the top edge.
        m_onScreen = true;
    }

    void dismiss() override
    {
        if (!m_banner || !m_onScreen)
            return;
        // The banner counts as on screen until the delay ends, so present() does nothing
        // meanwhile. A second dismiss() restarts the delay instead of adding another, which keeps
        // it to one onAdHidden().
        m_slide.schedule(SLIDE_SECONDS,
                         [this]
                         {
                             m_onScreen = false;
                             report([](AdapterDelegate* d) { d->onAdHidden(AdsSdk::Finished); });
                         });
    }

private:
    bool start(platform::ads::MoPubKit& kit) override
    {
        m_banner.reset(kit.createBanner(m_zoneId, 320, 50));
        if (!m_banner)
            return false;
        // The delegate is set before load() so that a result delivered during that call is not
        // lost.
        m_banner->setDelegate(this);
        m_banner->setAutomaticRefresh(false);
        m_banner->load();
        return true;
    }

    void drop() override
    {
        // The pending call captures this adapter and must not run after it is gone. Dropping a
        // banner in mid-slide therefore sends no onAdHidden().
        m_slide.cancel();
        if (m_banner)
            m_banner->setDelegate(nullptr);
        m_banner.reset();
        m_onScreen = false;
    }

    void onBannerLoaded() override
    {
        report([](AdapterDelegate* d) { d->onAdReady(true); });
    }

    void onBannerFailed() override
    {
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

    std::unique_ptr<platform::ads::MoPubKit::Banner> m_banner;
    bool m_onScreen = false;
    DelayedCall m_slide;
};

class MoPubInterstitialAdapter final : public MoPubAdapter, private platform::ads::MoPubKit::InterstitialDelegate
{
public:
    ~MoPubInterstitialAdapter() override { drop(); }

    void present() override
    {
        if (m_controller)
            m_controller->show();
    }

    // Nothing is closed from here; the bridge hears of the end when the network calls
    // onInterstitialDidDisappear().
    void dismiss() override {}

private:
    bool start(platform::ads::MoPubKit& kit) override
    {
        m_controller = kit.interstitialFor(m_zoneId);
        if (!m_controller)
            return false;
        m_controller->setDelegate(this);
        m_controller->load();
        return true;
    }

    void drop() override
    {
        // Only the link is cut: the object is the kit's, so it must not be deleted.
        if (m_controller)
            m_controller->setDelegate(nullptr);
        m_controller = nullptr;
    }

    void onInterstitialLoaded() override
    {
        report([](AdapterDelegate* d) { d->onAdReady(true); });
    }
    void onInterstitialFailed() override
    {
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }
    void onInterstitialWillAppear() override
    {
        report([](AdapterDelegate* d) { d->onAdShown(); });
    }
    void onInterstitialDidDisappear() override
    {
        report([](AdapterDelegate* d) { d->onAdHidden(AdsSdk::Finished); });
    }

    platform::ads::MoPubKit::Interstitial* m_controller = nullptr; // the kit's
};

} // namespace

std::unique_ptr<Adapter> makeMoPubBannerAdapter()
{
    return std::make_unique<MoPubBannerAdapter>();
}

std::unique_ptr<Adapter> makeMoPubInterstitialAdapter()
{
    return std::make_unique<MoPubInterstitialAdapter>();
}

} // namespace tmv::ads::internal
