/*
 * Drives LocationService through a scripted FixedLocationSource and compares the delegate calls,
 * recorded as short strings, with the expected list. Make installs a factory, builds the service,
 * which runs that factory in its constructor, and leaves a raw pointer to the new source for the
 * test to script. A test then scripts events, starts updates or monitoring, and calls
 * ProcessEvents, since nothing reaches the recorder before that. Two plain tests cover a service
 * without an installed source and the distance formula.
 */
#include "platform/location/LocationService.h"
#include "platform/location/FixedLocationSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace platform;

struct Recorder : LocationDelegate
{
    std::vector<std::string> calls;
    void DidUpdateLocation(const GeoPoint& p) override
    {
        // Keeps seven characters: 60.17 becomes "60.170000" and is recorded as "fix 60.1700".
        calls.push_back("fix " + std::to_string(p.latitude).substr(0, 7));
    }
    void DidFail(int code, const std::string&) override { calls.push_back("fail " + std::to_string(code)); }
    void DidEnterRegion(const CircularRegion& r) override { calls.push_back("enter " + r.identifier); }
    void DidExitRegion(const CircularRegion& r) override { calls.push_back("exit " + r.identifier); }
    void MonitoringDidFail(const CircularRegion& r, const std::string&) override
    {
        calls.push_back("monitoring failed " + r.identifier);
    }
};

// Installs a fixed source at `start` whose scripted events the test adds.
struct LocationServiceTest : ::testing::Test
{
    FixedLocationSource* source = nullptr;
    Recorder recorder;

    LocationService& Make(GeoPoint start)
    {
        SetLocationSourceFactory(
            [this, start]
            {
                auto made = std::make_unique<FixedLocationSource>(start);
                // The service takes ownership, so this pointer is good only as long as the service
                // lives.
                source = made.get();
                return made;
            });
        service = std::make_unique<LocationService>();
        service->SetDelegate(&recorder);
        return *service;
    }
    // The factory captures this fixture and is global, so it must not outlive the test.
    void TearDown() override { SetLocationSourceFactory(nullptr); }

    // Declared after recorder and so destroyed before it, which keeps the delegate pointer valid
    // for the service's whole life.
    std::unique_ptr<LocationService> service;
};

TEST_F(LocationServiceTest, FixedPositionArrivesOnceAfterStart)
{
    LocationService& s = Make({60.17, 24.94});
    EXPECT_TRUE(s.ServicesEnabled());
    EXPECT_FALSE(s.Location());
    s.ProcessEvents();
    EXPECT_TRUE(recorder.calls.empty());
    s.StartUpdating();
    s.ProcessEvents();
    s.ProcessEvents();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"fix 60.1700"});
    ASSERT_TRUE(s.Location());
    EXPECT_DOUBLE_EQ(s.Location()->longitude, 24.94);
}

TEST_F(LocationServiceTest, DistanceFilterDropsSmallMoves)
{
    LocationService& s = Make({60.0, 25.0});
    s.SetDistanceFilter(100);
    // 0.0005 degrees of latitude is about 56 m, 0.002 about 222 m.
    source->Script({LocationEvent::Fix, {60.0, 25.0}, 0, {}});
    source->Script({LocationEvent::Fix, {60.0005, 25.0}, 0, {}});
    source->Script({LocationEvent::Fix, {60.002, 25.0}, 0, {}});
    s.StartUpdating();
    s.ProcessEvents();
    // The last fix is compared with 60.0, the last one reported, not with the dropped 60.0005.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"fix 60.0000", "fix 60.0020"}));
}

TEST_F(LocationServiceTest, RegionsAreEnteredAndExitedByMoves)
{
    LocationService& s = Make({0, 0});
    s.StartMonitoring({"42", {60.17, 24.94}, 150}, kLocationAccuracyHundredMeters);
    source->Script({LocationEvent::Fix, {60.0, 24.94}, 0, {}});    // outside: no event
    source->Script({LocationEvent::Fix, {60.1705, 24.94}, 0, {}}); // about 56 m from the centre
    source->Script({LocationEvent::Fix, {60.1706, 24.94}, 0, {}}); // still inside
    source->Script({LocationEvent::Fix, {60.18, 24.94}, 0, {}});   // about 1.1 km
    s.ProcessEvents();
    // Not updating: crossings only.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter 42", "exit 42"}));
}

TEST_F(LocationServiceTest, StartingInsideCountsAsEntering)
{
    LocationService& s = Make({60.17, 24.94});
    s.StartMonitoring({"7", {60.17, 24.94}, 150}, kLocationAccuracyHundredMeters);
    s.ProcessEvents();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"enter 7"});
}

TEST_F(LocationServiceTest, BadOrTooManyRegionsFailToStart)
{
    LocationService& s = Make({0, 0});
    s.StartMonitoring({"zero", {0, 0}, 0}, kLocationAccuracyHundredMeters);
    s.StartMonitoring({"pole", {95, 0}, 10}, kLocationAccuracyHundredMeters);
    for (int i = 0; i < kMaxMonitoredRegions + 1; ++i)
        s.StartMonitoring({std::to_string(i), {1, 1}, 10}, kLocationAccuracyHundredMeters);
    // The same identifier replaces a region.
    s.StartMonitoring({"0", {2, 2}, 10}, kLocationAccuracyHundredMeters);
    // Identifiers 0 to 19 fill the limit and 20 fails; the second "0" fits because its old entry
    // is removed first.
    EXPECT_EQ(static_cast<int>(s.MonitoredRegions().size()), kMaxMonitoredRegions);
    s.ProcessEvents();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"monitoring failed zero", "monitoring failed pole", "monitoring failed 20"}));
}

TEST_F(LocationServiceTest, FailuresReachTheDelegate)
{
    LocationService& s = Make({0, 0});
    source->Script({LocationEvent::Failure, {}, 1, "denied"});
    s.StartUpdating();
    s.ProcessEvents();
    // Only the first call is checked, as the configured position follows once the script is empty.
    EXPECT_EQ(recorder.calls[0], "fail 1");
}

TEST(LocationServiceNull, NoSourceMeansNoServices)
{
    // Relies on no factory being installed, which TearDown ensures after each fixture test; the
    // service falls back to a null source.
    LocationService s;
    EXPECT_FALSE(s.ServicesEnabled());
    s.StartUpdating();
    s.ProcessEvents();
    EXPECT_FALSE(s.Location());
}

TEST(LocationServiceDistance, GreatCircle)
{
    // One degree of latitude is about 111.2 km.
    EXPECT_NEAR(LocationService::Distance({0, 0}, {1, 0}), 111195, 5);
    EXPECT_DOUBLE_EQ(LocationService::Distance({60, 25}, {60, 25}), 0);
}

} // namespace
