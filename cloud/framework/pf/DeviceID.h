#pragma once

#include "cloud/framework/lang/Object.h"

#include <functional>
#include <map>
#include <string>

namespace pf
{

// Who the device is, as reported to the cloud services. No hardware address
// leaves this class in the clear: it appears only as a SHA-1 digest.
class DeviceID : public lang::Object
{
public:
    // 40 upper-case hexadecimal digits: the digest of the hardware address,
    // or of this installation's identifier when no usable address exists.
    std::string getDeviceID();
    // "WLAN_MAC" (the address digest), "IOS_IDFV" and "IOS_IDFA", each only
    // when the platform gives it.
    std::map<std::string, std::string> getPlatformIDs();
};

namespace detail
{

// Where the device's identifiers come from; each answers "unavailable" when
// the platform gives nothing. Tests replace them.
struct DeviceSources
{
    std::function<std::string()> macAddress;
    std::function<std::string()> identifierForVendor;
    std::function<std::string()> advertisingIdentifier;
};

DeviceSources& deviceSources();

} // namespace detail

} // namespace pf
