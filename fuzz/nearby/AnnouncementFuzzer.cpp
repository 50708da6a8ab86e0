// A discovery datagram: any bytes are refused or give an announcement whose
// fields keep their limits and which reads back the same when written again.
#include "game/plugins/multiplayer/NearbyWire.h"

#include <cstdint>
#include <cstdlib>

using namespace game_plugins::nearby;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Announcement> announcement = ParseAnnouncement(data, size);
    if (!announcement)
        return 0;
    if (!IsValidName(announcement->service) || !IsValidName(announcement->displayName) || announcement->peerId < 0 ||
        announcement->tcpPort == 0 || announcement->udpPort == 0)
        std::abort();
    const std::string text = FormatAnnouncement(*announcement);
    const std::optional<Announcement> again =
        ParseAnnouncement(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!again || again->service != announcement->service || again->displayName != announcement->displayName ||
        again->peerId != announcement->peerId || again->tcpPort != announcement->tcpPort ||
        again->udpPort != announcement->udpPort)
        std::abort();
    return 0;
}
