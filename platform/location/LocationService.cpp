/*
 * Turns the fixes polled from one LocationSource into delegate calls for movement and for region
 * entries and exits. The source is needed while updates are on or at least one region is
 * monitored, so both stop methods check the other need before stopping it. Each region in
 * m_Regions has its last known side at the same index in m_Sides, so the two vectors change
 * together. Nothing is polled until the owner calls ProcessEvents, which also delivers the
 * monitoring failures queued by StartMonitoring.
 */
#include "platform/location/LocationService.h"

#include "platform/location/NullLocationSource.h"

#include <cmath>
#include <utility>

namespace platform
{

namespace
{

std::function<std::unique_ptr<LocationSource>()> g_Factory;

constexpr double kEarthRadius = 6371000.0; // metres

bool ValidRegion(const CircularRegion& region)
{
    return std::isfinite(region.radius) && region.radius > 0 && std::isfinite(region.center.latitude) &&
           std::isfinite(region.center.longitude) && std::fabs(region.center.latitude) <= 90 &&
           std::fabs(region.center.longitude) <= 180;
}

} // namespace

void SetLocationSourceFactory(std::function<std::unique_ptr<LocationSource>()> factory)
{
    g_Factory = std::move(factory);
}

LocationService::LocationService() : m_Source(g_Factory ? g_Factory() : nullptr)
{
    // m_Source is never null after this, so the other methods use it unchecked.
    if (!m_Source)
        m_Source = std::make_unique<NullLocationSource>();
}

std::optional<GeoPoint> LocationService::Location() const
{
    return m_Last ? m_Last : m_Source->LastKnown();
}

void LocationService::StartUpdating()
{
    m_Updating = true;
    m_Source->Start();
}

void LocationService::StopUpdating()
{
    m_Updating = false;
    if (m_Regions.empty())
        m_Source->Stop();
}

void LocationService::StartMonitoring(const CircularRegion& region, double)
{
    for (std::size_t i = 0; i < m_Regions.size(); ++i)
    {
        if (m_Regions[i].identifier == region.identifier)
        {
            m_Regions.erase(m_Regions.begin() + static_cast<std::ptrdiff_t>(i));
            m_Sides.erase(m_Sides.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // The old entry is already gone here, so replacing one of 20 regions leaves 19 and fits, while
    // an invalid replacement ends monitoring under that identifier.
    if (!ValidRegion(region) || static_cast<int>(m_Regions.size()) >= kMaxMonitoredRegions)
    {
        m_Failed.push_back(region);
        return;
    }
    m_Regions.push_back(region);
    m_Sides.push_back(Side::Unknown);
    m_Source->Start();
}

void LocationService::StopMonitoring(const std::string& identifier)
{
    for (std::size_t i = 0; i < m_Regions.size(); ++i)
    {
        if (m_Regions[i].identifier == identifier)
        {
            m_Regions.erase(m_Regions.begin() + static_cast<std::ptrdiff_t>(i));
            m_Sides.erase(m_Sides.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (m_Regions.empty() && !m_Updating)
        m_Source->Stop();
}

void LocationService::ProcessEvents()
{
    // The queue is emptied before the calls, so a failure that a delegate call adds waits for the
    // next pass.
    for (const CircularRegion& region : std::exchange(m_Failed, {}))
    {
        if (m_Delegate)
            m_Delegate->MonitoringDidFail(region, "region monitoring failed");
    }
    if (!m_Updating && m_Regions.empty())
        return;
    while (std::optional<LocationEvent> event = m_Source->Poll())
    {
        if (event->kind == LocationEvent::Failure)
        {
            if (m_Delegate)
                m_Delegate->DidFail(event->errorCode, event->description);
            continue;
        }
        Report(event->point);
    }
}

void LocationService::Report(const GeoPoint& point)
{
    // Distance is measured from the last reported fix, not the last received, so small steps add
    // up: with a filter of 100, a move of 56 m is dropped and a second one the same way, 112 m in
    // all, is reported.
    const bool filtered = m_DistanceFilter >= 0 && m_Last && Distance(*m_Last, point) < m_DistanceFilter;
    if (m_Updating && !filtered)
    {
        m_Last = point;
        if (m_Delegate)
            m_Delegate->DidUpdateLocation(point);
    }
    // Crossings are found on every fix; a region's first fix only sets its
    // side, except that starting inside counts as entering.
    for (std::size_t i = 0; i < m_Regions.size() && i < m_Sides.size(); ++i)
    {
        // A copy, because the delegate may change m_Regions during the call and a reference would
        // dangle.
        const CircularRegion region = m_Regions[i];
        const Side side = Distance(region.center, point) <= region.radius ? Side::Inside : Side::Outside;
        const Side before = std::exchange(m_Sides[i], side);
        if (!m_Delegate || side == before || (before == Side::Unknown && side == Side::Outside))
            continue;
        if (side == Side::Inside)
            m_Delegate->DidEnterRegion(region);
        else
            m_Delegate->DidExitRegion(region);
    }
}

double LocationService::Distance(const GeoPoint& a, const GeoPoint& b)
{
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(a.latitude * kRadians) *
                                                                   std::cos(b.latitude * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift h just above 1 for opposite points, where asin would return NaN; fmin caps
    // it.
    return 2 * kEarthRadius * std::asin(std::sqrt(std::fmin(1.0, h)));
}

} // namespace platform
