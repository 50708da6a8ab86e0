#include "CloudTestSupport.h"

#include "cloud/core/apptracking/AppTrack.h"
#include "cloud/core/apptracking/StorePurchaseEvent.h"

#include <ctime>

namespace
{

using tmv::apptrack::AppTrack;
using tmv::apptrack::TrackerValue;

// Records every request as one line of text.
class RecordingTracker : public tmv::apptrack::Tracker
{
public:
    explicit RecordingTracker(std::vector<std::string>* calls, std::vector<std::vector<TrackerValue>>* reports)
        : m_calls(calls), m_reports(reports)
    {
    }
    void setUrlScheme(const std::string& v) override { m_calls->push_back("urlScheme " + v); }
    void setClientId(const std::string& v) override { m_calls->push_back("clientId " + v); }
    void setAppleId(const std::string& v) override { m_calls->push_back("appleId " + v); }
    void setBundleId(const std::string& v) override { m_calls->push_back("bundleId " + v); }
    void reportAppOpen() override { m_calls->push_back("open"); }
    void sendEvent(const std::string& name, const std::string& data) override
    {
        m_calls->push_back("event " + name + " [" + data + "]");
    }
    void setIsUpgrade(bool upgrade) override { m_calls->push_back(upgrade ? "upgrade yes" : "upgrade no"); }
    void setDebugUntil(int year, int month, int day) override
    {
        m_calls->push_back("debug " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
    }
    void reportApplicationEvent(const std::vector<TrackerValue>& values) override { m_reports->push_back(values); }

private:
    std::vector<std::string>* m_calls;
    std::vector<std::vector<TrackerValue>>* m_reports;
};

class AppTrackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tmv::apptrack::setTrackerFactory([this] { return std::make_unique<RecordingTracker>(&calls, &reports); });
    }
    void TearDown() override { tmv::apptrack::setTrackerFactory({}); }

    std::vector<std::string> calls;
    std::vector<std::vector<TrackerValue>> reports;
};

TEST_F(AppTrackTest, ConstructionConfiguresTheTrackerInOrder)
{
    AppTrack track({"scheme", "client", "12345", "com.example.app"});
    EXPECT_EQ(calls, (std::vector<std::string>{"urlScheme scheme", "clientId client", "appleId 12345",
                                               "bundleId com.example.app"}));
}

TEST_F(AppTrackTest, MilestonesAndEvents)
{
    AppTrack track({"s", "c", "a", "b"});
    calls.clear();
    track.launch();
    track.signup();
    track.tutorialPassed(0);
    track.tutorialPassed(3);
    track.playerProgress(0);
    track.freeFormat("Custom");
    track.setIsUpgrade(true);
    track.sale("42");
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "event Signup []", "event Tutorial_passed []",
                                               "event Tutorial_passed_3 []", "event Player_progress_0 []",
                                               "event Custom []", "upgrade yes", "event Sale [42]"}));
}

TEST_F(AppTrackTest, DebugRunsUntilTenDaysFromToday)
{
    AppTrack track({"s", "c", "a", "b"});
    calls.clear();
    track.enableDebug();
    std::time_t now = std::time(nullptr);
    std::tm date{};
    localtime_r(&now, &date);
    date.tm_mday += 10;
    date.tm_isdst = -1;
    std::mktime(&date);
    EXPECT_EQ(calls, (std::vector<std::string>{"debug " + std::to_string(date.tm_year + 1900) + "-" +
                                               std::to_string(date.tm_mon + 1) + "-" + std::to_string(date.tm_mday)}));
}

TEST_F(AppTrackTest, PurchasesAreReportedWhileTheInstanceLives)
{
    {
        AppTrack track({"s", "c", "a", "b"});
        lang::event::post(tmv::storePurchaseEvent, std::string("0.990000"), std::string("USD"), 1,
                          std::string("RECEIPT"), std::string("tx-1"));
        EXPECT_TRUE(reports.empty()); // posted: heard inside the update
        tmv::Cloud::update(0.0f);
        ASSERT_EQ(reports.size(), 1u);
        const std::vector<TrackerValue>& values = reports[0];
        ASSERT_EQ(values.size(), 7u);
        const char* texts[] = {"Sale", "0.990000", "USD", ""};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(values[i].kind, TrackerValue::Text);
            EXPECT_EQ(values[i].text, texts[i]);
        }
        EXPECT_EQ(values[4].kind, TrackerValue::Number);
        EXPECT_EQ(values[4].number, 1);
        EXPECT_EQ(values[5].kind, TrackerValue::Data);
        EXPECT_EQ(values[5].text, "RECEIPT");
        EXPECT_EQ(values[6].text, "tx-1");
        lang::event::post(tmv::storePurchaseEvent, std::string("1"), std::string("USD"), 1, std::string(),
                          std::string("tx-2"));
    }
    tmv::Cloud::update(0.0f); // posted before, delivered after destruction
    EXPECT_EQ(reports.size(), 1u);
}

// No kit, or a kit that makes no tracker: the calls and a purchase heard
// reach no tracker, and none of them fails.
TEST(AppTrackDefaultTest, WithoutATrackingKitNothingHappens)
{
    int asked = 0;
    const tmv::apptrack::TrackerFactory kits[] = {
        {}, [&asked] { ++asked; return std::unique_ptr<tmv::apptrack::Tracker>(); }};
    for (const auto& kit : kits)
    {
        tmv::apptrack::setTrackerFactory(kit);
        AppTrack track({"s", "c", "a", "b"});
        track.launch();
        track.sale("1");
        track.onPurchase("1", "USD", 1, "r", "t");
        lang::event::post(tmv::storePurchaseEvent, std::string("1"), std::string("USD"), 1, std::string("r"),
                          std::string("t"));
        tmv::Cloud::update(0.0f);
    }
    tmv::apptrack::setTrackerFactory({});
    EXPECT_EQ(asked, 1) << "the kit is asked for its tracker once per instance";
}

} // namespace
