#pragma once

// The two SHA-1 compressions behind Sha1Engine: portable code, and the
// processor's SHA extensions where it has them. Tests run both.

#include <cstddef>
#include <cstdint>

namespace util
{
namespace sha1
{

// Compresses count 64-byte blocks; w is the caller's 16-word schedule ring.
void compressPortable(uint32_t state[5], const uint8_t* blocks, size_t count, uint32_t w[16]);
// True when compressHardware may run on this processor.
bool hasHardware();
void compressHardware(uint32_t state[5], const uint8_t* blocks, size_t count);

} // namespace sha1
} // namespace util
