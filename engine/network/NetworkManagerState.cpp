// State synchronisation: the timed pass that sends each owned view's state
// (complete to players who have not had it, changes to the others) and the
// receiving side, which accepts a view's state only from its owner.

#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
void NetworkManager::SynchronizeStates()
{
    double now = double(m_Peer.GetTime()) / 1000.0;
    if (!(now > m_LastSendTime + 1.0 / double(m_Sendrate)) || m_Players.empty())
        return;
    for (View& view : m_Views)
    {
        if (view.stateSynchronization == kSyncOff || !view.source || !GroupEnabled(m_SendingEnabled, view.group))
            continue;
        if (IsClient() && IsViewIDMine(view.viewID))
            SendState(view, m_ServerAddress, false);
        else if (IsServer())
            SendState(view, AddressOfPlayer(FindViewIDOwner(view.viewID)), true);
    }
    m_LastSendTime = now;
}

void NetworkManager::SendState(View& view, const NetAddress& target, bool broadcast)
{
    std::vector<NetAddress> updates, initials;
    for (const PlayerRecord& r : m_Players)
    {
        bool match = broadcast ? r.address != target : r.address == target;
        if (!match || r.disconnected || (IsServer() && !GroupEnabled(r.sendingEnabled, view.group)) ||
            r.initIndex < 0 || !ViewInScope(view, size_t(r.initIndex)))
            continue;
        size_t index = size_t(r.initIndex);
        if (index < view.initialStateSent.size() && view.initialStateSent[index])
        {
            updates.push_back(r.address);
            continue;
        }
        if (index >= view.initialStateSent.size())
            view.initialStateSent.resize(index + 1, false);
        view.initialStateSent[index] = true;
        initials.push_back(r.address);
    }
    bool delta = view.stateSynchronization == kSyncReliableDeltaCompressed;
    NetReliability reliability = delta ? NetReliability::kReliableOrdered : NetReliability::kUnreliableSequenced;
    // One stream and one output buffer serve every view of a pass.
    BitStream& stream = m_StateStream;
    std::vector<uint8_t>& output = m_SentStateScratch;
    if (!updates.empty() &&
        PackState(view, stream, delta ? &output : nullptr, delta ? &view.lastSentState : nullptr, kMsgStateUpdate))
    {
        for (const NetAddress& address : updates)
            if (!SendToPlayer(stream, reliability, address))
                NET_ERROR("Failed to send state update");
        NET_LOG(2, "Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                view.viewID.ToString().c_str());
        if (delta)
            view.lastSentState.swap(output);
    }
    if (initials.empty())
        return;
    const std::vector<uint8_t> noBase;
    PackState(view, stream, delta ? &output : nullptr, delta ? &noBase : nullptr, kMsgInitialState);
    for (const NetAddress& address : initials)
        if (!SendToPlayer(stream, NetReliability::kReliableOrdered, address))
            NET_ERROR("Failed to send initial update");
    NET_LOG(2, "Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
            view.viewID.ToString().c_str());
    if (delta)
        view.lastSentState.swap(output);
}

bool NetworkManager::PackState(View& view, BitStream& stream, std::vector<uint8_t>* output,
                               const std::vector<uint8_t>* base, uint8_t messageID)
{
    stream.Reset();
    if (IsClient() && m_UseProxy)
        stream.WriteUInt8(kMsgProxyClientMessage);
    stream.WriteUInt8(kNetTimestamp);
    stream.WriteUInt64(m_Peer.GetTime());
    stream.WriteUInt8(messageID);
    WriteNetworkViewID(stream, view.viewID);
    // The output is the scratch buffer, written over: it holds what the
    // kept state held the pass before, so it rarely grows.
    StatePacker packer(stream, false, base, output, StatePacker::kOverwrite);
    NetworkMessageInfo info{-1, 0, view.viewID};
    view.source->SerializeState(packer, info);
    return packer.HasWritten();
}

void NetworkManager::ReceiveStateUpdate()
{
    BitStream in(m_Packet.data.data(), m_Packet.data.size());
    // One reader goes through the header and on into the view's state, its
    // position never stored in the stream between them.
    BitStream::Reader reader(in, 0);
    uint8_t id = 0;
    uint64_t time = 0;
    NetworkViewID viewID;
    bool ok = reader.ReadUInt8(id);
    if (ok && id == kNetTimestamp)
        ok = reader.ReadUInt64(time) && reader.ReadUInt8(id);
    if (!ok || !ReadNetworkViewID(reader, viewID))
    {
        NET_ERROR("Dropped a short state update from %s", NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    View* view = FindMutableView(viewID);
    if (!view)
    {
        NET_ERROR("Received state update for view id' %s' but the NetworkView doesn't exist",
                  viewID.ToString().c_str());
        return;
    }
    const PlayerRecord* record = FindPlayer(m_Packet.sender);
    if (!record || !GroupEnabled(record->receivingEnabled, view->group))
    {
        NET_LOG(1, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                viewID.ToString().c_str(), view->group);
        return;
    }
    if (IsClient() && IsViewIDMine(viewID))
    {
        NET_LOG(0, "State update for an object this players owns has been received. Packet was ignored.");
        return;
    }
    if (IsClient() && m_Packet.sender != m_ServerAddress)
    {
        NET_ERROR("State update was received from someone else than the server. Packet was ignored. Sender was %s",
                  NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    // Only the owner of a view may change it on the server.
    if (IsServer() && FindViewIDOwner(viewID) != record->playerID)
    {
        NET_ERROR("State update for view '%s' from player %d, who does not own it. Packet was ignored.",
                  viewID.ToString().c_str(), record->playerID);
        return;
    }
    NetworkMessageInfo info{record->playerID, time, viewID};
    UnpackState(*view, in, reader, info, id);
}

void NetworkManager::UnpackState(View& view, BitStream& stream, BitStream::Reader& reader,
                                 const NetworkMessageInfo& info, uint8_t messageID)
{
    bool delta = view.stateSynchronization == kSyncReliableDeltaCompressed;
    const bool initial = messageID == kMsgInitialState;
    if (!initial && delta && !view.receivedInitialState)
    {
        NET_ERROR("Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                  view.viewID.ToString().c_str());
        return;
    }
    if (!view.source)
    {
        NET_LOG(0, "Receiving state for an object whose network view exists but the observed object no longer exists");
        return;
    }
    // A whole state the stream surely holds goes over the kept one in place.
    if (delta && view.source->ReceiveStateInPlace(reader, view.lastReceivedState, initial, info))
    {
        NET_LOG(2, "Received state update for view ID %s\n", view.viewID.ToString().c_str());
        if (initial)
            view.receivedInitialState = true;
        return;
    }
    // The values are read into a scratch copy (the observed kinds apply them
    // only when whole), and only a whole update becomes the delta base; an
    // initial state starts from an empty base. The packer reads the stream
    // from where the reader left off.
    stream.SetReadOffset(reader.Position());
    const std::vector<uint8_t> noBase;
    std::vector<uint8_t>& output = m_ReceivedStateScratch;
    StatePacker packer(stream, true, delta ? (initial ? &noBase : &view.lastReceivedState.Bytes()) : nullptr,
                       delta ? &output : nullptr, StatePacker::kOverwrite);
    view.source->SerializeState(packer, info);
    packer.FinishOutput();
    if (!packer.ReadOK())
    {
        NET_ERROR("State update for view ID %s ended early and was dropped; the view keeps its last state",
                  view.viewID.ToString().c_str());
        return;
    }
    NET_LOG(2, "Received state update for view ID %s\n", view.viewID.ToString().c_str());
    if (initial)
        view.receivedInitialState = true;
    if (delta)
        view.lastReceivedState.TakeBytes(output);
}

} // namespace Orvex
