#include "cloud/core/apptracking/AppTrack.h"

#include "cloud/core/apptracking/StorePurchaseEvent.h"

#include <ctime>
#include <mutex>

namespace tmv::apptrack
{

namespace
{

struct FactorySetting
{
    std::mutex lock;
    TrackerFactory factory;
};

FactorySetting& factorySetting()
{
    static FactorySetting setting;
    return setting;
}

TrackerValue text(const std::string& value)
{
    TrackerValue entry;
    entry.kind = TrackerValue::Text;
    entry.text = value;
    return entry;
}

} // namespace

void setTrackerFactory(const TrackerFactory& factory)
{
    std::lock_guard<std::mutex> lock(factorySetting().lock);
    factorySetting().factory = factory;
}

std::unique_ptr<Tracker> createTracker()
{
    TrackerFactory factory;
    {
        std::lock_guard<std::mutex> lock(factorySetting().lock);
        factory = factorySetting().factory;
    }
    std::unique_ptr<Tracker> tracker = factory ? factory() : nullptr;
    return tracker ? std::move(tracker) : std::make_unique<NullTracker>();
}

AppTrack::AppTrack(const Config& config) : m_tracker(createTracker())
{
    m_tracker->setUrlScheme(config.urlScheme);
    m_tracker->setClientId(config.clientId);
    m_tracker->setAppleId(config.appleId);
    m_tracker->setBundleId(config.bundleId);
    m_link =
        lang::event::listen(storePurchaseEvent, [this](const std::string& price, const std::string& currency, int state,
                                                       const std::string& receipt, const std::string& transactionId)
                            { onPurchase(price, currency, state, receipt, transactionId); });
}

AppTrack::~AppTrack()
{
    m_link->disconnect();
    m_link = nullptr;
}

void AppTrack::launch()
{
    m_tracker->reportAppOpen();
}

void AppTrack::signup()
{
    m_tracker->sendEvent("Signup", "");
}

void AppTrack::tutorialPassed(int n)
{
    m_tracker->sendEvent(n == 0 ? std::string("Tutorial_passed") : "Tutorial_passed_" + std::to_string(n), "");
}

void AppTrack::playerProgress(int n)
{
    m_tracker->sendEvent("Player_progress_" + std::to_string(n), "");
}

void AppTrack::freeFormat(const std::string& name)
{
    m_tracker->sendEvent(name, "");
}

void AppTrack::setIsUpgrade(bool upgrade)
{
    m_tracker->setIsUpgrade(upgrade);
}

void AppTrack::sale(const std::string& data)
{
    m_tracker->sendEvent("Sale", data);
}

void AppTrack::enableDebug()
{
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    date.tm_mday += 10;
    date.tm_isdst = -1;
    std::mktime(&date); // normalises month and year
    m_tracker->setDebugUntil(date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

void AppTrack::onPurchase(const std::string& price, const std::string& currency, int transactionState,
                          const std::string& receipt, const std::string& transactionId)
{
    std::vector<TrackerValue> values{text("Sale"), text(price), text(currency), text("")};
    TrackerValue state;
    state.kind = TrackerValue::Number;
    state.number = transactionState;
    values.push_back(state);
    TrackerValue data;
    data.kind = TrackerValue::Data;
    data.text = receipt;
    values.push_back(data);
    values.push_back(text(transactionId));
    m_tracker->reportApplicationEvent(values);
}

} // namespace tmv::apptrack
