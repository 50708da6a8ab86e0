#pragma once

// Announces a running server on the master server and fetches the hosts of
// a game type. Registration goes over the network manager's own peer, so it
// lives as long as that connection; queries use a peer of their own. Results
// and failures reach scripts as "OnMasterServerEvent",
// "OnFailedToConnectToMasterServer" and "OnDisconnectedFromMasterServer"
// through the manager's message sink. The master server's host is a setting
// with no default. Main thread only.

#include "engine/core/managers/GameManager.h"
#include "engine/network/MasterServerMessages.h"
#include "platform/network/NetPeer.h"

#include <string>
#include <vector>

namespace Orvex
{
class NetworkManager;

struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> ip;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string hostTag;
};

// The global manager of class 155 (manager slot 14), made by the player
// with the other global managers; it works through the network manager the
// module hands out. Tests bind one to a manager of their own.
class MasterServerInterface : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, kMasterServerInterfaceClassID)
public:
    enum Event
    {
        kRegistrationFailedGameType = 0,
        kRegistrationFailedGameName = 1,
        kRegistrationFailedNoServer = 2,
        kRegistrationSucceeded = 3,
        kHostListReceived = 4,
    };

    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    explicit MasterServerInterface(NetworkManager& manager);
    ~MasterServerInterface() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void SetMasterServerAddress(const std::string& host, uint16_t port = 23466);
    const NetAddress& GetAddress() const { return m_Address; }
    const std::string& GetMasterServerHost() const { return m_MasterHost; }
    uint16_t GetMasterServerPort() const { return m_MasterPort; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool IsDedicatedServer() const { return m_DedicatedServer; }
    void ClearHostList() { m_HostList.clear(); }

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void UnregisterHost();
    void CloseQueryConnection();
    void NetworkUpdate() override;
    void NetworkOnApplicationQuit() override;
    // A packet from the master server, on the query peer or the manager's peer.
    void ProcessPacket(const NetPacket& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    int GetRowIdentifier() const { return m_RowIdentifier; }
    bool IsRegistered() const { return m_Registered; }

private:
    // The bound manager, else the module's; null before the module starts.
    NetworkManager* FindManager() const;
    // Only after an entry point found one.
    NetworkManager& Manager() const { return *FindManager(); }
    int GetDebugLevel() const;
    bool Resolve();
    bool EnsureConnected();
    bool UpdateHostData();
    void SendHostUpdate();
    void SendRegistration(int32_t rowIdentifier);
    void ReceiveHostList(BitStream& stream);
    void Redirect(BitStream& stream);
    double Now() const;

    NetworkManager* m_BoundManager = nullptr;
    NetPeer m_QueryPeer;
    std::string m_MasterHost;
    uint16_t m_MasterPort = 23466;
    NetAddress m_Address;
    bool m_RegistrationPending = false;
    bool m_QueryPending = false;
    std::string m_GameType, m_GameName, m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowIdentifier = -1;
    bool m_Registered = false;
    double m_LastUpdateTime = -1000.0;
    double m_LastQueryTime = 0;
    int m_UpdateRate = 10;
    bool m_DedicatedServer = false;
    std::vector<MasterCell> m_HostCells;
};

// The manager in slot 14, or null.
MasterServerInterface* GetMasterServerInterface();

} // namespace Orvex
