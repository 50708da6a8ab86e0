#pragma once

// The MD5 digest of a byte block (OpenSSL's libcrypto); used by the hardware
// report and offered to plug-ins.

#include <cstddef>
#include <cstdint>

namespace Orvex
{
// Writes the 16-byte digest; true.
bool ComputeMD5(const void* data, std::size_t length, std::uint8_t output[16]);

} // namespace Orvex
