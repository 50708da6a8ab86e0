#pragma once

// How long a platform web request may go without a byte before it ends with
// an error: 30 seconds, unless the environment's ORVEX_WEB_STALL_MS names
// another number of milliseconds (a run against a server that holds every
// answer sets the limit it needs).

namespace Orvex
{
constexpr long kDefaultStallMilliseconds = 30000;
// A day: the longest limit taken.
constexpr long kLongestStallMilliseconds = 86400000;
constexpr const char* kStallLimitVariable = "ORVEX_WEB_STALL_MS";

// The milliseconds a setting names: decimal digits only, from 1 to a day;
// 0 for anything else.
long ParseStallMilliseconds(const char* text);
} // namespace Orvex
