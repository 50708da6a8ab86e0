/*
 * Hands out scripted events first and then the configured position, one event per Poll, with
 * m_PositionReported holding back repeats until a Start that follows a Stop.
 */
#include "platform/location/FixedLocationSource.h"

namespace platform
{

std::optional<GeoPoint> FixedLocationSource::LastKnown() const
{
    if (!m_EverReported)
        return std::nullopt;
    return m_Position;
}

void FixedLocationSource::Start()
{
    if (!m_Started)
        m_PositionReported = false;
    m_Started = true;
}

std::optional<LocationEvent> FixedLocationSource::Poll()
{
    if (!m_Started)
        return std::nullopt;
    if (!m_Script.empty())
    {
        LocationEvent event = m_Script.front();
        m_Script.pop_front();
        if (event.kind == LocationEvent::Fix)
        {
            // A scripted fix stands in for the configured position, which is then not sent after
            // it.
            m_Position = event.point;
            m_PositionReported = m_EverReported = true;
        }
        return event;
    }
    if (m_PositionReported)
        return std::nullopt;
    m_PositionReported = m_EverReported = true;
    return LocationEvent{LocationEvent::Fix, m_Position, 0, {}};
}

} // namespace platform
