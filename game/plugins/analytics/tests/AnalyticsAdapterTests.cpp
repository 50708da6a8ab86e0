/*
 * Tests the exported analytics functions from the scripts' side: calls go in through the C names,
 * and the results are read from the shared adapter, a listener on the cloud client's analytics log
 * and the captured console. The shared adapter outlives each test, so the fixture resets it before
 * and after.
 */
#include "cloud/framework/lang/Analytics.h"
#include "game/plugins/analytics/AnalyticsAdapter.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <vector>

extern "C" {
// A symbol with extern "C" linkage carries no parameter types, so a declaration here that no
// longer matches its definition would still link; change both together.
void _FlurryInit(const char* apiKey);
void _LogEvent(const char* name);
void _LogEventWithParameters(const char* name, const char* packed);
void _LogTimedEvent(const char* name);
void _EndTimedEvent(const char* name);
void _LogTimedEventWithParameters(const char* name, const char* packed);
void _EndTimedEventWithParameters(const char* name, const char* packed);
void _SetGender(const char* gender);
void _SetAge(int age);
}

namespace
{

using game_plugins::AnalyticsAdapter;
using game_plugins::AnalyticsParameters;

// What reaches the cloud client's analytics log.
class AnalyticsLog : public lang::analytics::Listener
{
public:
    // Registration lasts exactly as long as the object; without the removal in the destructor the
    // log would keep a dangling pointer.
    AnalyticsLog() { lang::analytics::addListener(this); }
    ~AnalyticsLog() override { lang::analytics::removeListener(this); }
    void onEvent(const lang::analytics::Event& event) override { events.push_back(event); }

    std::vector<lang::analytics::Event> events;
};

class AnalyticsAdapterTest : public testing::Test
{
protected:
    void SetUp() override { AnalyticsAdapter::Shared().Reset(); }
    void TearDown() override { AnalyticsAdapter::Shared().Reset(); }

    // The test framework builds a new fixture for each test, so the event list starts empty every
    // time.
    AnalyticsLog log;
};

TEST(AnalyticsParameters, UnpackPairsValuesWithKeys)
{
    // Values come before keys: in the first case "5|||7" pairs with "coins|||level". In the third,
    // the value 3 has no key and is dropped; in the fourth, the key b has no value and is dropped.
    struct Case
    {
        const char* packed;
        AnalyticsParameters expected;
    } cases[] = {
        {"5|||7///coins|||level", {{"coins", "5"}, {"level", "7"}}},
        {"1///a", {{"a", "1"}}},
        {"1|||2|||3///a|||b", {{"a", "1"}, {"b", "2"}}},
        {"1///a|||b", {{"a", "1"}}},
        {"no separator", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, game_plugins::UnpackAnalyticsParameters(c.packed)) << c.packed;
}

TEST_F(AnalyticsAdapterTest, EventsReachTheAnalyticsLogUnderTheServicePrefix)
{
    Orvex::engine_test::ConsoleCapture console;
    _LogEventWithParameters("race_end", "5|||7///coins|||level");
    _LogEvent("menu");
    _LogEventWithParameters("empty", nullptr);
    // An assertion that stops the test, because the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(3u, log.events.size());
    EXPECT_EQ("flurry.race_end", log.events[0].name);
    EXPECT_EQ((AnalyticsParameters{{"coins", "5"}, {"level", "7"}}), log.events[0].parameters);
    EXPECT_EQ("flurry.menu", log.events[1].name);
    EXPECT_TRUE(log.events[1].parameters.empty());
    EXPECT_TRUE(console.Contains("LOGGING EVENT: race_end WITH 2 PARAMETERS"));
    EXPECT_TRUE(console.Contains("LOGGING EVENT: menu"));
    EXPECT_TRUE(console.Contains("LOGGING EVENT: empty WITH 0 PARAMETERS"));
}

TEST_F(AnalyticsAdapterTest, TheKeyStartsTheSessionAndIsNeverLogged)
{
    Orvex::engine_test::ConsoleCapture console;
    _FlurryInit("");
    EXPECT_FALSE(AnalyticsAdapter::Shared().SessionStarted());
    _FlurryInit("key-5f3a9c");
    EXPECT_TRUE(AnalyticsAdapter::Shared().SessionStarted());
    EXPECT_TRUE(console.Contains("FLURRY INIT WITH ID"));
    // Looks for a fragment of the key, so a partly logged key fails too.
    EXPECT_FALSE(console.Contains("5f3a9c"));
}

TEST_F(AnalyticsAdapterTest, OnlyUpperCaseMOrFChangesTheGender)
{
    // The cases share one adapter and depend on their order: "X" expects the M left by the first
    // case, and the last three expect the F set before them.
    const struct
    {
        const char* given;
        const char* kept;
    } cases[] = {{"M", "M"}, {"m", "M"}, {"X", "M"}, {"F", "F"}, {"", "F"}, {nullptr, "F"}, {"MF", "F"}};
    for (const auto& c : cases)
    {
        _SetGender(c.given);
        EXPECT_EQ(c.kept, AnalyticsAdapter::Shared().Gender()) << (c.given ? c.given : "null");
    }
    _SetAge(31);
    // An int equals an optional only when the optional holds that value, so an unset age would
    // fail as well.
    EXPECT_EQ(31, AnalyticsAdapter::Shared().Age());
}

TEST_F(AnalyticsAdapterTest, ATimedEventIsLoggedAtItsStartAndWithItsDurationAtItsEnd)
{
    _EndTimedEvent("never started");
    EXPECT_TRUE(log.events.empty());

    _LogTimedEventWithParameters("race", "1///lap");
    _EndTimedEventWithParameters("race", "3///laps");
    _LogTimedEvent("menu");
    _EndTimedEvent("menu");
    // The first end already finished the event, so this one logs nothing. That leaves four events:
    // race start, race end, menu start, menu end.
    _EndTimedEvent("menu");
    ASSERT_EQ(4u, log.events.size());
    EXPECT_EQ((AnalyticsParameters{{"lap", "1"}}), log.events[0].parameters);
    EXPECT_EQ("flurry.race", log.events[1].name);
    EXPECT_EQ("3", log.events[1].parameters.at("laps"));
    EXPECT_EQ(1u, log.events[1].parameters.count(AnalyticsAdapter::kDurationKey));
    EXPECT_EQ("flurry.menu", log.events[3].name);
    EXPECT_EQ(1u, log.events[3].parameters.size());
}

} // namespace
