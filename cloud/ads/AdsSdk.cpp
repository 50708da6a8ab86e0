#include "cloud/ads/AdsSdk.h"

#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/core/tasks/Timer.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "platform/ads/NetworkKits.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tmv::ads
{

namespace
{

// What an adapter tells the bridge.
class AdapterDelegate
{
public:
    virtual void onAdReady(bool ready) = 0;
    virtual void onAdShown() = 0;
    virtual void onAdHidden(int status) = 0;
    virtual void onClick() = 0;
    virtual void onAdSizeChanged(int width, int height) = 0;

protected:
    ~AdapterDelegate() = default;
};

class Adapter
{
public:
    virtual ~Adapter() = default;
    // Null also unregisters the adapter from its network's shared delegate.
    virtual void setDelegate(AdapterDelegate* delegate) = 0;
    virtual void load(const std::string& config) = 0;
    virtual void present() = 0;
    virtual void dismiss() = 0;
};

using Values = std::map<std::string, std::optional<std::string>>;

// Reads the keys' string values from a JSON object text; a failure is
// logged and the values read before it stay.
Values readConfig(const char* tag, const std::string& config, const std::vector<std::string>& keys)
{
    Values values;
    try
    {
        util::JSON json;
        json.parse(config);
        for (const std::string& key : keys)
            if (json.hasKey(key))
                values[key] = json.getString(key);
    }
    catch (const std::exception& e)
    {
        LANG_LOG(tag, lang::log::ERROR, "Failed to read config: %s", e.what());
    }
    return values;
}

void incomplete(const char* tag, const std::string& config)
{
    LANG_LOG(tag, lang::log::ERROR, "Incomplete config %s", config.c_str());
}

// Runs a call after a delay on the posted queue unless cancelled first.
class DelayedCall
{
public:
    void schedule(float seconds, std::function<void()> call)
    {
        cancel();
        m_alive = std::make_shared<bool>(true);
        std::weak_ptr<bool> alive = m_alive;
        lang::event::postDelay(seconds, lang::event::EXECUTE, std::function<void()>(
                                                                  [alive, call]
                                                                  {
                                                                      if (alive.lock())
                                                                          call();
                                                                  }));
    }
    void cancel() { m_alive.reset(); }
    ~DelayedCall() { cancel(); }

private:
    std::shared_ptr<bool> m_alive;
};

// An adapter reporting to the bridge.
class ReportingAdapter : public Adapter
{
public:
    void setDelegate(AdapterDelegate* delegate) override
    {
        m_delegate = delegate;
        if (!delegate)
            unregister();
    }

protected:
    // Leaves the network's shared delegate; nothing for networks without one.
    virtual void unregister() {}

    template <class F>
    void report(F f)
    {
        if (m_delegate)
            f(m_delegate);
    }

    // This platform has no kit for the network: it has no ad.
    void reportNoKit(const char* tag)
    {
        LANG_LOG(tag, lang::log::WARNING, "%s", "The network's kit is not available");
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

    AdapterDelegate* m_delegate = nullptr;
};

// A network's one process-wide delegate, handing its callbacks to the
// adapters registered with it. Made by the network's first adapter and
// kept, as the network keeps it; only a reset of the process state drops it.
template <class Derived, class A>
class FanOut
{
public:
    static Derived* instance() { return s_instance; }
    static Derived* create()
    {
        s_instance = new Derived;
        return s_instance;
    }
    // With no adapter left: the next adapter configures the network again.
    static void reset()
    {
        delete s_instance;
        s_instance = nullptr;
    }
    void addDelegate(A* adapter) { m_delegates.insert(adapter); }

protected:
    // Every adapter registered when the call began and still registered.
    template <class F>
    void forEach(F f, A* except = nullptr)
    {
        const std::set<A*> snapshot = m_delegates;
        for (A* adapter : snapshot)
            if (adapter != except && m_delegates.count(adapter))
                f(adapter);
    }

    std::set<A*> m_delegates;

private:
    static inline Derived* s_instance = nullptr;
};

constexpr float READY_CHECK_SECONDS = 60.0f;
constexpr float SLIDE_SECONDS = 0.7f;

// --- AdColony ---

class AdColonyAdapter;

// The network's one delegate for the whole process, handing availability
// changes to every registered adapter.
class GlobalAdColonyDelegate final : public platform::ads::AdColonyKit::Delegate, public FanOut<GlobalAdColonyDelegate, AdColonyAdapter>
{
public:
    void removeDelegate(AdColonyAdapter* adapter) { m_delegates.erase(adapter); }
    void onZoneAvailabilityChanged(bool available, const std::string& zone) override;

private:
};

class AdColonyAdapter final : public ReportingAdapter, private platform::ads::AdColonyKit::AdDelegate
{
public:
    static constexpr const char* TAG = "Ads/AdColony";

    ~AdColonyAdapter() override
    {
        m_timer.cancel();
        unregister();
    }

    void load(const std::string& config) override
    {
        if (config.empty())
            return;
        m_zoneId.clear();
        const Values values = readConfig(TAG, config, {"appId", "zoneId"});
        const auto appId = values.count("appId") ? values.at("appId") : std::nullopt;
        std::vector<std::string> zones;
        if (values.count("zoneId"))
            zones = splitZones(*values.at("zoneId"));
        if (!appId || zones.empty())
        {
            incomplete(TAG, config);
            return;
        }
        m_zoneId = zones.front();
        platform::ads::AdColonyKit* kit = platform::ads::GetAdColonyKit();
        if (!kit)
        {
            reportNoKit(TAG);
            return;
        }
        GlobalAdColonyDelegate* global = GlobalAdColonyDelegate::instance();
        if (global)
        {
            if (kit->zoneStatus(m_zoneId) == platform::ads::AdColonyKit::ZONE_READY)
                report([](AdapterDelegate* d) { d->onAdReady(true); });
        }
        else
        {
            global = GlobalAdColonyDelegate::create();
            kit->configure(*appId, zones, global, true);
        }
        global->addDelegate(this);
        m_registered = true;
        m_waitTimerEvent = true;
        m_timer.schedule(READY_CHECK_SECONDS, [this] { timerTarget(); });
    }

    void present() override
    {
        if (platform::ads::AdColonyKit* kit = platform::ads::GetAdColonyKit())
            kit->playAd(m_zoneId, this);
    }

    void dismiss() override
    {
        if (platform::ads::AdColonyKit* kit = platform::ads::GetAdColonyKit())
            kit->cancelAd();
    }

    void onAvailabilityChanged(bool available, const std::string& zone)
    {
        if (zone != m_zoneId)
            return;
        m_waitTimerEvent = false;
        report([available](AdapterDelegate* d) { d->onAdReady(available); });
    }

    // Zones are separated by commas and spaces; empty pieces are dropped.
    static std::vector<std::string> splitZones(const std::string& text)
    {
        std::vector<std::string> zones;
        std::string piece;
        for (const char c : text + ",")
        {
            if (c == ',' || c == ' ')
            {
                if (!piece.empty())
                    zones.push_back(piece);
                piece.clear();
            }
            else
            {
                piece += c;
            }
        }
        return zones;
    }

private:
    void timerTarget()
    {
        platform::ads::AdColonyKit* kit = platform::ads::GetAdColonyKit();
        if (m_waitTimerEvent && (!kit || kit->zoneStatus(m_zoneId) != platform::ads::AdColonyKit::ZONE_READY))
            report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

    void unregister() override
    {
        if (m_registered && GlobalAdColonyDelegate::instance())
            GlobalAdColonyDelegate::instance()->removeDelegate(this);
        m_registered = false;
    }

    void onAdStarted() override
    {
        report([](AdapterDelegate* d) { d->onAdShown(); });
    }

    void onAdAttemptFinished(bool shown) override
    {
        report([shown](AdapterDelegate* d) { d->onAdHidden(shown ? AdsSdk::Finished : AdsSdk::NotShown); });
    }

    std::string m_zoneId;
    bool m_waitTimerEvent = false;
    bool m_registered = false;
    DelayedCall m_timer;
};

void GlobalAdColonyDelegate::onZoneAvailabilityChanged(bool available, const std::string& zone)
{
    forEach([&](AdColonyAdapter* adapter) { adapter->onAvailabilityChanged(available, zone); });
}

// --- MoPub ---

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
        drop();
        platform::ads::MoPubKit* kit = platform::ads::GetMoPubKit();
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
    ~MoPubBannerAdapter() override { drop(); }

    void present() override
    {
        if (!m_banner || m_onScreen)
            return;
        const float scale = getDensityScale();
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
        m_banner->setDelegate(this);
        m_banner->setAutomaticRefresh(false);
        m_banner->load();
        return true;
    }

    void drop() override
    {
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
        if (m_controller)
            m_controller->setDelegate(nullptr);
        m_controller = nullptr;
    }

    void onInterstitialLoaded() override { report([](AdapterDelegate* d) { d->onAdReady(true); }); }
    void onInterstitialFailed() override { report([](AdapterDelegate* d) { d->onAdReady(false); }); }
    void onInterstitialWillAppear() override { report([](AdapterDelegate* d) { d->onAdShown(); }); }
    void onInterstitialDidDisappear() override
    {
        report([](AdapterDelegate* d) { d->onAdHidden(AdsSdk::Finished); });
    }

    platform::ads::MoPubKit::Interstitial* m_controller = nullptr; // the kit's
};


// --- OrvexAds ---

class OrvexAdsAdapter;

// The network's one delegate: fetch results go to every registered
// adapter (a failure not to the one on screen), show and hide to the one
// on screen.
class OrvexAdsSdkDelegate final : public platform::ads::OrvexAdsKit::Delegate, public FanOut<OrvexAdsSdkDelegate, OrvexAdsAdapter>
{
public:
    void removeDelegate(OrvexAdsAdapter* adapter)
    {
        m_delegates.erase(adapter);
        if (m_current == adapter)
            m_current = nullptr;
    }
    void setCurrentDelegate(OrvexAdsAdapter* adapter) { m_current = adapter; }

    void onFetchCompleted() override;
    void onFetchFailed() override;
    void onWillShow() override;
    void onVideoCompleted(bool skipped) override;
    void onWillHide() override;
    void onDidHide() override;

private:
    OrvexAdsAdapter* m_current = nullptr;
};

class OrvexAdsAdapter final : public ReportingAdapter
{
public:
    static constexpr const char* TAG = "Ads/OrvexAds";

    ~OrvexAdsAdapter() override
    {
        m_timer.cancel();
        unregister();
    }

    void load(const std::string& config) override
    {
        if (config.empty())
            return;
        m_zoneId.clear();
        const Values values = readConfig(TAG, config, {"appId", "zoneId"});
        if (!values.count("appId") || !values.count("zoneId"))
        {
            incomplete(TAG, config);
            return;
        }
        m_zoneId = *values.at("zoneId");
        platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit();
        if (!kit)
        {
            reportNoKit(TAG);
            return;
        }
        OrvexAdsSdkDelegate* global = OrvexAdsSdkDelegate::instance();
        if (global)
        {
            global->addDelegate(this);
            m_registered = true;
            if (kit->canShow())
                onFetchCompleted();
        }
        else
        {
            global = OrvexAdsSdkDelegate::create();
            kit->setDelegate(global);
            global->addDelegate(this);
            m_registered = true;
            kit->start(*values.at("appId"));
        }
        if (!kit->canShow())
            m_timer.schedule(READY_CHECK_SECONDS, [this] { timerTarget(); });
    }

    void present() override
    {
        platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit();
        if (!kit || !kit->canShow() || !OrvexAdsSdkDelegate::instance())
            return;
        OrvexAdsSdkDelegate::instance()->setCurrentDelegate(this);
        m_adStatus = AdsSdk::ClosedEarly;
        kit->setZone(m_zoneId);
        kit->show();
    }

    void dismiss() override
    {
        if (platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit())
            kit->hide();
    }

    void onFetchCompleted()
    {
        m_timer.cancel();
        report([](AdapterDelegate* d) { d->onAdReady(true); });
    }

    void onFetchFailed()
    {
        m_timer.cancel();
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

    void onVideoCompleted(bool skipped)
    {
        if (!skipped)
            m_adStatus = AdsSdk::Finished;
    }

    void onWillShow()
    {
        report([](AdapterDelegate* d) { d->onAdShown(); });
    }

    void onWillHide()
    {
        const int status = m_adStatus;
        report([status](AdapterDelegate* d) { d->onAdHidden(status); });
    }

    void onDidHide()
    {
        platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit();
        OrvexAdsSdkDelegate* global = OrvexAdsSdkDelegate::instance();
        if (kit && !kit->canShow() && global)
            global->onFetchFailed();
        if (global)
            global->setCurrentDelegate(nullptr);
    }

private:
    void timerTarget()
    {
        platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit();
        if (kit && kit->canShow())
            onFetchCompleted();
        else
            onFetchFailed();
    }

    void unregister() override
    {
        if (m_registered && OrvexAdsSdkDelegate::instance())
            OrvexAdsSdkDelegate::instance()->removeDelegate(this);
        m_registered = false;
    }

    std::string m_zoneId;
    int m_adStatus = AdsSdk::ClosedEarly;
    bool m_registered = false;
    DelayedCall m_timer;
};

void OrvexAdsSdkDelegate::onFetchCompleted()
{
    forEach([](OrvexAdsAdapter* adapter) { adapter->onFetchCompleted(); });
}

void OrvexAdsSdkDelegate::onFetchFailed()
{
    forEach([](OrvexAdsAdapter* adapter) { adapter->onFetchFailed(); }, m_current);
}

void OrvexAdsSdkDelegate::onWillShow()
{
    if (m_current)
        m_current->onWillShow();
}

void OrvexAdsSdkDelegate::onVideoCompleted(bool skipped)
{
    if (m_current)
        m_current->onVideoCompleted(skipped);
}

void OrvexAdsSdkDelegate::onWillHide()
{
    if (m_current)
        m_current->onWillHide();
}

void OrvexAdsSdkDelegate::onDidHide()
{
    if (m_current)
        m_current->onDidHide();
}

// --- Vungle ---

class VungleAdapter;

// The network's one delegate: cached-ad news to every registered adapter,
// the shown ad's callbacks to the active one; one shared 60-second check.
class GlobalVungleDelegate final : public platform::ads::VungleKit::Delegate, public FanOut<GlobalVungleDelegate, VungleAdapter>
{
public:
    void removeDelegate(VungleAdapter* adapter)
    {
        m_delegates.erase(adapter);
        if (m_delegates.empty())
            stopTimer();
    }
    void setActiveDelegate(VungleAdapter* adapter)
    {
        if (adapter && !m_active)
            m_active = adapter;
    }
    void clearActiveDelegate(VungleAdapter* adapter)
    {
        if (m_active == adapter)
            m_active = nullptr;
    }
    void startTimer()
    {
        if (m_timerActive)
            return;
        m_timerActive = true;
        m_timer.schedule(READY_CHECK_SECONDS, [this] { timerCallback(); });
    }
    void stopTimer()
    {
        if (!m_timerActive)
            return;
        m_timer.cancel();
        m_timerActive = false;
    }

    void onAdCached() override;
    void onWillShow() override;
    void onWillClose(bool completedView, bool productSheetFollows) override;
    void onProductSheetClosed() override;

private:
    void timerCallback();
    void reportAdUnavailable();

    VungleAdapter* m_active = nullptr;
    bool m_timerActive = false;
    DelayedCall m_timer;
};

class VungleAdapter final : public ReportingAdapter
{
public:
    static constexpr const char* TAG = "Ads/Vungle";

    ~VungleAdapter() override { unregister(); }

    void load(const std::string& config) override
    {
        platform::ads::VungleKit* kit = platform::ads::GetVungleKit();
        if (!kit)
        {
            reportNoKit(TAG);
            return;
        }
        GlobalVungleDelegate* global = GlobalVungleDelegate::instance();
        if (global)
        {
            global->addDelegate(this);
        }
        else
        {
            const Values values = readConfig(TAG, config, {"appId"});
            if (!values.count("appId") || values.at("appId")->empty())
            {
                incomplete(TAG, config);
                return;
            }
            global = GlobalVungleDelegate::create();
            global->addDelegate(this);
            kit->setDelegate(global);
            kit->start(*values.at("appId"));
        }
        m_registered = true;
        m_isAdVisible = false;
        if (kit->isAdCached())
            report([](AdapterDelegate* d) { d->onAdReady(true); });
        else
            global->startTimer();
    }

    void present() override
    {
        platform::ads::VungleKit* kit = platform::ads::GetVungleKit();
        GlobalVungleDelegate* global = GlobalVungleDelegate::instance();
        if (kit && global && kit->isAdCached())
        {
            global->setActiveDelegate(this);
            kit->playAd();
        }
        else
        {
            report([](AdapterDelegate* d) { d->onAdHidden(AdsSdk::ClosedEarly); });
        }
    }

    void dismiss() override {}

    void onAdCached()
    {
        GlobalVungleDelegate::instance()->stopTimer();
        if (!m_isAdVisible)
            report([](AdapterDelegate* d) { d->onAdReady(true); });
    }

    void onWillShow()
    {
        GlobalVungleDelegate::instance()->stopTimer();
        m_isAdVisible = true;
        report([](AdapterDelegate* d) { d->onAdShown(); });
    }

    void onWillClose(bool completedView, bool productSheetFollows)
    {
        m_isVideoFullyWatched = completedView;
        if (!productSheetFollows)
            adDidFinish();
    }

    void adDidFinish()
    {
        m_isAdVisible = false;
        const int status = m_isVideoFullyWatched ? AdsSdk::Finished : AdsSdk::ClosedEarly;
        report([status](AdapterDelegate* d) { d->onAdHidden(status); });
        GlobalVungleDelegate::instance()->stopTimer();
        GlobalVungleDelegate::instance()->startTimer();
    }

    void adUnavailable()
    {
        report([](AdapterDelegate* d) { d->onAdReady(false); });
    }

private:
    void unregister() override
    {
        if (m_registered && GlobalVungleDelegate::instance())
        {
            GlobalVungleDelegate::instance()->removeDelegate(this);
            GlobalVungleDelegate::instance()->clearActiveDelegate(this);
        }
        m_registered = false;
    }

    bool m_isVideoFullyWatched = false;
    bool m_isAdVisible = false;
    bool m_registered = false;
};

void GlobalVungleDelegate::timerCallback()
{
    m_timerActive = false;
    platform::ads::VungleKit* kit = platform::ads::GetVungleKit();
    if (kit && kit->isAdCached())
        onAdCached();
    else
        reportAdUnavailable();
}

void GlobalVungleDelegate::onAdCached()
{
    forEach([](VungleAdapter* adapter) { adapter->onAdCached(); });
}

void GlobalVungleDelegate::reportAdUnavailable()
{
    forEach([](VungleAdapter* adapter) { adapter->adUnavailable(); });
}

void GlobalVungleDelegate::onWillShow()
{
    if (m_active)
        m_active->onWillShow();
}

void GlobalVungleDelegate::onWillClose(bool completedView, bool productSheetFollows)
{
    VungleAdapter* active = m_active;
    if (active)
        active->onWillClose(completedView, productSheetFollows);
    if (!productSheetFollows)
        m_active = nullptr;
}

void GlobalVungleDelegate::onProductSheetClosed()
{
    VungleAdapter* active = m_active;
    if (active)
        active->adDidFinish();
    m_active = nullptr;
}

} // namespace

void internal::resetNetworkDelegates()
{
    GlobalAdColonyDelegate::reset();
    OrvexAdsSdkDelegate::reset();
    GlobalVungleDelegate::reset();
}

// The bridge from the adapters to the listener.
class AdsSdk::Impl final : public lang::Object, private AdapterDelegate
{
public:
    Impl(AdsSdk* owner, AdType type) : m_owner(owner), m_type(type) {}

    ~Impl() override { dropAdapter(); }

    void load(const std::string& network, const std::string& config)
    {
        createInterface(network);
        if (!m_adapter)
        {
            onAdReady(false);
            return;
        }
        m_adapter->setDelegate(this);
        m_adapter->load(config);
    }

    void createInterface(const std::string& network)
    {
        dropAdapter();
        if (network == "AdColony")
            m_adapter = std::make_unique<AdColonyAdapter>();
        else if (network == "Vungle")
            m_adapter = std::make_unique<VungleAdapter>();
        else if (network == "OrvexAds")
            m_adapter = std::make_unique<OrvexAdsAdapter>();
        else if (network == "MoPub" && m_type == Banner)
            m_adapter = std::make_unique<MoPubBannerAdapter>();
        else if (network == "MoPub" && m_type == Interstitial)
            m_adapter = std::make_unique<MoPubInterstitialAdapter>();
    }

    void dropAdapter()
    {
        if (m_adapter)
            m_adapter->setDelegate(nullptr);
        m_adapter.reset();
    }

    void onAdReady(bool ready) override
    {
        if (m_listener)
            m_listener->onAdReady(m_owner, ready);
    }
    void onAdShown() override
    {
        if (m_listener)
            m_listener->onAdShown(m_owner);
    }
    void onAdHidden(int status) override
    {
        if (m_listener)
            m_listener->onAdHidden(m_owner, status);
    }
    void onClick() override
    {
        if (m_listener)
            m_listener->onClick(m_owner);
    }
    void onAdSizeChanged(int width, int height) override
    {
        if (m_listener)
            m_listener->onAdSizeChanged(m_owner, width, height);
    }

    AdsSdk* m_owner;
    AdType m_type;
    Listener* m_listener = nullptr;
    std::unique_ptr<Adapter> m_adapter;
};

AdsSdk::AdsSdk(AdType type) : m_impl(new Impl(this, type)) {}

AdsSdk::~AdsSdk()
{
    m_impl->m_listener = nullptr;
    m_impl->dropAdapter();
}

void AdsSdk::setListener(Listener* listener)
{
    m_impl->m_listener = listener;
}

void AdsSdk::load(const std::string& network, const std::string& config)
{
    m_impl->load(network, config);
}

void AdsSdk::show()
{
    if (m_impl->m_adapter)
        m_impl->m_adapter->present();
}

void AdsSdk::hide()
{
    if (m_impl->m_adapter)
        m_impl->m_adapter->dismiss();
}

} // namespace tmv::ads
