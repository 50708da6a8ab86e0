#pragma once

// The device's location manager: desired accuracy, distance filter, updates
// and circular region monitoring over the current LocationSource. Events
// reach the delegate when the owner calls ProcessEvents on the main thread:
// fixes closer than the distance filter to the last reported one are
// dropped, and every reported fix is checked against the monitored regions
// for entries and exits.

#include "platform/location/LocationSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

// Accuracies and the "no filter" value, in metres.
constexpr double kLocationAccuracyBest = -1.0;
constexpr double kLocationAccuracyHundredMeters = 100.0;
constexpr double kLocationAccuracyKilometer = 1000.0;
constexpr double kDistanceFilterNone = -1.0;

// Regions a service monitors at most; more fail to start.
constexpr int kMaxMonitoredRegions = 20;

struct CircularRegion
{
    std::string identifier;
    GeoPoint center;
    double radius = 0; // metres
};

class LocationDelegate
{
public:
    virtual ~LocationDelegate() = default;
    virtual void DidUpdateLocation(const GeoPoint& location) = 0;
    virtual void DidFail(int errorCode, const std::string& description) = 0;
    virtual void DidEnterRegion(const CircularRegion& region) = 0;
    virtual void DidExitRegion(const CircularRegion& region) = 0;
    virtual void MonitoringDidFail(const CircularRegion& region, const std::string& description) = 0;
};

// The source new services use; a null source until one is installed.
void SetLocationSourceFactory(std::function<std::unique_ptr<LocationSource>()> factory);

class LocationService
{
public:
    LocationService();

    bool ServicesEnabled() const { return m_Source->ServicesEnabled(); }
    // Not owned; may be null.
    void SetDelegate(LocationDelegate* delegate) { m_Delegate = delegate; }

    double DesiredAccuracy() const { return m_Accuracy; }
    void SetDesiredAccuracy(double metres) { m_Accuracy = metres; }
    double DistanceFilter() const { return m_DistanceFilter; }
    void SetDistanceFilter(double metres) { m_DistanceFilter = metres; }

    // The last fix known, this service's or the device's before it started.
    std::optional<GeoPoint> Location() const;

    void StartUpdating();
    void StopUpdating();
    bool IsUpdating() const { return m_Updating; }

    // A region with the identifier of one monitored replaces it.
    void StartMonitoring(const CircularRegion& region, double accuracy);
    void StopMonitoring(const std::string& identifier);
    const std::vector<CircularRegion>& MonitoredRegions() const { return m_Regions; }

    // Delivers what the source has to report, in order.
    void ProcessEvents();

    // Great-circle distance in metres.
    static double Distance(const GeoPoint& a, const GeoPoint& b);

private:
    enum class Side
    {
        Unknown,
        Inside,
        Outside,
    };

    void Report(const GeoPoint& point);

    std::unique_ptr<LocationSource> m_Source;
    LocationDelegate* m_Delegate = nullptr;
    double m_Accuracy = kLocationAccuracyBest;
    double m_DistanceFilter = kDistanceFilterNone;
    bool m_Updating = false;
    std::optional<GeoPoint> m_Last;
    std::vector<CircularRegion> m_Regions;
    std::vector<Side> m_Sides;            // per region
    std::vector<CircularRegion> m_Failed; // to report on the next pass
};

} // namespace platform
