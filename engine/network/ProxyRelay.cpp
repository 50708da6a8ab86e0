// A client reaching its server through a relay proxy introduces itself with
// message 132 and prefixes its state messages with 133.
// A server behind a relay proxy: it registers with the proxy (message 136),
// learns its relay port, takes the messages of relayed players inside
// message 135 as if they came from the player's own address, and sends to
// those players inside message 134. Only the proxy's own connection may
// deliver relayed messages.

#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
namespace
{
// The relayed message starts after the ID and the 48-bit source address.
constexpr size_t kRelayedMessageOffset = 7;
} // namespace

void NetworkManager::SetProxy(const std::string& host, uint16_t port)
{
    m_ProxyHost = host;
    m_ProxyPort = port;
}

bool NetworkManager::ConnectToProxy()
{
    return ConnectToService(m_ProxyHost, m_ProxyPort, m_ProxyAddress,
                            "Cannot resolve proxy address, make sure you are connected to the internet before "
                            "connecting to a server.",
                            "Failed to connect to proxy server at %s");
}

void NetworkManager::SendProxyClientInit()
{
    // Everything to and from the server now goes through the proxy.
    m_ServerAddress = m_ProxyAddress;
    m_AwaitingClientInit = true;
    BitStream request;
    request.WriteUInt8(kMsgProxyClientInitRequest);
    request.WriteInt32(1);
    request.WriteAddress(m_ProxyTarget);
    request.WriteBit(!m_ServerPassword.empty());
    if (!m_ServerPassword.empty())
    {
        request.WriteInt32(int32_t(m_ServerPassword.size()));
        request.WriteBytes(reinterpret_cast<const uint8_t*>(m_ServerPassword.data()), m_ServerPassword.size());
    }
    request.WriteBit(m_UseNATPunchthrough);
    request.WriteInt32(1);
    NET_LOG(1, "Sending init req. to %s, relayed through proxy", NetworkAddressText(m_ProxyTarget).c_str());
    if (!m_Peer.Send(request, NetReliability::kReliableOrdered, 0, m_ProxyAddress))
        NET_ERROR("Failed to send client init to proxy server.");
}

bool NetworkManager::ProcessProxyPacket(uint8_t id)
{
    if (m_HandlingRelayed || m_ProxyAddress.IsUnassigned() || m_Packet.sender != m_ProxyAddress)
        return false;
    const std::string proxy = NetworkAddressText(m_ProxyAddress);
    switch (id)
    {
    case kNetConnectionAccepted:
    {
        if (!m_UseProxy)
        {
            NET_ERROR("Connected to proxy server but proxy support not enabled.");
            return true;
        }
        if (!IsServer())
        {
            SendProxyClientInit();
            return true;
        }
        BitStream init;
        init.WriteUInt8(kMsgProxyServerInit);
        init.WriteInt32(1);
        if (!m_Peer.Send(init, NetReliability::kReliableOrdered, 0, m_ProxyAddress))
            NET_ERROR("Failed to send server init to proxy server.");
        NET_LOG(1, "Sending init req. to proxy server at %s", proxy.c_str());
        return true;
    }
    case kMsgProxyServerInit:
    {
        if (!IsServer())
            return false;
        BitStream in = PacketBody();
        int32_t version = 0;
        uint16_t port = 0;
        if (!in.ReadInt32(version) || !in.ReadUInt16(port))
        {
            NET_ERROR("Dropped a short proxy answer from %s", proxy.c_str());
            return true;
        }
        NET_LOG(2, "Proxy version %d", version);
        m_ProxyRelayPort = port;
        if (port != 0)
            NET_LOG(2, "Successfully initialized relay service from proxy server. Using port %u.", unsigned(port));
        else
            NET_LOG(2, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendNetworkMessage("OnServerInitialized", port != 0 ? -2 : -1);
        return true;
    }
    case kMsgRelayedFromProxy:
    {
        BitStream in = PacketBody();
        NetAddress source;
        if (!IsServer() || !in.ReadAddress(source) || m_Packet.data.size() <= kRelayedMessageOffset)
        {
            NET_ERROR("Dropped a malformed relayed message from proxy server at %s", proxy.c_str());
            return true;
        }
        NetPacket relayed;
        relayed.data.assign(m_Packet.data.begin() + kRelayedMessageOffset, m_Packet.data.end());
        relayed.sender = source;
        // A relayed player's messages: its calls, its leaving, its state and
        // its join request; nothing that would speak for the network layer.
        const uint8_t relayedID = PacketMessageID(relayed.data);
        if (relayedID != kNetRPC && relayedID != kNetDisconnection && relayedID != kMsgStateUpdate &&
            relayedID != kMsgInitialState && relayedID != kMsgClientInitRequest)
        {
            NET_ERROR("Unhandled relayed message %d from %s", int(relayedID), NetworkAddressText(source).c_str());
            return true;
        }
        const NetPacket outer = m_Packet;
        m_Packet = relayed;
        m_HandlingRelayed = true;
        ProcessPacket(relayedID);
        m_HandlingRelayed = false;
        m_Packet = outer;
        return true;
    }
    case kNetDisconnection:
    case kNetConnectionLost:
        NET_LOG(2, "Lost connection to proxy server at %s", proxy.c_str());
        m_ProxyRelayPort = 0;
        // A proxied client has lost its server: the usual notice follows.
        return IsServer();
    default:
        return false;
    }
}

bool NetworkManager::SendToPlayer(const uint8_t* data, size_t size, NetReliability reliability, const NetAddress& to)
{
    const PlayerRecord* player = FindPlayer(to);
    if (player == nullptr || !player->relayed)
        return m_Peer.Send(data, size, reliability, 0, to);
    BitStream relay;
    relay.WriteUInt8(kMsgRelayToTarget);
    relay.WriteAddress(to);
    relay.WriteBytes(data, size);
    return m_Peer.Send(relay, reliability, 0, m_ProxyAddress);
}

bool NetworkManager::SendRPCToPlayer(const std::string& name, const BitStream& payload, const uint64_t* timestamp,
                                     const NetAddress& to)
{
    const std::vector<uint8_t> frame = NetPeer::BuildRPCFrame(name, payload, timestamp);
    return !frame.empty() && SendToPlayer(frame.data(), frame.size(), NetReliability::kReliableOrdered, to);
}

} // namespace Orvex
