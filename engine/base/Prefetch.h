#pragma once

// Asking for memory ahead of a walk over scattered objects, so their cache
// misses overlap instead of queueing one after another.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
constexpr std::uintptr_t kCacheLineBytes = 64;

// Every cache line of the first `bytes` of an object.
inline void PrefetchLines(const void* object, std::size_t bytes)
{
    const auto first = reinterpret_cast<std::uintptr_t>(object) & ~(kCacheLineBytes - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(object) + bytes - 1;
    for (std::uintptr_t line = first; line <= last; line += kCacheLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}
} // namespace Orvex
