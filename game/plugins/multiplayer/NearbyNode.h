#pragma once
// A process's presence on the local network for one nearby service: it
// announces itself by UDP multicast once a second (also while its player is
// asked about a peer), hears the announcements of peers of the same service
// (one unheard for three seconds has stopped looking), and keeps sessions
// with peers: a TCP stream for reliable blocks and a UDP socket for
// unreliable ones. Both ports are chosen by the system and carried in the
// announcement.
//
// Every byte read from the network is outside input: announcements and
// greetings are checked field by field, stream frames are bounded (a block
// above the maximum size is skipped with one warning and the stream stays
// in step), datagrams count only when they carry the token this side gave
// the peer when the session was set up. When two peers connect to each
// other at once, the connection opened by the smaller peer id is kept; the
// other is drained of what was sent on it before either side switched over.
//
// The events run on the node's network thread.

#include "game/plugins/multiplayer/NearbyWire.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace game_plugins::nearby
{
// Where and as whom this process appears on the local network. The host's
// settings (its environment) give them; a test can fix them.
struct NearbySettings
{
    static constexpr const char* kDefaultGroup = "239.255.42.42";
    static constexpr std::uint16_t kDefaultDiscoveryPort = 47420;

    std::int32_t peerId = 0;
    std::string displayName;
    // The IPv4 address of the interface multicast goes out on and is heard
    // on; "0.0.0.0" lets the system choose.
    std::string interfaceAddress = "0.0.0.0";
    std::string group = kDefaultGroup;
    std::uint16_t discoveryPort = kDefaultDiscoveryPort;
    // What the node's timeouts and announcements read the time from; empty:
    // the steady clock. A test steps a clock of its own instead of waiting.
    std::function<std::chrono::steady_clock::time_point()> clock;

    // ORVEX_PEER_ID, ORVEX_PEER_NAME, ORVEX_NEARBY_INTERFACE,
    // ORVEX_NEARBY_PORT; without them a random id fixed for the process, the
    // host name, the system's interface and the default port.
    static NearbySettings FromEnvironment();
};

struct PeerInfo
{
    std::int32_t peerId = 0;
    std::string displayName;
};

struct DiscoveredPeer
{
    Announcement announcement;
    std::string address;
};

class NearbyNode
{
public:
    struct Events
    {
        // A peer of the same service announced itself; once per peer while
        // listening. True connects to it.
        std::function<bool(const DiscoveredPeer&)> found;
        // A new peer finished its greeting on a connection this side opened
        // (outgoing) or accepted; false refuses it.
        std::function<bool(const PeerInfo&, bool outgoing)> admit;
        std::function<void(const PeerInfo&)> connected;
        // Once per connected peer whose connection ended, unless this side ended it.
        std::function<void(const PeerInfo&)> disconnected;
        std::function<void(const PeerInfo&, const std::uint8_t*, std::size_t)> received;
        // A peer this side chose (its `found` true) could not be reached or
        // went before greeting: it stopped looking. The player may be told.
        std::function<void(const std::string& displayName)> unreached;
    };

    static constexpr std::size_t kMaxBlockSize = 64 * 1024;

    NearbyNode(NearbySettings settings, std::string service, std::string displayName, Events events);
    ~NearbyNode();
    NearbyNode(const NearbyNode&) = delete;
    NearbyNode& operator=(const NearbyNode&) = delete;

    // Opens the sockets and starts the network thread; false, with a
    // warning, when a socket could not be opened.
    bool Start();

    std::uint16_t TcpPort() const { return m_TcpPort; }
    std::uint16_t UdpPort() const { return m_UdpPort; }
    std::int32_t PeerId() const { return m_Settings.peerId; }
    const std::string& DisplayName() const { return m_DisplayName; }

    void SetAnnouncing(bool announcing);
    // Turning listening on hears every peer afresh.
    void SetListening(bool listening);


    // Whether the peer found is still announcing itself (any thread; while
    // the player is asked about it too).
    bool StillHeard(const DiscoveredPeer& peer) const;

    // False when the peer has no session or the block could not be sent.
    bool Send(std::int32_t peerId, const std::uint8_t* bytes, std::size_t length, bool reliable);
    std::vector<PeerInfo> Peers() const;
    // Ends every session; the peers see their connection close.
    void DisconnectAll();

private:
    struct Connection;
    void Run();
    void Announce();
    void ReadDiscovery();
    static std::string KeyOf(const DiscoveredPeer& peer);
    int NextAnnouncement(DiscoveredPeer& peer);
    void ForgetSilentPeers();
    void AcceptWaiting();
    void TellUnreached(const std::string& displayName);
    class DiscoveryWhileAsked
    {
    public:
        explicit DiscoveryWhileAsked(NearbyNode& node);
        ~DiscoveryWhileAsked();
        DiscoveryWhileAsked(const DiscoveryWhileAsked&) = delete;
        DiscoveryWhileAsked& operator=(const DiscoveryWhileAsked&) = delete;

    private:
        NearbyNode& m_Node;
        std::atomic<bool> m_Done{false};
        std::thread m_Thread;
    };
    // Time this thread spent waiting for the player counts against no
    // connection's greeting or draining time.
    void AllowForWait(std::chrono::steady_clock::duration waited);
    bool PeerConnectsHere(const std::string& address) const;
    void ReadDatagrams();
    void Accept();
    // False when the connection is to be closed.
    bool ReadStream(Connection& connection);
    bool HandleFrame(Connection& connection, const std::uint8_t* bytes, std::size_t length);
    bool HandleGreeting(Connection& connection, const Greeting& greeting);
    void Close(const std::shared_ptr<Connection>& connection, bool report);
    // Ends this side's sending on the losing one of two connections opened at
    // once; the winner, when given, takes the session over.
    void Retire(Connection& connection, Connection* winner);
    // Whether the peer's other connection may carry blocks written before
    // those on this one (the node's mutex held).
    bool WaitsForOtherConnection(const Connection& connection) const;
    void ReleaseHeldBlocks();
    void Deliver(const Connection& connection, const std::vector<std::vector<std::uint8_t>>& blocks);
    std::shared_ptr<Connection> ActiveConnection(std::int32_t peerId) const;
    // The connection reliable blocks for the peer go on; null without a session.
    std::shared_ptr<Connection> StreamFor(std::int32_t peerId) const;
    bool CarriesSessionOn(const Connection& connection, std::int32_t peerId) const;
    void SendGreeting(Connection& connection);
    void Wake();
    std::chrono::steady_clock::time_point Now() const;
    void OpenConnection(const DiscoveredPeer& peer);

    NearbySettings m_Settings;
    std::string m_Service;
    std::string m_DisplayName;
    Events m_Events;

    int m_DiscoveryFd = -1;
    int m_ListenFd = -1;
    int m_UdpFd = -1;
    int m_WakeFd = -1;
    std::uint16_t m_TcpPort = 0;
    std::uint16_t m_UdpPort = 0;

    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_Announcing{false};
    std::atomic<bool> m_Listening{false};
    std::atomic<bool> m_ForgetHeard{false};
    std::thread m_Thread;

    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Connection>> m_Connections;
    bool m_DisconnectAll = false;

    // When each peer was last heard, by its key.
    mutable std::mutex m_HeardMutex;
    std::map<std::string, std::chrono::steady_clock::time_point> m_Heard;
    std::atomic<bool> m_WarnedAnnouncement{false};
    // Network thread only.
    bool m_WarnedDatagram = false;
};
} // namespace game_plugins::nearby
