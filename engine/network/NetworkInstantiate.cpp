// Network instantiation and destruction: the payload of
// "__RPCNetworkInstantiate" (group, prefab GUID, component index, position,
// rotation, view IDs), its forwarding and buffering by the server, and
// "__RPCNetworkDestroy".

#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Both names must match those registered in the NetworkManager constructor, or receivers find no
// handler.
const char* const kInstantiate = "__RPCNetworkInstantiate";
const char* const kDestroy = "__RPCNetworkDestroy";
// Each view ID takes at least 16 bits, which bounds a believable count.
constexpr size_t kViewIDBits = 16;

// Returns a new stream at the start of the data, whatever has been read from an earlier one. The
// byte count is rounded up while the exact bit count is kept: 13 bits take (13 + 7) / 8 = 2 bytes,
// and the 3 bits of padding are not part of the payload.
BitStream PayloadOf(const NetRPCParameters& params)
{
    return BitStream(params.input, (params.bitCount + 7) / 8, params.bitCount);
}
} // namespace

// Packs the call, sends it, then creates the local object by decoding that same payload, so local
// and remote creation share one path. The fields must be written in the order in which
// DecodeInstantiate reads them.
bool NetworkManager::NetworkInstantiate(const uint32_t (&guid)[4], int componentIndex, const float (&position)[3],
                                        const float (&rotation)[4], const std::vector<NetworkViewID>& viewIDs,
                                        int group)
{
    BitStream payload;
    StatePacker packer(payload, false, nullptr, nullptr);
    int32_t groupValue = group, count = int32_t(viewIDs.size());
    packer.Serialize(groupValue);
    for (uint32_t word : guid)
    {
        int32_t value = int32_t(word);
        packer.Serialize(value);
    }
    // The index travels as one byte, so -1 is sent as 255, the value DecodeInstantiate also starts
    // from.
    uint8_t component = uint8_t(componentIndex);
    packer.Serialize(component);
    float values[7] = {position[0], position[1], position[2], rotation[0], rotation[1], rotation[2], rotation[3]};
    packer.Serialize(values, 7, 0);
    packer.Serialize(count);
    for (NetworkViewID id : viewIDs)
        packer.Serialize(id);

    uint64_t now = m_Peer.GetTime();
    bool sent = true;
    if (IsServer())
    {
        SendRPCToPlayers(kInstantiate, payload, NetAddress::Unassigned(), now, group);
        // Buffered for players who join later. The entry carries an empty view ID because one
        // instantiation can create several views; ForgetBufferedView finds them by decoding the
        // payload.
        m_RPCBuffer.push_back({kInstantiate, NetworkViewID(), m_PlayerID, group, payload});
    }
    else if (IsClient())
        sent = m_Peer.SendRPC(kInstantiate, payload, &now, m_ServerAddress);
    else
        sent = false;
    // A peer that is neither server nor client ends here as well, and no local object is created.
    if (!sent)
    {
        NET_ERROR("Couldn't send RPC function '%s'\n", kInstantiate);
        return false;
    }
    // Back to the start, so that decoding begins with the group.
    payload.SetReadOffset(0);
    return InstantiateFromStream(payload, m_PlayerID, now);
}

// Reads the group ahead of the rest to decide whether the sender may use it. This relies on the
// group being the first field of the payload.
void NetworkManager::ReceiveInstantiate(const NetRPCParameters& params)
{
    auto* self = static_cast<NetworkManager*>(params.user);
    BitStream payload = PayloadOf(params);
    int32_t group = 0;
    const PlayerRecord* sender = self->FindPlayer(params.sender);
    // The sender is tested before its group settings are read, as an address outside the player
    // list has no record.
    if (!payload.ReadInt32(group) || !sender || !GroupEnabled(sender->receivingEnabled, group))
    {
        if (self->GetDebugLevel() >= 1)
            NetworkLogLine(false, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    payload.SetReadOffset(0);
    self->InstantiateFromStream(payload, sender->playerID, params.timestamp);
    // Takes a new copy of the payload, since decoding has moved the read position of the first
    // one. The original sender and timestamp go along with it.
    self->RelayRPC(params.name, kRPCAll | kRPCBuffered, NetworkViewID(), group, params.timestamp, params.sender,
                   PayloadOf(params));
}

// False when the payload is malformed, when there is no prefab source to create from, or when that
// source refuses.
bool NetworkManager::InstantiateFromStream(BitStream& payload, int senderPlayerID, uint64_t timestamp)
{
    InstantiatePayload decoded;
    if (!DecodeInstantiate(payload, decoded))
    {
        NET_ERROR("Dropped a malformed Network.Instantiate message");
        return false;
    }
    if (!m_Prefabs)
        return false;
    const float* v = decoded.values;
    const float position[3] = {v[0], v[1], v[2]};
    const float rotation[4] = {v[3], v[4], v[5], v[6]};
    return m_Prefabs->Instantiate(decoded.guid, decoded.component, position, rotation, decoded.viewIDs, decoded.group,
                                  {senderPlayerID, timestamp, NetworkViewID()});
}

bool NetworkManager::DecodeInstantiate(BitStream& payload, InstantiatePayload& out)
{
    StatePacker packer(payload, true, nullptr, nullptr);
    int32_t count = 0;
    uint8_t component = 255;
    packer.Serialize(out.group);
    for (uint32_t& word : out.guid)
    {
        int32_t value = 0;
        packer.Serialize(value);
        word = uint32_t(value);
    }
    packer.Serialize(component);
    out.component = component;
    packer.Serialize(out.values, 7, 0);
    packer.Serialize(count);
    // The count is checked before memory is reserved for it, and a negative one is ruled out
    // before the cast to size_t. With 40 unread bits, 40 / 16 allows at most 2 view IDs, so a
    // count of 3 is refused.
    if (!packer.ReadOK() || count < 0 || size_t(count) > payload.UnreadBits() / kViewIDBits)
        return false;
    out.viewIDs.assign(static_cast<size_t>(count), NetworkViewID());
    for (NetworkViewID& id : out.viewIDs)
        packer.Serialize(id);
    // Checked again because the count test uses the smallest size of an ID; longer IDs can still
    // run past the end.
    return packer.ReadOK();
}

// A later player must not create an object that no longer exists, nor get
// RPCs for its views.
void NetworkManager::ForgetBufferedView(const NetworkViewID& viewID)
{
    // Drops the calls made on the view itself and any instantiation that lists it, even if that
    // instantiation also created other views.
    m_RPCBuffer.remove_if(
        [&](BufferedRPC& rpc)
        {
            if (rpc.viewID == viewID)
                return true;
            if (rpc.name != kInstantiate)
                return false;
            rpc.stream.SetReadOffset(0);
            InstantiatePayload decoded;
            bool created = DecodeInstantiate(rpc.stream, decoded) &&
                           std::find(decoded.viewIDs.begin(), decoded.viewIDs.end(), viewID) != decoded.viewIDs.end();
            // An entry that stays in the buffer must be at its start again for whoever reads it
            // next.
            rpc.stream.SetReadOffset(0);
            return created;
        });
}

// An unknown view does not stop the call: it is sent with group 0, and only the local destruction
// is skipped.
void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    BitStream payload;
    WriteNetworkViewID(payload, viewID);
    const View* view = FindView(viewID);
    int group = view ? view->group : 0;
    if (IsServer())
    {
        SendRPCToPlayers(kDestroy, payload, NetAddress::Unassigned(), m_Peer.GetTime(), group);
        ForgetBufferedView(viewID);
    }
    else if (IsClient() && !m_Peer.SendRPC(kDestroy, payload, nullptr, m_ServerAddress))
        NET_ERROR("Couldn't send RPC function '%s'\n", kDestroy);
    if (m_Prefabs && view)
        m_Prefabs->Destroy(viewID);
}

void NetworkManager::ReceiveDestroy(const NetRPCParameters& params)
{
    auto* self = static_cast<NetworkManager*>(params.user);
    BitStream payload = PayloadOf(params);
    NetworkViewID viewID;
    ReadNetworkViewID(payload, viewID);
    // Only a view's owner may remove it for everyone; the server keeps others' objects.
    if (self->IsServer())
    {
        // An address outside the player list gives -1.
        const int sender = self->FindPlayerID(params.sender);
        if (sender != self->FindViewIDOwner(viewID))
        {
            NET_ERROR("Dropped Network.Destroy of view '%s' from player %d, who does not own it",
                      viewID.ToString().c_str(), sender);
            return;
        }
    }
    if (self->GetDebugLevel() >= 2)
        NetworkLogLine(false, "Network destroying view ID '%s'", viewID.ToString().c_str());
    int group = 0;
    if (const View* view = self->FindView(viewID))
    {
        // Copied before the destruction, which may remove the view that the pointer refers to.
        group = view->group;
        if (self->m_Prefabs)
            self->m_Prefabs->Destroy(viewID);
    }
    else
        NET_ERROR("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                  viewID.ToString().c_str());
    if (self->IsServer())
    {
        // Done even if the server itself did not find the view, in which case the group is 0.
        self->SendRPCToPlayers(kDestroy, PayloadOf(params), params.sender, self->m_Peer.GetTime(), group);
        self->ForgetBufferedView(viewID);
    }
}

} // namespace Orvex
