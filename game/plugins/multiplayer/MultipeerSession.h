#pragma once
// The native half of the peer-to-peer Wi-Fi transport: a session of the local
// peer with the peers it connected to, keyed by display name. Each sending
// peer has its own first-in first-out queue of received blocks (bounded,
// ReceivedBlockQueue). Connection changes reach the scripts through two
// function pointers they register.
//
// On this platform the session runs over the local network (NearbyNode): an
// advertising session announces its service type and takes the peers that
// connect; a browsing session offers the first peer it hears of the same
// service type and connects to it. Connection changes wait for the main
// thread: they are handed to the callbacks when the scripts next read a
// block, ahead of that peer's blocks.

#include "game/plugins/multiplayer/NearbyNode.h"
#include "game/plugins/multiplayer/PeerChooser.h"
#include "game/plugins/multiplayer/ReceivedBlockQueue.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace game_plugins
{
using PlayerStatusCallback = void (*)(const char* displayName);

class MultipeerSession
{
public:
    static constexpr int kReliable = 0;
    static constexpr int kUnreliable = 1;

    MultipeerSession(nearby::NearbySettings settings, std::string displayName, std::string serviceType,
                     int maximumPeers = 8);
    ~MultipeerSession();
    MultipeerSession(const MultipeerSession&) = delete;
    MultipeerSession& operator=(const MultipeerSession&) = delete;

    const std::string& DisplayName() const { return m_DisplayName; }

    // Advertising: browsers of the same service type find this session.
    void StartAdvertising();
    void StopAdvertising();
    bool IsAdvertising() const { return m_Advertising; }
    // Browsing: connects to the first peer of the same service type heard.
    void StartBrowsing();

    // Sends to every connected peer, or to the named ones that are connected.
    void SendData(const std::uint8_t* bytes, std::size_t length, int mode);
    void SendData(const std::uint8_t* bytes, std::size_t length, const std::vector<std::string>& peers, int mode);
    // The mode of the latest send that reached a peer; -1 before any.
    int LastSendMode() const { return m_LastSendMode; }

    // The first block of the first non-empty queue in name order.
    std::int32_t GetMessageData(std::uint8_t** out);
    // Hands the waiting connection changes to the callbacks (main thread).
    // A callback may end the session: nothing of it is touched after.
    void DeliverConnectionChanges();
    std::vector<std::string> ConnectedPeers() const;
    const nearby::NearbyNode* Node() const { return m_Node.get(); }

    // Leaves every peer; each of them is told once.
    void Disconnect();

    // The scripts' callbacks; cleared when a session stops.
    static void SetPlayerConnectedCallback(PlayerStatusCallback callback);
    static void SetPlayerDisconnectedCallback(PlayerStatusCallback callback);
    static void ClearCallbacks();

private:
    bool EnsureNode();
    void PeerChanged(const nearby::PeerInfo& peer, bool connected);
    void Received(const nearby::PeerInfo& peer, const std::uint8_t* bytes, std::size_t length);
    bool SendTo(std::int32_t peerId, const std::uint8_t* bytes, std::size_t length, int mode);

    nearby::NearbySettings m_Settings;
    std::string m_DisplayName;
    std::string m_ServiceType;
    int m_MaximumPeers;
    std::atomic<bool> m_Advertising{false};
    std::atomic<bool> m_Browsing{false};
    PeerChooser m_Chooser{"Browse for peers"};
    int m_LastSendMode = -1;
    mutable std::mutex m_Mutex;
    std::map<std::string, std::int32_t> m_Peers;
    std::map<std::string, std::unique_ptr<ReceivedBlockQueue>> m_Received;
    std::vector<std::pair<std::string, bool>> m_Changes;
    std::unique_ptr<nearby::NearbyNode> m_Node;
};

// The session the exported functions work on, or null.
MultipeerSession* CurrentMultipeerSession();
} // namespace game_plugins
