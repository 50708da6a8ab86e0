/*
 * Drives location updates and region monitoring from a scripted source in place of a device. The
 * fixture installs a factory, and building a location object makes the source that tests then feed
 * with fixes and failures. What the source produces waits on the event queue until the test
 * processes it, and then reaches the listeners. Tests therefore follow one order: build the
 * location object, add listeners, start, process, and then check the recorded calls. Conversions
 * and settings are checked directly on the manager.
 */
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/pf/Location.h"
#include "cloud/framework/pf/internal/LocationManager.h"
#include "platform/location/FixedLocationSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pf::internal::LocationManager;

// Writes each callback down as a short word, so that one comparison checks both which calls came
// and in what order.
struct Listener : pf::LocationListener
{
    std::vector<std::string> calls;
    std::vector<pf::Region> regions;
    void locationAccessDenied() override { calls.push_back("denied"); }
    void locationUpdated(const pf::GeoCoordinate& c) override
    {
        // to_string gives six decimals, as in "60.170000"; the first five characters leave
        // "60.17".
        calls.push_back("updated " + std::to_string(c.latitude).substr(0, 5));
    }
    void regionEntered(const pf::Region& r) override
    {
        calls.push_back("entered");
        regions.push_back(r);
    }
    void regionExited(const pf::Region& r) override
    {
        calls.push_back("exited");
        regions.push_back(r);
    }
};

struct PfLocation : ::testing::Test
{
    // Not owned, and null until the factory has run, so a test must build its location object
    // before it scripts anything.
    platform::FixedLocationSource* source = nullptr;
    void SetUp() override
    {
        platform::SetLocationSourceFactory(
            [this]
            {
                auto made = std::make_unique<platform::FixedLocationSource>(platform::GeoPoint{60.17, 24.94});
                source = made.get();
                return made;
            });
    }
    void TearDown() override
    {
        // The factory captures this fixture and must go before the fixture does. Processing the
        // queue afterwards keeps leftover events out of the next test.
        platform::SetLocationSourceFactory(nullptr);
        lang::event::process(0);
    }
};

TEST_F(PfLocation, DistanceFilterAndAccuracyLevels)
{
    LocationManager manager;
    // A filter of 0.5 counts as no filter, while 1.0 is passed on unchanged.
    manager.setDistanceFilter(0.5f);
    EXPECT_EQ(manager.service().DistanceFilter(), platform::kDistanceFilterNone);
    manager.setDistanceFilter(1.0f);
    EXPECT_EQ(manager.service().DistanceFilter(), 1.0);
    // Levels outside 0 to 2, here 7 and -1, fall back to the middle accuracy.
    const struct
    {
        int level;
        double accuracy;
    } cases[] = {{0, platform::kLocationAccuracyKilometer},
                 {1, platform::kLocationAccuracyHundredMeters},
                 {2, platform::kLocationAccuracyBest},
                 {7, platform::kLocationAccuracyHundredMeters},
                 {-1, platform::kLocationAccuracyHundredMeters}};
    for (const auto& c : cases)
    {
        manager.setAccuracy(c.level);
        EXPECT_EQ(manager.service().DesiredAccuracy(), c.accuracy) << c.level;
    }
}

TEST_F(PfLocation, RegionsConvertBothWays)
{
    const pf::Region region{42, {60.17, 24.94}, 150};
    // The numeric identifier travels as decimal text, "42", and is parsed again on the way back.
    const platform::CircularRegion device = LocationManager::toCLRegion(region);
    EXPECT_EQ(device.identifier, "42");
    EXPECT_EQ(device.radius, 150.0);
    const pf::Region back = LocationManager::toRegion(&device);
    EXPECT_EQ(back.identifier, 42);
    EXPECT_EQ(back.centre.latitude, 60.17);
    EXPECT_EQ(back.centre.longitude, 24.94);
    EXPECT_EQ(back.radius, 150);

    // A name that is not a number becomes identifier 0, and the radius is cut, not rounded: 10.9
    // gives 10.
    const platform::CircularRegion named{"home", {1, 2}, 10.9};
    EXPECT_EQ(LocationManager::toRegion(&named).identifier, 0);
    EXPECT_EQ(LocationManager::toRegion(&named).radius, 10);
    // A null region is allowed and yields a zeroed record.
    const pf::Region none = LocationManager::toRegion(nullptr);
    EXPECT_EQ(none.centre.latitude, 0);
    EXPECT_EQ(none.identifier, 0);
}

TEST_F(PfLocation, EmptyCoordinateBeforeAnyFix)
{
    pf::Location location;
    // 1000 lies outside the range of latitudes and longitudes, so it cannot be mistaken for a real
    // position, as 0 could.
    EXPECT_EQ(location.currentLocation().latitude, 1000.0);
    EXPECT_EQ(location.currentLocation().longitude, 1000.0);
    EXPECT_EQ(location.getStatus(), 0);
    EXPECT_TRUE(pf::Location::isSupported());
    EXPECT_EQ(pf::Location::maxNumOfMonitoredRegions(), 20);
}

TEST_F(PfLocation, UpdatesReachListenersOnTheQueue)
{
    Listener first, second;
    pf::Location location;
    location.addListener(&first);
    location.addListener(&second);
    location.startUpdating();
    // Starting does not call listeners from inside the call; they hear of the fix when the queue
    // is processed.
    EXPECT_TRUE(first.calls.empty());
    lang::event::process(0);
    EXPECT_EQ(first.calls, std::vector<std::string>{"updated 60.17"});
    EXPECT_EQ(second.calls, first.calls);
    EXPECT_EQ(location.getStatus(), 1);
    EXPECT_EQ(location.currentLocation().longitude, 24.94);
    location.stopUpdating();
    EXPECT_EQ(location.getStatus(), 0);
    // Stopping resets the status but keeps the last known position.
    EXPECT_EQ(location.currentLocation().latitude, 60.17);
}

TEST_F(PfLocation, RefusalStopsUpdatesAndTellsListeners)
{
    Listener listener;
    pf::Location location;
    location.addListener(&listener);
    // Scripted before the start, so the refusal arrives instead of a fix. Failure code 1 is the
    // one reported as denied; the next test sends code 0.
    source->Script({platform::LocationEvent::Failure, {}, 1, "denied"});
    location.startUpdating();
    lang::event::process(0);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"denied"});
    EXPECT_EQ(location.getStatus(), 0);
    // A second pass brings nothing more, so the refusal is told once.
    lang::event::process(0);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(PfLocation, OtherFailuresOnlyResetTheStatus)
{
    Listener listener;
    pf::Location location;
    location.addListener(&listener);
    location.startUpdating();
    lang::event::process(0);
    source->Script({platform::LocationEvent::Failure, {}, 0, "unknown"});
    lang::event::process(0);
    // The failure added no call: listeners see nothing, and only the status shows that updates
    // ended.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"updated 60.17"});
    EXPECT_EQ(location.getStatus(), 0);
}

TEST_F(PfLocation, RegionCrossingsAreReportedAsRecords)
{
    Listener listener;
    pf::Location location;
    location.addListener(&listener);
    // Region 42 is centred on the source's fixed position, so it is entered with the first fix;
    // region 43 lies far away and stays silent.
    location.startMonitoringForRegions({{42, {60.17, 24.94}, 150}, {43, {0, 0}, 10}});
    EXPECT_EQ(location.numOfMonitoredRegions(), 2);
    lang::event::process(0);
    // Moves 0.83 degrees north, roughly 92 km, which is well outside region 42.
    source->Script({platform::LocationEvent::Fix, {61.0, 24.94}, 0, {}});
    lang::event::process(0);
    // No "updated" entry appears, because monitoring regions does not start position updates for
    // listeners.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"entered", "exited"}));
    ASSERT_EQ(listener.regions.size(), 2u);
    EXPECT_EQ(listener.regions[0].identifier, 42);
    EXPECT_EQ(listener.regions[0].radius, 150);
    location.stopMonitoringAllRegions();
    EXPECT_EQ(location.numOfMonitoredRegions(), 0);
}

TEST_F(PfLocation, RemovedListenerHearsNothing)
{
    Listener listener;
    pf::Location location;
    location.addListener(&listener);
    location.removeListener(&listener);
    location.startUpdating();
    lang::event::process(0);
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
