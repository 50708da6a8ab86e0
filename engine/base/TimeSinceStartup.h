#pragma once

namespace Orvex
{
// The process's monotonic clock: seconds since its first reading.
double GetTimeSinceStartup();

// Replaces the clock (tests drive time by hand); null restores the monotonic clock.
using TimeSinceStartupSource = double (*)();
void SetTimeSinceStartupSource(TimeSinceStartupSource source);

} // namespace Orvex
