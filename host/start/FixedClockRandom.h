#pragma once

// A headless run plays on a fixed clock; its scripts' random numbers start
// from a fixed seed too (1 unless the player is given another), so one
// scripted run plays out the same every time. Each level that replaces the
// scene starts the generator afresh from that seed, so what a level draws
// does not depend on what the start-up or an earlier level drew. Additive
// loads join the level that is running and leave the generator alone.

#include <cstdint>

namespace Orvex
{
void SeedScriptRandomForFixedClock(std::uint32_t seed = 1);

} // namespace Orvex
