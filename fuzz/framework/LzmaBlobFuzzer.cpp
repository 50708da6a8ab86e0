// Hostile blobs are refused with lang::Exception, never crash or overrun;
// whatever decodes compresses and decodes back to itself.
#include "cloud/core/Lzma.h"

#include "cloud/framework/lang/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string blob(reinterpret_cast<const char*>(data), size);
    std::string plain;
    try
    {
        plain = tmv::decompressLzma(blob, 1 << 20);
    }
    catch (const lang::Exception&)
    {
        return 0;
    }
    if (tmv::decompressLzma(tmv::compressLzma(plain)) != plain)
        std::abort();
    return 0;
}
