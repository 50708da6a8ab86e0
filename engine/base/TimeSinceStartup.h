#pragma once

namespace Orvex
{
// The process's monotonic clock: seconds since its first reading.
double GetTimeSinceStartup();

// Replaces the clock (tests drive time by hand); null restores the monotonic clock.
using TimeSinceStartupSource = double (*)();
void SetTimeSinceStartupSource(TimeSinceStartupSource source);

// The host's own monotonic clock, in seconds since its first reading: never
// the fixed clock a headless run gives the time above, so what it measures
// is real elapsed time. A test may replace it; null restores it.
double GetHostClockSeconds();
void SetHostClockSource(TimeSinceStartupSource source);

} // namespace Orvex
