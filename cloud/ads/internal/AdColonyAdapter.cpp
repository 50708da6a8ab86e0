/*
 * Connects ad placements to one network kit that is shared by the whole process. The first adapter
 * to load configures the kit with a common delegate; later ones find that delegate and ask for
 * their zone's status instead. Availability reaches an adapter through the common delegate,
 * filtered by zone, while playback events go straight to the adapter that was passed to playAd.
 */
#include "cloud/ads/internal/NetworkAdapter.h"

#include "platform/ads/NetworkKits.h"

namespace tmv::ads::internal
{

namespace
{

class AdColonyAdapter;

// The network's one delegate for the whole process, handing availability
// changes to every registered adapter.
class GlobalAdColonyDelegate final : public platform::ads::AdColonyKit::Delegate,
                                     public FanOut<GlobalAdColonyDelegate, AdColonyAdapter>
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
        // The timer's callback and the common delegate both hold a plain pointer to this adapter,
        // so both must let go before it is destroyed.
        m_timer.cancel();
        unregister();
    }

    void load(const std::string& config) override
    {
        if (config.empty())
            return;
        // Cleared first, so that an incomplete config does not leave the zone of an earlier load
        // in place.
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
        // This adapter plays the first zone only, though the whole list goes to configure.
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
            // The zone may have become ready before this adapter registered, so its status is
            // asked for rather than waiting for a change.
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
        // The common delegate tells every adapter about every zone.
        if (zone != m_zoneId)
            return;
        // Either answer ends the wait. An "unavailable" is passed on here, so the timer must not
        // report it a second time.
        m_waitTimerEvent = false;
        report([available](AdapterDelegate* d) { d->onAdReady(available); });
    }

    // Zones are separated by commas and spaces; empty pieces are dropped.
    static std::vector<std::string> splitZones(const std::string& text)
    {
        std::vector<std::string> zones;
        std::string piece;
        // The added comma closes the last piece: "a1, b2" gives "a1" at the first comma, an empty
        // piece at the space, and "b2" at the added comma.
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
        // A zone that was ready at load leaves the flag set, and then it is the status test that
        // prevents a false failure. A missing kit counts as not ready.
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
        // An attempt that never showed also ends in onAdHidden, with NotShown, so the delegate
        // hears of an end in both cases.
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

} // namespace

std::unique_ptr<Adapter> makeAdColonyAdapter()
{
    return std::make_unique<AdColonyAdapter>();
}

void resetAdColonyDelegate()
{
    GlobalAdColonyDelegate::reset();
}

} // namespace tmv::ads::internal
