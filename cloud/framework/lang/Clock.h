#pragma once

#include <cstdint>

namespace lang
{

// Milliseconds of the monotonic clock; unaffected by changes of the wall
// clock. The origin is arbitrary.
int64_t currentTimeMillis();

} // namespace lang

namespace lang
{

// Wall-clock milliseconds since 1970 minus currentTimeMillis(), now. Adding
// an offset taken once to later clock readings gives times that advance with
// the monotonic clock and ignore later changes of the wall clock.
int64_t epochOffsetMillis();

} // namespace lang
