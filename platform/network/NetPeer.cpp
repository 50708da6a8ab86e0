/*
 * Carries messages, pings and named calls over one ENet host, with a handshake of its own on top
 * of ENet's connection. Startup creates the host, and connecting, sending and pinging fail without
 * it. Receive services the host when its queue is empty; ENet's events then update m_Connections
 * and leave packets in m_Queue, which Receive hands out one at a time. A connection can be sent
 * to, and its messages reach the queue, only once the handshake has marked it accepted. RPC frames
 * travel as ordinary messages, and the caller passes a received one to HandleRPC.
 */
#include "platform/network/NetPeer.h"

#include <enet/enet.h>

#include <chrono>
#include <cstring>
#include <random>

namespace Orvex
{
namespace
{
// Handshake messages of the kit itself; they never reach the caller.
constexpr uint8_t kHandshakeRequest = 9;
constexpr uint8_t kHandshakeAccept = 10;
constexpr int kChannelCount = 32;
constexpr size_t kMaxPassword = 4096;

// Counts the living NetPeer objects: the first one initializes ENet and the last one deinitializes
// it.
int g_EnetUsers = 0;

// Unconnected ping and pong: datagrams ENet never sees. ENet would read the
// first two bytes as a peer ID far beyond any host's peer limit.
constexpr uint8_t kPingDatagram[] = {0xFE, 0xED, 'o', 'r', 'v', 'e', 'x', '-', 'p', 'i', 'n', 'g'};
constexpr uint8_t kPongDatagram[] = {0xFE, 0xED, 'o', 'r', 'v', 'e', 'x', '-', 'p', 'o', 'n', 'g'};
// The peer whose host is being serviced on this thread (pongs are queued there).
thread_local NetPeer* t_ServicedPeer = nullptr;

// The length is compared first, so memcmp never reads past a shorter datagram, and a longer one
// with the same beginning does not match.
bool IsDatagram(const ENetHost& host, const uint8_t (&expected)[12])
{
    return host.receivedDataLength == sizeof expected && std::memcmp(host.receivedData, expected, sizeof expected) == 0;
}

// Goes straight out of the host's socket, so no connection to the target is needed. The const_cast
// is there because ENetBuffer holds a plain pointer; sending only reads the bytes.
bool SendDatagram(ENetHost& host, const ENetAddress& to, const uint8_t (&datagram)[12])
{
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(datagram);
    buffer.dataLength = sizeof datagram;
    return enet_socket_send(host.socket, &to, &buffer, 1) > 0;
}

// Both types keep the host in network byte order and the port in host byte order, so nothing is
// swapped.
NetAddress ToAddress(const ENetAddress& a)
{
    return {a.host, a.port};
}

// Two 32-bit draws make one 64-bit number, written in decimal. That is at most 20 digits, which
// fits both the buffer here and the 64-byte limit the handshake puts on a guid.
std::string NewGuid()
{
    std::random_device device;
    uint64_t value = (uint64_t(device()) << 32) | device();
    char text[24];
    std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    return text;
}

void AppendUInt64(std::vector<uint8_t>& out, uint64_t v)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

uint64_t LoadUInt64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

void StoreUInt64(uint8_t* p, uint64_t v)
{
    for (int i = 7; i >= 0; --i, v >>= 8)
        p[i] = uint8_t(v);
}

// Four length bytes, highest first, then the characters with no terminator: "abc" becomes 0, 0, 0,
// 3, 'a', 'b', 'c'.
void AppendString(std::vector<uint8_t>& out, const std::string& s)
{
    uint32_t n = uint32_t(s.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(n >> shift));
    out.insert(out.end(), s.begin(), s.end());
}

// Reads a length-prefixed string at *offset; false when it runs past the end.
bool LoadString(const uint8_t* data, size_t size, size_t& offset, std::string& out, size_t limit)
{
    // offset must not be past size, or this unsigned subtraction would wrap. Both checks compare
    // with what is left instead of adding to offset, so a huge length cannot overflow them.
    if (size - offset < 4)
        return false;
    uint32_t n = uint32_t(data[offset]) << 24 | uint32_t(data[offset + 1]) << 16 | uint32_t(data[offset + 2]) << 8 |
                 data[offset + 3];
    offset += 4;
    if (n > limit || size - offset < n)
        return false;
    out.assign(reinterpret_cast<const char*>(data + offset), n);
    offset += n;
    return true;
}
} // namespace

NetPeer::NetPeer() : m_Guid(NewGuid())
{
    if (g_EnetUsers++ == 0)
        enet_initialize();
}

NetPeer::~NetPeer()
{
    // The host has to be destroyed while ENet is still initialized, so this comes before the count
    // drops. With 0 it does not wait for the other sides to answer.
    Shutdown(0);
    if (--g_EnetUsers == 0)
        enet_deinitialize();
}

// Milliseconds of a steady clock whose zero differs between machines. Times from another peer
// therefore mean nothing here until its clockOffset is subtracted.
uint64_t NetPeer::GetTime() const
{
    using namespace std::chrono;
    return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool NetPeer::Startup(int maxIncoming, uint16_t port, const char* bindHost)
{
    if (m_Host)
        return false;
    ENetAddress address{};
    // Without a bindHost the socket is bound to loopback and is reached only from the same
    // machine.
    enet_address_set_host_ip(&address, bindHost ? bindHost : "127.0.0.1");
    address.port = port;
    // One spare slot so a peer over the limit can be told so instead of timing out.
    size_t slots = size_t(maxIncoming) + 8;
    // Outgoing connections take their slots from the same pool. A maxIncoming of 4 gives 12 slots;
    // the limit of 4 itself is applied in OnHandshake.
    m_Host = enet_host_create(&address, slots, kChannelCount, 0, 0);
    // ENet calls this for every datagram before reading it as its own protocol, which lets pings
    // and pongs work without a connection.
    if (m_Host)
        m_Host->intercept = &NetPeer::InterceptDatagram;
    m_MaxIncoming = maxIncoming;
    return m_Host != nullptr;
}

void NetPeer::Shutdown(int blockMs)
{
    if (!m_Host)
        return;
    for (auto& [peer, connection] : m_Connections)
        enet_peer_disconnect(peer, kNetDisconnection);
    uint64_t until = GetTime() + uint64_t(blockMs > 0 ? blockMs : 0);
    ENetEvent event;
    // Waits for the disconnects to be confirmed, and ends early once no connection is left.
    // Messages arriving meanwhile are dropped, but their packets still have to be freed.
    while (!m_Connections.empty() && GetTime() < until && enet_host_service(m_Host, &event, 5) >= 0)
    {
        if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            m_Connections.erase(event.peer);
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    // Sends the disconnect notices still queued, which matters most when blockMs is 0 and the loop
    // above never ran.
    enet_host_flush(m_Host);
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    // The keys point to peers that belonged to the destroyed host, so none may outlive it. Packets
    // not yet received are dropped too.
    m_Connections.clear();
    m_Queue.clear();
}

// True means only that the attempt has begun. Its outcome arrives later through Receive, as an
// accepted message or one naming the failure.
bool NetPeer::Connect(const std::string& host, uint16_t port, const std::string& password, int attempts, int intervalMs)
{
    if (!m_Host)
        return false;
    ENetAddress address{};
    if (enet_address_set_host(&address, host.c_str()) != 0)
        return false;
    address.port = port;
    ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
    if (!peer)
        return false;
    // The attempts become one overall timeout: 6 attempts at 500 ms give 3000 ms. Values of zero
    // or less count as 1 attempt and 500 ms.
    uint32_t total = uint32_t(attempts > 0 ? attempts : 1) * uint32_t(intervalMs > 0 ? intervalMs : 500);
    enet_peer_timeout(peer, 0, total, total);
    Connection& connection = m_Connections[peer];
    // ENet reuses its peer slots, so the entry is cleared first; an accepted flag left from an
    // earlier connection would skip the handshake.
    connection = {};
    connection.peer = peer;
    connection.outgoing = true;
    connection.password = password;
    return true;
}

// Connections still in their handshake are not found, so nothing can be sent to them or closed
// through their address.
ENetPeer* NetPeer::FindPeer(const NetAddress& address) const
{
    for (const auto& [peer, connection] : m_Connections)
        if (connection.accepted && ToAddress(peer->address) == address)
            return peer;
    return nullptr;
}

bool NetPeer::Send(const BitStream& stream, NetReliability reliability, int channel, const NetAddress& to)
{
    // Only whole bytes travel: a stream of 13 bits goes out as 2 bytes, and the receiver is not
    // told that the last 3 bits are padding.
    return Send(stream.Data(), stream.BytesUsed(), reliability, channel, to);
}

bool NetPeer::Send(const uint8_t* data, size_t size, NetReliability reliability, int channel, const NetAddress& to)
{
    ENetPeer* peer = m_Host ? FindPeer(to) : nullptr;
    if (!peer || size == 0 || channel < 0 || channel >= kChannelCount)
        return false;
    std::vector<uint8_t> copy(data, data + size);
    // Outgoing timestamps are in our clock; the receiver converts them.
    ENetPacket* packet = enet_packet_create(
        copy.data(), copy.size(), reliability == NetReliability::kReliableOrdered ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet owns the packet only when the send succeeds; on failure it is still ours to destroy.
    if (enet_peer_send(peer, uint8_t(channel), packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

void NetPeer::CloseConnection(const NetAddress& to, bool notify)
{
    ENetPeer* peer = m_Host ? FindPeer(to) : nullptr;
    if (!peer)
        return;
    // With notify the entry stays until ENet reports the disconnect and OnDisconnect removes it. A
    // reset tells the other side nothing and raises no event here, so the entry must be erased by
    // hand.
    if (notify)
        enet_peer_disconnect(peer, kNetDisconnection);
    else
    {
        enet_peer_reset(peer);
        m_Connections.erase(peer);
    }
}

// The host is serviced only once the queue has run dry, so a caller should keep calling until this
// returns false.
bool NetPeer::Receive(NetPacket& packet)
{
    if (m_Queue.empty())
        Service();
    if (m_Queue.empty())
        return false;
    packet = std::move(m_Queue.front());
    m_Queue.pop_front();
    return true;
}

// Returning 1 tells ENet the datagram is used up, and 0 lets ENet handle it. The callback is given
// only the host, so t_ServicedPeer supplies the object whose queue takes the pong.
int NetPeer::InterceptDatagram(ENetHost* host, ENetEvent*)
{
    if (IsDatagram(*host, kPingDatagram))
    {
        SendDatagram(*host, host->receivedAddress, kPongDatagram);
        return 1;
    }
    if (IsDatagram(*host, kPongDatagram))
    {
        if (t_ServicedPeer != nullptr && t_ServicedPeer->m_Host == host)
        {
            NetPacket packet;
            packet.data.push_back(kNetUnconnectedPong);
            packet.sender = ToAddress(host->receivedAddress);
            t_ServicedPeer->m_Queue.push_back(std::move(packet));
        }
        return 1;
    }
    return 0;
}

// Sends a single datagram with no retry. The answer, if one comes, is a kNetUnconnectedPong packet
// from Receive.
bool NetPeer::Ping(const std::string& host, uint16_t port)
{
    ENetAddress address{};
    if (!m_Host || enet_address_set_host(&address, host.c_str()) != 0)
        return false;
    address.port = port;
    return SendDatagram(*m_Host, address, kPingDatagram);
}

void NetPeer::Service()
{
    if (!m_Host)
        return;
    // The previous value is put back on every way out, so servicing one peer inside another's
    // service leaves the outer one in place.
    NetPeer* const outer = t_ServicedPeer;
    t_ServicedPeer = this;
    struct Restore
    {
        NetPeer* previous;
        ~Restore() { t_ServicedPeer = previous; }
    } restore{outer};
    ENetEvent event;
    // Bounded so a flood cannot hold the frame.
    for (int i = 0; i < 4096 && enet_host_service(m_Host, &event, 0) > 0; ++i)
    {
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            OnConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            OnDisconnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // The data belongs to the ENet packet, so OnReceive has to copy what it keeps before
            // the packet is destroyed.
            OnReceive(event.peer, event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        default:
            break;
        }
    }
}

void NetPeer::Surface(uint8_t id, const Connection& connection)
{
    NetPacket packet;
    packet.data.push_back(id);
    packet.sender = ToAddress(connection.peer->address);
    packet.senderGuid = connection.guid;
    m_Queue.push_back(std::move(packet));
}

void NetPeer::OnConnect(ENetPeer* peer)
{
    // For an outgoing connection this finds the entry made by Connect; for an incoming one it
    // creates it, not yet accepted.
    Connection& connection = m_Connections[peer];
    connection.peer = peer;
    if (!connection.outgoing)
        return; // waits for the handshake request
    std::vector<uint8_t> request{kHandshakeRequest};
    AppendString(request, m_Guid);
    AppendString(request, connection.password);
    AppendUInt64(request, GetTime());
    ENetPacket* packet = enet_packet_create(request.data(), request.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, 0, packet) != 0)
        enet_packet_destroy(packet);
}

// An accepted connection ends as a disconnection or a loss, and an outgoing one that was never
// accepted as a failed attempt. An incoming one that never completed its handshake goes without a
// message, as the caller never heard of it.
void NetPeer::OnDisconnect(ENetPeer* peer, uint32_t data)
{
    auto it = m_Connections.find(peer);
    if (it == m_Connections.end())
        return;
    Connection connection = it->second;
    connection.peer = peer;
    if (connection.accepted)
        Surface(data == kNetDisconnection ? kNetDisconnection : kNetConnectionLost, connection);
    else if (connection.outgoing)
    {
        // Only these two refusal reasons are passed on as they are; any other value, such as the 0
        // of a timeout, becomes a failed attempt.
        bool known = data == kNetInvalidPassword || data == kNetNoFreeIncomingConnections;
        Surface(known ? uint8_t(data) : uint8_t(kNetConnectionAttemptFailed), connection);
    }
    m_Connections.erase(peer);
}

void NetPeer::OnReceive(ENetPeer* peer, const uint8_t* data, size_t size)
{
    auto it = m_Connections.find(peer);
    if (it == m_Connections.end() || size == 0)
        return;
    Connection& connection = it->second;
    // Until it is accepted, a connection can deliver only the handshake message meant for its
    // direction; everything else is dropped.
    if (!connection.accepted)
    {
        if (data[0] == kHandshakeRequest && !connection.outgoing)
            OnHandshake(connection, data + 1, size - 1);
        else if (data[0] == kHandshakeAccept && connection.outgoing)
            OnHandshakeAccepted(connection, data + 1, size - 1);
        return;
    }
    NetPacket packet;
    packet.data.assign(data, data + size);
    packet.sender = ToAddress(peer->address);
    packet.senderGuid = connection.guid;
    packet.remote = true;
    // Turns the sender's timestamp into our clock. With an offset of 3000, a stamp of 5100 becomes
    // 2100. A negative offset also works, since the unsigned subtraction wraps around.
    if (size >= 9 && data[0] == kNetTimestamp)
        StoreUInt64(&packet.data[1], LoadUInt64(data + 1) - uint64_t(connection.clockOffset));
    m_Queue.push_back(std::move(packet));
}

void NetPeer::OnHandshake(Connection& connection, const uint8_t* data, size_t size)
{
    size_t offset = 0;
    std::string guid, password;
    if (!LoadString(data, size, offset, guid, 64) || !LoadString(data, size, offset, password, kMaxPassword) ||
        size - offset < 8)
    {
        enet_peer_disconnect(connection.peer, kNetConnectionAttemptFailed);
        return;
    }
    // This connection is not accepted yet, so it does not count itself. The limit is checked
    // before the password, so a full host answers that it is full whatever the password.
    int accepted = 0;
    for (const auto& [peer, other] : m_Connections)
        accepted += other.accepted && !other.outgoing;
    if (accepted >= m_MaxIncoming)
    {
        enet_peer_disconnect(connection.peer, kNetNoFreeIncomingConnections);
        return;
    }
    if (password != m_IncomingPassword)
    {
        enet_peer_disconnect(connection.peer, kNetInvalidPassword);
        return;
    }
    uint64_t remoteTime = LoadUInt64(data + offset);
    // The offset is the remote clock minus ours, with half the round trip added for the time the
    // request spent travelling. Sent at 5000, with a round trip of 40 and our clock at 2000, it is
    // 3020.
    connection.clockOffset = int64_t(remoteTime + connection.peer->roundTripTime / 2 - GetTime());
    connection.guid = guid;
    connection.accepted = true;
    std::vector<uint8_t> reply{kHandshakeAccept};
    AppendString(reply, m_Guid);
    AppendUInt64(reply, GetTime());
    // The request's own time goes back unchanged, so the other side can measure the round trip
    // without having stored it.
    AppendUInt64(reply, remoteTime);
    ENetPacket* packet = enet_packet_create(reply.data(), reply.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(connection.peer, 0, packet) != 0)
        enet_packet_destroy(packet);
    Surface(kNetNewIncomingConnection, connection);
}

void NetPeer::OnHandshakeAccepted(Connection& connection, const uint8_t* data, size_t size)
{
    size_t offset = 0;
    std::string guid;
    if (!LoadString(data, size, offset, guid, 64) || size - offset < 16)
        return;
    uint64_t now = GetTime();
    uint64_t serverTime = LoadUInt64(data + offset);
    uint64_t echoed = LoadUInt64(data + offset + 8);
    // An echoed time later than now would wrap, so it counts as no delay. Echoed 1000, now 1040
    // and server time 7000 give a round trip of 40 and an offset of 5980.
    uint64_t roundTrip = now >= echoed ? now - echoed : 0;
    connection.clockOffset = int64_t(serverTime + roundTrip / 2 - now);
    connection.guid = guid;
    connection.accepted = true;
    connection.password.clear();
    Surface(kNetConnectionAccepted, connection);
}

// Needs no started host. On failure, which includes an empty name, address is left as it was.
bool NetPeer::ResolveAddress(const std::string& host, uint16_t port, NetAddress& address)
{
    ENetAddress resolved{};
    bool ok = !host.empty() && enet_address_set_host(&resolved, host.c_str()) == 0;
    if (ok)
        address = {resolved.host, port};
    return ok;
}

// This is the socket's local address. After a Startup with port 0 it shows the port the system
// picked.
NetAddress NetPeer::GetExternalAddress() const
{
    if (!m_Host)
        return NetAddress::Unassigned();
    ENetAddress bound{};
    enet_socket_get_address(m_Host->socket, &bound);
    return ToAddress(bound);
}

int NetPeer::GetConnectionCount() const
{
    int count = 0;
    for (const auto& [peer, connection] : m_Connections)
        count += connection.accepted;
    return count;
}

// ENet's smoothed round trip in milliseconds, or -1 when no accepted connection has this address.
int NetPeer::GetAveragePing(const NetAddress& to) const
{
    ENetPeer* peer = FindPeer(to);
    return peer ? int(peer->roundTripTime) : -1;
}

void NetPeer::RegisterRPC(const std::string& name, RPCHandler handler, void* user)
{
    // Registering a name again replaces both its handler and its user pointer.
    m_RPCs[name] = {handler, user};
}

bool NetPeer::SendRPC(const std::string& name, const BitStream& payload, const uint64_t* timestamp,
                      const NetAddress& to)
{
    const std::vector<uint8_t> frame = BuildRPCFrame(name, payload, timestamp);
    return !frame.empty() && Send(frame.data(), frame.size(), NetReliability::kReliableOrdered, 0, to);
}

// The layout is an optional timestamp of 9 bytes, the id, one byte of name length, the name, four
// bytes of bit count and the payload. A two-letter name with 13 payload bits takes 1 + 1 + 2 + 4 +
// 2 = 10 bytes without a timestamp. A name that is empty or too long for its length byte gives an
// empty frame, which SendRPC reports as false.
std::vector<uint8_t> NetPeer::BuildRPCFrame(const std::string& name, const BitStream& payload,
                                            const uint64_t* timestamp)
{
    std::vector<uint8_t> frame;
    if (name.empty() || name.size() > 255)
        return frame;
    if (timestamp)
    {
        frame.push_back(kNetTimestamp);
        AppendUInt64(frame, *timestamp);
    }
    frame.push_back(kNetRPC);
    frame.push_back(uint8_t(name.size()));
    frame.insert(frame.end(), name.begin(), name.end());
    uint32_t bits = uint32_t(payload.BitsUsed());
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(uint8_t(bits >> shift));
    frame.insert(frame.end(), payload.Data(), payload.Data() + payload.BytesUsed());
    return frame;
}

// Returns an empty string once the handler has run, else the reason it did not.
std::string NetPeer::HandleRPC(const NetPacket& packet)
{
    const std::vector<uint8_t>& d = packet.data;
    size_t offset = 0;
    uint64_t timestamp = 0;
    if (d.size() >= 9 && d[0] == kNetTimestamp)
    {
        // For a packet from Receive, OnReceive has already moved this into our clock. Without a
        // timestamp the handler sees 0.
        timestamp = LoadUInt64(&d[1]);
        offset = 9;
    }
    if (d.size() < offset + 2 || d[offset] != kNetRPC)
        return "Malformed RPC message";
    size_t nameLength = d[offset + 1];
    offset += 2;
    // The check above leaves at least these two bytes, so the subtraction cannot wrap. Asking for
    // the bit count along with the name keeps the reads below within the data.
    if (d.size() - offset < nameLength + 4)
        return "Malformed RPC message";
    std::string name(reinterpret_cast<const char*>(&d[offset]), nameLength);
    offset += nameLength;
    size_t bits = size_t(d[offset]) << 24 | size_t(d[offset + 1]) << 16 | size_t(d[offset + 2]) << 8 | d[offset + 3];
    offset += 4;
    // The payload must hold every bit announced: 13 bits need 2 bytes. Extra bytes after them are
    // accepted.
    if ((d.size() - offset) * 8 < bits)
        return "Malformed RPC message";
    auto it = m_RPCs.find(name);
    if (it == m_RPCs.end())
        return "Unknown RPC function '" + name + "'";
    NetRPCParameters params;
    // name and input point into this function's string and the packet, so a handler must copy what
    // it wants to keep after it returns.
    params.name = name.c_str();
    params.input = d.data() + offset;
    params.bitCount = bits;
    params.sender = packet.sender;
    params.timestamp = timestamp;
    params.peer = this;
    params.user = it->second.user;
    it->second.function(params);
    return {};
}

} // namespace Orvex
