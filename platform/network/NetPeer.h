#pragma once

// The network peer of the process, over ENet. It connects, accepts and
// disconnects, sends on reliable-ordered or unreliable-sequenced channels and
// turns ENet's events into packets whose first byte is a kit message ID
// (below). On top of ENet it runs a small handshake that carries the
// connection password and each side's GUID and clock, so a receiver can
// rewrite timestamps (marker 27 + big-endian uint64 milliseconds) to its own
// clock, and it carries remote procedure calls by name (message 11).
// Everything runs on the calling thread; Receive services ENet without
// blocking. Cost: one ENet host, a few hundred bytes per connection.

#include "platform/network/BitStream.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

namespace Orvex
{
// Kit message IDs a peer produces.
enum NetKitMessage : uint8_t
{
    kNetRPC = 11,
    kNetConnectionAccepted = 14,
    kNetConnectionAttemptFailed = 15,
    kNetAlreadyConnected = 16,
    kNetNewIncomingConnection = 17,
    kNetNoFreeIncomingConnections = 18,
    kNetDisconnection = 19,
    kNetConnectionLost = 20,
    kNetInvalidPassword = 23,
    kNetTimestamp = 27,
    kNetUnconnectedPong = 28, // an answer to Ping; the packet's sender is the answering peer
    // Between a peer and a NAT facilitator.
    kNetNatPunchthroughRequest = 68,    // uint64 target GUID
    kNetNatTargetNotConnected = 69,     // uint64 target GUID
    kNetNatConnectionToTargetLost = 71, // uint64 target GUID
    kNetNatPunchthroughFailed = 73,     // one bit: this peer started the attempt
    kNetNatPunchthroughSucceeded = 74,  // byte: started here; the target's address
};

enum class NetReliability
{
    kUnreliableSequenced,
    kReliableOrdered,
};

struct NetPacket
{
    std::vector<uint8_t> data;
    NetAddress sender;
    std::string senderGuid;
    // Data the sender sent, as opposed to a notice this peer produced: a
    // remote packet that starts like a notice is not one.
    bool remote = false;
};

// The IDs of the notices a peer produces about its connections (14 to 23)
// and about a ping's answer (28).
inline bool IsNetKitNotice(uint8_t id)
{
    return (id >= kNetConnectionAccepted && id <= kNetInvalidPassword) || id == kNetUnconnectedPong;
}

// The IDs a NAT facilitator speaks (68 to 74).
inline bool IsNetFacilitatorMessage(uint8_t id)
{
    return id >= kNetNatPunchthroughRequest && id <= kNetNatPunchthroughSucceeded;
}

struct NetRPCParameters
{
    const char* name = nullptr;
    const uint8_t* input = nullptr; // payload, owned by the peer during the call
    size_t bitCount = 0;
    NetAddress sender;
    uint64_t timestamp = 0; // sender's time converted to ours; 0 when none
    class NetPeer* peer = nullptr;
    void* user = nullptr;
};

class NetPeer
{
public:
    using RPCHandler = void (*)(const NetRPCParameters& params);

    NetPeer();
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    // port 0 picks any free port; the peer binds to 127.0.0.1 unless a bind
    // host is given.
    bool Startup(int maxIncoming, uint16_t port, const char* bindHost = "127.0.0.1");
    // Sends disconnection notices and waits up to blockMs for them.
    void Shutdown(int blockMs);
    bool IsActive() const { return m_Host != nullptr; }
    int GetMaxIncoming() const { return m_MaxIncoming; }

    void SetIncomingPassword(const std::string& password) { m_IncomingPassword = password; }
    const std::string& GetIncomingPassword() const { return m_IncomingPassword; }

    bool Connect(const std::string& host, uint16_t port, const std::string& password, int attempts, int intervalMs);
    bool Send(const BitStream& stream, NetReliability reliability, int channel, const NetAddress& to);
    bool Send(const uint8_t* data, size_t size, NetReliability reliability, int channel, const NetAddress& to);
    // Takes the next packet; false when none is waiting.
    bool Receive(NetPacket& packet);
    void CloseConnection(const NetAddress& to, bool notify);

    void RegisterRPC(const std::string& name, RPCHandler handler, void* user);
    bool SendRPC(const std::string& name, const BitStream& payload, const uint64_t* timestamp, const NetAddress& to);
    // The bytes SendRPC sends (empty for a name it refuses), for relaying.
    static std::vector<uint8_t> BuildRPCFrame(const std::string& name, const BitStream& payload,
                                              const uint64_t* timestamp);
    // Runs the handler of a received message 11; returns an error text or "".
    std::string HandleRPC(const NetPacket& packet);

    // Sends one datagram outside any connection; a running peer at the
    // address answers it, which arrives as a packet with kNetUnconnectedPong.
    // False when this peer is not running or the host does not resolve.
    bool Ping(const std::string& host, uint16_t port);

    // Resolves a host name or dotted address; false when it cannot.
    static bool ResolveAddress(const std::string& host, uint16_t port, NetAddress& address);
    // True while an accepted connection to the address exists.
    bool IsConnectedTo(const NetAddress& address) const { return FindPeer(address) != nullptr; }

    uint64_t GetTime() const;
    NetAddress GetExternalAddress() const;
    const std::string& GetGuidText() const { return m_Guid; }
    int GetConnectionCount() const;
    int GetAveragePing(const NetAddress& to) const;

private:
    struct Connection
    {
        ENetPeer* peer = nullptr;
        bool accepted = false;
        bool outgoing = false;
        int64_t clockOffset = 0; // remote time minus ours, in ms
        std::string guid;
        std::string password; // sent once the ENet link is up
    };

    void Service();
    static int InterceptDatagram(ENetHost* host, ENetEvent* event);
    void Surface(uint8_t id, const Connection& connection);
    void OnConnect(ENetPeer* peer);
    void OnDisconnect(ENetPeer* peer, uint32_t data);
    void OnReceive(ENetPeer* peer, const uint8_t* data, size_t size);
    void OnHandshake(Connection& connection, const uint8_t* data, size_t size);
    void OnHandshakeAccepted(Connection& connection, const uint8_t* data, size_t size);
    ENetPeer* FindPeer(const NetAddress& address) const;

    ENetHost* m_Host = nullptr;
    int m_MaxIncoming = 0;
    std::string m_IncomingPassword;
    std::string m_Guid;
    std::map<ENetPeer*, Connection> m_Connections;
    std::deque<NetPacket> m_Queue;
    struct Handler
    {
        RPCHandler function;
        void* user;
    };
    std::map<std::string, Handler> m_RPCs;
};

} // namespace Orvex
