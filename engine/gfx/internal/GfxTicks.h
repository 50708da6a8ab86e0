#pragma once

#include <chrono>
#include <cstdint>

namespace Orvex
{
// Ticks of the monotonic clock (nanoseconds) for draw and batching timing.
inline int64_t GetGfxTicks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace Orvex
