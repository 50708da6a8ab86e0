// The master server's answers: connection notices, the host list, the row
// identifier, redirections and text messages.

#include "engine/base/Log.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

#include <cstring>

namespace Orvex
{
namespace
{
// Must equal the slot width UpdateHostData uses when it writes a host's address.
constexpr size_t kAddressSlot = 16;
constexpr size_t kMaxText = 65536;

bool IsString(const MasterRow& row, size_t i)
{
    return row[i].type == MasterCell::kString;
}

// A cell of another type reads as 0 rather than failing the row. The index must be within the row,
// which ReceiveHostList checks first.
int Number(const MasterRow& row, size_t i)
{
    return row[i].type == MasterCell::kNumeric ? int(row[i].number) : 0;
}
} // namespace

void MasterServerInterface::ProcessPacket(const NetPacket& packet)
{
    const std::string sender = NetworkAddressText(packet.sender);
    if (FindManager() == nullptr)
        return;
    // Only the current master address is heard, so packets still arriving from the old one after a
    // redirection end here. An empty packet has no ID byte and is logged as -1.
    if (packet.sender != m_Address || packet.data.empty())
    {
        NET_ERROR("Unknown message from master server (%s) %d", sender.c_str(),
                  packet.data.empty() ? -1 : packet.data[0]);
        return;
    }
    BitStream in(packet.data.data(), packet.data.size());
    // Skips the 8 bits of the message ID, which the switch reads directly.
    in.SetReadOffset(8);
    switch (packet.data[0])
    {
    case kNetConnectionAccepted:
        LogString(("Connected to master server at " + sender).c_str());
        if (m_RegistrationPending)
        {
            // Both resets are needed for RegisterHost to get through: it returns early while the
            // flag is set, and also within 2 seconds of the last send. Its arguments are the
            // members it assigns to, so they keep their values.
            m_RegistrationPending = false;
            m_LastUpdateTime = -1000.0;
            RegisterHost(m_GameType, m_GameName, m_Comment);
        }
        if (m_QueryPending)
        {
            // QueryHostList returns early while this is set, so it is cleared before the query is
            // repeated.
            m_QueryPending = false;
            QueryHostList(m_GameType);
        }
        break;
    case kNetConnectionAttemptFailed:
        NET_ERROR("Failed to connect to master server at %s", sender.c_str());
        Manager().SendNetworkMessage("OnFailedToConnectToMasterServer", kNetConnectionAttemptFailed);
        m_RegistrationPending = m_Registered = false;
        break;
    case kNetDisconnection:
        LogString("Disconnected from master server");
        Manager().SendNetworkMessage("OnDisconnectedFromMasterServer", kNetDisconnection);
        m_QueryPending = false;
        break;
    case kNetConnectionLost:
        if (Manager().IsServer())
        {
            LogString("Lost connection to master server, reconnecting and resending host info");
            // Cleared before the call, because EnsureConnected sets m_RegistrationPending again
            // when it starts the new connection. The row itself goes out through RegisterHost once
            // that connection is accepted.
            m_RegistrationPending = m_Registered = false;
            SendHostUpdate();
        }
        else
        {
            NET_ERROR("Connection with master server lost");
            Manager().SendNetworkMessage("OnDisconnectedFromMasterServer", kNetConnectionLost);
            m_QueryPending = false;
        }
        break;
    case kMsgMasterQueryResult:
        ReceiveHostList(in);
        break;
    case kMsgMasterUnknownTable:
        NET_ERROR("Unkown game type");
        break;
    case kMsgMasterWrongPassword:
        NET_ERROR("Incorrect master server password");
        break;
    case kMsgMasterRowIdentifier:
    {
        int32_t identifier = 0;
        // A short message leaves the identifier already held in place.
        if (!in.ReadInt32(identifier))
        {
            NET_ERROR("Dropped a short row identifier from the master server");
            break;
        }
        LogString(LogFormat("Received identifier %u from master server", uint32_t(identifier)).c_str());
        // From here on, host updates and UnregisterHost name this row.
        m_RowIdentifier = identifier;
        Manager().SendNetworkMessage("OnMasterServerEvent", kRegistrationSucceeded);
        break;
    }
    case kMsgMasterRedirect:
        Redirect(in);
        break;
    case kMsgMasterText:
    {
        int32_t length = 0;
        std::string text;
        // The length is checked against the bytes left before the resize, so a message claiming
        // 1000 bytes but holding 10 is dropped without allocating.
        if (!in.ReadInt32(length) || length < 0 || size_t(length) > kMaxText || in.UnreadBits() / 8 < size_t(length))
        {
            NET_ERROR("Dropped a malformed text message from the master server");
            break;
        }
        text.resize(size_t(length));
        in.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), text.size());
        if (length > 0)
            LogString(("Message from master server: " + text).c_str());
        break;
    }
    default:
        NET_ERROR("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]);
        break;
    }
}

void MasterServerInterface::ReceiveHostList(BitStream& stream)
{
    NET_LOG(1, "Incoming host list query response from master server.");
    // The old list goes before the answer is read, so a malformed answer does not bring it back.
    m_HostList.clear();
    std::vector<MasterRow> rows;
    // A broken table does not end the function: the complete rows before the break are still used,
    // and those without cells fail the check below.
    if (!ReadTable(stream, rows))
        NET_ERROR("Received malformed data in the host list from the master server\n");
    for (const MasterRow& row : rows)
    {
        // The size test comes first because the others index up to cell 12. The name (5), address
        // (9), port (10) and last cell (12) are required; the counts, flags and comment fall back
        // to 0 or empty.
        bool accepted = row.size() >= 13 && IsString(row, 5) && row[9].type == MasterCell::kBinary &&
                        !row[9].binary.empty() && row[10].type == MasterCell::kNumeric && row[10].number != 0 &&
                        IsString(row, 12);
        if (!accepted)
        {
            NET_ERROR("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = Number(row, 4);
        host.gameType = m_GameType;
        host.gameName = row[5].text;
        host.connectedPlayers = Number(row, 6);
        host.playerLimit = Number(row, 7);
        host.passwordProtected = Number(row, 8) != 0;
        host.port = Number(row, 10);
        host.comment = IsString(row, 11) ? row[11].text : "";
        host.hostTag = row[12].text;
        const std::vector<uint8_t>& ip = row[9].binary;
        // 32 bytes hold two addresses; 20 bytes are no whole number of slots, so the host is
        // listed without an address.
        if (ip.size() % kAddressSlot != 0)
            NET_ERROR("Malformed data inside IP information packet. Size was %f", double(ip.size()));
        else
            for (size_t at = 0; at < ip.size() && ip[at] != 0; at += kAddressSlot)
            {
                const char* slot = reinterpret_cast<const char*>(&ip[at]);
                // A slot filled to its last byte has no terminator, so the length is capped at 16.
                host.ip.emplace_back(slot, strnlen(slot, kAddressSlot));
            }
        m_HostList.push_back(host);
    }
    // Sent after a malformed answer too, so the list may be empty or partial when scripts hear of
    // it.
    Manager().SendNetworkMessage("OnMasterServerEvent", kHostListReceived);
}

void MasterServerInterface::Redirect(BitStream& stream)
{
    NetAddress master, facilitator;
    // Both addresses must be read before anything changes; a short message leaves the current
    // server in use.
    if (!stream.ReadAddress(master) || !stream.ReadAddress(facilitator))
    {
        NET_ERROR("Dropped a short redirection from the master server");
        return;
    }
    // Kept because m_Address is about to be replaced, while the manager and CloseConnection still
    // need the previous server.
    NetAddress old = m_Address;
    Manager().ChangeFacilitator(facilitator);
    Manager().SetOldMasterServerAddress(old);
    // Set before the calls below, which connect to m_Address. Being assigned, it also makes
    // Resolve return at once instead of looking up the configured host.
    m_Address = master;
    m_RegistrationPending = m_Registered = false;
    const std::string facilitatorText = NetworkAddressText(facilitator);
    if (Manager().IsServer())
    {
        Manager().GetPeer().CloseConnection(old, true);
        NET_LOG(1, "Redirecting master server host updates to %s", NetworkAddressText(master).c_str());
        NET_LOG(1, "Changing facilitator location to %s", facilitatorText.c_str());
        // The new server is not connected yet, so this normally starts the connection, and
        // registration follows when it is accepted.
        SendHostUpdate();
        return;
    }
    NET_LOG(1, "Redirecting master server host list queries to %s", NetworkAddressText(master).c_str());
    NET_LOG(1, "Changing facilitator location to %s", facilitatorText.c_str());
    // Shutting the peer down drops the link to the old server; QueryHostList then starts it again
    // towards the new one.
    CloseQueryConnection();
    QueryHostList(m_GameType);
}

} // namespace Orvex
