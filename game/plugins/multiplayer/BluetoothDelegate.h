#pragma once
// The native half of the Bluetooth transport. A delegate shows the peer
// picker, keeps the session with the chosen peer, sends byte blocks to it and
// keeps the blocks it receives in a first-in first-out buffer that the
// scripts drain. Its notifications go to the scene object named "Bluetooth".
//
// On this platform the session runs over the local network (NearbyNode):
// while the picker is open the delegate announces the session identifier
// and hears other pickers of the same identifier; the peer the picker takes
// is connected. Received blocks are bounded (ReceivedBlockQueue).

#include "game/plugins/multiplayer/NearbyNode.h"
#include "game/plugins/multiplayer/PeerChooser.h"
#include "game/plugins/multiplayer/ReceivedBlockQueue.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace game_plugins
{
class BluetoothDelegate
{
public:
    static constexpr const char* kDefaultSessionIdentifier = "bt_game_session";

    // (method, text) to the scripts; called on any thread.
    using MessageSink = std::function<void(const std::string& method, const std::string& text)>;

    explicit BluetoothDelegate(nearby::NearbySettings settings, MessageSink sink = {});
    ~BluetoothDelegate();
    BluetoothDelegate(const BluetoothDelegate&) = delete;
    BluetoothDelegate& operator=(const BluetoothDelegate&) = delete;

    // The process's delegate, made on first use with the host's settings.
    static BluetoothDelegate& SharedInstance();
    static bool SharedInstanceExists();

    void SetGameIDString(std::string identifier);
    const std::string& GetGameIDString() const { return m_SessionIdentifier; }

    // Opens the picker: announces this peer and offers the peers of the
    // same session identifier as they are found.
    void ShowPicker();
    bool IsPickerActive() const;
    void CancelPicker();

    // Mode 0 reliable, 1 unreliable; nothing without a session.
    void SendBTData(const std::uint8_t* bytes, std::size_t length, int mode);

    std::string GetPeerID() const { return std::to_string(m_Settings.peerId); }
    bool HasSession() const;
    std::size_t MessageCountInBuffer() const { return m_Buffer.Count(); }
    // The oldest block, removed; false when none waits.
    bool GetNextMessageFromBuffer(std::vector<std::uint8_t>& block) { return m_Buffer.Pop(block); }
    ReceivedBlockQueue& Buffer() { return m_Buffer; }
    // The local network node while the picker or a session is open, or null.
    const nearby::NearbyNode* Node() const { return m_Node.get(); }

    // Leaves the session; the peer is told, this side is not.
    void SessionTearDown();
    // Closes the picker quietly, tears the session down and empties the buffer.
    void EndSession();
    // Ends the shared delegate's session and releases it, so that the next
    // start begins with a fresh one.
    static void ReleaseShared();

private:
    bool Found(const nearby::DiscoveredPeer& peer);
    bool Admit(const nearby::PeerInfo& peer);
    void Connected(const nearby::PeerInfo& peer);
    void Disconnected(const nearby::PeerInfo& peer);
    void Unreached(const std::string& displayName);
    void ClosePicker();

    nearby::NearbySettings m_Settings;
    MessageSink m_Sink;
    std::string m_SessionIdentifier = kDefaultSessionIdentifier;
    mutable std::mutex m_Mutex;
    bool m_PickerActive = false;
    std::optional<std::int32_t> m_Peer;
    std::unique_ptr<nearby::NearbyNode> m_Node;
    // The node as its own events see it: it stays set until the node (and
    // with it its network thread) is gone.
    std::atomic<nearby::NearbyNode*> m_NodeForEvents{nullptr};
    ReceivedBlockQueue m_Buffer{"Bluetooth"};
    PeerChooser m_Chooser{"Choose a peer"};
};
} // namespace game_plugins
