// Received "SDKv2" values: decoding gives the declared bytes or fails with
// code -2; it never reads past the input or allocates past the limit.
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/storage/internal/StorageImpl.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        const std::string value = tmv::StorageImpl::decodeValue(text, "SDKv2");
        if (value.size() > tmv::StorageImpl::MAX_DECODED_VALUE)
            std::abort();
    }
    catch (const tmv::CloudServiceException& e)
    {
        if (e.getCode() != -2)
            std::abort();
    }
    return 0;
}
