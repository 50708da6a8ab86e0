#include "game/plugins/multiplayer/NearbyNode.h"

#include "engine/base/Log.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

namespace game_plugins::nearby
{
using namespace Orvex;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr auto kAnnounceInterval = std::chrono::seconds(1);
// A peer heard of no more for this long (three announcements missed) has
// stopped looking: it leaves the chooser, and is offered afresh if it comes back.
constexpr auto kPeerGoneAfter = std::chrono::seconds(3);
// A connection that has not greeted by then is closed.
constexpr auto kGreetingTimeout = std::chrono::seconds(5);
// ... unless this side opened it to a peer it chose: that peer greets once
// its own player has taken this one in its chooser, which takes a while.
constexpr auto kChosenPeerGreetingTimeout = std::chrono::seconds(60);
// Two connections of one pair count as opened at once within this time.
constexpr auto kSimultaneousWindow = std::chrono::seconds(5);
constexpr std::size_t kMaxUngreeted = 16;
constexpr int kSendTimeoutSeconds = 2;

std::uint64_t NewToken()
{
    static std::mutex mutex;
    static std::mt19937_64 engine{std::random_device{}() ^ (std::uint64_t(std::random_device{}()) << 32)};
    std::lock_guard<std::mutex> lock(mutex);
    std::uint64_t token = 0;
    while (token == 0)
        token = engine();
    return token;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t length)
{
    while (length > 0)
    {
        ssize_t sent = ::send(fd, bytes, length, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

void SetStreamOptions(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    timeval timeout{kSendTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::string AddressText(const sockaddr_in& address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

// A socket bound to `at` (any address by default) on `port` (0: the system
// chooses); -1 on failure.
int BoundSocket(int type, std::uint16_t port, bool shared, in_addr at = in_addr{htonl(INADDR_ANY)})
{
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    if (shared)
    {
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = at;
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t LocalPort(int fd)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

bool JoinGroup(int fd, in_addr group, in_addr interface)
{
    ip_mreq request{};
    request.imr_multiaddr = group;
    request.imr_interface = interface;
    if (::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0)
        return false;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface);
    const unsigned char loop = 1, ttl = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop);
    ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl);
    return true;
}

// A peer refuses when it stopped looking after it announced itself (its
// player closed the search while this one was being asked): the other
// player's choice, not a fault, so it is not warned of.
void ReportConnectFailure(const std::string& address, int error)
{
    if (error == ECONNREFUSED)
        LogStringFormat("Nearby: %s takes no connections any more; it stopped looking", address.c_str());
    else
        WarningStringFormat("Nearby: could not connect to %s: %s", address.c_str(), std::strerror(error));
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
} // namespace

NearbySettings NearbySettings::FromEnvironment()
{
    NearbySettings settings;
    // A random id, the same for every session of the process.
    static const std::int32_t randomId = []
    {
        std::mt19937 engine{std::random_device{}()};
        return std::uniform_int_distribution<std::int32_t>(1, 0x7fffffff)(engine);
    }();
    settings.peerId = randomId;
    if (const char* id = std::getenv("ORVEX_PEER_ID"); id != nullptr && *id != '\0')
    {
        if (auto parsed = ParsePeerId(id))
            settings.peerId = *parsed;
        else
            WarningStringFormat("Nearby: ORVEX_PEER_ID '%s' is not a peer id; a random one is used", id);
    }
    const char* name = std::getenv("ORVEX_PEER_NAME");
    if (name != nullptr && IsValidName(name))
        settings.displayName = name;
    else
    {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        settings.displayName = IsValidName(host) ? host : "Player";
    }
    if (const char* interface = std::getenv("ORVEX_NEARBY_INTERFACE"); interface != nullptr && *interface != '\0')
        settings.interfaceAddress = interface;
    if (const char* port = std::getenv("ORVEX_NEARBY_PORT"); port != nullptr && *port != '\0')
    {
        char* end = nullptr;
        const long value = std::strtol(port, &end, 10);
        if (*end == '\0' && value > 0 && value < 65536)
            settings.discoveryPort = static_cast<std::uint16_t>(value);
        else
            WarningStringFormat("Nearby: ORVEX_NEARBY_PORT '%s' is not a port; %u is used", port,
                                unsigned(settings.discoveryPort));
    }
    return settings;
}

struct NearbyNode::Connection
{
    ~Connection() { CloseFd(fd); }

    int fd = -1;
    bool outgoing = false;
    bool connecting = false;
    bool greeted = false;
    // The session's connection with its peer (guarded by the node's mutex).
    bool active = false;
    // Ended by this side, or the losing one of two: no disconnect is reported.
    std::atomic<bool> silent{false};
    // The losing one of two connections opened at once (network thread only):
    // this side sends nothing more on it, but the blocks the peer wrote before
    // it switched over are still read, up to the peer's end of stream.
    bool draining = false;
    Clock::time_point drainingSince;
    // Blocks read on the session's connection while the peer's other one
    // drains or has yet to greet (network thread only): the peer may have
    // written earlier blocks there, so these wait to keep their order.
    std::vector<std::vector<std::uint8_t>> held;
    // This side's greeting went out (guarded by writeMutex): blocks may follow it.
    bool greetingSent = false;
    PeerInfo peer;
    // The session this connection may take over: its peer's other, young
    // connection ended while this one had not greeted yet.
    std::optional<PeerInfo> replaces;
    std::string address;
    // The name of the peer this side chose and connects to (outgoing only).
    std::string chosenName;
    // The token the peer puts in front of its datagrams to this side, and the one it gave.
    std::uint64_t ownToken = NewToken();
    std::uint64_t peerToken = 0;
    sockaddr_in datagramTarget{};
    std::vector<std::uint8_t> in;
    std::size_t skip = 0;
    Clock::time_point opened;
    Clock::time_point greetedAt;
    std::mutex writeMutex;
};

NearbyNode::NearbyNode(NearbySettings settings, std::string service, std::string displayName, Events events)
    : m_Settings(std::move(settings)), m_Service(std::move(service)), m_DisplayName(std::move(displayName)),
      m_Events(std::move(events))
{
}

NearbyNode::~NearbyNode()
{
    m_Stop = true;
    Wake();
    if (m_Thread.joinable())
        m_Thread.join();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Connections.clear();
    }
    CloseFd(m_DiscoveryFd);
    CloseFd(m_ListenFd);
    CloseFd(m_UdpFd);
    CloseFd(m_WakeFd);
}

bool NearbyNode::Start()
{
    if (m_Thread.joinable())
        return true;
    if (!IsValidName(m_Service) || !IsValidName(m_DisplayName))
    {
        WarningStringFormat("Nearby: service '%s' or display name '%s' is empty, too long or has control characters",
                            m_Service.c_str(), m_DisplayName.c_str());
        return false;
    }
    in_addr group{}, interface{};
    if (::inet_pton(AF_INET, m_Settings.group.c_str(), &group) != 1 ||
        ::inet_pton(AF_INET, m_Settings.interfaceAddress.c_str(), &interface) != 1)
    {
        WarningStringFormat("Nearby: group '%s' or interface '%s' is not an IPv4 address", m_Settings.group.c_str(),
                            m_Settings.interfaceAddress.c_str());
        return false;
    }
    m_DiscoveryFd = BoundSocket(SOCK_DGRAM, m_Settings.discoveryPort, true);
    // Not blocking: a connection the peer drops between the poll and the
    // accept must not hold the node's thread (and its owner's destructor).
    m_ListenFd = BoundSocket(SOCK_STREAM | SOCK_NONBLOCK, 0, false);
    // Datagrams leave from the address the peers know this side by (on
    // loopback the system would otherwise send them from 127.0.0.1).
    m_UdpFd = BoundSocket(SOCK_DGRAM, 0, false, interface);
    m_WakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    bool joined = m_DiscoveryFd >= 0 && JoinGroup(m_DiscoveryFd, group, interface);
    if (!joined && m_DiscoveryFd >= 0 && interface.s_addr == htonl(INADDR_ANY))
    {
        // No route for multicast (no network): peers on this machine can still meet.
        interface.s_addr = htonl(INADDR_LOOPBACK);
        joined = JoinGroup(m_DiscoveryFd, group, interface);
        if (joined)
            WarningString("Nearby: no network interface for multicast; only peers on this machine are found");
    }
    if (!joined || m_ListenFd < 0 || m_UdpFd < 0 || m_WakeFd < 0 || ::listen(m_ListenFd, 16) != 0)
    {
        WarningStringFormat("Nearby: could not open the sockets of service '%s' (discovery port %u): %s",
                            m_Service.c_str(), unsigned(m_Settings.discoveryPort), std::strerror(errno));
        CloseFd(m_DiscoveryFd);
        CloseFd(m_ListenFd);
        CloseFd(m_UdpFd);
        CloseFd(m_WakeFd);
        return false;
    }
    m_TcpPort = LocalPort(m_ListenFd);
    m_UdpPort = LocalPort(m_UdpFd);
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void NearbyNode::Wake()
{
    if (m_WakeFd >= 0)
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_WakeFd, &one, sizeof one);
    }
}

void NearbyNode::SetAnnouncing(bool announcing)
{
    m_Announcing = announcing;
    Wake();
}

void NearbyNode::SetListening(bool listening)
{
    if (listening)
        m_ForgetHeard = true;
    m_Listening = listening;
    Wake();
}


std::vector<PeerInfo> NearbyNode::Peers() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<PeerInfo> peers;
    for (const auto& connection : m_Connections)
        if (connection->active)
            peers.push_back(connection->peer);
    return peers;
}

void NearbyNode::DisconnectAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& connection : m_Connections)
    {
        connection->silent = true;
        connection->active = false;
        ::shutdown(connection->fd, SHUT_RDWR);
    }
}

std::shared_ptr<NearbyNode::Connection> NearbyNode::ActiveConnection(std::int32_t peerId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& candidate : m_Connections)
        if (candidate->active && candidate->peer.peerId == peerId)
            return candidate;
    return nullptr;
}

std::shared_ptr<NearbyNode::Connection> NearbyNode::StreamFor(std::int32_t peerId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::shared_ptr<Connection> successor;
    for (const auto& candidate : m_Connections)
    {
        if (candidate->active && candidate->peer.peerId == peerId)
            return candidate;
        if (CarriesSessionOn(*candidate, peerId))
            successor = candidate;
    }
    return successor;
}

// Whether the session's reliable blocks go on this connection: it is the
// session's, or it takes the session over once its peer greets, which the
// peer reads before any block this side writes after its own greeting.
bool NearbyNode::CarriesSessionOn(const Connection& c, std::int32_t peerId) const
{
    return (c.active && c.peer.peerId == peerId) || (c.replaces && c.replaces->peerId == peerId && !c.silent);
}

bool NearbyNode::Send(std::int32_t peerId, const std::uint8_t* bytes, std::size_t length, bool reliable)
{
    if (bytes == nullptr && length > 0)
        return false;
    std::shared_ptr<Connection> connection = reliable ? StreamFor(peerId) : ActiveConnection(peerId);
    if (!connection)
        return false;
    if (length > kMaxBlockSize || (!reliable && length + kTokenSize > kMaxDatagramSize))
    {
        WarningStringFormat("Nearby: a block of %zu bytes is above the limit of %zu and was not sent", length,
                            reliable ? kMaxBlockSize : kMaxDatagramSize - kTokenSize);
        return false;
    }
    if (!reliable)
    {
        std::vector<std::uint8_t> datagram(kTokenSize + length);
        WriteToken(connection->peerToken, datagram.data());
        if (length > 0)
            std::memcpy(datagram.data() + kTokenSize, bytes, length);
        const sockaddr_in& target = connection->datagramTarget;
        return ::sendto(m_UdpFd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                        sizeof target) == static_cast<ssize_t>(datagram.size());
    }
    const std::vector<std::uint8_t> frame = MakeFrame(kFrameBlock, bytes, length);
    std::shared_ptr<Connection> failed;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The session can move to another connection while this waits for
        // the write lock or writes (a tie-break, or a young connection's
        // end): the block goes on the one that carries it now.
        connection = attempt == 0 ? connection : StreamFor(peerId);
        if (!connection || connection == failed)
            return false;
        std::lock_guard<std::mutex> lock(connection->writeMutex);
        bool carries;
        {
            std::lock_guard<std::mutex> state(m_Mutex);
            carries = CarriesSessionOn(*connection, peerId);
        }
        if (!carries || !connection->greetingSent)
            continue;
        if (WriteAll(connection->fd, frame.data(), frame.size()))
            return true;
        // A peer that stopped reading or went away: that connection ends. A
        // frame cut short by it is dropped at its end of stream, so the
        // block can still go on a connection that took the session over.
        ::shutdown(connection->fd, SHUT_RDWR);
        failed = connection;
    }
    return false;
}

void NearbyNode::SendGreeting(Connection& connection)
{
    const std::string text =
        FormatGreeting({m_Service, m_DisplayName, m_Settings.peerId, m_UdpPort, connection.ownToken});
    const std::vector<std::uint8_t> frame =
        MakeFrame(kFrameGreeting, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::lock_guard<std::mutex> lock(connection.writeMutex);
    connection.greetingSent = WriteAll(connection.fd, frame.data(), frame.size());
    if (!connection.greetingSent)
        ::shutdown(connection.fd, SHUT_RDWR);
}

void NearbyNode::Announce()
{
    const std::string text =
        FormatAnnouncement({m_Service, m_DisplayName, m_Settings.peerId, m_TcpPort, m_UdpPort});
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(m_Settings.discoveryPort);
    ::inet_pton(AF_INET, m_Settings.group.c_str(), &target.sin_addr);
    ::sendto(m_DiscoveryFd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
}

// One report per peer, address and ports while listening.
std::string NearbyNode::KeyOf(const DiscoveredPeer& peer)
{
    return std::to_string(peer.announcement.peerId) + "@" + peer.address + ":" +
           std::to_string(peer.announcement.tcpPort) + "/" + std::to_string(peer.announcement.udpPort);
}

// -1: no datagram waits; 0: one that is no announcement of a peer to hear.
int NearbyNode::NextAnnouncement(DiscoveredPeer& peer)
{
    std::uint8_t buffer[kMaxHelloSize + 1];
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t length = ::recvfrom(m_DiscoveryFd, buffer, sizeof buffer, MSG_DONTWAIT | MSG_TRUNC,
                                      reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (length < 0)
        return -1;
    std::optional<Announcement> announcement;
    if (static_cast<std::size_t>(length) <= kMaxHelloSize)
        announcement = ParseAnnouncement(buffer, static_cast<std::size_t>(length));
    if (!announcement)
    {
        if (!m_WarnedAnnouncement.exchange(true))
            WarningStringFormat("Nearby: a malformed announcement from %s was ignored", AddressText(from).c_str());
        return 0;
    }
    if (!m_Listening || announcement->service != m_Service || announcement->peerId == m_Settings.peerId)
        return 0;
    peer = {*announcement, AddressText(from)};
    return 1;
}

void NearbyNode::ReadDiscovery()
{
    for (int round = 0; round < 64; ++round)
    {
        DiscoveredPeer peer;
        const int read = NextAnnouncement(peer);
        if (read < 0)
            return;
        if (read == 0)
            continue;
        const std::string key = KeyOf(peer);
        bool fresh;
        {
            std::lock_guard<std::mutex> lock(m_HeardMutex);
            const auto heard = m_Heard.find(key);
            fresh = heard == m_Heard.end() || Now() - heard->second > kPeerGoneAfter;
            m_Heard[key] = Now();
        }
        if (!fresh || !m_Events.found)
            continue;
        // The player may be asked and take a while to answer; this thread
        // waits meanwhile, and that time is not the connections' own. Its
        // peers go on hearing of it, and it of them.
        const auto asked = Now();
        bool take;
        {
            const DiscoveryWhileAsked keeper(*this);
            take = m_Events.found(peer);
        }
        AllowForWait(Now() - asked);
        // The peer's player may have taken this side meanwhile: its
        // connection waits to be accepted, and carries the session.
        if (take)
            AcceptWaiting();
        if (take && !PeerConnectsHere(peer.address))
            OpenConnection(peer);
    }
}

void NearbyNode::AcceptWaiting()
{
    for (int round = 0; round < 16; ++round)
    {
        pollfd listening{m_ListenFd, POLLIN, 0};
        if (::poll(&listening, 1, 0) <= 0)
            return;
        Accept();
    }
}

bool NearbyNode::StillHeard(const DiscoveredPeer& peer) const
{
    std::lock_guard<std::mutex> lock(m_HeardMutex);
    const auto heard = m_Heard.find(KeyOf(peer));
    return heard != m_Heard.end() && Now() - heard->second <= kPeerGoneAfter;
}

void NearbyNode::ForgetSilentPeers()
{
    std::lock_guard<std::mutex> lock(m_HeardMutex);
    const auto now = Now();
    for (auto heard = m_Heard.begin(); heard != m_Heard.end();)
        heard = now - heard->second > kPeerGoneAfter ? m_Heard.erase(heard) : std::next(heard);
}

// While the network thread waits for the player: announcements go on and
// the peers' are heard, so that neither side takes the other for gone.
// Connections wait: none is greeted before this player has answered.
NearbyNode::DiscoveryWhileAsked::DiscoveryWhileAsked(NearbyNode& node) : m_Node(node)
{
    m_Thread = std::thread(
        [this]
        {
            auto nextAnnouncement = m_Node.Now();
            while (!m_Done && !m_Node.m_Stop)
            {
                if (m_Node.m_Announcing && m_Node.Now() >= nextAnnouncement)
                {
                    m_Node.Announce();
                    nextAnnouncement = m_Node.Now() + kAnnounceInterval;
                }
                pollfd discovery{m_Node.m_DiscoveryFd, POLLIN, 0};
                if (::poll(&discovery, 1, 100) <= 0)
                    continue;
                for (int round = 0; round < 64; ++round)
                {
                    DiscoveredPeer peer;
                    const int read = m_Node.NextAnnouncement(peer);
                    if (read < 0)
                        break;
                    if (read == 0)
                        continue;
                    // Only peers already heard: a new one is offered once
                    // the player has answered, at its next announcement.
                    std::lock_guard<std::mutex> lock(m_Node.m_HeardMutex);
                    auto heard = m_Node.m_Heard.find(KeyOf(peer));
                    if (heard != m_Node.m_Heard.end())
                        heard->second = m_Node.Now();
                }
            }
        });
}

NearbyNode::DiscoveryWhileAsked::~DiscoveryWhileAsked()
{
    m_Done = true;
    m_Thread.join();
}

Clock::time_point NearbyNode::Now() const
{
    return m_Settings.clock ? m_Settings.clock() : Clock::now();
}

void NearbyNode::AllowForWait(Clock::duration waited)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& connection : m_Connections)
    {
        connection->opened += waited;
        connection->drainingSince += waited;
    }
}

// The peer chose this side while its player was asked: it greeted on the
// connection this side accepted before asking. A second connection, long
// after the first, would not count as opened at once on its side, which
// would keep the first while this side took the second.
bool NearbyNode::PeerConnectsHere(const std::string& address) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& connection : m_Connections)
        if (!connection->outgoing && !connection->greeted && !connection->silent && connection->address == address)
            return true;
    return false;
}

void NearbyNode::ReadDatagrams()
{
    static thread_local std::vector<std::uint8_t> buffer(kMaxDatagramSize + 1);
    for (int round = 0; round < 256; ++round)
    {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t length = ::recvfrom(m_UdpFd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (length < 0)
            return;
        std::shared_ptr<Connection> connection;
        if (static_cast<std::size_t>(length) >= kTokenSize)
        {
            const std::uint64_t token = ReadToken(buffer.data());
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (const auto& candidate : m_Connections)
                if ((candidate->active || candidate->draining) && candidate->ownToken == token &&
                    candidate->address == AddressText(from))
                    connection = candidate;
        }
        if (!connection)
        {
            if (!m_WarnedDatagram)
                WarningStringFormat("Nearby: a datagram from %s that belongs to no session was ignored",
                                    AddressText(from).c_str());
            m_WarnedDatagram = true;
            continue;
        }
        if (m_Events.received)
            m_Events.received(connection->peer, buffer.data() + kTokenSize,
                              static_cast<std::size_t>(length) - kTokenSize);
    }
}

void NearbyNode::Accept()
{
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const int fd = ::accept4(m_ListenFd, reinterpret_cast<sockaddr*>(&from), &fromSize, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::size_t ungreeted = 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& connection : m_Connections)
            ungreeted += connection->greeted ? 0 : 1;
    }
    if (ungreeted >= kMaxUngreeted)
    {
        WarningStringFormat("Nearby: too many connections wait for their greeting; one from %s was refused",
                            AddressText(from).c_str());
        ::close(fd);
        return;
    }
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->opened = Now();
    connection->address = AddressText(from);
    SetStreamOptions(fd);
    SendGreeting(*connection);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Connections.push_back(std::move(connection));
}

bool NearbyNode::ReadStream(Connection& c)
{
    std::uint8_t buffer[16384];
    for (int round = 0; round < 64; ++round)
    {
        const ssize_t length = ::recv(c.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (length == 0)
            return false;
        if (length < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        std::size_t at = 0;
        if (c.skip > 0)
        {
            at = std::min(c.skip, static_cast<std::size_t>(length));
            c.skip -= at;
        }
        c.in.insert(c.in.end(), buffer + at, buffer + length);
        std::size_t used = 0;
        while (c.in.size() - used >= kFrameHeaderSize)
        {
            const std::uint8_t* header = c.in.data() + used;
            const std::size_t size = (std::size_t(header[0]) << 24) | (std::size_t(header[1]) << 16) |
                                     (std::size_t(header[2]) << 8) | std::size_t(header[3]);
            const std::size_t limit = c.greeted ? kMaxBlockSize + 1 : kMaxHelloSize;
            if (size == 0 || (!c.greeted && size > limit))
            {
                WarningStringFormat("Nearby: a connection from %s sent a frame of %zu bytes %s; it was closed",
                                    c.address.c_str(), size, c.greeted ? "" : "before its greeting");
                return false;
            }
            if (size > limit)
            {
                WarningStringFormat("Nearby: a block of %zu bytes from %s is above the limit of %zu and was dropped",
                                    size - 1, c.peer.displayName.c_str(), kMaxBlockSize);
                used += kFrameHeaderSize;
                const std::size_t present = std::min(size, c.in.size() - used);
                used += present;
                c.skip = size - present;
                continue;
            }
            if (c.in.size() - used < kFrameHeaderSize + size)
                break;
            if (!HandleFrame(c, header + kFrameHeaderSize, size))
                return false;
            used += kFrameHeaderSize + size;
        }
        c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(used));
    }
    return true;
}

bool NearbyNode::HandleFrame(Connection& c, const std::uint8_t* bytes, std::size_t length)
{
    const std::uint8_t kind = bytes[0];
    if (!c.greeted)
    {
        std::optional<Greeting> greeting;
        if (kind == kFrameGreeting)
            greeting = ParseGreeting(bytes + 1, length - 1);
        if (!greeting)
        {
            WarningStringFormat("Nearby: a connection from %s did not greet properly; it was closed",
                                c.address.c_str());
            return false;
        }
        const bool kept = HandleGreeting(c, *greeting);
        ReleaseHeldBlocks();
        return kept;
    }
    if (kind != kFrameBlock)
    {
        WarningStringFormat("Nearby: a frame of unknown kind %u from %s was dropped", unsigned(kind),
                            c.peer.displayName.c_str());
        return true;
    }
    if (c.draining)
    {
        if (m_Events.received)
            m_Events.received(c.peer, bytes + 1, length - 1);
        return true;
    }
    bool active;
    bool waits;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        active = c.active;
        waits = active && WaitsForOtherConnection(c);
    }
    if (!active)
        return true;
    if (waits)
    {
        c.held.emplace_back(bytes + 1, bytes + length);
        return true;
    }
    Deliver(c, std::exchange(c.held, {}));
    if (m_Events.received)
        m_Events.received(c.peer, bytes + 1, length - 1);
    return true;
}

bool NearbyNode::WaitsForOtherConnection(const Connection& c) const
{
    const bool young = Now() - c.greetedAt < kSimultaneousWindow;
    for (const auto& other : m_Connections)
    {
        if (other.get() == &c)
            continue;
        if (other->draining && other->peer.peerId == c.peer.peerId)
            return true;
        if (young && !other->greeted && !other->silent && other->address == c.address)
            return true;
    }
    return false;
}

void NearbyNode::ReleaseHeldBlocks()
{
    std::vector<std::pair<std::shared_ptr<Connection>, std::vector<std::vector<std::uint8_t>>>> ready;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& connection : m_Connections)
            if (!connection->held.empty() && !WaitsForOtherConnection(*connection))
                ready.emplace_back(connection, std::exchange(connection->held, {}));
    }
    for (const auto& [connection, blocks] : ready)
        Deliver(*connection, blocks);
}

void NearbyNode::Deliver(const Connection& c, const std::vector<std::vector<std::uint8_t>>& blocks)
{
    if (m_Events.received)
        for (const auto& block : blocks)
            m_Events.received(c.peer, block.data(), block.size());
}

void NearbyNode::Retire(Connection& c, Connection* winner)
{
    {
        // Taken first so that a send in progress on it ends before the switch.
        std::lock_guard<std::mutex> writing(c.writeMutex);
        std::lock_guard<std::mutex> lock(m_Mutex);
        c.active = false;
        // In the same step, so a send never finds the session without a connection.
        if (winner != nullptr)
            winner->active = true;
    }
    c.silent = true;
    c.draining = true;
    c.drainingSince = Now();
    ::shutdown(c.fd, SHUT_WR);
    // Held for the winner's greeting: they came before what it still drains.
    Deliver(c, std::exchange(c.held, {}));
}


bool NearbyNode::HandleGreeting(Connection& c, const Greeting& greeting)
{
    if (greeting.service != m_Service || greeting.peerId == m_Settings.peerId)
    {
        WarningStringFormat("Nearby: a connection from %s for service '%s', peer %d, was refused", c.address.c_str(),
                            greeting.service.c_str(), greeting.peerId);
        return false;
    }
    c.greeted = true;
    c.greetedAt = Now();
    c.peer = {greeting.peerId, greeting.displayName};
    c.peerToken = greeting.token;
    c.datagramTarget.sin_family = AF_INET;
    c.datagramTarget.sin_port = htons(greeting.udpPort);
    ::inet_pton(AF_INET, c.address.c_str(), &c.datagramTarget.sin_addr);

    std::optional<PeerInfo> replaced;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        replaced = std::exchange(c.replaces, std::nullopt);
        // The pair's other connection went first: this one carries the session
        // on, in the same step, so a send never finds the session without one.
        if (replaced && replaced->peerId == greeting.peerId)
        {
            c.active = true;
            return true;
        }
    }
    if (replaced)
    {
        if (m_Events.disconnected)
            m_Events.disconnected(*replaced);
    }

    std::shared_ptr<Connection> existing;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& candidate : m_Connections)
            if (candidate->active && candidate->peer.peerId == greeting.peerId)
                existing = candidate;
    }
    if (existing)
    {
        // Both sides chose each other: keep the connection the smaller id
        // opened and drain the other. Only a second connection from the same
        // address, opened by the other side right after the first, counts;
        // anything else claiming a connected peer's id is refused.
        auto opener = [this](const Connection& connection)
        { return connection.outgoing ? m_Settings.peerId : connection.peer.peerId; };
        const bool pair = existing->address == c.address && c.greetedAt - existing->greetedAt < kSimultaneousWindow &&
                          opener(c) != opener(*existing);
        if (!pair)
        {
            LogStringFormat("Nearby: a second connection with peer %d was closed", greeting.peerId);
            c.silent = true;
            return false;
        }
        if (opener(c) > opener(*existing))
            Retire(c, nullptr);
        else
            Retire(*existing, &c);
        return true;
    }
    if (m_Events.admit && !m_Events.admit(c.peer, c.outgoing))
    {
        LogStringFormat("Nearby: peer %d (%s) was not admitted", greeting.peerId, greeting.displayName.c_str());
        c.silent = true;
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        c.active = true;
    }
    if (m_Events.connected)
        m_Events.connected(c.peer);
    return true;
}

void NearbyNode::Close(const std::shared_ptr<Connection>& connection, bool report)
{
    bool wasActive;
    std::shared_ptr<Connection> successor;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        wasActive = connection->active;
        connection->active = false;
        std::erase(m_Connections, connection);
        // When both sides connected at once, the losing connection's end can
        // overtake the winning one's greeting: a young session whose peer has
        // another connection from its address still to greet waits for it.
        if (wasActive && !connection->silent && Now() - connection->greetedAt < kSimultaneousWindow)
            for (const auto& candidate : m_Connections)
                if (!candidate->greeted && !candidate->silent && candidate->address == connection->address)
                    successor = candidate;
        if (successor)
            successor->replaces = connection->peer;
    }
    ::shutdown(connection->fd, SHUT_RDWR);
    // What it read stays the peer's; what the others held back for it goes on.
    Deliver(*connection, std::exchange(connection->held, {}));
    ReleaseHeldBlocks();
    std::optional<PeerInfo> lost;
    if (successor)
        return;
    if (wasActive && !connection->silent)
        lost = connection->peer;
    else if (connection->replaces && !connection->silent)
        lost = connection->replaces;
    if (report && lost && m_Events.disconnected)
        m_Events.disconnected(*lost);
    // The peer this side chose went before it greeted (it stopped looking),
    // and no other connection of its carries a session in its place.
    if (report && connection->outgoing && !connection->greeted && !connection->draining && !lost)
    {
        bool another = false;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (const auto& other : m_Connections)
                another = another || other->address == connection->address;
        }
        if (!another)
            TellUnreached(connection->chosenName);
    }
}

void NearbyNode::TellUnreached(const std::string& displayName)
{
    if (!m_Events.unreached)
        return;
    const auto asked = Now();
    {
        const DiscoveryWhileAsked keeper(*this);
        m_Events.unreached(displayName);
    }
    AllowForWait(Now() - asked);
}

void NearbyNode::OpenConnection(const DiscoveredPeer& peer)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(peer.announcement.tcpPort);
    if (::inet_pton(AF_INET, peer.address.c_str(), &address.sin_addr) != 1)
        return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // From the address this side announces itself on, so that the peer sees
    // both connections of a pair opened at once come from one address (on
    // loopback the system would otherwise pick 127.0.0.1 for every process).
    sockaddr_in own{};
    own.sin_family = AF_INET;
    if (::inet_pton(AF_INET, m_Settings.interfaceAddress.c_str(), &own.sin_addr) == 1 &&
        own.sin_addr.s_addr != htonl(INADDR_ANY))
        ::bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own);
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->opened = Now();
    connection->outgoing = true;
    connection->address = peer.address;
    connection->chosenName = peer.announcement.displayName;
    const int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (result != 0 && errno != EINPROGRESS)
    {
        ReportConnectFailure(peer.address, errno);
        ::close(fd);
        TellUnreached(peer.announcement.displayName);
        return;
    }
    connection->connecting = result != 0;
    if (!connection->connecting)
    {
        SetStreamOptions(fd);
        SendGreeting(*connection);
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Connections.push_back(std::move(connection));
}

void NearbyNode::Run()
{
    auto nextAnnouncement = Now();
    std::vector<pollfd> polls;
    std::vector<std::shared_ptr<Connection>> polled;
    while (!m_Stop)
    {
        polls.clear();
        polled.clear();
        polls.push_back({m_WakeFd, POLLIN, 0});
        polls.push_back({m_DiscoveryFd, POLLIN, 0});
        polls.push_back({m_ListenFd, POLLIN, 0});
        polls.push_back({m_UdpFd, POLLIN, 0});
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (const auto& connection : m_Connections)
            {
                polls.push_back({connection->fd, short(connection->connecting ? POLLOUT : POLLIN), 0});
                polled.push_back(connection);
            }
        }
        const auto now = Now();
        int timeout = 250;
        if (m_Announcing)
            timeout = std::clamp(int(std::chrono::duration_cast<std::chrono::milliseconds>(nextAnnouncement - now)
                                         .count()),
                                 0, timeout);
        if (::poll(polls.data(), polls.size(), timeout) < 0 && errno != EINTR)
            break;
        if (m_Stop)
            break;
        if (polls[0].revents != 0)
        {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t read = ::read(m_WakeFd, &count, sizeof count);
        }
        if (m_ForgetHeard.exchange(false))
        {
            std::lock_guard<std::mutex> lock(m_HeardMutex);
            m_Heard.clear();
        }
        ForgetSilentPeers();
        if (m_Announcing && Now() >= nextAnnouncement)
        {
            Announce();
            nextAnnouncement = Now() + kAnnounceInterval;
        }
        if (polls[1].revents != 0)
            ReadDiscovery();
        if (polls[2].revents != 0)
            Accept();

        // Data first, closings after, so that a connection that replaces
        // another greets before the other's end is seen.
        std::vector<std::shared_ptr<Connection>> closed;
        for (std::size_t i = 0; i < polled.size(); ++i)
        {
            Connection& c = *polled[i];
            const short events = polls[4 + i].revents;
            if (c.connecting)
            {
                if (events == 0)
                    continue;
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error != 0)
                {
                    ReportConnectFailure(c.address, error);
                    closed.push_back(polled[i]);
                    continue;
                }
                c.connecting = false;
                SetStreamOptions(c.fd);
                SendGreeting(c);
                continue;
            }
            const auto greetingLimit = c.outgoing ? kChosenPeerGreetingTimeout : kGreetingTimeout;
            if (events != 0 && !ReadStream(c))
                closed.push_back(polled[i]);
            else if (c.draining && Now() - c.drainingSince > kGreetingTimeout)
                closed.push_back(polled[i]);
            else if (!c.greeted && Now() - c.opened > greetingLimit)
            {
                WarningStringFormat("Nearby: a connection from %s did not greet in time; it was closed",
                                    c.address.c_str());
                closed.push_back(polled[i]);
            }
        }
        // After the streams: a peer that switched to the other of two
        // connections greeted on it before its datagrams took its token.
        if (polls[3].revents != 0)
            ReadDatagrams();
        for (const auto& connection : closed)
            Close(connection, true);
    }
}
} // namespace game_plugins::nearby
