#pragma once
// The native half of the Bluetooth transport. A delegate shows the peer
// picker, keeps the session with the chosen peer, sends byte blocks to it and
// keeps the blocks it receives in a first-in first-out buffer that the
// scripts drain. Its notifications go to the scene object named "Bluetooth".
//
// The session here is the process's own: two delegates whose pickers are open
// for the same session identifier pick each other. Received blocks are
// bounded (ReceivedBlockQueue).

#include "game/plugins/ReceivedBlockQueue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game_plugins
{
class BluetoothDelegate
{
public:
    static constexpr const char* kDefaultSessionIdentifier = "bt_game_session";

    // (method, text) to the scripts.
    using MessageSink = std::function<void(const std::string& method, const std::string& text)>;

    explicit BluetoothDelegate(std::string peerId, MessageSink sink = {});
    ~BluetoothDelegate();
    BluetoothDelegate(const BluetoothDelegate&) = delete;
    BluetoothDelegate& operator=(const BluetoothDelegate&) = delete;

    // The process's delegate, made on first use.
    static BluetoothDelegate& SharedInstance();
    static bool SharedInstanceExists();

    void SetGameIDString(std::string identifier);
    const std::string& GetGameIDString() const { return m_SessionIdentifier; }

    // Opens the picker; a delegate whose picker is open for the same
    // session identifier becomes the peer of this one.
    void ShowPicker();
    bool IsPickerActive() const;
    void CancelPicker();

    // Mode 0 reliable, 1 unreliable; nothing without a session.
    void SendBTData(const std::uint8_t* bytes, std::size_t length, int mode);
    void ReceiveData(const std::uint8_t* bytes, std::size_t length);

    std::string GetPeerID() const { return m_PeerId; }
    bool HasSession() const;
    std::size_t MessageCountInBuffer() const { return m_Buffer.Count(); }
    // The oldest block, removed; false when none waits.
    bool GetNextMessageFromBuffer(std::vector<std::uint8_t>& block) { return m_Buffer.Pop(block); }
    ReceivedBlockQueue& Buffer() { return m_Buffer; }

    void SessionTearDown();
    // Tears the session down and empties the buffer.
    void EndSession();
    // Ends the shared delegate's session and releases it, so that the next
    // start begins with a fresh one.
    static void ReleaseShared();

private:
    void Connect(BluetoothDelegate& peer);
    void PeerLeft(const std::string& peerId);

    std::string m_PeerId;
    MessageSink m_Sink;
    std::string m_SessionIdentifier = kDefaultSessionIdentifier;
    bool m_PickerActive = false;
    BluetoothDelegate* m_Peer = nullptr;
    ReceivedBlockQueue m_Buffer{"Bluetooth"};
};
} // namespace game_plugins
