// The scheduled notifications survive a restart, and a file that cannot be
// read is kept aside with one warning instead of being written over.

#include "platform/foundation/DataHome.h"
#include "platform/notifications/LocalNotificationScheduler.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace platform;
using Orvex::engine_test::ScopedDataHome;

std::filesystem::path ScheduleFile()
{
    return PreferencesFolder() / "LocalNotifications.json";
}

// Finds the kept files by the start of their name, in no particular order. With the error code, a
// folder that does not exist gives an empty list instead of an exception.
std::vector<std::filesystem::path> KeptAside()
{
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(PreferencesFolder(), ec))
        if (entry.path().filename().string().rfind("LocalNotifications.json.unreadable-", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// Reads in binary so that the bytes compare exactly. A file that cannot be opened looks like an
// empty one.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSchedule(const std::string& bytes)
{
    // An ofstream does not create folders, and its failure would go unnoticed here.
    std::filesystem::create_directories(PreferencesFolder());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a scheduler opens the file.
    std::ofstream(ScheduleFile(), std::ios::binary) << bytes;
}

LocalNotification Notification(double fireDate, const std::string& body)
{
    LocalNotification n;
    n.fireDate = fireDate;
    n.alertBody = body;
    return n;
}

TEST(LocalNotificationScheduler, TheScheduleSurvivesAReopening)
{
    ScopedDataHome home;
    {
        // The inner scope ends this scheduler before the next one reads the file.
        LocalNotificationScheduler scheduler(ScheduleFile());
        scheduler.Schedule(Notification(200, "later"));
        scheduler.Schedule(Notification(100, "sooner"));
    }
    LocalNotificationScheduler reopened(ScheduleFile());
    ASSERT_EQ(reopened.Scheduled().size(), 2u);
    // At 150 the notification for 100 is due and the one for 200 is not.
    const std::vector<LocalNotification> due = reopened.TakeDue(150);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].alertBody, "sooner");
    // A third scheduler sees one entry only if TakeDue also took the delivered one out of the
    // file.
    EXPECT_EQ(LocalNotificationScheduler(ScheduleFile()).Scheduled().size(), 1u);
}

// What a damaged file holds: the notifications that can still be read stay
// scheduled, the file itself is kept aside whole and named in one warning.
TEST(LocalNotificationScheduler, ADamagedFileIsKeptAsideWithOneWarning)
{
    const std::string sound = R"({"fireDate":100,"alertBody":"race","badgeNumber":1})";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::size_t stillScheduled;
        const char* why;
    };
    // The noise is built with its length, 4, because its leading zero byte would otherwise end the
    // string at once.
    const Case cases[] = {
        {"cut short", "[" + sound + ",{\"fireDa", 0, "not JSON"},
        {"binary noise", std::string("\x00\xff\x13[", 4), 0, "not JSON"},
        {"not a list", sound, 0, "not a list"},
        {"an entry that is a number", "[" + sound + ",7]", 1, "1 entry could not be read"},
        {"a fire date that is text", "[" + sound + R"(,{"fireDate":"soon"}])", 1, "1 entry could not be read"},
        {"user info of the wrong kind", R"([{"fireDate":1,"userInfo":{"text":5}}])", 0, "nothing of it is scheduled"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh data home for each case keeps the files set aside by earlier cases out of the
        // count.
        ScopedDataHome home;
        WriteSchedule(c.bytes);
        // The file is read in the constructor, so the capture has to start before it.
        testing::internal::CaptureStderr();
        LocalNotificationScheduler scheduler(ScheduleFile());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(scheduler.Scheduled().size(), c.stillScheduled);
        const std::vector<std::filesystem::path> aside = KeptAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Contents(aside[0]), c.bytes);
        EXPECT_NE(printed.find(aside[0].string()), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.why), std::string::npos) << printed;
        // The first line break is the last character, so exactly one line was printed. Empty
        // output would pass here too, as both sides wrap to npos, but the two searches above catch
        // that.
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << printed;

        // The next write starts a new file and leaves the kept one alone.
        scheduler.Schedule(Notification(300, "next"));
        // The new notification joins those that were still readable: 1 + 1 = 2 for the list with a
        // number in it, 0 + 1 = 1 for the noise.
        EXPECT_EQ(LocalNotificationScheduler(ScheduleFile()).Scheduled().size(), c.stillScheduled + 1);
        EXPECT_EQ(KeptAside().size(), 1u);
        EXPECT_EQ(Contents(aside[0]), c.bytes);
    }
}

TEST(LocalNotificationScheduler, ASoundOrEmptyFileIsReadWithoutAWord)
{
    // An empty file and one of white space alone count as an empty schedule, not as damage.
    const char* files[] = {"", " \n", "[]", R"([{"fireDate":100,"alertBody":"race"}])"};
    for (const char* bytes : files)
    {
        SCOPED_TRACE(bytes);
        ScopedDataHome home;
        WriteSchedule(bytes);
        testing::internal::CaptureStderr();
        LocalNotificationScheduler scheduler(ScheduleFile());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(KeptAside().empty());
    }
}

// Two damaged files in one second each keep their own name.
TEST(LocalNotificationScheduler, EachDamagedFileKeepsItsOwnName)
{
    // Both rounds share this data home, so the second kept file meets the first.
    ScopedDataHome home;
    for (const char* bytes : {"first", "second"})
    {
        WriteSchedule(bytes);
        testing::internal::CaptureStderr();
        LocalNotificationScheduler scheduler(ScheduleFile());
        // The text is not needed, but the capture must end: GoogleTest allows only one at a time.
        testing::internal::GetCapturedStderr();
    }
    const std::vector<std::filesystem::path> aside = KeptAside();
    ASSERT_EQ(aside.size(), 2u);
    // Compared with each other and not with fixed texts, because the folder may list them in
    // either order.
    EXPECT_NE(Contents(aside[0]), Contents(aside[1]));
}

} // namespace
