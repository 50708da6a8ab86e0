/*
 * Pairs two delegates of one process and hands byte blocks straight from one to the other.
 * ShowPicker either leaves a delegate waiting in a mutex-guarded list or connects it to one
 * already waiting under the same session identifier. Connected delegates hold raw pointers to each
 * other, so ending a session clears both sides, and the destructor ends it too. Sending pushes
 * into the peer's buffer, where blocks outlast the session unless they are popped or EndSession
 * clears them. Events leave through the sink as a method name and a text.
 */
#include "game/plugins/BluetoothDelegate.h"

#include "engine/base/Log.h"
#include "engine/player/ScriptMessageQueue.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace game_plugins
{
using namespace Orvex;

namespace
{
// Delegates whose picker is open, waiting for a peer.
std::mutex g_PickersMutex;
std::vector<BluetoothDelegate*> g_OpenPickers;

std::unique_ptr<BluetoothDelegate> g_Shared;

std::string NewPeerId()
{
    std::random_device device;
    std::uniform_int_distribution<std::int32_t> ids(1, 0x7fffffff);
    return std::to_string(ids(device));
}

void ClosePicker(BluetoothDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(g_PickersMutex);
    g_OpenPickers.erase(std::remove(g_OpenPickers.begin(), g_OpenPickers.end(), delegate), g_OpenPickers.end());
}
} // namespace

BluetoothDelegate::BluetoothDelegate(std::string peerId, MessageSink sink)
    : m_PeerId(std::move(peerId)), m_Sink(std::move(sink))
{
    if (!m_Sink)
        m_Sink = [](const std::string& method, const std::string& text)
        { QueueScriptMessage("Bluetooth", method.c_str(), text.c_str()); };
}

BluetoothDelegate::~BluetoothDelegate()
{
    // The picker list holds raw pointers, so this entry must go before the object does. The
    // teardown then clears the peer's pointer back to it.
    ClosePicker(this);
    SessionTearDown();
}

BluetoothDelegate& BluetoothDelegate::SharedInstance()
{
    if (!g_Shared)
        g_Shared = std::make_unique<BluetoothDelegate>(NewPeerId());
    return *g_Shared;
}

bool BluetoothDelegate::SharedInstanceExists()
{
    return g_Shared != nullptr;
}

void BluetoothDelegate::ReleaseShared()
{
    if (!g_Shared)
        return;
    g_Shared->EndSession();
    g_Shared.reset();
}

void BluetoothDelegate::SetGameIDString(std::string identifier)
{
    m_SessionIdentifier = std::move(identifier);
}

void BluetoothDelegate::ShowPicker()
{
    // Of two delegates on "bt_game_session", the first finds nobody, joins the list and returns;
    // the second finds it and connects. Connect must stay outside the lock's scope because
    // ClosePicker takes the same non-recursive mutex.
    BluetoothDelegate* chosen = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_PickersMutex);
        for (BluetoothDelegate* open : g_OpenPickers)
            if (open != this && open->m_SessionIdentifier == m_SessionIdentifier)
            {
                chosen = open;
                break;
            }
        if (chosen == nullptr)
        {
            m_PickerActive = true;
            // Showing an open picker again must not list the delegate twice.
            if (std::find(g_OpenPickers.begin(), g_OpenPickers.end(), this) == g_OpenPickers.end())
                g_OpenPickers.push_back(this);
            return;
        }
    }
    Connect(*chosen);
}

bool BluetoothDelegate::IsPickerActive() const
{
    return m_PickerActive;
}

void BluetoothDelegate::CancelPicker()
{
    if (!m_PickerActive)
        return;
    ClosePicker(this);
    m_PickerActive = false;
    m_Sink("PlayerDismissedPeerPicker", "");
    LogString("PeerPickerControllerDidCancel ()");
}

// A new session replaces the old one; both sides learn their own id first,
// then the peer's.
void BluetoothDelegate::Connect(BluetoothDelegate& peer)
{
    // Old sessions end before the new pointers are set, so a former third partner hears
    // BTPeerDisconnected and keeps no pointer to either side.
    SessionTearDown();
    peer.SessionTearDown();
    ClosePicker(this);
    ClosePicker(&peer);
    m_Peer = &peer;
    peer.m_Peer = this;
    for (BluetoothDelegate* side : {this, &peer})
    {
        side->m_PickerActive = false;
        side->m_Sink("SetPeerID", side->m_PeerId);
        side->m_Sink("BTPeerConnected", side->m_Peer->m_PeerId);
    }
}

bool BluetoothDelegate::HasSession() const
{
    return m_Peer != nullptr;
}

void BluetoothDelegate::SendBTData(const std::uint8_t* bytes, std::size_t length, int /*mode*/)
{
    // Both modes arrive in order here; unreliable sends are simply not
    // retried by a real link.
    if (m_Peer == nullptr || (bytes == nullptr && length > 0))
        return;
    m_Peer->ReceiveData(bytes, length);
}

void BluetoothDelegate::ReceiveData(const std::uint8_t* bytes, std::size_t length)
{
    m_Buffer.Push(bytes, length);
}

void BluetoothDelegate::PeerLeft(const std::string& peerId)
{
    m_Peer = nullptr;
    LogStringFormat("%s disconnected", peerId.c_str());
    m_Sink("BTPeerDisconnected", peerId);
}

void BluetoothDelegate::SessionTearDown()
{
    if (m_Peer == nullptr)
        return;
    LogString("TEAR DOWN");
    BluetoothDelegate* peer = m_Peer;
    // Cleared before the peer is told. PeerLeft drops the peer's own pointer instead of calling
    // back here, so the teardown does not bounce between the sides, and only the other side's sink
    // gets BTPeerDisconnected.
    m_Peer = nullptr;
    peer->PeerLeft(m_PeerId);
}

void BluetoothDelegate::EndSession()
{
    ClosePicker(this);
    m_PickerActive = false;
    SessionTearDown();
    m_Buffer.Clear();
}
} // namespace game_plugins
