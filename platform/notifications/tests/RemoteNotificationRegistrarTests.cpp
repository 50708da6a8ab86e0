// The device's answer to a registration for remote notifications: its token,
// one per data home and the same at every registration.

#include "platform/foundation/DataHome.h"
#include "platform/notifications/LocalNotificationScheduler.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace
{
using namespace platform;
using Orvex::engine_test::ScopedDataHome;

// Gathers each answer the registrar delivers, so that a test can check how many came and when.
struct RegistrarFixture : ::testing::Test
{
    void SetUp() override
    {
        registrar.SetReceiver([this](const RemoteRegistrationAnswer& a) { answers.push_back(a); });
    }

    // Runs one full registration. Earlier answers are cleared first, and no answer or more than
    // one gives nullopt, so a test that gets a value knows it was the only one.
    std::optional<RemoteRegistrationAnswer> RegisterAndPoll()
    {
        answers.clear();
        registrar.Register(7);
        registrar.Poll();
        if (answers.size() != 1)
            return std::nullopt;
        return answers.front();
    }

    // Declared before the registrar, so the temporary data home is in place when the registrar is
    // built and is still there when it is destroyed.
    ScopedDataHome home;
    RemoteNotificationRegistrar registrar;
    std::vector<RemoteRegistrationAnswer> answers;
};

TEST_F(RegistrarFixture, ARegistrationIsAnsweredOnceWithTheSameTokenEveryTime)
{
    registrar.Register(7);
    EXPECT_TRUE(answers.empty()) << "the answer waits for the poll";
    registrar.Poll();
    // A second poll must not deliver the answer again.
    registrar.Poll();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_FALSE(answers[0].failed);
    const std::vector<std::uint8_t> first = answers[0].deviceToken;
    EXPECT_EQ(first.size(), 32u);

    // Unregistering must not discard the token.
    registrar.Unregister();
    auto again = RegisterAndPoll();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->deviceToken, first);

    // A new start of the application on the same data home.
    RemoteNotificationRegistrar restarted;
    std::vector<std::uint8_t> seen;
    restarted.SetReceiver([&](const RemoteRegistrationAnswer& a) { seen = a.deviceToken; });
    // Another registrar with other types: the equal token can only come from what the data home
    // keeps.
    restarted.Register(1);
    restarted.Poll();
    EXPECT_EQ(seen, first);

    const std::filesystem::path kept = PreferencesFolder() / "RemoteNotificationDeviceToken";
    struct stat info{};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mask leaves the permission bits without the file type; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistrarFixture, EachDataHomeHasItsOwnToken)
{
    auto first = RegisterAndPoll();
    ASSERT_TRUE(first);
    std::optional<RemoteRegistrationAnswer> other;
    {
        ScopedDataHome otherHome;
        // The same registrar answers under the inner data home, so a token remembered in memory
        // from the first home would fail the comparison below.
        other = RegisterAndPoll();
    }
    ASSERT_TRUE(other);
    EXPECT_EQ(other->deviceToken.size(), 32u);
    EXPECT_NE(other->deviceToken, first->deviceToken);
    // The inner scope has ended, and the first data home with its token applies again.
    auto back = RegisterAndPoll();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->deviceToken, first->deviceToken);
}

TEST_F(RegistrarFixture, AnUnreadableKeptTokenIsReplacedAndKept)
{
    ASSERT_TRUE(EnsureFolder(PreferencesFolder()));
    std::ofstream(PreferencesFolder() / "RemoteNotificationDeviceToken") << "0aff-not-a-token";
    auto replaced = RegisterAndPoll();
    ASSERT_TRUE(replaced);
    ASSERT_EQ(replaced->deviceToken.size(), 32u);
    // A second registration shows that the replacement was written out and not just made up for
    // one answer.
    auto again = RegisterAndPoll();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->deviceToken, replaced->deviceToken);
}

// What sits at the token's place is read only when it is a regular file of
// a sane length: a FIFO would hang the main thread, a link to a device feed
// it without end. Each gets one error naming the file and a new token.
TEST_F(RegistrarFixture, AKeptTokenThatIsNoSmallRegularFileIsReplacedUnread)
{
    const std::filesystem::path kept = PreferencesFolder() / "RemoteNotificationDeviceToken";
    const struct
    {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(kept.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", kept); }, "not a regular file"},
        {"a large file", [&] { std::ofstream(kept) << std::string(100000, 'a'); }, "more than 4096"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left: mkfifo and create_symlink both fail when the name is
        // already taken.
        std::filesystem::remove_all(PreferencesFolder());
        ASSERT_TRUE(EnsureFolder(PreferencesFolder()));
        c.make();
        ::testing::internal::CaptureStderr();
        auto answer = RegisterAndPoll();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->failed) << answer->errorDescription;
        EXPECT_EQ(answer->deviceToken.size(), 32u);
        EXPECT_NE(printed.find("The device token file " + kept.string() + " is not read"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find(c.why), std::string::npos) << printed;
        struct stat info = {};
        // lstat does not follow links, so a symbolic link left in place would show up as a link
        // and fail the check for a regular file.
        ASSERT_EQ(::lstat(kept.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        auto again = RegisterAndPoll();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->deviceToken, answer->deviceToken);
    }
}

// The scheduled notifications are the user's alone, whatever the umask.
TEST(LocalNotificationFile, IsKeptForTheUserAlone)
{
    ScopedDataHome home;
    // The shared scheduler can outlive a test, so it is reset both before and after this one.
    LocalNotificationScheduler::ResetShared();
    // With a umask of 0 nothing is taken off the requested mode, so 0600 has to come from the
    // scheduler itself. The umask belongs to the whole process and is put back straight after the
    // write.
    const mode_t previous = ::umask(0);
    LocalNotification notification;
    notification.fireDate = 1e9;
    notification.alertBody = "race";
    LocalNotificationScheduler::Shared().Schedule(notification);
    ::umask(previous);
    struct stat info = {};
    ASSERT_EQ(::stat((PreferencesFolder() / "LocalNotifications.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    LocalNotificationScheduler::ResetShared();
}

TEST_F(RegistrarFixture, WithoutAWritableDataHomeTheRegistrationFails)
{
    // The preferences folder's place is taken by a file.
    std::filesystem::remove_all(PreferencesFolder());
    // With a file in its place the folder cannot be created, so no token can be kept. The failure
    // still has to arrive as an answer, with a text and no token.
    std::ofstream(PreferencesFolder()) << "x";
    auto answer = RegisterAndPoll();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->failed);
    EXPECT_TRUE(answer->deviceToken.empty());
    EXPECT_FALSE(answer->errorDescription.empty());
}

TEST_F(RegistrarFixture, AnInjectedAnswerReplacesTheDevicesAndNothingArrivesUnregistered)
{
    registrar.Register(7);
    // Injected before the poll, the error takes the place of the pending answer: one answer
    // arrives, not two.
    registrar.InjectError("no push service");
    registrar.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].failed);
    EXPECT_EQ(answers[0].errorDescription, "no push service");

    answers.clear();
    registrar.Register(7);
    // Unregistering drops the answer still waiting for a poll, and the token injected afterwards
    // finds nobody registered.
    registrar.Unregister();
    registrar.Poll();
    registrar.InjectDeviceToken({1, 2});
    registrar.Poll();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(registrar.EnabledTypes(), 0u);
}

} // namespace
