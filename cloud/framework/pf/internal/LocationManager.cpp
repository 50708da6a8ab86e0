#include "cloud/framework/pf/internal/LocationManager.h"

#include "cloud/framework/lang/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace pf::internal
{

namespace
{

const char* const kTag = "pf::LocationManager";

constexpr int kErrorDenied = 1;

} // namespace

LocationManager::LocationManager()
{
    m_locManager.SetDesiredAccuracy(platform::kLocationAccuracyHundredMeters);
    m_locManager.SetDistanceFilter(100.0);
    m_locManager.SetDelegate(this);
    m_coordinate = Location::emptyGeoCoordinate();
    if (const auto cached = m_locManager.Location())
        m_coordinate = {cached->latitude, cached->longitude};
}

LocationManager::LocationManager(float distanceFilter, int accuracyLevel, LocationImpl* parent) : LocationManager()
{
    setAccuracy(accuracyLevel);
    setDistanceFilter(distanceFilter);
    m_parent = parent;
}

bool LocationManager::isSupported()
{
    return platform::LocationService().ServicesEnabled();
}

void LocationManager::startUpdating()
{
    m_locManager.StartUpdating();
}

void LocationManager::stopUpdating()
{
    m_status = 0;
    m_locManager.StopUpdating();
}

void LocationManager::setDistanceFilter(float filter)
{
    m_locManager.SetDistanceFilter(filter >= 1.0f ? static_cast<double>(filter) : platform::kDistanceFilterNone);
}

void LocationManager::setAccuracy(int level)
{
    switch (level)
    {
    case Location::ACCURACY_KILOMETER:
        m_locManager.SetDesiredAccuracy(platform::kLocationAccuracyKilometer);
        break;
    case Location::ACCURACY_BEST:
        m_locManager.SetDesiredAccuracy(platform::kLocationAccuracyBest);
        break;
    default:
        m_locManager.SetDesiredAccuracy(platform::kLocationAccuracyHundredMeters);
        break;
    }
}

platform::CircularRegion LocationManager::toCLRegion(const Region& region)
{
    platform::CircularRegion out;
    out.identifier = std::to_string(static_cast<long>(region.identifier));
    out.center = {region.centre.latitude, region.centre.longitude};
    out.radius = static_cast<double>(region.radius);
    return out;
}

Region LocationManager::toRegion(const platform::CircularRegion* region)
{
    Region out;
    if (!region)
        return out;
    // As a number reads its leading digits: anything else gives 0.
    const long value = std::strtol(region->identifier.c_str(), nullptr, 10);
    out.identifier = value > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                     : value < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                   : static_cast<int32_t>(value);
    out.centre = {region->center.latitude, region->center.longitude};
    const double radius = std::trunc(region->radius);
    out.radius = std::isfinite(radius) && std::fabs(radius) < 2147483647.0 ? static_cast<int32_t>(radius) : 0;
    return out;
}

void LocationManager::startMonitoringForRegions(const std::vector<Region>& regions)
{
    for (const Region& region : regions)
        m_locManager.StartMonitoring(toCLRegion(region), platform::kLocationAccuracyHundredMeters);
    LANG_LOG(kTag, lang::log::INFO, "startMonitoringForRegions: number of regions to monitor: %zu", regions.size());
}

void LocationManager::stopMonitoringAllRegions()
{
    const std::vector<platform::CircularRegion> regions = m_locManager.MonitoredRegions();
    for (const platform::CircularRegion& region : regions)
        m_locManager.StopMonitoring(region.identifier);
    LANG_LOG(kTag, lang::log::INFO, "stopMonitoringAllRegions");
}

int LocationManager::numOfMonitoredRegions() const
{
    return static_cast<int>(m_locManager.MonitoredRegions().size());
}

std::vector<LocationListener*> LocationManager::listeners() const
{
    // A copy: a listener may add or remove listeners while told; one removed
    // meanwhile is skipped.
    return m_parent ? m_parent->listeners : std::vector<LocationListener*>();
}

void LocationManager::DidUpdateLocation(const platform::GeoPoint& location)
{
    m_coordinate = {location.latitude, location.longitude};
    m_status = 1;
    for (LocationListener* listener : listeners())
        if (m_parent->hasListener(listener))
            listener->locationUpdated(m_coordinate);
}

void LocationManager::DidFail(int errorCode, const std::string& description)
{
    m_status = 0;
    LANG_LOG(kTag, lang::log::ERROR, "Error: %s", description.c_str());
    if (errorCode != kErrorDenied)
        return;
    stopUpdating();
    for (LocationListener* listener : listeners())
        if (m_parent->hasListener(listener))
            listener->locationAccessDenied();
}

void LocationManager::DidEnterRegion(const platform::CircularRegion& region)
{
    const Region converted = toRegion(&region);
    for (LocationListener* listener : listeners())
        if (m_parent->hasListener(listener))
            listener->regionEntered(converted);
}

void LocationManager::DidExitRegion(const platform::CircularRegion& region)
{
    const Region converted = toRegion(&region);
    for (LocationListener* listener : listeners())
        if (m_parent->hasListener(listener))
            listener->regionExited(converted);
}

void LocationManager::MonitoringDidFail(const platform::CircularRegion& region, const std::string&)
{
    LANG_LOG(kTag, lang::log::ERROR, "monitoringDidFailForRegion: %s", region.identifier.c_str());
}

} // namespace pf::internal
