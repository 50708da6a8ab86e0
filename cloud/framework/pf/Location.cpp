#include "cloud/framework/pf/Location.h"

#include "cloud/framework/pf/internal/LocationManager.h"

#include <algorithm>

namespace pf
{

bool LocationImpl::hasListener(LocationListener* listener) const
{
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

Location::Location() : Location(100.0f, ACCURACY_HUNDRED_METERS)
{
}

Location::Location(float distanceFilter, int accuracyLevel) : m_impl(new LocationImpl)
{
    m_impl->manager = std::make_unique<internal::LocationManager>(distanceFilter, accuracyLevel, m_impl.get());
    LocationImpl* impl = m_impl.get();
    m_impl->pump.schedule(0.0f, true, [impl] { impl->manager->service().ProcessEvents(); });
}

Location::~Location()
{
    m_impl->pump.invalidate();
    m_impl->manager->setParent(nullptr);
}

GeoCoordinate Location::emptyGeoCoordinate()
{
    return {1000.0, 1000.0};
}

bool Location::isSupported()
{
    return internal::LocationManager::isSupported();
}

bool Location::isGpsAvailable()
{
    return internal::LocationManager::isGpsAvailable();
}

int Location::maxNumOfMonitoredRegions()
{
    return internal::LocationManager::maxNumOfMonitoredRegions();
}

void Location::addListener(LocationListener* listener)
{
    if (listener && !m_impl->hasListener(listener))
        m_impl->listeners.push_back(listener);
}

void Location::removeListener(LocationListener* listener)
{
    std::erase(m_impl->listeners, listener);
}

void Location::startUpdating()
{
    m_impl->manager->startUpdating();
}

void Location::stopUpdating()
{
    m_impl->manager->stopUpdating();
}

int32_t Location::getStatus() const
{
    return m_impl->manager->getStatus();
}

GeoCoordinate Location::currentLocation() const
{
    return *m_impl->manager->currentLocation();
}

void Location::startMonitoringForRegions(const std::vector<Region>& regions)
{
    m_impl->manager->startMonitoringForRegions(regions);
}

void Location::stopMonitoringAllRegions()
{
    m_impl->manager->stopMonitoringAllRegions();
}

int Location::numOfMonitoredRegions() const
{
    return m_impl->manager->numOfMonitoredRegions();
}

} // namespace pf
