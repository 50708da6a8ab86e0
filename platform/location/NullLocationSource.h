#pragma once

// A device without location services: no fix ever arrives.

#include "platform/location/LocationSource.h"

namespace platform
{

class NullLocationSource final : public LocationSource
{
public:
    bool ServicesEnabled() const override { return false; }
    std::optional<GeoPoint> LastKnown() const override { return std::nullopt; }
    void Start() override {}
    void Stop() override {}
    std::optional<LocationEvent> Poll() override { return std::nullopt; }
};

} // namespace platform
