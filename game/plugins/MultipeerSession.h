#pragma once
// The native half of the peer-to-peer Wi-Fi transport: a session of the local
// peer with the peers it connected to, keyed by display name. Each sending
// peer has its own first-in first-out queue of received blocks (bounded,
// ReceivedBlockQueue). Connection changes reach the scripts through two
// function pointers they register.
//
// The sessions here are the process's own: a browsing session connects to
// the first advertising session of the same service type.

#include "game/plugins/ReceivedBlockQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game_plugins
{
using PlayerStatusCallback = void (*)(const char* displayName);

class MultipeerSession
{
public:
    static constexpr int kReliable = 0;
    static constexpr int kUnreliable = 1;

    MultipeerSession(std::string displayName, std::string serviceType);
    ~MultipeerSession();
    MultipeerSession(const MultipeerSession&) = delete;
    MultipeerSession& operator=(const MultipeerSession&) = delete;

    const std::string& DisplayName() const { return m_DisplayName; }

    // Advertising: browsers of the same service type find this session.
    void StartAdvertising();
    void StopAdvertising();
    bool IsAdvertising() const { return m_Advertising; }
    // Browsing: connects to the first advertising session of the same
    // service type, now or when one starts advertising.
    void StartBrowsing();

    // Sends to every connected peer, or to the named ones that are connected.
    void SendData(const std::uint8_t* bytes, std::size_t length, int mode);
    void SendData(const std::uint8_t* bytes, std::size_t length, const std::vector<std::string>& peers, int mode);
    // The mode of the latest send that reached a peer; -1 before any.
    int LastSendMode() const { return m_LastSendMode; }

    void ReceiveData(const std::string& from, const std::uint8_t* bytes, std::size_t length);
    // The first block of the first non-empty queue in name order.
    std::int32_t GetMessageData(std::uint8_t** out);
    std::vector<std::string> ConnectedPeers() const;

    // Leaves every peer; each is told once.
    void Disconnect();

    // The scripts' callbacks; cleared when a session stops.
    static void SetPlayerConnectedCallback(PlayerStatusCallback callback);
    static void SetPlayerDisconnectedCallback(PlayerStatusCallback callback);
    static void ClearCallbacks();

private:
    MultipeerSession* FindOpen(bool browser);
    void Connect(MultipeerSession& peer);
    void PeerChanged(MultipeerSession& peer, bool connected);
    void SendTo(MultipeerSession& peer, const std::uint8_t* bytes, std::size_t length, int mode);

    std::string m_DisplayName;
    std::string m_ServiceType;
    bool m_Advertising = false;
    bool m_Browsing = false;
    int m_LastSendMode = -1;
    mutable std::mutex m_Mutex;
    std::map<std::string, MultipeerSession*> m_Peers;
    std::map<std::string, std::unique_ptr<ReceivedBlockQueue>> m_Received;
};

// The session the exported functions work on, or null.
MultipeerSession* CurrentMultipeerSession();
} // namespace game_plugins
