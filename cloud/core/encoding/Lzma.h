#pragma once

#include <cstddef>
#include <string>

namespace tmv
{

// Self-describing LZMA blobs: 5 property bytes, the uncompressed length as a
// 64-bit little-endian number (high half zero), then the LZMA stream with its
// end marker. Dictionary 16 KiB, otherwise the SDK's level-5 defaults.

// Largest uncompressed length a blob may declare before decoding is refused.
constexpr size_t MAX_LZMA_BLOB_SIZE = size_t(64) << 20;

// Throws lang::Exception when the input is 4 GiB or longer or the encoder fails.
std::string compressLzma(const std::string& input);

// The decoded bytes; empty, with the reason logged as an error, for a blob
// that is too short, declares more than maxSize bytes, or does not decode to
// exactly the declared length (blobs come from outside: nothing is thrown).
std::string decompressLzma(const std::string& blob, size_t maxSize = MAX_LZMA_BLOB_SIZE);

} // namespace tmv
