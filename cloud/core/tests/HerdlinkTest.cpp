#include "CloudTestSupport.h"

#include "cloud/core/session/Herdlink.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <zlib.h>

#include <optional>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

const char REGISTER_PATH[] = "/api/session/1/apps/client-1/test_devices";

TEST(DeviceShortNameTest, ChecksumAndNameTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "wkEkNQ"},
        {"", "AAAAAA"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(tmv::makeDeviceShortName(text), name) << text;
    EXPECT_EQ(tmv::crc32("abc"), 0x352441C2u);
    EXPECT_EQ(tmv::crc32(""), 0u);
    const std::string id = "0123456789ABCDEF0123456789ABCDEF01234567";
    EXPECT_EQ(tmv::crc32(id), ::crc32(0, reinterpret_cast<const Bytef*>(id.data()), static_cast<uInt>(id.size())));
}

TEST(DeviceShortNameTest, SameSixUrlSafeCharactersOnEveryCall)
{
    cloudtest::TempHome home;
    const std::string name = tmv::Herdlink::getDeviceShortName();
    ASSERT_EQ(name.size(), 6u);
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(tmv::Herdlink::getDeviceShortName(), name);
}

class HerdlinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
    }
    void logIn()
    {
        tmv::Tokens tokens;
        tokens.accessToken = "user-token";
        tokens.refreshToken = "user-refresh";
        tokens.expiresAt = tmv::nowSeconds() + 3600;
        user->updateTokens(tokens);
    }
    std::optional<bool> registerAndWait(const std::string& name)
    {
        std::optional<bool> result;
        tmv::Herdlink herdlink(user.get());
        herdlink.registerDevice(name, [&result](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value()); // only inside the update
        EXPECT_TRUE(cloudtest::pumpUntil([&] { return result.has_value(); }));
        return result;
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<cloudtest::UserIdentity> user;
};

TEST_F(HerdlinkTest, RegistrationPostsTheNameWithTheUsersToken)
{
    logIn();
    Answer created;
    created.status = 201;
    cloud.script("POST", REGISTER_PATH, {created});
    for (const char* name : {"test", ""})
    {
        cloud.clearLog();
        EXPECT_EQ(registerAndWait(name), true);
        const auto requests = cloud.received("POST", REGISTER_PATH);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, std::string("{\"name\":\"") + name + "\"}");
        EXPECT_EQ(requests[0].header("Content-type"), "application/json");
        EXPECT_EQ(requests[0].header("X-Access-Token"), "user-token");
    }
}

TEST_F(HerdlinkTest, RefusedRegistrationLogsAWarningAndReportsFalse)
{
    logIn();
    Answer conflict;
    conflict.status = 409;
    conflict.body = "taken";
    cloud.script("POST", REGISTER_PATH, {conflict});
    cloudtest::LogCapture log;
    EXPECT_EQ(registerAndWait("n"), false);
    bool warned = false;
    for (const auto& entry : log.entries())
        warned |= entry.level == lang::log::WARNING && entry.tag == "HerdLink" &&
                  entry.message == "Register n device failed - taken";
    EXPECT_TRUE(warned) << log.all();
}

TEST_F(HerdlinkTest, WithoutALoginNothingIsSent)
{
    EXPECT_EQ(registerAndWait("n"), false);
    EXPECT_EQ(cloud.count("POST", REGISTER_PATH), 0u);
    EXPECT_EQ(user->loginRequired, 1);
}

} // namespace
