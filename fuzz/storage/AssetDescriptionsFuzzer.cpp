// The asset services' descriptions: a map whose keys are the names and
// whose addresses are never empty, or the service exception.
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/storage/AssetsJsonParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try
    {
        for (const auto& [name, info] : tmv::AssetsJsonParser::toAssetInfo(text))
        {
            if (name != info.name || name.empty() || info.cdnURL.empty())
                std::abort();
        }
    }
    catch (const tmv::CloudServiceException&)
    {
    }
    try
    {
        tmv::AssetsJsonParser::toFailedAssets(text);
    }
    catch (const tmv::CloudServiceException&)
    {
    }
    return 0;
}
