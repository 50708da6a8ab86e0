#include "cloud/framework/pf/DeviceInfo.h"

#include <sys/utsname.h>

namespace pf
{

namespace
{

// The density of a screen without a scale factor.
constexpr int32_t BASE_DPI = 160;

} // namespace

std::string DeviceInfo::getOSName()
{
    return "iOS";
}

std::string DeviceInfo::getOSVersion()
{
    utsname name{};
    return uname(&name) == 0 ? name.release : "";
}

std::string DeviceInfo::getModel()
{
    utsname name{};
    return uname(&name) == 0 ? name.machine : "";
}

std::string DeviceInfo::getManufacturer()
{
    return "Apple";
}

int32_t DeviceInfo::getDPI()
{
    // No screen reports a scale factor here.
    return BASE_DPI;
}

} // namespace pf
