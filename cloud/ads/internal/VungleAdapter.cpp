/*
 * Connects the SDK's adapters to the Vungle kit, which takes a single delegate. The first load()
 * creates that shared delegate and starts the kit; later loads only register with it. News about
 * cached ads and the result of the shared check go to the registered adapters, while show and
 * close callbacks go only to the one that present() made active. Each adapter turns what it hears
 * into reports to its own AdapterDelegate.
 */
#include "cloud/ads/internal/NetworkAdapter.h"

#include "platform/ads/NetworkKits.h"

namespace tmv::ads::internal
{

namespace
{

class VungleAdapter;

// The network's one delegate: cached-ad news to every registered adapter,
// the shown ad's callbacks to the active one; one shared 60-second check.
class GlobalVungleDelegate final : public platform::ads::VungleKit::Delegate,
                                   public FanOut<GlobalVungleDelegate, VungleAdapter>
{
public:
    void removeDelegate(VungleAdapter* adapter)
    {
        // Once the last adapter has gone, the pending check has nobody left to tell, so it is
        // cancelled.
        m_delegates.erase(adapter);
        if (m_delegates.empty())
            stopTimer();
    }
    void setActiveDelegate(VungleAdapter* adapter)
    {
        // The first adapter keeps the role until its ad ends or it unregisters; another present()
        // in between does not take over its callbacks.
        if (adapter && !m_active)
            m_active = adapter;
    }
    void clearActiveDelegate(VungleAdapter* adapter)
    {
        // Only the holder can give the role up, so an idle adapter that goes away does not cut off
        // the one whose ad is showing.
        if (m_active == adapter)
            m_active = nullptr;
    }
    void startTimer()
    {
        // A load during a running check joins it instead of extending it: with loads at 0 and 40
        // seconds, both adapters hear the result at 60.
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

    // Called here because a virtual call from the base destructor would no longer reach this
    // class's override.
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
            // The app id matters only for the load that starts the kit; once the shared delegate
            // exists, the configuration of later loads is not read.
            const Values values = readConfig(TAG, config, {"appId"});
            if (!values.count("appId") || values.at("appId")->empty())
            {
                incomplete(TAG, config);
                return;
            }
            global = GlobalVungleDelegate::create();
            // Registered before the kit gets its delegate and starts, so news that arrives during
            // the start already finds this adapter.
            global->addDelegate(this);
            kit->setDelegate(global);
            kit->start(*values.at("appId"));
        }
        m_registered = true;
        m_isAdVisible = false;
        // An ad that is already cached is reported within load(); otherwise the answer comes from
        // onAdCached() or from the check.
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
            // Set before playing, because onWillShow() is dropped when no adapter is active.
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
        // An adapter whose own ad is on screen keeps quiet about the next cached one.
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
        // Kept in a field because the product sheet's closing carries no such value, and
        // adDidFinish() may run only then.
        m_isVideoFullyWatched = completedView;
        if (!productSheetFollows)
            adDidFinish();
    }

    void adDidFinish()
    {
        m_isAdVisible = false;
        const int status = m_isVideoFullyWatched ? AdsSdk::Finished : AdsSdk::ClosedEarly;
        report([status](AdapterDelegate* d) { d->onAdHidden(status); });
        // Stopping first makes the wait begin anew; startTimer() alone does nothing while a check
        // is pending.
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
    // The check has fired, so the flag is cleared before anyone is told; otherwise a later
    // startTimer() would be ignored. The check does not repeat by itself: after "not ready" it
    // takes another load or a finished ad to start one.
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
    // While a product sheet is still to come the active adapter stays, since
    // onProductSheetClosed() needs it to report the end.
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

std::unique_ptr<Adapter> makeVungleAdapter()
{
    return std::make_unique<VungleAdapter>();
}

void resetVungleDelegate()
{
    GlobalVungleDelegate::reset();
}

} // namespace tmv::ads::internal
