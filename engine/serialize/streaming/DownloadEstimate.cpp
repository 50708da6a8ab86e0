#include "engine/serialize/streaming/DownloadEstimate.h"

#include "engine/base/TimeSinceStartup.h"

#include <algorithm>
#include <limits>

namespace Orvex
{
double EstimateRemainingDownloadTime(std::int32_t bytesReceived, std::int32_t expectedLength, double startTime,
                                     double now)
{
    const double elapsed = std::max(now - startTime, 0.1);
    const double remaining = std::max(double(expectedLength) - double(bytesReceived), 0.0);
    // Without this, nothing received and nothing left would be 0 / 0.
    if (remaining == 0.0)
        return 0.0;
    const double rate = double(bytesReceived) / elapsed;
    return rate > 0.0 ? remaining / rate : std::numeric_limits<double>::infinity();
}

double EstimateRemainingDownloadTime(std::int32_t bytesReceived, std::int32_t expectedLength, double startTime)
{
    return EstimateRemainingDownloadTime(bytesReceived, expectedLength, startTime, GetTimeSinceStartup());
}

} // namespace Orvex
