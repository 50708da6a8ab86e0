/*
 * Registers this host's row with the master server over the manager's peer and sends queries over
 * a separate one. Both are two-step when there is no connection yet: the call stores its
 * arguments, starts connecting and sets a pending flag, and ProcessPacket calls it again once the
 * connection is accepted. NetworkUpdate drives the rest: it resends a registered row when its data
 * changed, closes an idle query peer and hands received packets to ProcessPacket.
 */
#include "engine/network/MasterServerInterface.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/internal/NetworkLog.h"

#include <chrono>

namespace Orvex
{
namespace
{
// 12 attempts at 500 ms intervals come to about six seconds of trying.
constexpr int kConnectAttempts = 12;
constexpr int kConnectIntervalMs = 500;
constexpr size_t kAddressSlot = 16;

MasterCell Numeric(const char* name, double value)
{
    MasterCell c;
    c.name = name;
    c.type = MasterCell::kNumeric;
    c.number = value;
    return c;
}

MasterCell Text(const char* name, const std::string& value)
{
    MasterCell c;
    c.name = name;
    c.type = MasterCell::kString;
    c.text = value;
    return c;
}

// Names are not compared: UpdateHostData builds its cells in one fixed order, so equal indexes
// mean equal columns. Before the first registration m_HostCells is empty, so the sizes differ and
// the data counts as changed.
bool SameCells(const std::vector<MasterCell>& a, const std::vector<MasterCell>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].number != b[i].number || a[i].text != b[i].text ||
            a[i].binary != b[i].binary)
            return false;
    return true;
}
} // namespace

MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LastQueryTime(Now())
{
}

MasterServerInterface::MasterServerInterface(NetworkManager& manager)
    : GlobalGameManager(kMemNetwork, kCreateObjectDefault), m_BoundManager(&manager), m_LastQueryTime(Now())
{
    manager.SetMasterServer(this);
}

MasterServerInterface::~MasterServerInterface()
{
    NetworkManager* manager = FindManager();
    // Another interface may have been set on the manager since, and its pointer must stay.
    if (manager != nullptr && manager->GetMasterServer() == this)
        manager->SetMasterServer(nullptr);
    m_QueryPeer.Shutdown(0);
}

ORVEX_TRANSFER_BASE_FIELDS_ONLY(MasterServerInterface)
ORVEX_IMPLEMENT_CLASS(MasterServerInterface)

MasterServerInterface* GetMasterServerInterface()
{
    return GetManager<MasterServerInterface>(kMasterServerInterface);
}

NetworkManager* MasterServerInterface::FindManager() const
{
    return m_BoundManager != nullptr ? m_BoundManager : GetNetworkManagerIfExists();
}

int MasterServerInterface::GetDebugLevel() const
{
    const NetworkManager* manager = FindManager();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

double MasterServerInterface::Now() const
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so differences between two calls
    // are true elapsed seconds; a single value means nothing as a date.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MasterServerInterface::SetMasterServerAddress(const std::string& host, uint16_t port)
{
    m_MasterHost = host;
    m_MasterPort = port;
    // Dropping the old address first keeps Resolve from returning it for the new host when the
    // lookup here fails.
    m_Address = NetAddress::Unassigned();
    // A name that does not resolve now is tried again on first use.
    if (!host.empty())
        NetPeer::ResolveAddress(host, port, m_Address);
}

bool MasterServerInterface::Resolve()
{
    if (!m_Address.IsUnassigned())
        return true;
    if (NetPeer::ResolveAddress(m_MasterHost, m_MasterPort, m_Address))
        return true;
    NET_ERROR("Cannot resolve master server address, you must be connected to the internet before using it or set "
              "the address to something accessible to you.");
    return false;
}

// True only when the connection already stands. Starting one returns false as well, with
// m_RegistrationPending set, so a caller must have stored whatever the later retry needs before it
// calls this.
bool MasterServerInterface::EnsureConnected()
{
    if (!Resolve())
        return false;
    NetPeer& peer = Manager().GetPeer();
    if (peer.IsActive() && peer.IsConnectedTo(m_Address))
        return true;
    std::string host = NetworkHostText(m_Address);
    if (!peer.IsActive() || !peer.Connect(host, m_Address.port, "", kConnectAttempts, kConnectIntervalMs))
    {
        NET_ERROR("Internal error while attempting to connect to master server\n");
        Manager().SendNetworkMessage("OnFailedToConnectToMasterServer", -5);
        return false;
    }
    LogString(("Attempting to connect to master server at " + NetworkAddressText(m_Address)).c_str());
    m_RegistrationPending = true;
    return false;
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    // Calls less than 2 seconds after the last send, or while a connection is being made, are
    // dropped without an event. m_LastUpdateTime starts at -1000, so the first call passes.
    if (FindManager() == nullptr || m_RegistrationPending || Now() - m_LastUpdateTime < 2.0)
        return;
    if (gameType.empty())
    {
        NET_ERROR("Empty game type given during host registration, aborting");
        Manager().SendNetworkMessage("OnMasterServerEvent", kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        NET_ERROR("Empty game name given during host registration, aborting");
        Manager().SendNetworkMessage("OnMasterServerEvent", kRegistrationFailedGameName);
        return;
    }
    if (Manager().GetExternalPort() == 0)
    {
        NET_ERROR("It's not possible to register a host until it is running.");
        Manager().SendNetworkMessage("OnMasterServerEvent", kRegistrationFailedNoServer);
        return;
    }
    // Stored before EnsureConnected, because ProcessPacket registers again from these members once
    // the connection is accepted.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    if (!EnsureConnected())
        return;
    UpdateHostData();
    m_LastUpdateTime = Now();
    // With -1 the message carries no row identifier; the server's answer fills m_RowIdentifier for
    // later updates.
    SendRegistration(-1);
    // Cells 0, 2 and 3 are the NAT flag, the connected players and the player limit, so this text
    // depends on the cell order in UpdateHostData.
    LogString(("Sent host registration to master server, registering a " +
               std::string(m_HostCells[0].number != 0 ? "" : "non-") + "NAT assisted game as\n \"" + m_GameName +
               "\", " + std::to_string(int(m_HostCells[2].number)) + ", " + std::to_string(int(m_HostCells[3].number)) +
               ", " + (Manager().IsPasswordProtected() ? "password protected" : "not password protected") + ", \"" +
               m_Comment + "\"")
                  .c_str());
    m_Registered = true;
}

void MasterServerInterface::SendRegistration(int32_t rowIdentifier)
{
    BitStream message;
    message.WriteUInt8(kMsgMasterUpdateRow);
    WriteUpdateRow(message, m_GameType, rowIdentifier, m_HostCells);
    if (!Manager().GetPeer().Send(message, NetReliability::kReliableOrdered, 0, m_Address))
        NET_ERROR("Failed to send host registration to master server");
}

// Rebuilds the row from the manager's current state, stores it in m_HostCells and tells whether it
// differs from the row held before.
bool MasterServerInterface::UpdateHostData()
{
    // A server that is not dedicated counts itself as a player: 3 connected players with a limit
    // of 8 are announced as 4 of 9.
    int extra = m_DedicatedServer ? 0 : 1;
    NetAddress local = Manager().GetPeer().GetExternalAddress();
    std::string text = NetworkHostText(local);
    MasterCell ip;
    ip.name = "IP address";
    ip.type = MasterCell::kBinary;
    ip.binary.assign(kAddressSlot, 0);
    text.copy(reinterpret_cast<char*>(ip.binary.data()), kAddressSlot - 1);
    std::vector<MasterCell> cells = {
        Numeric("NAT", 0),
        Text("Game name", m_GameName),
        Numeric("Connected players", Manager().GetPlayerCount() + extra),
        Numeric("Player limit", Manager().GetMaxConnections() + extra),
        Numeric("Password protected", Manager().IsPasswordProtected() ? 1 : 0),
        ip,
        Numeric("Port", Manager().GetExternalPort()),
        Text("Comment", m_Comment),
    };
    // An empty name or comment always counts as a change.
    bool unchanged = SameCells(cells, m_HostCells) && !m_GameName.empty() && !m_Comment.empty();
    m_HostCells = cells;
    return !unchanged;
}

void MasterServerInterface::SendHostUpdate()
{
    // The connection is checked first, because UpdateHostData overwrites m_HostCells: a change
    // taken in while unconnected would look unchanged on the next try. Unchanged data leaves
    // m_LastUpdateTime alone, so the next NetworkUpdate compares again.
    if (!EnsureConnected() || !UpdateHostData())
        return;
    m_LastUpdateTime = Now();
    SendRegistration(m_RowIdentifier);
    NET_LOG(1, "Sent host update to master server with identifier %d", m_RowIdentifier);
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Stamped even when the call returns early, so that asking repeatedly keeps the query peer
    // from being closed as idle.
    m_LastQueryTime = Now();
    if (m_QueryPending || FindManager() == nullptr)
        return;
    if (gameType.empty())
    {
        NET_ERROR("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    if (!Resolve())
        return;
    if (m_QueryPeer.IsActive() && m_QueryPeer.IsConnectedTo(m_Address))
    {
        BitStream message;
        message.WriteUInt8(kMsgMasterQuery);
        WriteQuery(message, m_GameType);
        m_QueryPeer.Send(message, NetReliability::kReliableOrdered, 0, m_Address);
        return;
    }
    // The peer is started only when inactive; one that is active but not connected to this address
    // goes straight to Connect.
    if (!m_QueryPeer.IsActive() && !m_QueryPeer.Startup(0, 0))
    {
        Manager().SendNetworkMessage("OnFailedToConnectToMasterServer", -2);
        return;
    }
    std::string host = NetworkHostText(m_Address);
    if (!m_QueryPeer.Connect(host, m_Address.port, "", kConnectAttempts, kConnectIntervalMs))
    {
        NET_ERROR("Internal error while attempting to connect to master server.");
        Manager().SendNetworkMessage("OnFailedToConnectToMasterServer", -3);
    }
    m_QueryPending = true;
}

void MasterServerInterface::UnregisterHost()
{
    NetworkManager* manager = FindManager();
    // The removal is sent only over a standing connection, and before the members it names are
    // cleared. The local registration is forgotten either way.
    if (manager != nullptr && manager->GetPeer().IsActive() && !m_Address.IsUnassigned() &&
        manager->GetPeer().IsConnectedTo(m_Address) && !m_GameType.empty())
    {
        BitStream message;
        message.WriteUInt8(kMsgMasterRemoveRow);
        WriteRemoveRow(message, m_GameType, m_RowIdentifier);
        manager->GetPeer().Send(message, NetReliability::kReliableOrdered, 0, m_Address);
    }
    m_RowIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::CloseQueryConnection()
{
    m_QueryPeer.Shutdown(200);
}

void MasterServerInterface::NetworkUpdate()
{
    if (FindManager() == nullptr)
        return;
    // An update rate below 1 turns the periodic resend off. At the default of 10, the row is
    // looked at again once more than 10 seconds have passed since the last send.
    if (m_UpdateRate >= 1 && m_Registered && Now() - m_LastUpdateTime > m_UpdateRate && m_GameName.size() >= 2 &&
        !m_RegistrationPending)
        SendHostUpdate();
    if (!m_QueryPeer.IsActive())
        return;
    // A query peer with no query for 20 seconds is closed, unless a host is registered or
    // registering.
    if (!m_Registered && !m_RegistrationPending && Now() - m_LastQueryTime > 20.0)
    {
        m_QueryPeer.Shutdown(50);
        return;
    }
    NetPacket packet;
    // At most 256 packets are taken in one update, so a long queue is spread over several updates.
    for (int i = 0; i < 256 && m_QueryPeer.Receive(packet); ++i)
    {
        // Connection notices come from the peer itself, never as data.
        if (packet.remote && IsNetKitNotice(PacketMessageID(packet.data)))
            continue;
        ProcessPacket(packet);
    }
}

// Sends no removal for a registered row; the identifier is only forgotten here.
void MasterServerInterface::NetworkOnApplicationQuit()
{
    m_QueryPeer.Shutdown(100);
    m_HostList.clear();
    SetMasterServerAddress("", 23466);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegistrationPending = m_QueryPending = m_Registered = false;
    m_RowIdentifier = -1;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

} // namespace Orvex
