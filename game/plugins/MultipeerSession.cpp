#include "game/plugins/MultipeerSession.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace game_plugins
{
using namespace Orvex;

namespace
{
std::mutex g_OpenMutex;
// Sessions advertising or browsing, waiting for a peer.
std::vector<MultipeerSession*> g_Open;

PlayerStatusCallback g_Connected = nullptr;
PlayerStatusCallback g_Disconnected = nullptr;

void Close(MultipeerSession* session)
{
    std::lock_guard<std::mutex> lock(g_OpenMutex);
    g_Open.erase(std::remove(g_Open.begin(), g_Open.end(), session), g_Open.end());
}
} // namespace

MultipeerSession::MultipeerSession(std::string displayName, std::string serviceType)
    : m_DisplayName(std::move(displayName)), m_ServiceType(std::move(serviceType))
{
}

MultipeerSession::~MultipeerSession()
{
    Close(this);
    Disconnect();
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

void MultipeerSession::StartAdvertising()
{
    if (m_Advertising)
        return;
    m_Advertising = true;
    if (MultipeerSession* browser = FindOpen(true))
        browser->Connect(*this);
}

void MultipeerSession::StopAdvertising()
{
    m_Advertising = false;
    if (!m_Browsing)
        Close(this);
}

void MultipeerSession::StartBrowsing()
{
    m_Browsing = true;
    if (MultipeerSession* advertiser = FindOpen(false))
        Connect(*advertiser);
}

// The first open session of the same service type on the other side (a
// browser for an advertiser, an advertiser for a browser); without one this
// session waits among the open ones.
MultipeerSession* MultipeerSession::FindOpen(bool browser)
{
    std::lock_guard<std::mutex> lock(g_OpenMutex);
    for (MultipeerSession* open : g_Open)
        if (open != this && (browser ? open->m_Browsing : open->m_Advertising) && open->m_ServiceType == m_ServiceType)
            return open;
    if (std::find(g_Open.begin(), g_Open.end(), this) == g_Open.end())
        g_Open.push_back(this);
    return nullptr;
}

// The browser chose a peer: the browser stops looking, both sides add the
// other and report it.
void MultipeerSession::Connect(MultipeerSession& peer)
{
    m_Browsing = false;
    if (!m_Advertising)
        Close(this);
    PeerChanged(peer, true);
    peer.PeerChanged(*this, true);
}

void MultipeerSession::PeerChanged(MultipeerSession& peer, bool connected)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (connected)
            m_Peers[peer.m_DisplayName] = &peer;
        else
            m_Peers.erase(peer.m_DisplayName);
    }
    PlayerStatusCallback callback = connected ? g_Connected : g_Disconnected;
    if (callback != nullptr)
        callback(peer.m_DisplayName.c_str());
    else if (connected)
        LogString("playerConnectedCallback is nil. The peer was not configured properly on the script side.");
    else
        LogString("playerDisconnectedCallback is nil. The peer was not configured properly on the script side.");
}

void MultipeerSession::Disconnect()
{
    std::map<std::string, MultipeerSession*> peers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        peers.swap(m_Peers);
    }
    for (auto& entry : peers)
        entry.second->PeerChanged(*this, false);
}

std::vector<std::string> MultipeerSession::ConnectedPeers() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> names;
    for (auto& entry : m_Peers)
        names.push_back(entry.first);
    return names;
}

void MultipeerSession::SendTo(MultipeerSession& peer, const std::uint8_t* bytes, std::size_t length, int mode)
{
    m_LastSendMode = mode;
    peer.ReceiveData(m_DisplayName, bytes, length);
}

void MultipeerSession::SendData(const std::uint8_t* bytes, std::size_t length, int mode)
{
    std::vector<MultipeerSession*> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& entry : m_Peers)
            targets.push_back(entry.second);
    }
    for (MultipeerSession* peer : targets)
        SendTo(*peer, bytes, length, mode);
}

void MultipeerSession::SendData(const std::uint8_t* bytes, std::size_t length, const std::vector<std::string>& peers,
                                int mode)
{
    std::vector<MultipeerSession*> targets;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& name : peers)
        {
            auto found = m_Peers.find(name);
            if (found != m_Peers.end())
                targets.push_back(found->second);
        }
    }
    for (MultipeerSession* peer : targets)
        SendTo(*peer, bytes, length, mode);
}

void MultipeerSession::ReceiveData(const std::string& from, const std::uint8_t* bytes, std::size_t length)
{
    ReceivedBlockQueue* queue = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::unique_ptr<ReceivedBlockQueue>& slot = m_Received[from];
        if (!slot)
            slot = std::make_unique<ReceivedBlockQueue>("Multipeer " + from);
        queue = slot.get();
    }
    queue->Push(bytes, length);
}

std::int32_t MultipeerSession::GetMessageData(std::uint8_t** out)
{
    std::vector<ReceivedBlockQueue*> queues;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& entry : m_Received)
            queues.push_back(entry.second.get());
    }
    for (ReceivedBlockQueue* queue : queues)
    {
        std::int32_t length = HandOverNextBlock(*queue, out);
        if (length > 0)
            return length;
    }
    return 0;
}
} // namespace game_plugins
