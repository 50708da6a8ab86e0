/*
 * Runs a peer's network session as server, client or neither: it opens and closes connections,
 * hands received packets to their handlers and keeps the players and views. NetworkUpdate takes
 * packets one at a time into m_Packet, which the handlers read. A peer becomes a client in steps:
 * its connection is accepted, it sends an init request, and the server's reply sets its role and
 * player ID. Disconnect puts the session state back to its start, so InitializeServer calls it
 * first. A player's initIndex links its record to the scope and sent state kept in each view.
 */
#include "engine/network/NetworkManager.h"

#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/network/MasterServerInterface.h"
#include "engine/network/NetworkModule.h"
#include "engine/network/internal/NetworkLog.h"

#include <algorithm>

namespace Orvex
{
namespace
{
constexpr int kConnectAttempts = 12;
constexpr int kConnectIntervalMs = 500;
// Stands in for a loaded send rate that is not above zero.
constexpr float kDefaultSendRate = 15.0f;
} // namespace

// Each handler is registered with this object as its user pointer, which the static receivers cast
// back to reach the manager.
NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    m_Peer.RegisterRPC("__RPCNetworkInstantiate", &NetworkManager::ReceiveInstantiate, this);
    m_Peer.RegisterRPC("__RPCNetworkDestroy", &NetworkManager::ReceiveDestroy, this);
    m_Peer.RegisterRPC("__RPCRequestViewIDBatch", &NetworkManager::ReceiveRequestViewIDBatch, this);
    m_Peer.RegisterRPC("__RPCReceiveViewIDBatch", &NetworkManager::ReceiveViewIDBatch, this);
    // Also serves to set the starting values of the session. It reads m_MasterServer and m_Role
    // before it assigns the role, so both must already hold a value here.
    Disconnect(0, true);
}

// Shuts down the peer directly instead of through Disconnect, so no "OnDisconnectedFromServer" is
// sent from here.
NetworkManager::~NetworkManager()
{
    ForgetNetworkManager(*this);
    m_Peer.Shutdown(0);
}

// Only settings are listed. Session state such as players, views and addresses is not stored with
// the object.
template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

ORVEX_IMPLEMENT_CLASS(NetworkManager)

void NetworkManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A zero or negative rate would make every frame a synchronisation pass.
    if (!(m_Sendrate > 0.0f))
    {
        // A NaN rate is replaced too, because it fails the comparison with zero.
        NET_ERROR("Invalid network send rate %g; using %g", double(m_Sendrate), double(kDefaultSendRate));
        m_Sendrate = kDefaultSendRate;
    }
    AdoptLoadedNetworkManager(*this);
}

void NetworkManager::SetScriptRPCInvoker(ScriptRPCInvoker invoker, void* user)
{
    m_Invoker = invoker;
    m_InvokerUser = user;
}

// Without a sink the message is dropped, so callers need not check for one.
void NetworkManager::Send(const char* message, const int* argument)
{
    if (m_Sink)
        m_Sink->SendNetworkMessage(message, argument);
}

// Ends any earlier session, then opens the port. The role is set only after that has worked, so a
// failed start leaves the peer not connected. Trouble with the facilitator or proxy does not
// change the result: the server runs without them.
bool NetworkManager::InitializeServer(int maxConnections, uint16_t port, const char* bindHost, bool useNat)
{
    // False keeps the incoming password, so one set before this call still applies to the new
    // server.
    Disconnect(0, false);
    if (!m_Peer.Startup(maxConnections, port, bindHost))
    {
        NET_ERROR("Failed to initialize network interface. Is the listen port already in use?");
        return false;
    }
    m_Role = kServer;
    m_PlayerID = 0;
    m_MaxConnections = maxConnections;
    // Switches on the bits of all groups; Disconnect had set them to 0.
    m_SendingEnabled = ~0u;
    // Batches of 50 view IDs, with player ID 0 both as the server's and as this peer's own.
    m_ViewIDAllocator.Initialize(50, m_MinimumAllocatableViewIDs, 0, 0);
    // The server owns the first batch itself.
    m_ViewIDAllocator.UseOwnBatch(m_ViewIDAllocator.AllocateBatch(0));
    NET_LOG(1, "Running as server. Player ID is 0.");
    // Must be set for ProcessPacket to recognise the facilitator's acceptance. Otherwise the
    // server would send the facilitator a client init request.
    m_UseNATPunchthrough = useNat;
    if (useNat)
        ConnectServerToFacilitator();
    if (m_UseProxy)
        ConnectToProxy();
    return true;
}

// A result of 0 means the request is under way. The role and player ID change only when
// ClientReceiveInit accepts the server's reply. -2 stands for a failed proxy connection, -3 for a
// peer that cannot start, an address that does not resolve or a refused connect call.
int NetworkManager::ConnectToServer(const std::string& host, uint16_t port, const std::string& password)
{
    if (!m_Peer.IsActive() && !m_Peer.Startup(0, 0))
        return -3;
    if (m_UseProxy)
    {
        // The proxy introduces us to the server once it accepts us.
        if (!NetPeer::ResolveAddress(host, port, m_ProxyTarget))
            return -3;
        if (!ConnectToProxy())
            return -2;
        NET_LOG(1, "Sent connect request to proxy at %s\n", NetworkAddressText(m_ProxyAddress).c_str());
        m_ServerPassword = password;
        NET_LOG(1, "Running as client. No player ID set yet.");
        return 0;
    }
    if (!m_Peer.Connect(host, port, password, kConnectAttempts, kConnectIntervalMs))
    {
        NET_ERROR("Failed to connect. This is caused by an incorrect parameters, internal error or too many "
                  "existing connections.");
        return -3;
    }
    m_ServerPassword = password;
    NET_LOG(1, "Running as client. No player ID set yet.");
    return 0;
}

// Shared by the connections to services. The caller's address is untouched when the host does not
// resolve, but it is already set when the connect call fails, so a false result does not tell
// which of the two happened.
bool NetworkManager::ConnectToService(const std::string& host, uint16_t port, NetAddress& address,
                                      const char* unresolved, const char* unreachable)
{
    NetAddress resolved;
    if (host.empty() || !NetPeer::ResolveAddress(host, port, resolved))
    {
        NET_ERROR("%s", unresolved);
        return false;
    }
    // Set before connecting so that the answer can be matched to this address.
    address = resolved;
    if (m_Peer.Connect(NetworkHostText(resolved), resolved.port, "", kConnectAttempts, kConnectIntervalMs))
        return true;
    NET_ERROR(unreachable, NetworkAddressText(resolved).c_str());
    return false;
}

// Ends the session and clears what belongs to it. It can be called when no session is running: the
// script message is then left out and the rest is reset again.
void NetworkManager::Disconnect(int timeoutMs, bool resetState)
{
    if (m_MasterServer)
    {
        m_MasterServer->UnregisterHost();
        m_MasterServer->CloseQueryConnection();
    }
    m_Peer.Shutdown(timeoutMs);
    m_MaxConnections = 0;
    // Must be tested before m_Role is reset below, since only a running session has an end to
    // announce.
    if (m_Role == kServer || m_Role == kClient)
        Send("OnDisconnectedFromServer", kNetDisconnection);
    if (resetState)
        m_Peer.SetIncomingPassword("");
    m_Players.clear();
    m_Role = kNotConnected;
    m_AwaitingClientInit = false;
    m_RefusedSenders.clear();
    m_UnhandledSenders.clear();
    m_QueueRunning = true;
    m_SendingEnabled = 0;
    m_LevelPrefix = 0;
    m_RPCBuffer.clear();
    m_ServerAddress = NetAddress::Unassigned();
    m_ServerPassword.clear();
    m_UseNATPunchthrough = false;
    m_ConnectingToNATTargets = false;
    m_NATTargetGUID.clear();
    m_ProxyAddress = NetAddress::Unassigned();
    m_ProxyRelayPort = 0;
    // The same value that FindPlayerID returns for an unknown address.
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_UsedInitIndices.clear();
    m_ViewIDAllocator.Clear();
    m_LastSendTime = -1.0;
    // The views stay registered across sessions. Only the record of what was sent and received is
    // cleared, so that the next session does not build on states its players have never seen.
    for (View& view : m_Views)
    {
        view.initialStateSent.clear();
        view.lastSentState.clear();
        view.lastReceivedState.Clear();
        view.receivedInitialState = false;
    }
}

// The limit is the largest signed 16-bit value.
void NetworkManager::SetLevelPrefix(int prefix)
{
    if (prefix < 0 || prefix > 32767)
    {
        NET_ERROR("Level prefix %d is out of range (0 to 32767); it stays %d", prefix, m_LevelPrefix);
        return;
    }
    m_LevelPrefix = prefix;
}

void NetworkManager::NetworkOnApplicationQuit()
{
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    // The manager outlives the game session: the next one starts from the defaults.
    SetFacilitator("", 50005);
    m_ConnectionTester.reset();
    m_ConnectionTestResult = ConnectionTester::kUndetermined;
    SetProxy("", 10746);
    m_UseProxy = false;
}

// One pass of the network: expire a stale ping attempt, handle the waiting packets, advance a
// connection test, then send view states, so that what goes out already reflects what came in.
void NetworkManager::NetworkUpdate()
{
    m_Packet = {};
    UpdateInternalAddressAttempt();
    // The flag is read again before each packet. A handler that pauses the queue therefore stops
    // the loop after its own packet, and the rest wait in the peer.
    while (m_QueueRunning && m_Peer.Receive(m_Packet))
    {
        const uint8_t id = PacketMessageID(m_Packet.data);
        // Comes before the master server test, so packets from that address are held to the same
        // rule.
        if (IsForgedNotice(id))
            DropForgedNotice(id);
        else if (m_MasterServer && m_Packet.sender == m_MasterServer->GetAddress())
            m_MasterServer->ProcessPacket(m_Packet);
        else
            ProcessPacket(id);
        // Handlers read the packet from this member, so nothing of it may remain for code that
        // runs outside the loop.
        m_Packet = {};
    }
    if (m_ConnectionTester)
        m_ConnectionTestResult = m_ConnectionTester->Update(GetTimeSinceStartup());
    if (m_Peer.IsActive())
        SynchronizeStates();
}

// Can be called repeatedly to poll. A running test is never restarted, not even with forceTest;
// its latest result is returned. A finished result is reused until forceTest asks for a new one.
int NetworkManager::TestConnection(const std::string& testerHost, uint16_t testerPort, bool natTest, bool forceTest)
{
    if (m_ConnectionTester && !m_ConnectionTester->IsFinished())
        return m_ConnectionTestResult;
    if (!forceTest && m_ConnectionTestResult != ConnectionTester::kUndetermined)
        return m_ConnectionTestResult;
    NetAddress tester;
    if (testerHost.empty() || !NetPeer::ResolveAddress(testerHost, testerPort, tester))
    {
        NET_ERROR("Cannot resolve connection tester address, make sure you are connected to the internet before "
                  "running the connection test.");
        m_ConnectionTestResult = ConnectionTester::kError;
        return m_ConnectionTestResult;
    }
    // Released first because the new tester is built before the assignment replaces the old one,
    // and the two would otherwise exist at the same time.
    m_ConnectionTester.reset();
    m_ConnectionTester =
        std::make_unique<ConnectionTester>(tester, natTest, GetExternalPort(), GetTimeSinceStartup(), m_DebugLevel);
    m_ConnectionTestResult = m_ConnectionTester->GetStatus();
    return m_ConnectionTestResult;
}

// Notices such as a lost connection are made by the local network layer, so one that arrived from
// a remote system is refused. Facilitator results do arrive from outside and pass only if the
// sender is the known facilitator.
bool NetworkManager::IsForgedNotice(uint8_t id) const
{
    if (!m_Packet.remote)
        return false;
    if (IsNetKitNotice(id))
        return true;
    // The facilitator's results come as data, over its own connection only.
    return IsNetFacilitatorMessage(id) &&
           (m_FacilitatorAddress.IsUnassigned() || m_Packet.sender != m_FacilitatorAddress);
}

void NetworkManager::DropForgedNotice(uint8_t id)
{
    if (FirstRefusalFrom(m_Packet.sender))
        WarningStringFormat("Dropped a packet from %s that starts with the network layer's own message ID %d; "
                            "further refused packets from it are dropped silently",
                            NetworkAddressText(m_Packet.sender).c_str(), int(id));
}

bool NetworkManager::FirstRefusalFrom(const NetAddress& sender)
{
    // One warning per sender: a flood of refused packets must not flood the log.
    constexpr size_t kMaxRemembered = 64;
    // The list is shared by forged notices and refused init messages, so a sender warned about for
    // one is silent for the others. After 64 senders no new one is reported until Disconnect
    // empties the list.
    if (m_RefusedSenders.size() >= kMaxRemembered ||
        std::find(m_RefusedSenders.begin(), m_RefusedSenders.end(), sender) != m_RefusedSenders.end())
        return false;
    m_RefusedSenders.push_back(sender);
    return true;
}

// Uses its own list, so that a sender already warned about for a refused packet still gets its one
// line here.
bool NetworkManager::FirstUnhandledFrom(const NetAddress& sender)
{
    constexpr size_t kMaxRemembered = 64;
    if (m_UnhandledSenders.size() >= kMaxRemembered ||
        std::find(m_UnhandledSenders.begin(), m_UnhandledSenders.end(), sender) != m_UnhandledSenders.end())
        return false;
    m_UnhandledSenders.push_back(sender);
    return true;
}

// The code is the ID of the message that caused the failure or a negative number such as -5 for
// unanswered pings.
void NetworkManager::ReportFailedToConnect(const char* error, int code)
{
    NET_ERROR("%s", error);
    Send("OnFailedToConnect", code);
}

void NetworkManager::ProcessPacket(uint8_t id)
{
    // Each returns true when it has dealt with the packet, which then must not reach the switch.
    if (ProcessFacilitatorPacket(id) || ProcessProxyPacket(id))
        return;
    // The sender as text, made only for the lines that name it: most packets are state updates.
    const auto sender = [this] { return NetworkAddressText(m_Packet.sender); };
    switch (id)
    {
    case 1:
        break;
    case kNetRPC:
        // Runs the registered receivers, among them ReceiveInstantiate and ReceiveDestroy. An
        // empty text means no error.
        if (std::string error = m_Peer.HandleRPC(m_Packet); !error.empty())
            NET_ERROR("%s", error.c_str());
        break;
    case kNetConnectionAccepted:
    {
        // The facilitator is not a game server, so it must not be sent a client init request or
        // become m_ServerAddress.
        if (m_UseNATPunchthrough && m_Packet.sender == m_FacilitatorAddress)
        {
            if (IsServer())
                NET_LOG(1, "Connected to facilitator at %s\n", sender().c_str());
            else
                RequestPunchthrough();
            break;
        }
        BitStream request;
        request.WriteUInt8(kMsgClientInitRequest);
        // ServerAcceptClient reads this number as the protocol version and logs it.
        request.WriteInt32(1);
        // ClientReceiveInit accepts a reply only from this address, and only while
        // m_AwaitingClientInit is set.
        m_ServerAddress = m_Packet.sender;
        if (m_Peer.Send(request, NetReliability::kReliableOrdered, 0, m_ServerAddress))
            m_AwaitingClientInit = !IsServer();
        else
            NET_ERROR("Failed to send client init to server.");
        NET_LOG(1, "Connected to %s\n", sender().c_str());
        break;
    }
    case kNetConnectionAttemptFailed:
        NET_ERROR("The connection request to %s failed. Are you sure the server can be connected to?", sender().c_str());
        Send("OnFailedToConnect", int(id));
        break;
    case kNetNewIncomingConnection:
        // Only the host is compared, so the tester may call back from a different port.
        if (m_ConnectionTester && !m_ConnectionTester->IsFinished() &&
            m_Packet.sender.host == m_ConnectionTester->GetTesterAddress().host)
        {
            // The tester reached our port: that is the whole answer.
            m_ConnectionTester->ReachedByTester();
            m_ConnectionTestResult = m_ConnectionTester->GetStatus();
            m_Peer.CloseConnection(m_Packet.sender, false);
        }
        else if (IsServer())
            NET_LOG(1, "New connection established (%s)", sender().c_str());
        else
        {
            m_Peer.CloseConnection(m_Packet.sender, true);
            NET_ERROR("New incoming connection but not a server.");
        }
        break;
    case kNetNoFreeIncomingConnections:
        ReportFailedToConnect("The system we attempted to connect to is not accepting new connections.", id);
        break;
    case kNetDisconnection:
    case kNetConnectionLost:
        // Asked first, because a lost facilitator connection must not be taken for a lost player.
        if (ProcessFacilitatorDisconnection())
            break;
        if (IsServer())
        {
            // Logged before the removal, after which the lookup would give -1.
            NET_LOG(1, "A client has disconnected from this server. Player ID %d, IP %s", FindPlayerID(m_Packet.sender),
                    sender().c_str());
            RemovePlayer(m_Packet.sender);
        }
        else
        {
            LogString("The server has disconnected from the client. Most likely the server has shut down.");
            ClientLostServer(id);
        }
        break;
    case kNetInvalidPassword:
        ReportFailedToConnect("The remote system is using a password and has refused our connection because we did "
                              "not set the correct password.",
                              id);
        break;
    case kNetUnconnectedPong:
        NetworkLogLine(false, "Received pong from %s", sender().c_str());
        // Only an address we pinged may decide where the password goes.
        if (m_ConnectingToNATTargets && IsNATTarget(m_Packet.sender))
        {
            // Cleared before connecting, so that the pongs of the other targets do not start
            // further connections.
            m_ConnectingToNATTargets = false;
            ConnectToServer(NetworkHostText(m_Packet.sender), m_Packet.sender.port, m_ServerPassword);
        }
        break;
    case kMsgStateUpdate:
    case kMsgInitialState:
        ReceiveStateUpdate();
        break;
    case kMsgClientInit:
        ClientReceiveInit();
        break;
    case kMsgRemoveRPCs:
        ReceiveRemoveRPCs();
        break;
    case kMsgClientInitRequest:
        ServerAcceptClient();
        break;
    default:
        // One line per sender: random packets must not flood the log.
        if (FirstUnhandledFrom(m_Packet.sender))
            NET_ERROR("Unhandled message %d from %s; further unhandled messages from it are dropped silently", int(id),
                      sender().c_str());
        break;
    }
}

// Turns a connection into a player: it makes the record, hands out a player ID and view ID
// batches, replies, replays the buffered calls and tells scripts last.
void NetworkManager::ServerAcceptClient()
{
    if (!IsServer())
        return;
    BitStream in = PacketBody();
    int32_t protocol = 0;
    if (!in.ReadInt32(protocol))
    {
        NET_ERROR("Dropped a short client init request from %s", NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    NET_LOG(2, "Network protocol version %d connected", protocol);
    // One player per connection: a repeated request would hand out another
    // player ID and more view-ID batches and replay the buffered calls.
    if (const PlayerRecord* known = FindPlayer(m_Packet.sender))
    {
        if (FirstRefusalFrom(m_Packet.sender))
            WarningStringFormat("Ignored a repeated client init request from %s, which is player %d already; "
                                "further refused packets from it are dropped silently",
                                NetworkAddressText(m_Packet.sender).c_str(), known->playerID);
        return;
    }
    PlayerRecord record;
    // Counts up from 0, the server's own ID, so the first client is player 1. IDs of players who
    // leave are not handed out again in the session, unlike the init index below.
    record.playerID = ++m_HighestPlayerID;
    record.initIndex = AllocateInitIndex();
    record.address = m_Packet.sender;
    record.guidText = m_Packet.senderGuid;
    record.relayed = m_HandlingRelayed;
    if (record.relayed)
        NET_LOG(1, "Registering new proxied client %s", NetworkAddressText(record.address).c_str());
    m_Players.push_back(record);

    ClientInitMessage init;
    init.serverPlayerID = m_PlayerID;
    init.clientPlayerID = record.playerID;
    init.batchSize = m_ViewIDAllocator.GetBatchSize();
    // Rounds up to whole batches. With size 50, a minimum of 100 gives 99 / 50 + 1 = 2 batches,
    // and 101 gives 3. Even a minimum of 0 gives one batch.
    int batches = (m_MinimumAllocatableViewIDs - 1) / init.batchSize + 1;
    for (int i = 0; i < batches; ++i)
        init.batches.push_back(m_ViewIDAllocator.AllocateBatch(record.playerID));
    NET_LOG(2, "Allocated %d batches of size %d for player %d", batches, init.batchSize, record.playerID);
    BitStream reply;
    reply.WriteUInt8(kMsgClientInit);
    WriteClientInit(reply, init);
    if (SendToPlayer(reply, NetReliability::kReliableOrdered, m_Packet.sender))
        NET_LOG(1, "Sent initalization to player %d", record.playerID);
    else
        NET_ERROR("Failed to send initialization message to new client");
    // Comes after the init reply, which tells the client its player ID.
    SendBufferedRPCs(record);
    Send("OnPlayerConnected", record.playerID);
}

BitStream NetworkManager::PacketBody() const
{
    BitStream body(m_Packet.data.data(), m_Packet.data.size());
    // The offset counts bits, so 8 skips the one byte of the ID.
    body.SetReadOffset(8); // past the message ID
    return body;
}

// Completes the join. The message is read in full before any member changes, so a malformed one
// leaves the peer still waiting for a valid reply.
void NetworkManager::ClientReceiveInit()
{
    // Taken once, while connecting, and only from the server asked to join:
    // anyone else's would make this peer somebody's client.
    if (!m_AwaitingClientInit || m_Role != kNotConnected || m_Packet.sender != m_ServerAddress)
    {
        if (FirstRefusalFrom(m_Packet.sender))
            WarningStringFormat("Ignored a client init message from %s, which is not the server this peer is "
                                "joining; further refused packets from it are dropped silently",
                                NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    BitStream in = PacketBody();
    ClientInitMessage init;
    if (!ReadClientInit(in, init))
    {
        NET_ERROR("Dropped a malformed client init message from %s", NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    // The allocator must know the batch size and player IDs before batches are fed to it.
    m_ViewIDAllocator.Initialize(init.batchSize, m_MinimumAllocatableViewIDs, init.serverPlayerID, init.clientPlayerID);
    m_PlayerID = init.clientPlayerID;
    for (int32_t batch : init.batches)
        m_ViewIDAllocator.FeedBatch(batch);
    PlayerRecord server;
    server.playerID = init.serverPlayerID;
    server.address = m_Packet.sender;
    m_Players.push_back(server);
    m_AwaitingClientInit = false;
    // Set before the script message, so that a handler already sees a client with its player ID
    // and the server in the player list.
    m_Role = kClient;
    m_SendingEnabled = ~0u;
    Send("OnConnectedToServer", nullptr);
    NET_LOG(1, "Set player ID to %d\n", m_PlayerID);
}

// Leaves the peer running, so ConnectToServer can be called again without a new startup.
void NetworkManager::ClientLostServer(int reason)
{
    Send("OnDisconnectedFromServer", reason);
    m_Role = kNotConnected;
    m_AwaitingClientInit = false;
    m_Players.clear();
}

// The record is marked first and erased last, so it still exists while scripts handle
// "OnPlayerDisconnected".
void NetworkManager::RemovePlayer(const NetAddress& address)
{
    int playerID = FindPlayerID(address);
    if (playerID == -1)
    {
        NET_ERROR("A client which was not in the connected player list disconnected. ???");
        return;
    }
    for (PlayerRecord& r : m_Players)
        if (r.address == address)
            r.disconnected = true;
    Send("OnPlayerDisconnected", playerID);
    // Searches again from the start, as the script handler may have changed the list.
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (it->address != address)
            continue;
        // Frees the slot for the next player. A negative index means the record has none.
        if (it->initIndex >= 0 && size_t(it->initIndex) < m_UsedInitIndices.size())
            m_UsedInitIndices[size_t(it->initIndex)] = false;
        m_Players.erase(it);
        break;
    }
}

// Takes the lowest free slot, which keeps the per-view lists short. With slots used, free, used it
// returns 1; with none free it adds one at the end.
int NetworkManager::AllocateInitIndex()
{
    for (size_t i = 0; i < m_UsedInitIndices.size(); ++i)
        if (!m_UsedInitIndices[i])
        {
            m_UsedInitIndices[i] = true;
            // A reused index belongs to a new player, who has seen no state
            // yet and is in every view's scope.
            for (View& view : m_Views)
            {
                // A shorter list holds nothing for this index yet, so there is nothing to reset.
                if (i < view.initialStateSent.size())
                    view.initialStateSent[i] = false;
                if (i < view.scope.size())
                    view.scope[i] = true;
            }
            return int(i);
        }
    m_UsedInitIndices.push_back(true);
    return int(m_UsedInitIndices.size()) - 1;
}

int NetworkManager::FindPlayerID(const NetAddress& address) const
{
    const PlayerRecord* record = FindPlayer(address);
    return record ? record->playerID : -1;
}

// The pointer refers into m_Players and must not be kept past a change to that list.
const PlayerRecord* NetworkManager::FindPlayer(const NetAddress& address) const
{
    for (const PlayerRecord& r : m_Players)
        if (r.address == address)
            return &r;
    return nullptr;
}

NetAddress NetworkManager::AddressOfPlayer(int playerID) const
{
    for (const PlayerRecord& r : m_Players)
        if (r.playerID == playerID)
            return r.address;
    return NetAddress::Unassigned();
}

// Registering a known ID replaces the old view instead of adding a second one. Apart from the
// scope, the new view starts without any record of sent or received state.
void NetworkManager::AddView(const NetworkViewID& viewID, int group, INetworkStateSource* source,
                             int stateSynchronization)
{
    View view;
    // Copied now, because RemoveView destroys the old entry.
    if (View* old = FindViewQuiet(viewID))
        view.scope = old->scope; // a view re-registering keeps its scope
    RemoveView(viewID);
    view.viewID = viewID;
    view.group = group;
    view.source = source;
    view.stateSynchronization = stateSynchronization;
    m_Views.push_back(std::move(view));
}

// An unknown ID is no error. Pointers to the erased view become invalid.
void NetworkManager::RemoveView(const NetworkViewID& viewID)
{
    for (auto it = m_Views.begin(); it != m_Views.end(); ++it)
        if (it->viewID == viewID)
        {
            m_Views.erase(it);
            return;
        }
}

// For callers to whom a missing view is normal, such as AddView with a new ID. FindMutableView
// logs an error instead.
NetworkManager::View* NetworkManager::FindViewQuiet(const NetworkViewID& viewID)
{
    for (View& view : m_Views)
        if (view.viewID == viewID)
            return &view;
    return nullptr;
}

void NetworkManager::SetViewScope(View& view, size_t index, bool inScope)
{
    // Worked out before the resize, as the log line tells a new index from a changed one.
    const bool grown = index >= view.scope.size();
    if (grown)
        view.scope.resize(index + 1, false);
    view.scope[index] = inScope;
    NET_LOG(1, "%s %d is now %s scope for %s", grown ? "New scope index" : "Scope index", int(index),
            inScope ? "in" : "out of", view.viewID.ToString().c_str());
}

// A player index the view has not met yet counts as in scope. The answer is also stored, which is
// why the view is not const.
bool NetworkManager::ViewInScope(View& view, size_t index)
{
    if (index < view.scope.size())
        return view.scope[index];
    SetViewScope(view, index, true);
    return true;
}

// False when the view or the player is unknown, or when the player has no init index.
bool NetworkManager::SetScope(const NetworkViewID& viewID, int playerID, bool inScope)
{
    View* view = FindViewQuiet(viewID);
    for (const PlayerRecord& record : m_Players)
        if (view && record.playerID == playerID && record.initIndex >= 0)
        {
            SetViewScope(*view, size_t(record.initIndex), inScope);
            return true;
        }
    return false;
}

// Can extend the view's scope list through ViewInScope, so asking is not free of side effects. An
// unknown view or player counts as out of scope.
bool NetworkManager::InScope(const NetworkViewID& viewID, int playerID)
{
    View* view = FindViewQuiet(viewID);
    for (const PlayerRecord& record : m_Players)
        if (view && record.playerID == playerID && record.initIndex >= 0)
            return ViewInScope(*view, size_t(record.initIndex));
    return false;
}

// Tests for a view without the error line that FindView would log.
bool NetworkManager::HasView(const NetworkViewID& viewID) const
{
    for (const View& v : m_Views)
        if (v.viewID == viewID)
            return true;
    return false;
}

const NetworkManager::View* NetworkManager::FindView(const NetworkViewID& viewID) const
{
    // The cast lets both lookups share one search. The search changes nothing, and the result is
    // const again for the caller.
    return const_cast<NetworkManager*>(this)->FindMutableView(viewID);
}

// Callers must handle null, which comes with an error in the log. The pointer is good only until
// the view is removed or registered again.
NetworkManager::View* NetworkManager::FindMutableView(const NetworkViewID& viewID)
{
    for (View& v : m_Views)
        if (v.viewID == viewID)
            return &v;
    NET_ERROR("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str());
    return nullptr;
}

} // namespace Orvex
