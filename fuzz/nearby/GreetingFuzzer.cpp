// The first frame of a session's stream: any bytes are refused or give a
// greeting whose fields keep their limits and which reads back the same.
#include "game/plugins/multiplayer/NearbyWire.h"

#include <cstdint>
#include <cstdlib>

using namespace game_plugins::nearby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Greeting> greeting = ParseGreeting(data, size);
    if (!greeting)
        return 0;
    if (!IsValidName(greeting->service) || !IsValidName(greeting->displayName) || greeting->peerId < 0 ||
        greeting->udpPort == 0 || greeting->token == 0)
        std::abort();
    const std::string text = FormatGreeting(*greeting);
    const std::optional<Greeting> again = ParseGreeting(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!again || again->service != greeting->service || again->displayName != greeting->displayName ||
        again->peerId != greeting->peerId || again->udpPort != greeting->udpPort || again->token != greeting->token)
        std::abort();
    return 0;
}
