/*
 * Runs the local peer's session on a NearbyNode and carries its events from the network thread to
 * the scripts' thread. The node's events fill three stores reached under m_Mutex: the connected
 * peers, the waiting connection changes and a block queue for each sender. The scripts' side
 * empties them through DeliverConnectionChanges and then GetMessageData, so a peer is reported
 * before its blocks are read. Sends look up peer ids in the first store and go straight to the
 * node. Callbacks and sends run outside the mutex, since they may take long or come back into the
 * session.
 */
#include "game/plugins/multiplayer/MultipeerSession.h"

#include "game/plugins/multiplayer/PeerChooser.h"

#include "engine/base/Log.h"

namespace game_plugins
{
using namespace Orvex;

namespace
{
// Kept outside the session, so they can be set before one exists and stay set when one replaces
// another.
std::atomic<PlayerStatusCallback> g_Connected{nullptr};
std::atomic<PlayerStatusCallback> g_Disconnected{nullptr};
} // namespace

MultipeerSession::MultipeerSession(nearby::NearbySettings settings, std::string displayName,
                                   std::string serviceType, int maximumPeers)
    : m_Settings(std::move(settings)), m_DisplayName(std::move(displayName)),
      m_ServiceType(std::move(serviceType)), m_MaximumPeers(maximumPeers)
{
}

MultipeerSession::~MultipeerSession()
{
    // The node's thread ends before the queues go; a chooser it shows
    // closes first.
    m_Browsing = false;
    // The network thread may be waiting in the chooser, inside the found event. Resetting the node
    // joins that thread, so the chooser has to close before it.
    m_Chooser.Close();
    m_Node.reset();
}

void MultipeerSession::SetPlayerConnectedCallback(PlayerStatusCallback callback)
{
    g_Connected = callback;
}

void MultipeerSession::SetPlayerDisconnectedCallback(PlayerStatusCallback callback)
{
    g_Disconnected = callback;
}

void MultipeerSession::ClearCallbacks()
{
    g_Connected = nullptr;
    g_Disconnected = nullptr;
}

// Makes and starts the node on first use. After a failed start m_Node stays null, so the next call
// tries again from the same settings.
bool MultipeerSession::EnsureNode()
{
    if (m_Node)
        return true;
    nearby::NearbyNode::Events events;
    // Runs on the network thread, which waits here for the player's answer. Returning true lets
    // the node connect to the peer.
    events.found = [this](const nearby::DiscoveredPeer& peer)
    {
        // Peers are found only once the node listens, after it is kept here.
        nearby::NearbyNode* node = m_Node.get();
        if (m_Chooser.Choose(peer.announcement.displayName, [this] { return m_Browsing.load(); },
                             [node, &peer] { return node != nullptr && node->StillHeard(peer); }) !=
            PeerChoice::Taken)
            return false;
        // The browser stops looking once it chose.
        m_Browsing = false;
        return true;
    };
    events.admit = [this](const nearby::PeerInfo&, bool outgoing)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A peer this side chose needs no advertising; one that comes in does. With a maximum of
        // 8, a peer is admitted while 7 are connected and refused at 8.
        return (outgoing || m_Advertising) && static_cast<int>(m_Peers.size()) < m_MaximumPeers;
    };
    events.connected = [this](const nearby::PeerInfo& peer) { PeerChanged(peer, true); };
    events.disconnected = [this](const nearby::PeerInfo& peer) { PeerChanged(peer, false); };
    events.received = [this](const nearby::PeerInfo& peer, const std::uint8_t* bytes, std::size_t length)
    { Received(peer, bytes, length); };
    auto node = std::make_unique<nearby::NearbyNode>(m_Settings, m_ServiceType, m_DisplayName, std::move(events));
    if (!node->Start())
        return false;
    m_Node = std::move(node);
    return true;
}

void MultipeerSession::StartAdvertising()
{
    if (m_Advertising || !EnsureNode())
        return;
    // Set before the node announces, because the admit event refuses incoming peers while this is
    // false.
    m_Advertising = true;
    m_Node->SetAnnouncing(true);
}

void MultipeerSession::StopAdvertising()
{
    // Peers already connected stay; only new incoming ones are refused from here on.
    m_Advertising = false;
    if (m_Node)
        m_Node->SetAnnouncing(false);
}

void MultipeerSession::StartBrowsing()
{
    if (!EnsureNode())
        return;
    m_Browsing = true;
    // Listening anew also makes the node forget whom it has heard, so peers offered before are
    // offered again. The flag is set first, as the found event hands it to the chooser.
    m_Node->SetListening(true);
}

// Network thread: the peer set changes now, the scripts hear of it on the main thread.
void MultipeerSession::PeerChanged(const nearby::PeerInfo& peer, bool connected)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (connected)
        m_Peers[peer.displayName] = peer.peerId;
    else
    {
        auto found = m_Peers.find(peer.displayName);
        // A late disconnect must not remove a newer peer of the same name. If Ann was peer 5 and
        // is now peer 9, the end of 5 changes nothing and is not reported.
        if (found == m_Peers.end() || found->second != peer.peerId)
            return;
        m_Peers.erase(found);
    }
    m_Changes.emplace_back(peer.displayName, connected);
}

void MultipeerSession::DeliverConnectionChanges()
{
    std::vector<std::pair<std::string, bool>> changes;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The swap takes the whole batch into a local, so the callbacks run without the lock and
        // the loop survives a callback that destroys the session. The name passed on is valid only
        // during the call.
        changes.swap(m_Changes);
    }
    for (const auto& [name, connected] : changes)
    {
        PlayerStatusCallback callback = connected ? g_Connected.load() : g_Disconnected.load();
        if (callback != nullptr)
            callback(name.c_str());
        else if (connected)
            LogString("playerConnectedCallback is nil. The peer was not configured properly on the script side.");
        else
            LogString("playerDisconnectedCallback is nil. The peer was not configured properly on the script side.");
    }
}

void MultipeerSession::Disconnect()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Nothing is added to m_Changes, and the node reports no disconnect for connections it
        // ends itself, so the scripts get no callback. Blocks already received can still be read.
        m_Peers.clear();
    }
    if (m_Node)
        m_Node->DisconnectAll();
}

std::vector<std::string> MultipeerSession::ConnectedPeers() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> names;
    for (auto& entry : m_Peers)
        names.push_back(entry.first);
    return names;
}

bool MultipeerSession::SendTo(std::int32_t peerId, const std::uint8_t* bytes, std::size_t length, int mode)
{
    // Any mode other than kReliable is sent as unreliable. A failed send leaves m_LastSendMode as
    // it was.
    if (!m_Node || !m_Node->Send(peerId, bytes, length, mode == kReliable))
        return false;
    m_LastSendMode = mode;
    return true;
}

void MultipeerSession::SendData(const std::uint8_t* bytes, std::size_t length, int mode)
{
    // The ids are copied so that no send holds m_Mutex: a reliable send can block on a slow peer,
    // while the network thread needs the mutex for its events. A peer that leaves in between just
    // fails its own send.
    std::vector<std::int32_t> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& entry : m_Peers)
            targets.push_back(entry.second);
    }
    for (std::int32_t peer : targets)
        SendTo(peer, bytes, length, mode);
}

void MultipeerSession::SendData(const std::uint8_t* bytes, std::size_t length, const std::vector<std::string>& peers,
                                int mode)
{
    std::vector<std::int32_t> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& name : peers)
        {
            // Names that are not connected are skipped, and a name listed twice gets the block
            // twice.
            auto found = m_Peers.find(name);
            if (found != m_Peers.end())
                targets.push_back(found->second);
        }
    }
    for (std::int32_t peer : targets)
        SendTo(peer, bytes, length, mode);
}

void MultipeerSession::Received(const nearby::PeerInfo& peer, const std::uint8_t* bytes, std::size_t length)
{
    ReceivedBlockQueue* queue = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The queue belongs to the name, not the connection: it outlasts a disconnect, and a peer
        // that returns under that name goes on filling it.
        std::unique_ptr<ReceivedBlockQueue>& slot = m_Received[peer.displayName];
        if (!slot)
            slot = std::make_unique<ReceivedBlockQueue>("Multipeer " + peer.displayName);
        queue = slot.get();
    }
    queue->Push(bytes, length);
}

std::int32_t MultipeerSession::GetMessageData(std::uint8_t** out)
{
    // The pointers stay valid after the lock is released, because queues are added to m_Received
    // but not removed while the session lives.
    std::vector<ReceivedBlockQueue*> queues;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& entry : m_Received)
            queues.push_back(entry.second.get());
    }
    for (ReceivedBlockQueue* queue : queues)
    {
        std::int32_t length = HandOverNextBlock(*queue, out);
        // Each call starts again at the first name, so a later peer's blocks wait until the
        // earlier queues have nothing to hand over.
        if (length > 0)
            return length;
    }
    return 0;
}
} // namespace game_plugins
