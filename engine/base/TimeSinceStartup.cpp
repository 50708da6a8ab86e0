/*
 * Serves two clocks in seconds, each through its own atomic function pointer, and falls back to
 * one shared steady_clock start while that pointer is null.
 */
#include "engine/base/TimeSinceStartup.h"

#include <atomic>
#include <chrono>

namespace Orvex
{
namespace
{

double MonotonicSecondsSinceFirstCall()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::atomic<TimeSinceStartupSource> gSource{nullptr};
std::atomic<TimeSinceStartupSource> gHostSource{nullptr};

} // namespace

double GetTimeSinceStartup()
{
    // Loaded once into a local, so a concurrent reset to null cannot slip in between the test and
    // the call.
    const TimeSinceStartupSource source = gSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : MonotonicSecondsSinceFirstCall();
}

void SetTimeSinceStartupSource(TimeSinceStartupSource source)
{
    gSource.store(source, std::memory_order_release);
}

double GetHostClockSeconds()
{
    const TimeSinceStartupSource source = gHostSource.load(std::memory_order_acquire);
    return source != nullptr ? source() : MonotonicSecondsSinceFirstCall();
}

void SetHostClockSource(TimeSinceStartupSource source)
{
    gHostSource.store(source, std::memory_order_release);
}

} // namespace Orvex
