#pragma once

// The location service's device side: owns the platform location manager,
// keeps the last coordinate and the status, converts regions both ways and
// tells the parent's listeners about updates, refusals and crossings.

#include "cloud/framework/pf/Location.h"
#include "cloud/framework/pf/internal/PostedTimer.h"
#include "platform/location/LocationService.h"

#include <memory>
#include <string>
#include <vector>

namespace pf
{

class LocationImpl;

namespace internal
{

class LocationManager final : public platform::LocationDelegate
{
public:
    LocationManager();
    LocationManager(float distanceFilter, int accuracyLevel, LocationImpl* parent);

    static bool isSupported();
    static bool isGpsAvailable() { return true; }
    static int maxNumOfMonitoredRegions() { return 20; }
    static platform::CircularRegion toCLRegion(const Region& region);
    static Region toRegion(const platform::CircularRegion* region);

    void startUpdating();
    void stopUpdating();
    void setDistanceFilter(float filter);
    void setAccuracy(int level);
    void setParent(LocationImpl* parent) { m_parent = parent; }
    int32_t getStatus() const { return m_status; }
    const GeoCoordinate* currentLocation() const { return &m_coordinate; }

    void startMonitoringForRegions(const std::vector<Region>& regions);
    void stopMonitoringAllRegions();
    int numOfMonitoredRegions() const;

    platform::LocationService& service() { return m_locManager; }

    // The platform manager's calls.
    void DidUpdateLocation(const platform::GeoPoint& location) override;
    void DidFail(int errorCode, const std::string& description) override;
    void DidEnterRegion(const platform::CircularRegion& region) override;
    void DidExitRegion(const platform::CircularRegion& region) override;
    void MonitoringDidFail(const platform::CircularRegion& region, const std::string& description) override;

private:
    std::vector<LocationListener*> listeners() const;

    platform::LocationService m_locManager;
    int32_t m_status = 0;
    GeoCoordinate m_coordinate;
    LocationImpl* m_parent = nullptr; // not owned
};

} // namespace internal

class LocationImpl : public lang::Object
{
public:
    bool hasListener(LocationListener* listener) const;

    std::vector<LocationListener*> listeners;
    std::unique_ptr<internal::LocationManager> manager;
    // Hands the platform manager's events over once per queue pass.
    internal::PostedTimer pump;
};

} // namespace pf
