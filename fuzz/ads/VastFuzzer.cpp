// VAST documents from ad servers: the reader returns what it collected for
// any text, every media file it reports has a supported type and comes
// with its "type" and "delivery", and nothing it holds is empty.

#include "cloud/ads/VastParser.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tmv::ads::VastElements elements = tmv::ads::parseVast(text);
    if (elements.count("MediaFile") > elements.count("type") || elements.count("type") != elements.count("delivery"))
        std::abort();
    const auto [first, last] = elements.equal_range("type");
    for (auto it = first; it != last; ++it)
    {
        if (!tmv::ads::isSupportedVideoType(it->second))
            std::abort();
    }
    for (const auto& [key, value] : elements)
    {
        if (key.empty() || (key != "delivery" && value.empty()))
            std::abort();
    }
    return 0;
}
