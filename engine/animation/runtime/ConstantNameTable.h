#pragma once

// The animation system's built-in value names (operands, state-machine and
// transition values, foot and root values, channels) in a fixed order with
// their identifiers, hashed once on first use.

#include <cstdint>

namespace Orvex
{
constexpr int kConstantNameCount = 103;
constexpr int kGravityWeightNameIndex = 43;

struct ConstantName
{
    std::uint32_t id;
    const char* name;
};

// The table, built by the first caller (thread-safe).
const ConstantName* GetConstantNameTable();
// Identifier of entry index; 0 outside 0..102.
std::uint32_t GetConstantNameID(int index);

} // namespace Orvex
