// Hostile blobs are refused with an empty result, never crash or overrun;
// whatever decodes compresses and decodes back to itself.
#include "cloud/core/encoding/Lzma.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string blob(reinterpret_cast<const char*>(data), size);
    const std::string plain = tmv::decompressLzma(blob, 1 << 20);
    if (tmv::decompressLzma(tmv::compressLzma(plain)) != plain)
        std::abort();
    return 0;
}
