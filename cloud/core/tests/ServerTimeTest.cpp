#include "CloudTestSupport.h"

#include "cloud/core/session/ServerTime.h"
#include "tests/fake_cloud/FakeCloud.h"

#include <optional>

namespace
{

using cloudtest::CLIENT_ID;
using cloudtest::CLIENT_SECRET;
using fakecloud::Answer;
using fakecloud::FakeCloud;

const char TIME_PATH[] = "/api/identity/2.0/time";

Answer answer(int status, const std::string& body)
{
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

class ServerTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.serveIdentity("api", CLIENT_ID, CLIENT_SECRET);
        user = new cloudtest::UserIdentity(cloudtest::newDeviceIdentity(cloud.baseUrl("api")));
    }

    cloudtest::TempHome home;
    FakeCloud cloud;
    lang::Ptr<cloudtest::UserIdentity> user;
};

TEST(ParseServerTimeTest, AnswerTable)
{
    const std::pair<const char*, int32_t> cases[] = {
        {R"({"time":1400000000})", 1400000000},
        {R"({"time":1400000000.9})", 1400000000},
        {R"({"time":2147483648})", INT32_MIN},
        {"ok", 0},
    };
    for (const auto& [text, time] : cases)
        EXPECT_EQ(tmv::parseServerTime(text), time) << text;
    EXPECT_THROW(tmv::parseServerTime(""), util::JSON::BadType);
    EXPECT_THROW(tmv::parseServerTime("{}"), util::JSON::KeyNotFound);
    EXPECT_THROW(tmv::parseServerTime(R"({"time":"1"})"), util::JSON::BadType);
}

TEST_F(ServerTimeTest, BlockingQueryUsesTheDeviceTokenWithoutALogin)
{
    cloud.script("GET", TIME_PATH, {answer(200, R"({"time":1400000000})")}, true);
    tmv::Time time(user.get());
    EXPECT_EQ(time.fetchServerTime(), 1400000000);
    EXPECT_EQ(cloud.received("GET", TIME_PATH).at(0).header("X-Access-Token"),
              user->getIdentityLevel1()->getCurrentAccessToken());
}

TEST_F(ServerTimeTest, AsynchronousQueryAnswersInsideTheUpdate)
{
    cloud.script("GET", TIME_PATH, {answer(200, R"({"time":1234})"), answer(500, "b"), answer(200, "{}")});
    tmv::Time time(user.get());
    struct Outcome
    {
        std::optional<int32_t> time;
        std::optional<std::pair<int, std::string>> error;
        bool done() const { return time || error; }
    };
    const std::pair<int, std::string> expectedErrors[] = {{0, ""}, {500, "b"}, {-1, ""}};
    for (const auto& expected : expectedErrors)
    {
        Outcome outcome;
        time.get([&](int32_t t) { outcome.time = t; },
                 [&](int code, const std::string& message) { outcome.error.emplace(code, message); });
        EXPECT_FALSE(outcome.done());
        ASSERT_TRUE(cloudtest::pumpUntil([&] { return outcome.done(); }));
        if (expected.first == 0)
        {
            EXPECT_EQ(outcome.time, 1234);
            continue;
        }
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->first, expected.first);
        if (!expected.second.empty())
        {
            EXPECT_EQ(outcome.error->second, expected.second);
        }
    }
}

TEST_F(ServerTimeTest, EmptyCallbackSendsNothing)
{
    tmv::Time time(user.get());
    bool called = false;
    time.get([&](int32_t) { called = true; }, {});
    for (int i = 0; i < 10; ++i)
        tmv::Cloud::update(1.0f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(cloud.received().empty());
}

} // namespace
