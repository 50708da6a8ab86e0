/*
 * Plays the age and gender question through its screen and checks what comes out of it. A test
 * opens a query, turns the wheels with pick() and ends with Done or Close; the callbacks put the
 * answer into `result` or count up `cancelled`. It then compares that with the stored registry
 * entry, the analytics events and, in one test, the log. Dates around the thirteenth birthday are
 * computed from today's date, so the tests do not age.
 */
#include "cloud/core/tests/CloudTestSupport.h"
#include "cloud/framework/lang/Analytics.h"
#include "cloud/framework/util/RegistryAccessor.h"
#include "cloud/identity/AgeGenderQuery.h"
#include "cloud/identity/loginui/AgeQueryScreen.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace
{

using Screen = tmv::loginui::AgeQueryScreen;
using Picker = Screen::Picker;

struct Result
{
    int age = -1;
    std::string dob;
    std::string gender;
};

// Today's local date moved by some days.
std::tm localDate(int daysFromToday)
{
    const std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    date.tm_mday += daysFromToday;
    // Brings an overflowing day back into the calendar: 31 January plus one is day 32, which
    // mktime turns into 1 February.
    std::mktime(&date);
    return date;
}

// Registers itself for exactly its own lifetime, so the analytics never hold a pointer to a
// capture that is gone. Events are copied and stay readable after the call.
class EventCapture : public lang::analytics::Listener
{
public:
    EventCapture() { lang::analytics::addListener(this); }
    ~EventCapture() override { lang::analytics::removeListener(this); }
    void onEvent(const lang::analytics::Event& event) override { events.push_back(event); }
    std::vector<lang::analytics::Event> events;
};

class AgeGenderQueryTest : public ::testing::Test
{
protected:
    // Opens a query; the player then answers on the screen shown.
    Screen& open(bool cancellable = true)
    {
        // Replaces the query of an earlier open(), which lets one test ask twice.
        query = std::make_unique<tmv::AgeGenderQuery>(cancellable, "");
        query->show([this](int age, const std::string& dob, const std::string& gender)
                    { result = Result{age, dob, gender}; },
                    [this] { ++cancelled; });
        return *Screen::shown();
    }
    static void pick(Screen& screen, int day, int month, int year)
    {
        // The year wheel has a blank row 0, then the current year down to 1900, so its count is
        // the current year minus 1898. In 2020 that is 122 rows, and 1999 sits in row 2020 + 1 -
        // 1999 = 22.
        const int currentYear = screen.rowCount(Picker::Year) + 1898;
        // Row 0 is blank here too, so day and month numbers are their own row numbers.
        screen.pickRow(Picker::Day, day);
        screen.pickRow(Picker::Month, month);
        screen.pickRow(Picker::Year, currentYear + 1 - year);
    }
    std::string registryId()
    {
        util::RegistryAccessor accessor;
        util::JSON& registry = accessor.getRegistry();
        // Gives an empty string when nothing was stored, which the tests use as proof that no
        // answer was kept.
        return registry.hasKey("id") ? registry.getValue("id").toString() : "";
    }

    // Declared first, so it is set up before the other members and removed after them.
    cloudtest::TempHome home;
    EventCapture analytics;
    cloudtest::LogCapture logs;
    std::unique_ptr<tmv::AgeGenderQuery> query;
    std::optional<Result> result;
    int cancelled = 0;
};

TEST_F(AgeGenderQueryTest, DatesThatDoNotExistKeepDoneDisabled)
{
    Screen& screen = open();
    struct Case
    {
        int day, month, year;
        bool valid;
    };
    // 2015 and 2012 differ only in being a leap year, which decides whether 29 February exists.
    const Case cases[] = {
        {31, 4, 1990, false}, {30, 2, 2000, false}, {29, 2, 2015, false},
        {29, 2, 2012, true},  {5, 3, 1999, true},
    };
    for (const Case& c : cases)
    {
        pick(screen, c.day, c.month, c.year);
        EXPECT_EQ(screen.doneEnabled(), c.valid) << c.day << "." << c.month << "." << c.year;
    }
    // Going back to the blank row undoes the valid date left by the last case: Done is disabled,
    // the gender choice disappears and the button shows its placeholder again.
    screen.pickRow(Picker::Year, 0);
    EXPECT_FALSE(screen.doneEnabled());
    EXPECT_FALSE(screen.genderShown());
    EXPECT_EQ(screen.buttonTitle(Picker::Year), "Year");
    screen.tapDone();
    EXPECT_FALSE(result.has_value());
    // This date exists in the calendar but lies in the future, so it is refused.
    EXPECT_FALSE(Screen::validateBirthday(1, 1, 9999));

    const int currentYear = screen.rowCount(Picker::Year) + 1898;
    EXPECT_EQ(screen.rowText(Picker::Year, 1), std::to_string(currentYear));
    EXPECT_EQ(screen.rowText(Picker::Year, screen.rowCount(Picker::Year) - 1), "1900");
    EXPECT_EQ(screen.rowCount(Picker::Month), 13);
    EXPECT_EQ(screen.rowText(Picker::Month, 0), "");
}

TEST_F(AgeGenderQueryTest, ThirteenAndOlderAreStoredWithTheGender)
{
    const std::tm today = localDate(0);
    Screen& screen = open();
    // The thirteenth birthday is today, the youngest age that counts as thirteen. tm_mon starts at
    // 0 and tm_year at 1900, hence the additions.
    pick(screen, today.tm_mday, today.tm_mon + 1, today.tm_year + 1900 - 13);
    EXPECT_TRUE(screen.genderShown());
    screen.chooseGender(Screen::Female);
    screen.tapDone();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->age, 13);
    EXPECT_EQ(result->gender, "female");
    EXPECT_EQ(Screen::shown(), nullptr);
    util::JSON stored;
    // The registry's "id" entry is itself JSON text and has to be parsed before its fields can be
    // read.
    stored.parse(registryId());
    EXPECT_EQ(stored.getString("dob"), result->dob);
    EXPECT_EQ(stored.getString("gender"), "female");
    ASSERT_GE(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "dob_gender_prompt");
    EXPECT_EQ(analytics.events[1].name, "dob_gender_result");
    EXPECT_EQ(analytics.events[1].parameters.at("dob_gender_gender"), "female");

    // Without a gender the stored gender is empty and the event has none.
    result.reset();
    analytics.events.clear();
    Screen& again = open();
    pick(again, 5, 3, 1999);
    again.tapDone();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->dob, "1999-03-05");
    EXPECT_EQ(result->gender, "");
    stored.parse(registryId());
    EXPECT_EQ(stored.getString("dob"), "1999-03-05");
    EXPECT_EQ(stored.getString("gender"), "");
    EXPECT_EQ(analytics.events.back().parameters.count("dob_gender_gender"), 0u);
    // The answers never reach a log line.
    EXPECT_EQ(logs.all().find("1999-03-05"), std::string::npos);
}

// Born one day too late: if today is 10 May 2020, the date picked is 11 May 2007 and the age is
// still 12. The callback receives the age, but nothing is written to the registry.
TEST_F(AgeGenderQueryTest, UnderThirteenStoresNothing)
{
    const std::tm tomorrow = localDate(1);
    Screen& screen = open();
    pick(screen, tomorrow.tm_mday, tomorrow.tm_mon + 1, tomorrow.tm_year + 1900 - 13);
    EXPECT_FALSE(screen.genderShown());
    // The gender choice is hidden at this age, so choosing one must have no effect on the result.
    screen.chooseGender(Screen::Male);
    screen.tapDone();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->age, 12);
    EXPECT_EQ(result->gender, "");
    EXPECT_EQ(registryId(), "");
    // The event is still sent, but with an empty birth date.
    EXPECT_EQ(analytics.events.back().parameters.at("dob_gender_birth_date"), "");
}

TEST_F(AgeGenderQueryTest, ClosingCancelsAndPickersToggle)
{
    Screen& screen = open();
    screen.tapDateButton(Picker::Day);
    EXPECT_TRUE(screen.pickerOpen(Picker::Day));
    screen.tapDateButton(Picker::Month);
    EXPECT_FALSE(screen.pickerOpen(Picker::Day));
    EXPECT_TRUE(screen.pickerOpen(Picker::Month));
    screen.tapBackground();
    EXPECT_FALSE(screen.pickerOpen(Picker::Month));
    screen.tapClose();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(analytics.events.back().name, "dob_gender_cancel");
    EXPECT_EQ(registryId(), "");

    // A query that cannot be cancelled ignores the tap on Close, so the count stays at 1 from the
    // first screen.
    Screen& fixed = open(false);
    EXPECT_FALSE(fixed.closeShown());
    fixed.tapClose();
    EXPECT_EQ(cancelled, 1);
}

} // namespace
