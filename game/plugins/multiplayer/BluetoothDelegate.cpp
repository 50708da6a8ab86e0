/*
 * Runs a session with one peer over a NearbyNode, from the open picker to the teardown. ShowPicker
 * builds a node whose events call back into this object, possibly on the network thread: Found
 * asks the player, Admit decides on entry, and Connected and Disconnected record the peer and tell
 * the scripts through m_Sink. m_Mutex guards m_PickerActive and m_Peer, and is released before any
 * call to the node, the chooser or the sink.
 */
#include "game/plugins/multiplayer/BluetoothDelegate.h"

#include "game/plugins/multiplayer/PeerChooser.h"

#include "engine/base/Log.h"
#include "engine/player/ScriptMessageQueue.h"

namespace game_plugins
{
using namespace Orvex;

namespace
{
std::unique_ptr<BluetoothDelegate> g_Shared;
} // namespace

BluetoothDelegate::BluetoothDelegate(nearby::NearbySettings settings, MessageSink sink)
    : m_Settings(std::move(settings)), m_Sink(std::move(sink))
{
    if (!m_Sink)
        m_Sink = [](const std::string& method, const std::string& text)
        { QueueScriptMessage("Bluetooth", method.c_str(), text.c_str()); };
}

BluetoothDelegate::~BluetoothDelegate()
{
    ClosePicker();
    m_Chooser.Close();
    m_Node.reset();
    // Resetting a unique_ptr empties it before the object is destroyed, so events still running at
    // that time use m_NodeForEvents, which is cleared only once the node is gone.
    m_NodeForEvents = nullptr;
}

BluetoothDelegate& BluetoothDelegate::SharedInstance()
{
    if (!g_Shared)
        g_Shared = std::make_unique<BluetoothDelegate>(nearby::NearbySettings::FromEnvironment());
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
    // Ending the session first disconnects the peer while the node still lives; the destructor
    // alone does not call DisconnectAll.
    g_Shared->EndSession();
    g_Shared.reset();
}

void BluetoothDelegate::SetGameIDString(std::string identifier)
{
    m_SessionIdentifier = std::move(identifier);
}

void BluetoothDelegate::ShowPicker()
{
    // Each picker starts a fresh node for the session identifier; an open
    // session ends first.
    EndSession();
    nearby::NearbyNode::Events events;
    events.found = [this](const nearby::DiscoveredPeer& peer) { return Found(peer); };
    events.admit = [this](const nearby::PeerInfo& peer, bool) { return Admit(peer); };
    events.connected = [this](const nearby::PeerInfo& peer) { Connected(peer); };
    events.disconnected = [this](const nearby::PeerInfo& peer) { Disconnected(peer); };
    events.received = [this](const nearby::PeerInfo&, const std::uint8_t* bytes, std::size_t length)
    { m_Buffer.Push(bytes, length); };
    events.unreached = [this](const std::string& displayName) { Unreached(displayName); };
    auto node = std::make_unique<nearby::NearbyNode>(m_Settings, m_SessionIdentifier, m_Settings.displayName,
                                                     std::move(events));
    // A node that fails to start is discarded, leaving the picker inactive and m_Node null.
    if (!node->Start())
        return;
    {
        // The flag and the node pointers are set before the node listens and announces, because
        // events may follow at once: Admit refuses every peer while the flag is false, and Found
        // needs the pointer for StillHeard.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_PickerActive = true;
    }
    m_Node = std::move(node);
    m_NodeForEvents = m_Node.get();
    m_Node->SetListening(true);
    m_Node->SetAnnouncing(true);
}

bool BluetoothDelegate::IsPickerActive() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PickerActive;
}

void BluetoothDelegate::ClosePicker()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_PickerActive = false;
    }
    // Only announcing and listening stop; the node itself stays up, because a session just
    // connected goes on using it.
    if (nearby::NearbyNode* node = m_NodeForEvents)
    {
        node->SetAnnouncing(false);
        node->SetListening(false);
    }
}

void BluetoothDelegate::CancelPicker()
{
    // A picker that already closed for another reason, such as a connection, is not reported as
    // dismissed by the player.
    if (!IsPickerActive())
        return;
    ClosePicker();
    m_Sink("PlayerDismissedPeerPicker", "");
    LogString("PeerPickerControllerDidCancel ()");
}

// Network thread: the picker offers the peer; taking it connects.
bool BluetoothDelegate::Found(const nearby::DiscoveredPeer& peer)
{
    nearby::NearbyNode* node = m_NodeForEvents;
    // The two callbacks tell the chooser whether the picker is still open and whether the peer is
    // still heard. The second holds peer by reference, so it must not be used after Found returns.
    const PeerChoice choice = m_Chooser.Choose(
        peer.announcement.displayName, [this] { return IsPickerActive(); },
        [node, &peer] { return node != nullptr && node->StillHeard(peer); });
    if (choice == PeerChoice::Taken)
        return true;
    // A peer that stopped looking leaves the picker open for another.
    if (choice == PeerChoice::Gone)
    {
        LogStringFormat("%s stopped looking; the picker looks on", peer.announcement.displayName.c_str());
        return false;
    }
    // Declined; a picker closed meanwhile stays closed quietly.
    CancelPicker();
    return false;
}

// The player took a peer that stopped looking meanwhile: the picker,
// still open, looks on, and the player is told.
void BluetoothDelegate::Unreached(const std::string& displayName)
{
    // Another peer may have connected in the meantime, and then the player needs no notice.
    if (HasSession())
        return;
    LogStringFormat("%s stopped looking before it was reached; the picker looks on", displayName.c_str());
    m_Chooser.TellGone(displayName, [this] { return IsPickerActive() && !HasSession(); });
}

// One session: only an open picker takes a peer.
bool BluetoothDelegate::Admit(const nearby::PeerInfo&)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PickerActive && !m_Peer;
}

// Both sides learn their own id first, then the peer's.
void BluetoothDelegate::Connected(const nearby::PeerInfo& peer)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Peer = peer.peerId;
    }
    ClosePicker();
    m_Sink("SetPeerID", GetPeerID());
    m_Sink("BTPeerConnected", std::to_string(peer.peerId));
}

void BluetoothDelegate::Disconnected(const nearby::PeerInfo& peer)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // An empty optional differs from every id, so this also returns after SessionTearDown has
        // cleared m_Peer. That is why this side's own teardown sends no BTPeerDisconnected.
        if (m_Peer != peer.peerId)
            return;
        m_Peer.reset();
    }
    LogStringFormat("%d disconnected", peer.peerId);
    m_Sink("BTPeerDisconnected", std::to_string(peer.peerId));
}

bool BluetoothDelegate::HasSession() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Peer.has_value();
}

void BluetoothDelegate::SendBTData(const std::uint8_t* bytes, std::size_t length, int mode)
{
    std::optional<std::int32_t> peer;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        peer = m_Peer;
    }
    // A null pointer is accepted only with length 0, which sends an empty block.
    if (!peer || !m_Node || (bytes == nullptr && length > 0))
        return;
    // Mode 0 is reliable; every other value, not just 1, goes out unreliably.
    m_Node->Send(*peer, bytes, length, mode == 0);
}

void BluetoothDelegate::SessionTearDown()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Peer)
            return;
        // Cleared before DisconnectAll, so that a disconnect event it causes no longer matches in
        // Disconnected.
        m_Peer.reset();
    }
    LogString("TEAR DOWN");
    if (m_Node)
        m_Node->DisconnectAll();
}

void BluetoothDelegate::EndSession()
{
    ClosePicker();
    // The node's thread may wait in the chooser for a player who is gone.
    m_Chooser.Close();
    // Has to come before the node is reset, since it needs the node to disconnect the peer.
    SessionTearDown();
    m_Node.reset();
    m_NodeForEvents = nullptr;
    // Emptied last, because the node's received event can add blocks until the node is gone.
    m_Buffer.Clear();
}
} // namespace game_plugins
