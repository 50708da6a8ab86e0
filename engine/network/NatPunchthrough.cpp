// Connections through a NAT facilitator: the client connects to the
// facilitator, asks it to open the way to the server with the target GUID,
// and connects to the address the facilitator reports; the facilitator's
// failures reach scripts as "OnFailedToConnect". Only the facilitator's own
// connection may deliver these results. A server keeps its facilitator
// connection up. Without a facilitator, a client may try the target's
// internal addresses: the first to answer a ping is connected to.

#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

#include <algorithm>
#include <cstdlib>

namespace Orvex
{
namespace
{
// A connection attempt is spread over about six seconds, 12 tries at 500 ms, before it counts as
// failed.
constexpr int kConnectAttempts = 12;
constexpr int kConnectIntervalMs = 500;
// Counted from the moment the pings went out. NetworkUpdate checks this limit before it receives
// packets, so a pong that arrives after it no longer leads to a connection.
constexpr double kInternalAttemptSeconds = 5.0;
constexpr const char* kFacilitatorUnresolved =
    "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server.";
// ConnectToService uses this text as a format string and passes it one argument, the resolved
// address, so it must keep exactly one %s.
constexpr const char* kFacilitatorUnreachable = "Failed to connect to NAT facilitator at %s";
} // namespace

// ConnectToService fills in m_FacilitatorAddress as soon as the host resolves, even if the connect
// call then fails. ProcessPacket compares senders with that address to tell the facilitator from a
// game peer. If the host does not resolve, the earlier address stays.
bool NetworkManager::ConnectServerToFacilitator()
{
    return ConnectToService(m_FacilitatorHost, m_FacilitatorPort, m_FacilitatorAddress, kFacilitatorUnresolved,
                            kFacilitatorUnreachable);
}

// True means the lost connection belonged to a service and is dealt with. On false, ProcessPacket
// goes on to treat the sender as a lost player or a lost server.
bool NetworkManager::ProcessFacilitatorDisconnection()
{
    const NetAddress& sender = m_Packet.sender;
    // The old facilitator address is unassigned after ChangeFacilitator has replaced an unset one.
    // Without the first test, a sender with no address would match it.
    if (IsServer() && !sender.IsUnassigned() &&
        (sender == m_OldMasterServerAddress || sender == m_OldFacilitatorAddress))
        return true; // a connection we closed on purpose
    if (!IsServer() || !m_UseNATPunchthrough || sender != m_FacilitatorAddress)
        return false;
    LogString("Connection lost to NAT facilitator, reconnecting.\n");
    // A failed call is only logged. The loss still counts as handled, because the facilitator is
    // not a player to be removed.
    if (!m_Peer.Connect(NetworkHostText(sender), sender.port, "", kConnectAttempts, kConnectIntervalMs))
        NET_ERROR("Failed to reconnect to NAT facilitator at %s\n", NetworkAddressText(sender).c_str());
    return true;
}

// Moves a live connection over to the new address. If no connection was up, the address is only
// recorded for later use.
void NetworkManager::ChangeFacilitator(const NetAddress& address)
{
    const NetAddress old = m_FacilitatorAddress;
    const bool wasConnected = !old.IsUnassigned() && m_Peer.IsConnectedTo(old);
    if (wasConnected)
        m_Peer.CloseConnection(old, true);
    // Kept so that a later disconnection notice from the old address is recognised as intended and
    // does not trigger a reconnect.
    m_OldFacilitatorAddress = old;
    m_FacilitatorAddress = address;
    m_FacilitatorHost = NetworkHostText(address);
    m_FacilitatorPort = address.port;
    if (wasConnected &&
        !m_Peer.Connect(m_FacilitatorHost, address.port, "", kConnectAttempts, kConnectIntervalMs))
        NET_ERROR("Internal problem connecting to new facilitator address");
}

// Returns 0 once at least one ping is out, which is not yet a connection, and -3 if the peer
// cannot start or no ping could be sent. The outcome comes later: a pong handled in ProcessPacket
// connects, or UpdateInternalAddressAttempt reports -5.
int NetworkManager::ConnectToInternalAddresses(const std::vector<std::string>& hosts, uint16_t port,
                                               const std::string& password)
{
    if (!m_Peer.IsActive() && !m_Peer.Startup(0, 0))
        return -3;
    m_NATTargets.clear();
    for (const std::string& host : hosts)
    {
        NetAddress target;
        // One bad host does not end the attempt. With three hosts of which one does not resolve,
        // the other two are still waited for.
        if (NetPeer::ResolveAddress(host, port, target) && m_Peer.Ping(NetworkHostText(target), port))
            m_NATTargets.push_back(target);
        else
            NET_ERROR("Failed to ping internal address %s", host.c_str());
    }
    if (m_NATTargets.empty())
        return -3;
    m_ServerPassword = password;
    m_ConnectingToNATTargets = true;
    m_NATTargetsStartTime = GetTimeSinceStartup();
    return 0;
}

// The list is kept after an attempt ends, so a match means something only while
// m_ConnectingToNATTargets is set.
bool NetworkManager::IsNATTarget(const NetAddress& address) const
{
    return std::find(m_NATTargets.begin(), m_NATTargets.end(), address) != m_NATTargets.end();
}

void NetworkManager::UpdateInternalAddressAttempt()
{
    if (!m_ConnectingToNATTargets || GetTimeSinceStartup() - m_NATTargetsStartTime <= kInternalAttemptSeconds)
        return;
    // Cleared before the report, so the failure is reported once and a script that starts a new
    // attempt in response does not have it cancelled here.
    m_ConnectingToNATTargets = false;
    ReportFailedToConnect("Unable to connect internally to NAT target(s), no response.", -5);
}

// Only stores the values for the next connection. Unlike ChangeFacilitator, it touches neither an
// open connection nor m_FacilitatorAddress.
void NetworkManager::SetFacilitator(const std::string& host, uint16_t port)
{
    m_FacilitatorHost = host;
    m_FacilitatorPort = port;
}

int NetworkManager::ConnectThroughFacilitator(const std::string& targetGuid, const std::string& password)
{
    // A local address, so that a failed attempt leaves m_FacilitatorAddress and the other members
    // as they were.
    NetAddress facilitator;
    if (!m_Peer.IsActive() && !m_Peer.Startup(0, 0))
        return -3;
    if (!ConnectToService(m_FacilitatorHost, m_FacilitatorPort, facilitator, kFacilitatorUnresolved,
                          kFacilitatorUnreachable))
        return -3;
    m_FacilitatorAddress = facilitator;
    m_UseNATPunchthrough = true;
    m_NATTargetGUID = targetGuid;
    m_ServerPassword = password;
    return 0;
}

// Called from ProcessPacket when the facilitator accepts a peer that is not a server. The answer
// arrives in ProcessFacilitatorPacket.
void NetworkManager::RequestPunchthrough()
{
    const std::string facilitator = NetworkAddressText(m_FacilitatorAddress);
    NET_LOG(1, "Connected to facilitator at %s\n", facilitator.c_str());
    NET_LOG(1, "Doing NAT punch through to %s using %s\n", m_NATTargetGUID.c_str(), facilitator.c_str());
    BitStream request;
    request.WriteUInt8(kNetNatPunchthroughRequest);
    // The GUID is decimal text. Text that does not start with a number is sent as 0, and a number
    // too large for 64 bits as the largest 64-bit value.
    request.WriteUInt64(std::strtoull(m_NATTargetGUID.c_str(), nullptr, 10));
    if (!m_Peer.Send(request, NetReliability::kReliableOrdered, 0, m_FacilitatorAddress))
        NET_ERROR("Failed to send NAT punch through request to facilitator at %s", facilitator.c_str());
}

// False only for message IDs that are not facilitator results. A refused or malformed result still
// returns true, which keeps ProcessPacket from handling it a second time.
bool NetworkManager::ProcessFacilitatorPacket(uint8_t id)
{
    if (id != kNetNatTargetNotConnected && id != kNetNatConnectionToTargetLost && id != kNetNatPunchthroughFailed &&
        id != kNetNatPunchthroughSucceeded)
        return false;
    if (!m_UseNATPunchthrough || m_Packet.sender != m_FacilitatorAddress)
    {
        NET_ERROR("Dropped a NAT punch through result from %s, which is not the facilitator",
                  NetworkAddressText(m_Packet.sender).c_str());
        return true;
    }
    BitStream in = PacketBody();
    const std::string facilitator = NetworkAddressText(m_FacilitatorAddress);
    switch (id)
    {
    case kNetNatTargetNotConnected:
    case kNetNatConnectionToTargetLost:
    {
        uint64_t guid = 0;
        // The GUID serves only the log line. When it cannot be read, the target this peer asked
        // for is named, and scripts are told of the failure either way.
        const std::string target = in.ReadUInt64(guid) ? std::to_string(guid) : m_NATTargetGUID;
        if (id == kNetNatTargetNotConnected)
            NET_ERROR("NAT target %s not connected to NAT facilitator %s\n", target.c_str(), facilitator.c_str());
        else
            NET_ERROR("Connection to target %s lost\n", target.c_str());
        SendNetworkMessage("OnFailedToConnect", id);
        break;
    }
    case kNetNatPunchthroughFailed:
    {
        bool startedHere = false;
        in.ReadBit(startedHere);
        // Only the side that began the attempt tells scripts, since only there is a connection
        // request waiting for an outcome.
        if (startedHere)
        {
            NET_ERROR("Initiating NAT punchthrough attempt to target %s failed\n", m_NATTargetGUID.c_str());
            SendNetworkMessage("OnFailedToConnect", id);
        }
        else
            NET_ERROR("Receiving NAT punchthrough attempt from target %s failed\n", m_NATTargetGUID.c_str());
        break;
    }
    case kNetNatPunchthroughSucceeded:
    {
        // A whole byte here, while the failure message above carries the same flag as a single
        // bit.
        uint8_t startedHere = 0;
        NetAddress target;
        if (!in.ReadUInt8(startedHere) || !in.ReadAddress(target))
        {
            NET_ERROR("Dropped a malformed NAT punch through result from %s", facilitator.c_str());
            break;
        }
        if (startedHere == 0)
        {
            NET_LOG(1, "Successfully accepted NAT punchthrough connection from %s\n",
                    NetworkAddressText(target).c_str());
            break;
        }
        NET_LOG(1, "Successfully performed NAT punchthrough to %s\n", NetworkAddressText(target).c_str());
        // Success only means the way is open. The target's acceptance arrives as a separate
        // packet, and as its sender is not the facilitator, ProcessPacket answers it with a client
        // init request.
        if (!m_Peer.Connect(NetworkHostText(target), target.port, m_ServerPassword, kConnectAttempts,
                            kConnectIntervalMs))
            NET_ERROR("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                      "existing connections.");
        break;
    }
    }
    return true;
}

} // namespace Orvex
