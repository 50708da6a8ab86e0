#pragma once

// Where positions come from: the device's location hardware as a source of
// fixes and failures, polled by the location service on the main thread.
// Sources: FixedLocationSource (a configured position, plus scripted
// events for tests) and NullLocationSource (no location services).

#include <optional>
#include <string>

namespace platform
{

struct GeoPoint
{
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
};

struct LocationEvent
{
    enum Kind
    {
        Fix,
        Failure,
    };
    Kind kind = Fix;
    GeoPoint point;          // Fix
    int errorCode = 0;       // Failure: 1 access denied, 0 location unknown ...
    std::string description; // Failure
};

class LocationSource
{
public:
    virtual ~LocationSource() = default;
    virtual bool ServicesEnabled() const = 0;
    // The fix known before updates start, when there is one.
    virtual std::optional<GeoPoint> LastKnown() const = 0;
    // Updates are wanted from now on / no longer.
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // The next event since the previous call; nothing when none is new.
    virtual std::optional<LocationEvent> Poll() = 0;
};

} // namespace platform
