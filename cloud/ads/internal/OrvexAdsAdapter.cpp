/*
 * Connects the bridge to OrvexAds, whose kit reports to a single delegate for the whole process.
 * The first adapter to load creates that delegate and starts the kit; later ones only register
 * with it. Fetch results fan out to the registered adapters, while show and hide events follow the
 * current adapter, which present() sets and onDidHide() clears. A timer answers for a fetch that
 * brings no result.
 */
#include "cloud/ads/internal/NetworkAdapter.h"

#include "platform/ads/NetworkKits.h"

namespace tmv::ads::internal
{

namespace
{

class OrvexAdsAdapter;

// The network's one delegate: fetch results go to every registered
// adapter (a failure not to the one on screen), show and hide to the one
// on screen.
class OrvexAdsSdkDelegate final : public platform::ads::OrvexAdsKit::Delegate,
                                  public FanOut<OrvexAdsSdkDelegate, OrvexAdsAdapter>
{
public:
    void removeDelegate(OrvexAdsAdapter* adapter)
    {
        // Erasing is allowed during a fan-out, because forEach() walks a copy and checks each
        // adapter against this set before calling it. Clearing m_current keeps show and hide
        // events from reaching a destroyed adapter.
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
            // An ad fetched before this adapter registered may bring no further callback, so
            // readiness is reported directly.
            if (kit->canShow())
                onFetchCompleted();
        }
        else
        {
            global = OrvexAdsSdkDelegate::create();
            kit->setDelegate(global);
            // Registration comes before start() so that a result delivered during the start
            // already reaches this adapter. The appId is used only on this path; later loads leave
            // the kit as it was started.
            global->addDelegate(this);
            m_registered = true;
            kit->start(*values.at("appId"));
        }
        // If no result has come after 60 seconds, timerTarget() asks the kit once and reports
        // ready or not ready. A repeated load() replaces the earlier timer.
        if (!kit->canShow())
            m_timer.schedule(READY_CHECK_SECONDS, [this] { timerTarget(); });
    }

    void present() override
    {
        platform::ads::OrvexAdsKit* kit = platform::ads::GetOrvexAdsKit();
        if (!kit || !kit->canShow() || !OrvexAdsSdkDelegate::instance())
            return;
        // The current adapter must be set before show(), since onWillShow() is passed to nobody
        // without one.
        OrvexAdsSdkDelegate::instance()->setCurrentDelegate(this);
        // Each showing starts as closed early and turns to finished only when the video completes
        // without being skipped.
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
        // A result has arrived, so the timer is stopped to avoid reporting a second one for the
        // same load.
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
        // With no further ad to show, the other adapters are told they are not ready. This adapter
        // is left out because it is still the current one, so m_current may be cleared only
        // afterwards.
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
        // The delegate may already have been deleted by resetOrvexAdsDelegate(), hence the check
        // of the instance.
        if (m_registered && OrvexAdsSdkDelegate::instance())
            OrvexAdsSdkDelegate::instance()->removeDelegate(this);
        m_registered = false;
    }

    std::string m_zoneId;
    int m_adStatus = AdsSdk::ClosedEarly;
    bool m_registered = false;
    DelayedCall m_timer;
};

// The delegate's methods are defined down here because they call into OrvexAdsAdapter, which is
// only declared where the delegate class is written.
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

} // namespace

std::unique_ptr<Adapter> makeOrvexAdsAdapter()
{
    return std::make_unique<OrvexAdsAdapter>();
}

void resetOrvexAdsDelegate()
{
    // With the instance gone, the next load() takes the first-adapter path again, creating a
    // delegate and calling start().
    OrvexAdsSdkDelegate::reset();
}

} // namespace tmv::ads::internal
