#pragma once

// Shared by the channel tests: the fake cloud with device access, the
// services configuration and the channel service's routes, a device
// identity against it, a recording analytics listener, a configuration
// that answers from a table, and the fake page engine of the ads tests.

#include "cloud/ads/tests/AdsTestSupport.h"
#include "cloud/channel/ChannelConfig.h"
#include "cloud/channel/ChannelLinks.h"
#include "cloud/core/session/Configuration.h"
#include "cloud/framework/lang/Analytics.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace channeltest
{

using adstest::answer;
using cloudtest::pumpUntil;

const char CONFIGURATION_PATH[] = "/api/configuration/1.0/sessions/my";

// Answers keys from a table; "throw" as a value makes the lookup throw.
class TableConfiguration : public tmv::Configuration
{
public:
    TableConfiguration() : tmv::Configuration(nullptr) {}
    std::string fetch(const std::string& key) override
    {
        ++lookups;
        const auto found = values.find(key);
        if (found == values.end())
            return std::string();
        if (found->second == "throw")
            throw std::runtime_error("configuration unavailable");
        return found->second;
    }
    std::map<std::string, std::string> values;
    int lookups = 0;
};

struct LoggedEvent
{
    std::string name;
    std::map<std::string, std::string> parameters;
};

class AnalyticsRecorder : public lang::analytics::Listener
{
public:
    AnalyticsRecorder() { lang::analytics::addListener(this); }
    ~AnalyticsRecorder() override { lang::analytics::removeListener(this); }
    void onEvent(const lang::analytics::Event& event) override { events.push_back({event.name, event.parameters}); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const LoggedEvent& e : events)
            result.push_back(e.name);
        return result;
    }
    const LoggedEvent* find(const std::string& name) const
    {
        for (const LoggedEvent& e : events)
            if (e.name == name)
                return &e;
        return nullptr;
    }
    std::vector<LoggedEvent> events;
};

// The value of a query parameter of a received request; "" when absent.
inline std::string queryValue(const fakecloud::ReceivedRequest& request, const std::string& name)
{
    for (const auto& [key, value] : request.query)
        if (key == name)
            return value;
    return std::string();
}

// The fake cloud with device access below "api", the services
// configuration, and the channel service below "channel" whose calls need
// the access token in the "accessToken" query parameter.
class ChannelFixture : public ::testing::Test
{
protected:
    ChannelFixture()
    {
        cloud.serveIdentity("api", cloudtest::CLIENT_ID, cloudtest::CLIENT_SECRET);
        identity = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
        platform::SetMainScreenScale(1.0f);
        platform::SetMainScreenBounds(480, 320);
        platform::SetInterfaceLandscape(true);
        channel::setShareUrlBase(channel::ChannelConfig::defaultSharingUrl());
    }
    ~ChannelFixture() override { channel::setShareUrlBase(channel::ChannelConfig::defaultSharingUrl()); }

    std::string baseUrl() { return cloud.baseUrl("channel") + "/"; }
    std::string frontUrl() { return cloud.baseUrl("front") + "/cinemaPanel"; }

    // Serves the configuration with the channel addresses of this cloud
    // and the extra members given (JSON member text, "" for none).
    void serveConfiguration(const std::string& extra = "", int status = 200)
    {
        std::string body = R"({"config":{"channel.base_url":")" + baseUrl() + R"(","channel.front_url":")" +
                           frontUrl() + "\"" + (extra.empty() ? "" : "," + extra) + "}}";
        cloud.script("GET", CONFIGURATION_PATH, {answer(status, body)}, true);
    }

    // A channel route answering `answers` to calls with a valid token.
    void serveChannel(const std::string& path, std::vector<fakecloud::Answer> answers)
    {
        auto script = std::make_shared<std::vector<fakecloud::Answer>>(std::move(answers));
        auto next = std::make_shared<std::size_t>(0);
        cloud.handle("GET", "/channel/" + path,
                     [this, script, next](const fakecloud::ReceivedRequest& request)
                     {
                         if (!cloud.issuer().honours(queryValue(request, "accessToken")))
                             return answer(401, "{}");
                         const fakecloud::Answer& a = (*script)[std::min(*next, script->size() - 1)];
                         ++*next;
                         return a;
                     });
    }

    cloudtest::TempHome home;
    fakecloud::FakeCloud cloud;
    lang::Ptr<tmv::Identity> identity;
};

} // namespace channeltest
