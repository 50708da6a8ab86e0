#pragma once

// Identifiers of the animation system (node paths, channel and value names):
// the standard CRC-32 of the text's bytes (reflected 0x04C11DB7, initial
// value and final exclusive-or 0xFFFFFFFF).

#include <cstdint>
#include <string_view>

namespace Orvex
{
std::uint32_t ComputeAnimationId(std::string_view text);

} // namespace Orvex
