#include "CloudTestSupport.h"

#include "cloud/core/session/Configuration.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <optional>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

const char SESSIONS_PATH[] = "/api/configuration/1.0/sessions/my";

Answer answer(int status, const std::string& body)
{
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

class ConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        device = cloudtest::newDeviceIdentity(cloud.baseUrl("api"));
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<tmv::Identity> device;
};

TEST_F(ConfigurationTest, FetchedOnceAndCachedAcrossARestart)
{
    const std::string text =
        R"({"config":{"device.logLevel":"INFO","channel.enabled":true,"channel.videoAdsRatio":3},"other":1})";
    cloud.script("GET", SESSIONS_PATH, {answer(200, text)}, true);
    {
        tmv::Configuration configuration(device.get());
        EXPECT_EQ(configuration.fetch("device.logLevel"), "INFO");
        EXPECT_EQ(configuration.fetch("channel.enabled"), "true");
        EXPECT_EQ(configuration.get("channel.videoAdsRatio"), "3");
        EXPECT_EQ(configuration.get("other"), "");
        EXPECT_EQ(cloud.count("GET", SESSIONS_PATH), 1u);
        EXPECT_EQ(cloud.received("GET", SESSIONS_PATH)[0].header("X-Access-Token"), device->getCurrentAccessToken());
    }
    EXPECT_EQ(tmv::getCloudRegistryValue("session_configuration"), text);

    tmv::Configuration restarted(device.get());
    EXPECT_EQ(restarted.get("device.logLevel"), "");
    restarted.loadConfigrationFromCache();
    EXPECT_EQ(restarted.get("device.logLevel"), "INFO");
    EXPECT_EQ(restarted.get("channel.videoAdsRatio"), "3");
    EXPECT_EQ(cloud.count("GET", SESSIONS_PATH), 1u);
}

TEST_F(ConfigurationTest, ValueConversionTable)
{
    cloud.script("GET", SESSIONS_PATH, {answer(200, R"({"config":{"a":true,"b":2.75,"c":"s","d":-1,"e":false}})")});
    tmv::Configuration configuration(device.get());
    configuration.fetchConfiguration();
    const std::pair<const char*, const char*> cases[] = {
        {"a", "true"}, {"b", "2"}, {"c", "s"}, {"d", "18446744073709551615"}, {"e", "false"}, {"absent", ""}};
    for (const auto& [key, value] : cases)
        EXPECT_EQ(configuration.get(key), value) << key;
}

TEST_F(ConfigurationTest, BadAnswersKeepValuesAndCache)
{
    cloud.script("GET", SESSIONS_PATH,
                 {answer(200, R"({"config":{"a":"1"}})"), answer(200, R"({"config":{"a":null}})"),
                  answer(200, "not json"), answer(500, "broken")});
    tmv::Configuration configuration(device.get());
    configuration.fetchConfiguration();
    const std::string cached = tmv::getCloudRegistryValue("session_configuration");
    for (int i = 0; i < 2; ++i)
    {
        try
        {
            configuration.fetchConfiguration();
            FAIL();
        }
        catch (const tmv::CloudServiceException& e)
        {
            EXPECT_STREQ(e.what(), "Unable to parse configuration response");
            EXPECT_EQ(e.getCode(), -1);
        }
    }
    try
    {
        configuration.fetchConfiguration();
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "broken");
        EXPECT_EQ(e.getCode(), 500);
    }
    EXPECT_EQ(configuration.get("a"), "1");
    EXPECT_EQ(tmv::getCloudRegistryValue("session_configuration"), cached);
}

TEST_F(ConfigurationTest, AnswerWithoutConfigEmptiesTheTable)
{
    cloud.script("GET", SESSIONS_PATH, {answer(200, R"({"config":{"a":"1"}})"), answer(200, R"({"other":{}})")});
    tmv::Configuration configuration(device.get());
    configuration.fetchConfiguration();
    configuration.fetchConfiguration();
    EXPECT_EQ(configuration.get("a"), "");
    tmv::Configuration restarted(device.get());
    restarted.readConfiguration(util::JSON(util::JSON::ObjectType{{"z", util::JSON(std::string("9"))}}));
    restarted.loadConfigrationFromCache();
    EXPECT_EQ(restarted.get("z"), "");
}

TEST_F(ConfigurationTest, LoginConfigDoesNotCountAsAFetch)
{
    cloud.script("GET", SESSIONS_PATH, {answer(500, "down")});
    tmv::Configuration configuration(device.get());
    util::JSON config;
    config.parse(R"({"x":"1"})");
    configuration.readConfiguration(config);
    EXPECT_EQ(configuration.get("x"), "1");
    EXPECT_THROW(configuration.fetch("x"), tmv::CloudServiceException);
    // Failed, but it was the one fetch.
    EXPECT_EQ(configuration.fetch("x"), "1");
    EXPECT_EQ(cloud.count("GET", SESSIONS_PATH), 1u);

    util::JSON unsupported;
    unsupported.parse(R"({"a":[1]})");
    try
    {
        configuration.readConfiguration(unsupported);
        FAIL();
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_STREQ(e.what(), "JSON parse error when parsing session configuration: unsupported property value type");
    }
    EXPECT_THROW(configuration.readConfiguration(util::JSON(std::string("text"))), util::JSON::BadType);
    EXPECT_EQ(configuration.get("x"), "1");
}

TEST_F(ConfigurationTest, AsynchronousFetchAnswersOnlyInsideTheUpdate)
{
    cloud.script("GET", SESSIONS_PATH, {answer(200, R"({"config":{"k":"v"}})")});
    tmv::Configuration configuration(device.get());
    std::optional<std::pair<std::string, std::string>> success;
    std::optional<std::string> failure;
    std::thread::id deliveredOn;
    configuration.fetch(
        "k",
        [&](const std::string& key, const std::string& value)
        {
            success.emplace(key, value);
            deliveredOn = std::this_thread::get_id();
        },
        [&](const std::string& message) { failure = message; });
    EXPECT_FALSE(success.has_value());
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return success.has_value() || failure.has_value(); }));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(*success, std::make_pair(std::string("k"), std::string("v")));
    EXPECT_FALSE(failure.has_value());
}

TEST_F(ConfigurationTest, AsynchronousFetchReportsFailures)
{
    cloud.script("GET", SESSIONS_PATH, {answer(503, "later")});
    tmv::Configuration configuration(device.get());
    std::optional<std::string> failure;
    bool succeeded = false;
    configuration.fetch(
        "k", [&](const std::string&, const std::string&) { succeeded = true; },
        [&](const std::string& message) { failure = message; });
    ASSERT_TRUE(cloudtest::pumpUntil([&] { return failure.has_value() || succeeded; }));
    EXPECT_EQ(*failure, "later");
}

} // namespace
