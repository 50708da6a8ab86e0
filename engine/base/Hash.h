#pragma once

// MurmurHash2A (32-bit) and MurmurHash64A over little-endian words.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
// Seeds the engine's callers use.
const uint32_t kScriptCacheHashSeed = 0xd00dd00d;   // the script cache's name keys
const uint32_t kPropertySheetHashSeed = 0x9747b28c; // property blocks and sheets

uint32_t ComputeMurmurHash2(const void* bytes, size_t length, uint32_t seed);
uint64_t ComputeMurmurHash64(const void* bytes, size_t length, uint64_t seed);

} // namespace Orvex
