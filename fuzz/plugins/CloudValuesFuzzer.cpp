// The cloud key/value contents: any text is refused or gives contents that,
// written and read again, settle after one round (numbers may move once to
// their written form, bytes that are not UTF-8 are dropped once).
#include "game/plugins/CloudValueJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace game_plugins;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<CloudContents> contents =
        CloudContentsFromJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!contents)
        return 0;
    const std::optional<CloudContents> once = CloudContentsFromJson(CloudContentsToJson(*contents, size % 2 == 0));
    if (!once)
        std::abort();
    const std::string written = CloudContentsToJson(*once, false);
    const std::optional<CloudContents> twice = CloudContentsFromJson(written);
    if (!twice || CloudContentsToJson(*twice, false) != written)
        std::abort();
    return 0;
}
