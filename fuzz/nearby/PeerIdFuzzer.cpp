// A peer id as text: accepted only in its one decimal spelling.
#include "game/plugins/multiplayer/NearbyWire.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> id = game_plugins::nearby::ParsePeerId(text);
    if (id && (*id < 0 || std::to_string(*id) != text))
        std::abort();
    return 0;
}
