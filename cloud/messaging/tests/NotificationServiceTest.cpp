#include "cloud/messaging/NotificationService.h"
#include "cloud/core/encoding/StringUtils.h"
#include "cloud/messaging/tests/MessagingTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using messagingtest::answer;
using messagingtest::pumpUntil;

const char REGISTER[] = "/api/push/1.0/register";
const char UNREGISTER[] = "/api/push/1.0/unregister";

class NotificationServiceTest : public messagingtest::MessagingFixture
{
};

TEST_F(NotificationServiceTest, RegisteringSendsTokenOffsetAndChannel)
{
    cloud.script("POST", REGISTER, {answer(200), answer(403, "denied")}, true);
    cloud.script("POST", UNREGISTER, {answer(200)}, true);
    tmv::NotificationService service(user(), "token-1");
    std::vector<std::string> events;
    auto onSuccess = [&] { events.push_back("ok"); };
    auto onError = [&](int code, const std::string& text) { events.push_back(std::to_string(code) + " " + text); };
    service.registerDevice(onSuccess, onError);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 1; }));
    service.registerDevice(onSuccess, onError);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"ok", "403 denied"}));
    const auto sent = cloud.received("POST", REGISTER);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form(),
              (fakecloud::Pairs{{"messageToken", "token-1"}, {"utcOffset", tmv::getUtcOffset()}, {"serviceIds", "channel"}}));

    service.unregisterDevice(onSuccess, onError);
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(cloud.received("POST", UNREGISTER)[0].body, "");
}

TEST_F(NotificationServiceTest, AMissingCallbackSendsNothing)
{
    cloud.script("POST", REGISTER, {answer(200)}, true);
    tmv::NotificationService service(user(), "t");
    bool called = false;
    service.registerDevice([&] { called = true; }, {});
    service.unregisterDevice({}, [&](int, const std::string&) { called = true; });
    settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(cloud.count("POST", REGISTER), 0u);
}

} // namespace
