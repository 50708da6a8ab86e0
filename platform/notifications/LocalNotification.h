#pragma once

// One local notification: when it fires and what it shows.

#include "platform/foundation/PropertyList.h"

#include <optional>
#include <string>

namespace platform
{
struct LocalNotification
{
    double fireDate = 0;                  // seconds since 2001-01-01 00:00:00 UTC
    std::optional<std::string> alertBody; // none: no alert
    bool hasAction = true;
    int badgeNumber = 0;
    std::string soundName;
    PropertyListValue userInfo; // a dictionary, or null when there is none
};

// Seconds since 2001-01-01 00:00:00 UTC of the system clock.
double CurrentReferenceTime();

} // namespace platform
