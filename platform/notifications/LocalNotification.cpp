#include "platform/notifications/LocalNotification.h"

#include <chrono>

namespace platform
{
double CurrentReferenceTime()
{
    // 978307200: seconds from 1970-01-01 to 2001-01-01.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - 978307200.0;
}

} // namespace platform
