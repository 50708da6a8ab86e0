#pragma once

// 128-bit identifiers as four 32-bit words.

#include <cstdint>
#include <string>

namespace Orvex
{
struct OrvexGUID
{
    uint32_t data[4];

    bool operator==(const OrvexGUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] &&
               data[3] == other.data[3];
    }
    bool operator!=(const OrvexGUID& other) const { return !(*this == other); }
};

// 16 fresh random bytes (a version-4 UUID), in memory order.
OrvexGUID GenerateGUID();
// 32 lowercase hex digits: each word's nibbles from least to most
// significant, so 0x12345678 gives "87654321". Cache file names use it.
std::string GUIDToString(const OrvexGUID& guid);

} // namespace Orvex
