#pragma once

// Seconds a web download still needs at the rate it has had so far; the
// download refreshes it each time data arrives.

#include <cstdint>

namespace Orvex
{
// Elapsed time counts at least 0.1 s. Nothing left to download gives 0; bytes
// left with none received yet give +infinity.
double EstimateRemainingDownloadTime(std::int32_t bytesReceived, std::int32_t expectedLength, double startTime,
                                     double now);
// The same, with now the time since start-up.
double EstimateRemainingDownloadTime(std::int32_t bytesReceived, std::int32_t expectedLength, double startTime);

} // namespace Orvex
