#pragma once

// The engine's multiplayer manager: owns the process's network peer, takes
// and dispatches incoming packets once per frame, keeps the player table,
// the local player ID, the view-ID allocator and the server's buffer of
// RPCs for players that join later, and tells scripts about connection
// events through a message sink. The server hands each new client a player
// ID and view-ID batches (message 129) and relays script RPCs by mode.
// Saved with the project's global managers: its send rate, debug level and
// the prefabs network instantiation may create. Main thread only; nothing
// here throws.

#include "engine/base/MemoryLabels.h"
#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"
#include "engine/network/ConnectionTester.h"
#include "engine/network/KeptState.h"
#include "engine/network/NetworkMessages.h"
#include "engine/network/StatePacker.h"
#include "engine/network/ViewIDAllocator.h"
#include "platform/network/NetPeer.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
class GameObject;
class MasterServerInterface;

// The saved prefab map of network instantiation: a GUID names the same
// prefab on every peer.
struct NetworkPrefabGUID
{
    uint32_t data[4] = {};

    static const char* GetTypeString() { return "GUID"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(data[0], "data[0]");
        transfer.Transfer(data[1], "data[1]");
        transfer.Transfer(data[2], "data[2]");
        transfer.Transfer(data[3], "data[3]");
    }
};

struct NetworkPrefabMap
{
    std::vector<std::pair<NetworkPrefabGUID, PPtr<GameObject>>> entries;

    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(entries);
    }
};

// Receives the manager's script notices ("OnPlayerConnected" with a player
// ID, "OnConnectedToServer" without argument, ...).
class INetworkMessageSink
{
public:
    virtual ~INetworkMessageSink() = default;
    virtual void SendNetworkMessage(const char* message, const int* argument) = 0;
};

struct NetworkMessageInfo
{
    int senderPlayerID = -1;
    uint64_t timestamp = 0; // ms, in our clock
    NetworkViewID viewID;
};

// Invokes a script RPC on the scripts of the view's game object; the stream
// is positioned at the arguments.
using ScriptRPCInvoker = void (*)(void* user, const std::string& name, BitStream& arguments,
                                  const NetworkMessageInfo& info);

// The observed state of a view: writes or reads its values through the
// packer, in the same order on both ends.
class INetworkStateSource
{
public:
    virtual ~INetworkStateSource() = default;
    virtual void SerializeState(StatePacker& packer, const NetworkMessageInfo& info) = 0;
    // The common delta receive without a packer: reads the state over kept
    // (the view's last received state; overEmpty, over none, as a first
    // update) from the reader that read its message's header, updating kept
    // in place, and applies it. False, reading and changing nothing, when it
    // cannot: the state then goes through SerializeState.
    virtual bool ReceiveStateInPlace(BitStream::Reader& reader, KeptState& kept, bool overEmpty,
                                     const NetworkMessageInfo& info)
    {
        (void)reader, (void)kept, (void)overEmpty, (void)info;
        return false;
    }
};

// Creates and destroys networked objects on this peer. Instantiate makes the
// prefab with the given GUID (component index 255: its game object) and gives
// its network views the view IDs in order; false when it cannot.
class INetworkPrefabs
{
public:
    virtual ~INetworkPrefabs() = default;
    virtual bool Instantiate(const uint32_t (&guid)[4], int componentIndex, const float (&position)[3],
                             const float (&rotation)[4], const std::vector<NetworkViewID>& viewIDs, int group,
                             const NetworkMessageInfo& info) = 0;
    virtual void Destroy(const NetworkViewID& viewID) = 0;
};

struct PlayerRecord
{
    int playerID = -1;
    int initIndex = 0;
    NetAddress address;
    uint32_t receivingEnabled = ~0u;
    uint32_t sendingEnabled = ~0u;
    bool disconnected = false;
    bool relayed = false; // reached through the proxy
    std::string guidText;
};

struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int playerID = -1;
    int group = 0;
    BitStream stream; // the whole RPC payload
};

class NetworkManager : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(NetworkManager, GlobalGameManager, kNetworkManagerClassID)
public:
    enum Role
    {
        kNotConnected = 0,
        kServer = 1,
        kClient = 2,
    };

    // Tests and hosts build one directly; the player loads the saved one.
    explicit NetworkManager(MemoryLabel label = kMemNetwork, ObjectCreationMode mode = kCreateObjectDefault);
    ~NetworkManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Hands the loaded settings and prefab map to the running network module.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    const NetworkPrefabMap& GetSavedPrefabs() const { return m_AssetToPrefab; }
    NetworkPrefabMap& GetSavedPrefabs() { return m_AssetToPrefab; }

    void SetMessageSink(INetworkMessageSink* sink) { m_Sink = sink; }
    void SetScriptRPCInvoker(ScriptRPCInvoker invoker, void* user);
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    int GetDebugLevel() const { return m_DebugLevel; }

    // Starts a server on 127.0.0.1 (or bindHost) with the given player limit;
    // false when the peer cannot start. With useNat the server keeps a
    // connection to the NAT facilitator, restored whenever it drops.
    bool InitializeServer(int maxConnections, uint16_t port, const char* bindHost = "127.0.0.1", bool useNat = false);
    void SetIncomingPassword(const std::string& password) { m_Peer.SetIncomingPassword(password); }
    bool IsPasswordProtected() const { return !m_Peer.GetIncomingPassword().empty(); }
    // 0, -2 when the proxy (in use) cannot be reached, or -3 when the
    // connection cannot be started.
    int ConnectToServer(const std::string& host, uint16_t port, const std::string& password);
    void Disconnect(int timeoutMs, bool resetState);
    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;

    enum StateSynchronization
    {
        kSyncOff = 0,
        kSyncReliableDeltaCompressed = 1,
        kSyncUnreliable = 2,
    };

    // Views known to this peer, by ID and group; a view with a state source
    // and synchronisation on sends its state at the send rate when this peer
    // owns it (a server sends every view a client does not own).
    void AddView(const NetworkViewID& viewID, int group, INetworkStateSource* source = nullptr,
                 int stateSynchronization = kSyncReliableDeltaCompressed);
    void RemoveView(const NetworkViewID& viewID);
    bool HasView(const NetworkViewID& viewID) const;
    // Whether the view's state goes to the player; every player is in scope
    // until taken out. False when the view or player is unknown.
    bool SetScope(const NetworkViewID& viewID, int playerID, bool inScope);
    bool InScope(const NetworkViewID& viewID, int playerID);
    int FindViewIDOwner(const NetworkViewID& viewID) const { return m_ViewIDAllocator.FindOwner(viewID); }
    bool IsViewIDMine(const NetworkViewID& viewID) const { return FindViewIDOwner(viewID) == m_PlayerID; }

    void RegisterScriptRPC(const std::string& name);
    // Sends (and where the mode includes this peer, invokes) a script RPC.
    bool SendScriptRPC(const std::string& name, const NetworkViewID& viewID, int mode, const BitStream& arguments,
                       int targetPlayer = -1);
    void RemoveRPCs(int playerID, const NetworkViewID& viewID, uint32_t groupMask);

    void SetPrefabs(INetworkPrefabs* prefabs) { m_Prefabs = prefabs; }
    // A fresh view ID of this peer's batches; the zero view ID when none is
    // left. A client asks the server for another batch when it runs low.
    NetworkViewID AllocateViewID();
    // Creates the prefab here and on every peer (buffered for later players).
    bool NetworkInstantiate(const uint32_t (&guid)[4], int componentIndex, const float (&position)[3],
                            const float (&rotation)[4], const std::vector<NetworkViewID>& viewIDs, int group);
    // Destroys the view's object here and on every peer.
    void NetworkDestroy(const NetworkViewID& viewID);

    // Packets from the master server's address go to it instead of the manager.
    void SetMasterServer(MasterServerInterface* master) { m_MasterServer = master; }
    MasterServerInterface* GetMasterServer() const { return m_MasterServer; }
    void SendNetworkMessage(const char* message, int argument) { Send(message, &argument); }
    int GetMaxConnections() const { return m_MaxConnections; }
    // 0 while the peer is not running.
    int GetExternalPort() const { return m_Peer.IsActive() ? m_Peer.GetExternalAddress().port : 0; }

    // The NAT facilitator: its host is a setting with no default.
    void SetFacilitator(const std::string& host, uint16_t port = 50005);
    // Connects to the server with that GUID through the facilitator, which
    // opens both sides' address translation: 0, or -3 when the facilitator
    // cannot be reached.
    int ConnectThroughFacilitator(const std::string& targetGuid, const std::string& password);
    const std::string& GetFacilitatorHost() const { return m_FacilitatorHost; }
    uint16_t GetFacilitatorPort() const { return m_FacilitatorPort; }
    bool IsNATPunchthroughEnabled() const { return m_UseNATPunchthrough; }
    // The master server moved the facilitator: the old connection is closed
    // (its disconnection is then ignored) and, when one was open, the new
    // facilitator is connected.
    void ChangeFacilitator(const NetAddress& address);
    // A master server the host was redirected away from; its disconnection is ignored.
    void SetOldMasterServerAddress(const NetAddress& address) { m_OldMasterServerAddress = address; }
    // Tries a NAT target's internal addresses: each is pinged and the first
    // to answer is connected to; none answering within five seconds gives
    // "OnFailedToConnect" -5. 0, or -3 when no address could be pinged.
    int ConnectToInternalAddresses(const std::vector<std::string>& hosts, uint16_t port, const std::string& password);

    // The relay proxy: its host is a setting with no default. A server that
    // uses it registers with it on start and takes the players it relays.
    void SetProxy(const std::string& host, uint16_t port = 10746);
    void SetUseProxy(bool use) { m_UseProxy = use; }
    bool GetUseProxy() const { return m_UseProxy; }
    int GetProxyRelayPort() const { return m_ProxyRelayPort; }
    const std::string& GetProxyHost() const { return m_ProxyHost; }
    uint16_t GetProxyPort() const { return m_ProxyPort; }

    // Starts a reachability test against the tester (its host is a setting
    // with no default) or answers the running or last one's status; a
    // finished test is repeated only when forced.
    int TestConnection(const std::string& testerHost, uint16_t testerPort, bool natTest, bool forceTest);
    int GetConnectionTestResult() const { return m_ConnectionTestResult; }

    // Given to the scene view IDs of levels loaded from now on, so views of
    // two levels do not share IDs; back to 0 when the session ends.
    // 0 to 32767 (what a scene view ID can carry); another value is refused.
    void SetLevelPrefix(int prefix);
    int GetLevelPrefix() const { return m_LevelPrefix; }

    void SetSendRate(float rate) { m_Sendrate = rate > 0 ? rate : m_Sendrate; }
    float GetSendRate() const { return m_Sendrate; }

    int GetRole() const { return m_Role; }
    bool IsServer() const { return m_Role == kServer; }
    bool IsClient() const { return m_Role == kClient; }
    int GetPlayerID() const { return m_PlayerID; }
    int GetPlayerCount() const { return int(m_Players.size()); }
    std::vector<PlayerRecord> CopyPlayers() const { return m_Players; }
    int FindPlayerID(const NetAddress& address) const;
    NetAddress AddressOfPlayer(int playerID) const;
    size_t GetRPCBufferSize() const { return m_RPCBuffer.size(); }
    const ViewIDAllocator& GetViewIDAllocator() const { return m_ViewIDAllocator; }
    NetPeer& GetPeer() { return m_Peer; }
    uint64_t GetTimestamp() const { return m_Peer.GetTime(); }

private:
    struct View
    {
        NetworkViewID viewID;
        int group = 0;
        INetworkStateSource* source = nullptr;
        int stateSynchronization = kSyncReliableDeltaCompressed;
        std::vector<uint8_t> lastSentState;
        KeptState lastReceivedState;
        std::vector<bool> initialStateSent; // by init index
        std::vector<bool> scope;            // by init index; beyond it: in scope
        bool receivedInitialState = false;
    };

    void ProcessPacket(uint8_t id);
    // A packet the sender sent that starts with the ID of a notice of this
    // peer's own (14 to 23, 28) or of a facilitator's result (68 to 74, from
    // anyone but the facilitator): it is dropped, with one warning per sender.
    bool IsForgedNotice(uint8_t id) const;
    void DropForgedNotice(uint8_t id);
    // True the first time a packet of the sender is refused (its warning is
    // logged then), false afterwards.
    bool FirstRefusalFrom(const NetAddress& sender);
    // The same for messages of an ID no handler takes.
    bool FirstUnhandledFrom(const NetAddress& sender);
    // The packet being dispatched, positioned after its message ID.
    BitStream PacketBody() const;
    void SynchronizeStates();
    void SendState(View& view, const NetAddress& target, bool broadcast);
    bool PackState(View& view, BitStream& stream, std::vector<uint8_t>* output, const std::vector<uint8_t>* base,
                   uint8_t messageID);
    void ReceiveStateUpdate();
    // The reader has read the message's header from the stream.
    void UnpackState(View& view, BitStream& stream, BitStream::Reader& reader, const NetworkMessageInfo& info,
                     uint8_t messageID);
    View* FindMutableView(const NetworkViewID& viewID);
    void ReportFailedToConnect(const char* error, int code);
    // Packets 69 to 74 from the facilitator; false for any other packet.
    bool ProcessFacilitatorPacket(uint8_t id);
    // Packets 136 and 135 and the proxy's connection; false for others.
    bool ProcessProxyPacket(uint8_t id);
    // False when the proxy cannot be resolved or reached.
    bool ConnectToProxy();
    // Resolves a service's host (a setting with no default) into address and
    // connects to it without a password; false, reporting the service's own
    // error (unreachable takes the address), when either fails.
    bool ConnectToService(const std::string& host, uint16_t port, NetAddress& address, const char* unresolved,
                          const char* unreachable);
    void SendProxyClientInit();
    // Sends to a player directly, or inside message 134 through the proxy.
    bool SendToPlayer(const uint8_t* data, size_t size, NetReliability reliability, const NetAddress& to);
    bool SendToPlayer(const BitStream& message, NetReliability reliability, const NetAddress& to)
    {
        return SendToPlayer(message.Data(), message.BytesUsed(), reliability, to);
    }
    bool SendRPCToPlayer(const std::string& name, const BitStream& payload, const uint64_t* timestamp,
                         const NetAddress& to);
    void RequestPunchthrough();
    // The server's own connection to the facilitator (no password).
    bool ConnectServerToFacilitator();
    // 19 or 20 from a facilitator, an old facilitator or an old master
    // server; false for any other sender.
    bool ProcessFacilitatorDisconnection();
    void UpdateInternalAddressAttempt();
    bool IsNATTarget(const NetAddress& address) const;
    void ServerAcceptClient();
    void ClientReceiveInit();
    void ClientLostServer(int reason);
    void RemovePlayer(const NetAddress& address);
    int AllocateInitIndex();
    void ReceiveRemoveRPCs();
    void RemoveBufferedRPCs(int playerID, const NetworkViewID& viewID, uint32_t groupMask);
    static void ReceiveScriptRPC(const NetRPCParameters& params);
    static void ReceiveInstantiate(const NetRPCParameters& params);
    static void ReceiveDestroy(const NetRPCParameters& params);
    static void ReceiveRequestViewIDBatch(const NetRPCParameters& params);
    static void ReceiveViewIDBatch(const NetRPCParameters& params);
    bool InstantiateFromStream(BitStream& payload, int senderPlayerID, uint64_t timestamp);
    struct InstantiatePayload
    {
        int32_t group = 0;
        uint32_t guid[4] = {};
        int component = 255;
        float values[7] = {}; // position, rotation
        std::vector<NetworkViewID> viewIDs;
    };
    static bool DecodeInstantiate(BitStream& payload, InstantiatePayload& out);
    void ForgetBufferedView(const NetworkViewID& viewID);
    void HandleScriptRPC(const NetRPCParameters& params);
    void RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group, uint64_t timestamp,
                  const NetAddress& sender, const BitStream& payload);
    void SendRPCToPlayers(const std::string& name, const BitStream& payload, const NetAddress& excluded,
                          uint64_t timestamp, int group);
    void RelayRPCToTarget(const std::string& name, const BitStream& payload, int targetPlayer);
    void SendBufferedRPCs(const PlayerRecord& record);
    void Invoke(const std::string& name, BitStream& arguments, const NetworkMessageInfo& info);
    const View* FindView(const NetworkViewID& viewID) const;
    View* FindViewQuiet(const NetworkViewID& viewID);
    void SetViewScope(View& view, size_t index, bool inScope);
    bool ViewInScope(View& view, size_t index);
    const PlayerRecord* FindPlayer(const NetAddress& address) const;
    void Send(const char* message, const int* argument);
    void Send(const char* message, int argument) { Send(message, &argument); }

    NetPeer m_Peer;
    NetPacket m_Packet;
    bool m_QueueRunning = true;
    // Set once the client init request went to the server being joined; only
    // that server's answer (129) is taken, once.
    bool m_AwaitingClientInit = false;
    std::vector<NetAddress> m_RefusedSenders;
    std::vector<NetAddress> m_UnhandledSenders;
    // Scratch of the synchronisation pass and of arriving states, reused.
    BitStream m_StateStream;
    std::vector<uint8_t> m_SentStateScratch;
    std::vector<uint8_t> m_ReceivedStateScratch;
    int m_Role = kNotConnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    int m_DebugLevel = 0;
    int m_LevelPrefix = 0;
    uint32_t m_SendingEnabled = 0;
    NetAddress m_ServerAddress;
    std::string m_ServerPassword;
    std::list<BufferedRPC> m_RPCBuffer;
    std::vector<PlayerRecord> m_Players;
    std::vector<bool> m_UsedInitIndices;
    std::list<View> m_Views;
    float m_Sendrate = 15.0f;
    double m_LastSendTime = -1.0;
    ViewIDAllocator m_ViewIDAllocator;
    INetworkMessageSink* m_Sink = nullptr;
    MasterServerInterface* m_MasterServer = nullptr;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    std::string m_FacilitatorHost;
    uint16_t m_FacilitatorPort = 50005;
    NetAddress m_FacilitatorAddress;
    bool m_UseNATPunchthrough = false;
    NetAddress m_OldFacilitatorAddress;
    NetAddress m_OldMasterServerAddress;
    bool m_ConnectingToNATTargets = false;
    std::vector<NetAddress> m_NATTargets; // the addresses pinged; only their pongs count
    double m_NATTargetsStartTime = 0.0;   // seconds since start-up
    bool m_UseProxy = false;
    std::string m_ProxyHost;
    uint16_t m_ProxyPort = 10746;
    NetAddress m_ProxyAddress;
    NetAddress m_ProxyTarget; // a proxied client's server
    int m_ProxyRelayPort = 0;
    // Set while a message relayed by the proxy is being handled.
    bool m_HandlingRelayed = false;
    std::string m_NATTargetGUID;
    int m_ConnectionTestResult = ConnectionTester::kUndetermined;
    INetworkPrefabs* m_Prefabs = nullptr;
    NetworkPrefabMap m_AssetToPrefab;
    int m_MaxConnections = 0;
    ScriptRPCInvoker m_Invoker = nullptr;
    void* m_InvokerUser = nullptr;
};

} // namespace Orvex
