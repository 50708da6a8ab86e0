#pragma once

// Test-device registration on the session service and the device's
// six-character short name (CRC-32 of the device identifier, URL-safe
// base-64). Registration runs only when a script asks for it; the server
// logger files its uploads under the same short name.

#include <cstdint>
#include <functional>
#include <string>

namespace tmv
{

class Identity;

class Herdlink
{
public:
    // The user-level identity of the process (not owned); it must outlive
    // every registration started.
    explicit Herdlink(Identity* identity) : m_identity(identity) {}

    // Returns at once; the callback runs once, later, inside the cloud
    // update: true for a registered device.
    void registerDevice(const std::string& name, const std::function<void(bool)>& callback) const;

    // Stable for the process: the device identifier is read once.
    static std::string getDeviceShortName();

private:
    Identity* m_identity;
};

// The blocking registration: POST "session/1/apps/<client>/test_devices"
// with {"name": name}. Failures are logged and give false.
bool registerTestDevice(Identity& identity, const std::string& name);

// The first six characters of the URL-safe base-64 of the text's CRC-32,
// lowest byte first.
std::string makeDeviceShortName(const std::string& text);
// CRC-32 as zlib computes it; 0 for an empty text.
uint32_t crc32(const std::string& text);

} // namespace tmv
