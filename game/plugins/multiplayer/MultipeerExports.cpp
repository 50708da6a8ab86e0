// The peer-to-peer Wi-Fi plug-in's functions the game's scripts call by name.
// The settings are the process's; a start makes a fresh session of the local
// peer (its id and the local network from the host's settings), which the
// stop ends.

#include "game/plugins/multiplayer/MultipeerSession.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using game_plugins::MultipeerSession;

// The values the scripts set last. NewSession copies the name, service type and maximum into the
// session, so a change made while a session runs takes effect only at the next start.
struct MultipeerSettings
{
    std::string serviceType = "default-serviceType";
    std::string identifier = "iOS Device";
    std::int32_t minimumPeers = 1;
    std::int32_t maximumPeers = 8;
};

MultipeerSettings& Settings()
{
    static MultipeerSettings settings;
    return settings;
}

// The one owner of the session: null before the first start and after a stop, so callers test it
// before use.
std::unique_ptr<MultipeerSession>& Session()
{
    static std::unique_ptr<MultipeerSession> session;
    return session;
}

MultipeerSession& NewSession()
{
    std::unique_ptr<MultipeerSession>& session = Session();
    // The new session is built first, then the assignment destroys the old one, whose destructor
    // joins its network thread. The new one opens its node only in a later Start call, so the two
    // nodes never run side by side.
    session = std::make_unique<MultipeerSession>(game_plugins::nearby::NearbySettings::FromEnvironment(),
                                                 Settings().identifier, Settings().serviceType,
                                                 Settings().maximumPeers);
    return *session;
}

// A JSON array of display names; anything else names nobody.
std::vector<std::string> PeerNames(const char* text)
{
    std::vector<std::string> names;
    if (text == nullptr)
        return names;
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // names nobody. The text ["Ann", 3, "Bo"] gives Ann and Bo.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array())
        return names;
    for (const nlohmann::json& name : parsed)
        if (name.is_string())
            names.push_back(name.get<std::string>());
    return names;
}
} // namespace

#define GAME_PLUGIN_EXPORT extern "C" __attribute__((visibility("default"), used))

GAME_PLUGIN_EXPORT void _SetServiceType(const char* serviceType)
{
    // A std::string must not be assigned a null pointer, so null becomes the empty string.
    Settings().serviceType = serviceType != nullptr ? serviceType : "";
}

GAME_PLUGIN_EXPORT void _SetIdentifier(const char* identifier)
{
    Settings().identifier = identifier != nullptr ? identifier : "";
}

GAME_PLUGIN_EXPORT void _SetMinMaxPeerCount(std::int32_t minimum, std::int32_t maximum)
{
    Settings().minimumPeers = minimum;
    Settings().maximumPeers = maximum;
}

GAME_PLUGIN_EXPORT void _StartMCBrowser()
{
    // A browser start replaces the session even while it advertises; its peers and unread blocks
    // go with it.
    NewSession().StartBrowsing();
}

GAME_PLUGIN_EXPORT bool _IsAdvertising()
{
    return Session() && Session()->IsAdvertising();
}

GAME_PLUGIN_EXPORT void _StartMCAdvertiser()
{
    // A repeated start keeps the running session; without this test NewSession would drop its
    // peers. A session that only browses is still replaced.
    if (_IsAdvertising())
        return;
    NewSession().StartAdvertising();
}

GAME_PLUGIN_EXPORT void _StopMCAdvertiser()
{
    // The session lives on with its peers and queued blocks; only _StopMCSession ends those.
    if (Session())
        Session()->StopAdvertising();
}

GAME_PLUGIN_EXPORT void _StopMCSession()
{
    if (!Session())
        return;
    Session().reset();
    // The callbacks outlive a session that a new start replaces, but not a stop: the scripts
    // register them again afterwards.
    MultipeerSession::ClearCallbacks();
}

GAME_PLUGIN_EXPORT void _SendData(const std::uint8_t* bytes, std::int32_t length, bool reliable)
{
    // A negative length has to be refused before the cast, which would turn -1 into the largest
    // std::size_t.
    if (!Session() || length < 0)
        return;
    Session()->SendData(bytes, static_cast<std::size_t>(length),
                        reliable ? MultipeerSession::kReliable : MultipeerSession::kUnreliable);
}

GAME_PLUGIN_EXPORT void _SendDataToSpecificPeers(const std::uint8_t* bytes, std::int32_t length, const char* peers,
                                                 bool reliable)
{
    if (!Session() || length < 0)
        return;
    // A null or malformed list comes out empty and reaches no peer, rather than all of them.
    Session()->SendData(bytes, static_cast<std::size_t>(length), PeerNames(peers),
                        reliable ? MultipeerSession::kReliable : MultipeerSession::kUnreliable);
}

GAME_PLUGIN_EXPORT std::int32_t _GetMessageData(std::uint8_t** out)
{
    if (!Session())
        return 0;
    // Connection changes first, on this (the main) thread; a callback may stop the session.
    Session()->DeliverConnectionChanges();
    if (!Session())
        return 0;
    return Session()->GetMessageData(out);
}

GAME_PLUGIN_EXPORT void _SetPlayerConnectedCallback(game_plugins::PlayerStatusCallback callback)
{
    MultipeerSession::SetPlayerConnectedCallback(callback);
}

GAME_PLUGIN_EXPORT void _SetPlayerDisconnectedCallback(game_plugins::PlayerStatusCallback callback)
{
    MultipeerSession::SetPlayerDisconnectedCallback(callback);
}

game_plugins::MultipeerSession* game_plugins::CurrentMultipeerSession()
{
    // The caller gets no ownership: the next start or stop can destroy the session behind this
    // pointer.
    return Session().get();
}
