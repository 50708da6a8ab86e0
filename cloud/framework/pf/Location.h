#pragma once

// The framework's location service: location updates and circular region
// monitoring reported to listeners, in the order they were added. Results
// arrive on the main thread during lang::event::process. Listeners are not
// owned and must stay alive while added.

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <vector>

namespace pf
{

struct GeoCoordinate
{
    double latitude = 0;
    double longitude = 0;
};

struct Region
{
    int32_t identifier = 0;
    GeoCoordinate centre;
    int32_t radius = 0; // metres
};

class LocationListener
{
public:
    virtual ~LocationListener() = default;
    virtual void locationAccessDenied() = 0;
    virtual void locationUpdated(const GeoCoordinate& coordinate) = 0;
    virtual void regionEntered(const Region& region) = 0;
    virtual void regionExited(const Region& region) = 0;
};

class LocationImpl;

class Location : public lang::Object
{
public:
    // Accuracy levels.
    enum Accuracy
    {
        ACCURACY_KILOMETER = 0,
        ACCURACY_HUNDRED_METERS = 1,
        ACCURACY_BEST = 2,
    };

    // Updates filtered by 100 metres at hundred-metre accuracy.
    Location();
    Location(float distanceFilter, int accuracyLevel);
    ~Location() override;

    // (1000, 1000): outside every valid range.
    static GeoCoordinate emptyGeoCoordinate();
    static bool isSupported();
    static bool isGpsAvailable();
    static int maxNumOfMonitoredRegions();

    void addListener(LocationListener* listener);
    void removeListener(LocationListener* listener);

    void startUpdating();
    void stopUpdating();
    // 1 after a location update, 0 after a stop or a failure.
    int32_t getStatus() const;
    // The last known coordinate; the empty one before any.
    GeoCoordinate currentLocation() const;

    void startMonitoringForRegions(const std::vector<Region>& regions);
    void stopMonitoringAllRegions();
    int numOfMonitoredRegions() const;

private:
    lang::Ptr<LocationImpl> m_impl;
};

} // namespace pf
