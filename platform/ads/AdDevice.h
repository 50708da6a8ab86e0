#pragma once

#include <string>

// What the device tells the ads code about itself. This platform has no
// advertising identifier service: the identifier is empty and tracking is
// off. The network type is a setting ("wifi" by default, "cellular", or
// empty when reachability cannot be read); the bundle identifier is the
// application's. Tests and tools may set every value. Safe from any thread.
namespace platform::ads
{

struct AdDeviceFacts
{
    std::string advertisingIdentifier;
    bool advertisingTrackingEnabled = false;
    std::string networkType = "wifi";
    std::string bundleIdentifier;
    bool padIdiom = false; // the tablet's interface idiom
};

AdDeviceFacts GetAdDeviceFacts();
void SetAdDeviceFacts(const AdDeviceFacts& facts);

} // namespace platform::ads
