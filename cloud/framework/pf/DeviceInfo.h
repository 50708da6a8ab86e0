#pragma once

#include "cloud/framework/lang/Object.h"

#include <cstdint>
#include <string>

namespace pf
{

// What the device is, as reported to the cloud services.
class DeviceInfo : public lang::Object
{
public:
    std::string getOSName();
    std::string getOSVersion();
    // The hardware model; empty when it cannot be read.
    std::string getModel();
    std::string getManufacturer();
    // Screen density in dots per inch.
    int32_t getDPI();
};

} // namespace pf
