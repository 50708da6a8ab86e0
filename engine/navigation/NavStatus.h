#pragma once

// Outcome words of every navigation operation and the 32-bit polygon
// reference. A status carries one outcome bit (failure, success, in progress)
// and detail bits below; navigation never throws.

#include <cstdint>

namespace Orvex
{
using NavStatus = std::uint32_t;

// Names one polygon of one attached tile: polygon index in the low bits, the
// tile slot above it, the slot's generation on top. 0 never names a polygon.
using NavPolygonRef = std::uint32_t;

constexpr NavStatus kNavFailure = 0x80000000u;
constexpr NavStatus kNavSuccess = 0x40000000u;
constexpr NavStatus kNavInProgress = 0x20000000u;

constexpr NavStatus kNavDetailMask = 0x0FFFFFFFu;
constexpr NavStatus kNavWrongMagic = 0x01u;
constexpr NavStatus kNavWrongVersion = 0x02u;
constexpr NavStatus kNavOutOfMemory = 0x04u; // also: no free tile slot
constexpr NavStatus kNavInvalidParameter = 0x08u;
constexpr NavStatus kNavBufferTooSmall = 0x10u; // result truncated
constexpr NavStatus kNavOutOfNodes = 0x20u;     // search node pool exhausted
constexpr NavStatus kNavPartialResult = 0x40u;  // path ends short of the goal

inline bool navFailed(NavStatus status)
{
    return (status & kNavFailure) != 0;
}
inline bool navSucceeded(NavStatus status)
{
    return (status & kNavSuccess) != 0;
}
inline bool navInProgress(NavStatus status)
{
    return (status & kNavInProgress) != 0;
}
inline bool navHasDetail(NavStatus status, NavStatus detail)
{
    return (status & detail) != 0;
}

} // namespace Orvex
