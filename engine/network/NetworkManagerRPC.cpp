// Script remote procedure calls: sending by mode, the server's relaying and
// buffering, and removal of buffered calls.

#include "engine/base/Log.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
namespace
{

// Each call builds a new stream that starts at the first bit of the received data. The byte count
// is rounded up, so 13 bits take (13 + 7) / 8 = 2 bytes, while the exact bit count keeps the
// padding out of the arguments.
BitStream PayloadOf(const NetRPCParameters& params)
{
    return BitStream(params.input, (params.bitCount + 7) / 8, params.bitCount);
}
} // namespace

void NetworkManager::RegisterScriptRPC(const std::string& name)
{
    // The `this` given here comes back as params.user, which ReceiveScriptRPC casts, so the
    // manager must outlive the registration.
    m_Peer.RegisterRPC(name, &NetworkManager::ReceiveScriptRPC, this);
}

void NetworkManager::ReceiveScriptRPC(const NetRPCParameters& params)
{
    static_cast<NetworkManager*>(params.user)->HandleScriptRPC(params);
}

// The arguments stream must already stand past the header, at the first argument. Without an
// invoker the call is dropped and nothing is logged.
void NetworkManager::Invoke(const std::string& name, BitStream& arguments, const NetworkMessageInfo& info)
{
    if (m_Invoker)
        m_Invoker(m_InvokerUser, name, arguments, info);
}

// Reads the header, then either forwards a targeted call or, once the view and the sender's group
// pass, relays it and runs it here. A call that fails those two checks is neither relayed nor
// buffered.
void NetworkManager::HandleScriptRPC(const NetRPCParameters& params)
{
    BitStream payload = PayloadOf(params);
    ScriptRPCHeader header;
    if (!ReadScriptRPCHeader(payload, header))
    {
        NET_ERROR("Dropped a malformed RPC '%s' from %s", params.name, NetworkAddressText(params.sender).c_str());
        return;
    }
    NET_LOG(2, "Received RPC '%s'- mode %d - sender %s", params.name, header.mode & 3,
            NetworkAddressText(params.sender).c_str());
    if ((header.mode & 3) == kRPCTarget && header.hasTarget)
    {
        if (!IsServer())
            return;
        BitStream relayed;
        // The header is rewritten without its target, so the receiving player runs the call
        // instead of taking this branch again. The payload stands just past the old header, so
        // WriteRemaining appends the arguments alone.
        ScriptRPCHeader forward = header;
        forward.hasTarget = false;
        WriteScriptRPCHeader(relayed, forward);
        relayed.WriteRemaining(payload);
        RelayRPCToTarget(params.name, relayed, header.targetPlayer);
        return;
    }
    const View* view = FindView(header.viewID);
    if (!view)
    {
        NET_ERROR("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", params.name,
                  header.viewID.ToString().c_str());
        return;
    }
    // An unknown sender is handled like a disabled group; the code below relies on this test when
    // it uses the record.
    const PlayerRecord* sender = FindPlayer(params.sender);
    if (!sender || !GroupEnabled(sender->receivingEnabled, view->group))
    {
        NET_LOG(1, "RPC %s is ignored since the group of the network view is disabled.", params.name);
        return;
    }
    int group = view->group;
    // The payload has been read past its header by now, so a fresh stream is relayed, whose header
    // the receivers can parse. Relaying before Invoke also puts these sends ahead of any that the
    // script makes.
    RelayRPC(params.name, header.mode, header.viewID, group, params.timestamp, params.sender, PayloadOf(params));
    NetworkMessageInfo info{sender->playerID, params.timestamp, header.viewID};
    Invoke(params.name, payload, info);
}

// Does the server's share of a call from a client. "Others" and "all" send to the same players:
// the sender is left out of both, because for "all" it has already run the call in SendScriptRPC.
// Mode 6 (4 + 2) is therefore sent to the other players and also stored.
void NetworkManager::RelayRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group,
                              uint64_t timestamp, const NetAddress& sender, const BitStream& payload)
{
    if (!IsServer())
        return;
    NET_LOG(2, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), mode & 3,
            NetworkAddressText(sender).c_str());
    if ((mode & 3) == kRPCOthers || (mode & 3) == kRPCAll)
        SendRPCToPlayers(name, payload, sender, timestamp, group);
    if (mode & kRPCBuffered)
    {
        // The payload is kept with its header, so a replayed call is parsed like a live one. The
        // sender's player ID is what RemoveBufferedRPCs later matches.
        m_RPCBuffer.push_back({name, viewID, FindPlayerID(sender), group, payload});
        NET_LOG(1, "Added RPC '%s' to buffer.", name.c_str());
    }
}

void NetworkManager::SendRPCToPlayers(const std::string& name, const BitStream& payload, const NetAddress& excluded,
                                      uint64_t timestamp, int group)
{
    for (const PlayerRecord& r : m_Players)
    {
        if (r.address == excluded || !GroupEnabled(r.sendingEnabled, group) || r.disconnected)
            continue;
        // A failed send is logged and the loop goes on, so one player's failure does not keep the
        // call from the rest.
        if (!SendRPCToPlayer(name, payload, &timestamp, r.address))
            NET_ERROR("Couldn't send RPC function '%s'\n", name.c_str());
    }
}

void NetworkManager::RelayRPCToTarget(const std::string& name, const BitStream& payload, int targetPlayer)
{
    NetAddress address = AddressOfPlayer(targetPlayer);
    if (address.IsUnassigned())
    {
        NET_ERROR("Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(), targetPlayer);
        return;
    }
    // A forwarded call is stamped with the time of forwarding; RelayRPC passes on the timestamp it
    // was given.
    uint64_t now = m_Peer.GetTime();
    if (!SendRPCToPlayer(name, payload, &now, address))
        NET_ERROR("Couldn't relay RPC call '%s'", name.c_str());
}

// Replays the buffer from its front, and new calls are appended at the back, so a player gets them
// in the order they were stored. They carry the time of the replay, not of the original call.
void NetworkManager::SendBufferedRPCs(const PlayerRecord& record)
{
    for (const BufferedRPC& rpc : m_RPCBuffer)
    {
        uint64_t now = m_Peer.GetTime();
        if (!SendRPCToPlayer(rpc.name, rpc.stream, &now, record.address))
            NET_ERROR("Couldn't send buffered RPCs to client");
    }
}

// Sends a call made on this machine and runs it here too when the mode includes the local player.
// A server sends to the players itself; a client sends one copy to the server, which relays it as
// the mode asks.
bool NetworkManager::SendScriptRPC(const std::string& name, const NetworkViewID& viewID, int mode,
                                   const BitStream& arguments, int targetPlayer)
{
    int target = mode & 3;
    ScriptRPCHeader header;
    header.viewID = viewID;
    header.mode = mode & 7;
    // A client reaches a given player through the server, which forwards it.
    int serverPlayerID = m_Players.empty() ? 0 : m_Players.front().playerID;
    // With server player 0, a client that targets player 5 sets the flag and the server forwards
    // the call. If it targets player 0 the flag stays clear, so the server runs the call itself.
    header.hasTarget = target == kRPCTarget && IsClient() && targetPlayer != serverPlayerID;
    header.targetPlayer = targetPlayer;
    BitStream payload;
    WriteScriptRPCHeader(payload, header);
    // WriteRemaining takes a stream it can read on from, so a copy is used and the caller's
    // arguments keep their position for the local call below.
    BitStream args = arguments;
    payload.WriteRemaining(args);

    const View* view = FindView(viewID);
    // A view that is not found does not stop the call; it goes out as group 0.
    int group = view ? view->group : 0;
    uint64_t now = m_Peer.GetTime();
    bool sent = true;
    // A client calling "all" runs it here because the server will leave it out of the relay. A
    // call aimed at the local player runs only here.
    bool invokeHere = target == kRPCAll || (IsServer() && target == kRPCServer) ||
                      (target == kRPCTarget && targetPlayer == m_PlayerID);
    if (IsServer())
    {
        if (target == kRPCOthers || target == kRPCAll)
            SendRPCToPlayers(name, payload, NetAddress::Unassigned(), now, group);
        else if (target == kRPCTarget && targetPlayer != m_PlayerID)
            RelayRPCToTarget(name, payload, targetPlayer);
        if (mode & kRPCBuffered)
            m_RPCBuffer.push_back({name, viewID, m_PlayerID, group, payload});
    }
    else if (IsClient() && !(target == kRPCTarget && targetPlayer == m_PlayerID))
        sent = m_Peer.SendRPC(name, payload, &now, m_ServerAddress);
    else if (!IsClient())
        sent = false;
    // On a server `sent` stays true, as its helpers log their own failures. The local call below
    // does not depend on it.
    if (!sent)
        NET_ERROR("Couldn't send RPC function '%s'\n", name.c_str());
    if (invokeHere)
    {
        BitStream local = arguments;
        Invoke(name, local, {m_PlayerID, now, viewID});
    }
    return sent;
}

// A client keeps no buffer to clear, so it asks the server; otherwise the local buffer is cleared
// directly.
void NetworkManager::RemoveRPCs(int playerID, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (IsClient())
    {
        BitStream message;
        message.WriteUInt8(kMsgRemoveRPCs);
        WriteRemoveRPCs(message, {playerID, viewID, groupMask});
        if (m_Peer.Send(message, NetReliability::kReliableOrdered, 0, m_ServerAddress))
            NET_LOG(1, "Sent remove RPCs player command to server");
        else
            NET_ERROR("Failed to send remove RPCs command to network");
        return;
    }
    RemoveBufferedRPCs(playerID, viewID, groupMask);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    BitStream in = PacketBody();
    RemoveRPCsMessage message;
    if (!ReadRemoveRPCs(in, message))
    {
        NET_ERROR("Dropped a malformed remove RPCs message from %s", NetworkAddressText(m_Packet.sender).c_str());
        return;
    }
    if (!IsServer())
        return;
    // A client removes its own buffered calls only ("any player" means its
    // own): the others' include the instantiations later players need.
    const PlayerRecord* sender = FindPlayer(m_Packet.sender);
    // For a sender with ID 3, a request for -1 becomes 3 and passes, while a request for 5 stays 5
    // and is refused.
    const int playerID = sender != nullptr && message.playerID == -1 ? sender->playerID : message.playerID;
    if (sender == nullptr || playerID != sender->playerID)
    {
        if (FirstRefusalFrom(m_Packet.sender))
            WarningStringFormat("Ignored a request from %s to remove the buffered calls of player %d; further "
                                "refused packets from it are dropped silently",
                                NetworkAddressText(m_Packet.sender).c_str(), int(message.playerID));
        return;
    }
    RemoveBufferedRPCs(playerID, message.viewID, message.groupMask);
}

// An entry goes only if group, view and player all match. A zero view ID and player -1 match
// everything, but a zero mask matches no group; mask 5 covers groups 0 and 2.
void NetworkManager::RemoveBufferedRPCs(int playerID, const NetworkViewID& viewID, uint32_t groupMask)
{
    int removed = 0;
    for (auto it = m_RPCBuffer.begin(); it != m_RPCBuffer.end();)
    {
        bool match = GroupEnabled(groupMask, it->group) && (viewID.IsZero() || it->viewID == viewID) &&
                     (playerID == -1 || it->playerID == playerID);
        if (!match)
        {
            ++it;
            continue;
        }
        // The log reads the entry, so it must come before the erase. The erase returns the next
        // entry, which is why only the other branch advances the iterator.
        NET_LOG(1, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                it->viewID.ToString().c_str(), it->playerID, it->group);
        it = m_RPCBuffer.erase(it);
        ++removed;
    }
    NET_LOG(1, "%d RPC function were removed with RemoveRPC", removed);
}

} // namespace Orvex
