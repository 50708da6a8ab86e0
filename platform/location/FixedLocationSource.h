#pragma once

// A device standing at one configured position: once updates start it
// reports that position once. Scripted events (moves, failures) come first,
// in order, each once; tests drive region crossings and refusals this way.

#include "platform/location/LocationSource.h"

#include <deque>

namespace platform
{

class FixedLocationSource final : public LocationSource
{
public:
    explicit FixedLocationSource(GeoPoint position) : m_Position(position) {}

    // Queued behind earlier scripted events; a fix becomes the position.
    void Script(const LocationEvent& event) { m_Script.push_back(event); }

    bool ServicesEnabled() const override { return true; }
    std::optional<GeoPoint> LastKnown() const override;
    void Start() override;
    void Stop() override { m_Started = false; }
    std::optional<LocationEvent> Poll() override;

private:
    GeoPoint m_Position;
    std::deque<LocationEvent> m_Script;
    bool m_Started = false;
    bool m_PositionReported = false;
    bool m_EverReported = false;
};

} // namespace platform
