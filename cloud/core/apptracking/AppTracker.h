#pragma once

// The install and in-app event attribution tracker that app tracking talks
// to. No tracking kit is on this platform: the default tracker records
// nothing and sends nothing. A platform (or a test) installs a factory for
// its own tracker before AppTrack is created.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv::apptrack
{

// One entry of a reported list: text, a number or raw bytes.
struct TrackerValue
{
    enum Kind
    {
        Text = 0,
        Number = 1,
        Data = 2,
    };
    Kind kind = Text;
    std::string text; // Text and Data
    int64_t number = 0;
};

class Tracker
{
public:
    virtual ~Tracker() = default;
    virtual void setUrlScheme(const std::string& scheme) = 0;
    virtual void setClientId(const std::string& clientId) = 0;
    virtual void setAppleId(const std::string& appleId) = 0;
    virtual void setBundleId(const std::string& bundleId) = 0;
    virtual void reportAppOpen() = 0;
    virtual void sendEvent(const std::string& name, const std::string& data) = 0;
    virtual void setIsUpgrade(bool upgrade) = 0;
    // Reports go to the service's test server until that date; month 1-12.
    virtual void setDebugUntil(int year, int month, int day) = 0;
    // Must return at once; the report itself may run in the background.
    virtual void reportApplicationEvent(const std::vector<TrackerValue>& values) = 0;
};

class NullTracker : public Tracker
{
public:
    void setUrlScheme(const std::string&) override {}
    void setClientId(const std::string&) override {}
    void setAppleId(const std::string&) override {}
    void setBundleId(const std::string&) override {}
    void reportAppOpen() override {}
    void sendEvent(const std::string&, const std::string&) override {}
    void setIsUpgrade(bool) override {}
    void setDebugUntil(int, int, int) override {}
    void reportApplicationEvent(const std::vector<TrackerValue>&) override {}
};

using TrackerFactory = std::function<std::unique_ptr<Tracker>()>;
// An empty factory restores the null tracker.
void setTrackerFactory(const TrackerFactory& factory);
std::unique_ptr<Tracker> createTracker();

} // namespace tmv::apptrack
