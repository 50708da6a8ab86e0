#include "engine/animation/AnimationId.h"

#include <zlib.h>

namespace Orvex
{
std::uint32_t ComputeAnimationId(std::string_view text)
{
    // zlib's crc32 is exactly the standard one.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    return static_cast<std::uint32_t>(crc);
}

} // namespace Orvex
