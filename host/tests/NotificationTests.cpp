// Notifications to scripts: remote payload parsing, the received lists, the
// registration state, the application delegate's four callbacks and local
// notifications that fire while the player runs.

#include "host/notifications/Notifications.h"
#include "host/start/OrvexAppController.h"
#include "platform/notifications/LocalNotificationScheduler.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "platform/uikit/HeadlessFrontEnd.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace platform;
using uikit::HeadlessFrontEnd;
namespace
{

// The parameter type lets the cases below nest plain braces, so that a payload reads much like the
// dictionary it stands for.
PropertyListValue Payload(PropertyListDictionary entries)
{
    return MakeDictionary(std::move(entries));
}

// The scheduler, the registrar and the received lists live for the whole process, so they are
// reset on both sides of a test.
struct NotificationsFixture : ::testing::Test
{
    void SetUp() override
    {
        // Drops the scheduler held in memory. Schedules are also kept on disk, so this alone would
        // not remove one left there; the separate data home below does that part.
        LocalNotificationScheduler::ResetShared();
        RemoteNotificationRegistrar::Shared().Reset();
        ClearReceivedLocalNotifications();
        ClearReceivedRemoteNotifications();
        UnregisterForRemoteNotifications();
    }
    void TearDown() override { SetUp(); }
    engine_test::ScopedDataHome home;
};
} // namespace

TEST(RemoteNotificationParse, AlertBadgeSoundAndUserInfo)
{
    // An action is present by default, even without an alert. The one row without it has a
    // dictionary alert with no body and show-view set to false. User info appears only when the
    // payload has a key beside "aps", as in the last row.
    const struct
    {
        const char* name;
        PropertyListValue payload;
        std::string body;
        bool hasAction;
        int badge;
        std::string sound;
        bool hasUserInfo;
    } cases[] = {
        {"plain alert", Payload({{"aps", Payload({{"alert", MakeText("Hi")}})}}), "Hi", true, 0, "", false},
        {"dictionary alert without body",
         Payload({{"aps", Payload({{"alert", Payload({{"show-view", MakeBool(false)}})}})}}), "", false, 0, "", false},
        {"dictionary alert", Payload({{"aps", Payload({{"alert", Payload({{"body", MakeText("B")}})}})}}), "B", true, 0,
         "", false},
        {"badge and sound", Payload({{"aps", Payload({{"badge", MakeInt32(7)}, {"sound", MakeText("ding")}})}}), "",
         true, 7, "ding", false},
        {"extra key", Payload({{"aps", Payload({})}, {"x", MakeText("y")}}), "", true, 0, "", true},
    };
    for (const auto& c : cases)
    {
        const RemoteNotification record = ParseRemoteNotification(c.payload);
        EXPECT_EQ(record.alertBody, c.body) << c.name;
        EXPECT_EQ(record.hasAction, c.hasAction) << c.name;
        EXPECT_EQ(record.badgeNumber, c.badge) << c.name;
        EXPECT_EQ(record.soundName, c.sound) << c.name;
        EXPECT_EQ(record.userInfo != nullptr, c.hasUserInfo) << c.name;
    }
    const RemoteNotification extra = ParseRemoteNotification(cases[4].payload);
    // std::get throws if the user info is not a dictionary. The single entry "x" shows that "aps"
    // itself is left out.
    const auto& entries = *std::get<std::shared_ptr<PropertyListDictionary>>(extra.userInfo->value);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "x");
}

TEST_F(NotificationsFixture, ReceivedLocalEntriesAreCopiesThatSurviveClearing)
{
    LocalNotification n;
    n.alertBody = "hello";
    AppendReceivedLocalNotification(n);
    ASSERT_EQ(GetReceivedLocalNotificationCount(), 1);
    // The caller owns the copy, hence the unique_ptr. It must stay readable after the list it came
    // from is cleared.
    std::unique_ptr<LocalNotificationHandle> copy(CopyReceivedLocalNotification(0));
    ClearReceivedLocalNotifications();
    EXPECT_EQ(GetReceivedLocalNotificationCount(), 0);
    EXPECT_EQ(copy->notification->alertBody, "hello");
    // A null body removes the value altogether, which differs from storing an empty string.
    SetLocalNotificationAlertBody(*copy, nullptr);
    EXPECT_FALSE(copy->notification->alertBody.has_value());
    // Empties the handle but does not free the handle object, which the unique_ptr still owns.
    // That is why the calls below may use it.
    DestroyLocalNotification(*copy);
    SetLocalNotificationBadgeNumber(*copy, 3); // an empty handle ignores setters
    EXPECT_EQ(GetLocalNotificationUserInfo(*copy), nullptr);
}

TEST_F(NotificationsFixture, RegisteringAgainDropsTokenAndError)
{
    SetRemoteNotificationDeviceToken({1, 2, 3});
    // An empty message is replaced by a general one, since a null result is what says that there
    // is no error. The token set before it is kept.
    SetRemoteNotificationRegistrationError("");
    EXPECT_STREQ(GetRemoteNotificationRegistrationError(), "unknown error");
    EXPECT_EQ(GetRemoteNotificationDeviceTokenLength(), 3);
    // A new registration starts from nothing: token bytes and length are cleared together, along
    // with the error, so that an old answer is not taken for the new one.
    RegisterForRemoteNotifications(7);
    EXPECT_EQ(GetRemoteNotificationDeviceTokenBytes(), nullptr);
    EXPECT_EQ(GetRemoteNotificationDeviceTokenLength(), 0);
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), nullptr);
    EXPECT_EQ(GetEnabledRemoteNotificationTypes(), 7u);
}

TEST_F(NotificationsFixture, DelegateCallbacksPostAndFeedTheScriptSide)
{
    // Declared first because the controller refers to it and so must be destroyed before it.
    HeadlessFrontEnd frontEnd({});
    OrvexAppController controller(frontEnd, {});
    std::vector<std::string> heard;
    // The address serves only as an identity. Using the same one for the four names lets a single
    // RemoveObserver call drop them together.
    const void* observer = &heard;
    for (const char* name : {kOrvexDidReceiveLocalNotification, kOrvexDidReceiveRemoteNotification,
                             kOrvexDidRegisterForRemoteNotificationsWithDeviceToken,
                             kOrvexDidFailToRegisterForRemoteNotificationsWithError})
        uikit::NotificationCenter::Default().AddObserver(
            observer, name, [&](const uikit::Notification& n) { heard.push_back(n.name); });

    LocalNotification local;
    local.badgeNumber = 4;
    controller.DidReceiveLocalNotification(local);
    controller.DidReceiveRemoteNotification(Payload({{"aps", Payload({{"alert", MakeText("R")}})}}));
    controller.DidRegisterForRemoteNotifications({9, 8});
    controller.DidFailToRegisterForRemoteNotifications("no service");
    // The notification centre outlives this test and the callbacks hold a reference to a local
    // vector, so they must be removed before the function ends.
    uikit::NotificationCenter::Default().RemoveObserver(observer);

    // The names are in the order of the calls, once each, and were heard without any polling in
    // between.
    EXPECT_EQ(heard, (std::vector<std::string>{kOrvexDidReceiveLocalNotification, kOrvexDidReceiveRemoteNotification,
                                               kOrvexDidRegisterForRemoteNotificationsWithDeviceToken,
                                               kOrvexDidFailToRegisterForRemoteNotificationsWithError}));
    EXPECT_EQ(GetReceivedLocalNotificationCount(), 1);
    ASSERT_EQ(GetReceivedRemoteNotificationCount(), 1);
    EXPECT_EQ(GetReceivedRemoteNotification(0).alertBody, "R");
    EXPECT_EQ(GetRemoteNotificationDeviceTokenLength(), 2);
    // The later failure does not erase the token received before it: both can be read at this
    // point.
    EXPECT_STREQ(GetRemoteNotificationRegistrationError(), "no service");
}

TEST_F(NotificationsFixture, ScheduledForTheNextSecondReachesTheScriptQueueOnce)
{
    HeadlessFrontEnd frontEnd({});
    OrvexAppController controller(frontEnd, {});
    // Taken once and then passed on with offsets, so the test moves through time without waiting.
    const double now = CurrentReferenceTime();
    std::unique_ptr<LocalNotificationHandle> handle(CreateLocalNotification());
    SetLocalNotificationFireDate(*handle, now + 1.0);
    SetLocalNotificationAlertBody(*handle, "time's up");
    ScheduleLocalNotification(*handle);

    controller.PollPlatformNotifications(now + 0.5);
    EXPECT_EQ(GetReceivedLocalNotificationCount(), 0);
    // The schedule is on disk: a restarted player still has it.
    LocalNotificationScheduler::ResetShared();
    // The fire time itself counts as due: a poll at exactly now + 1.0 delivers the notification,
    // while the one at now + 0.5 did not.
    controller.PollPlatformNotifications(now + 1.0);
    ASSERT_EQ(GetReceivedLocalNotificationCount(), 1);
    std::unique_ptr<LocalNotificationHandle> received(CopyReceivedLocalNotification(0));
    EXPECT_EQ(received->notification->alertBody, "time's up");
    // A delivered notification leaves the schedule, so a later poll does not add it again.
    controller.PollPlatformNotifications(now + 2.0);
    EXPECT_EQ(GetReceivedLocalNotificationCount(), 1);
}

TEST_F(NotificationsFixture, TheDevicesTokenArrivesOnThePollAfterRegistering)
{
    HeadlessFrontEnd frontEnd({});
    OrvexAppController controller(frontEnd, {});
    RegisterForRemoteNotifications(1);
    // Registering only makes the request. The answer arrives through the poll, so scripts have to
    // expect an empty token in between.
    EXPECT_EQ(GetRemoteNotificationDeviceTokenLength(), 0);
    controller.PollPlatformNotifications(CurrentReferenceTime());
    EXPECT_EQ(GetRemoteNotificationDeviceTokenLength(), 32);
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), nullptr);

    RegisterForRemoteNotifications(1);
    // Must come after the second registration, which clears the first token, and before the poll
    // that hands the token over. The length changes from 32 to 2, so the old token cannot pass for
    // the new one.
    RemoteNotificationRegistrar::Shared().InjectDeviceToken({0xAB, 0xCD});
    controller.PollPlatformNotifications(CurrentReferenceTime());
    ASSERT_EQ(GetRemoteNotificationDeviceTokenLength(), 2);
    EXPECT_EQ(GetRemoteNotificationDeviceTokenBytes()[0], 0xAB);
}

} // namespace Orvex
