// Network instantiation and destruction: the payload of
// "__RPCNetworkInstantiate" (group, prefab GUID, component index, position,
// rotation, view IDs), its forwarding and buffering by the server, and
// "__RPCNetworkDestroy".

#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
namespace
{
const char* const kInstantiate = "__RPCNetworkInstantiate";
const char* const kDestroy = "__RPCNetworkDestroy";
// Each view ID takes at least 16 bits, which bounds a believable count.
constexpr size_t kViewIDBits = 16;

BitStream PayloadOf(const NetRPCParameters& params)
{
    return BitStream(params.input, (params.bitCount + 7) / 8, params.bitCount);
}
} // namespace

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
        m_RPCBuffer.push_back({kInstantiate, NetworkViewID(), m_PlayerID, group, payload});
    }
    else if (IsClient())
        sent = m_Peer.SendRPC(kInstantiate, payload, &now, m_ServerAddress);
    else
        sent = false;
    if (!sent)
    {
        NET_ERROR("Couldn't send RPC function '%s'\n", kInstantiate);
        return false;
    }
    payload.SetReadOffset(0);
    return InstantiateFromStream(payload, m_PlayerID, now);
}

void NetworkManager::ReceiveInstantiate(const NetRPCParameters& params)
{
    auto* self = static_cast<NetworkManager*>(params.user);
    BitStream payload = PayloadOf(params);
    int32_t group = 0;
    const PlayerRecord* sender = self->FindPlayer(params.sender);
    if (!payload.ReadInt32(group) || !sender || !GroupEnabled(sender->receivingEnabled, group))
    {
        if (self->GetDebugLevel() >= 1)
            NetworkLogLine(false, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    payload.SetReadOffset(0);
    self->InstantiateFromStream(payload, sender->playerID, params.timestamp);
    self->RelayRPC(params.name, kRPCAll | kRPCBuffered, NetworkViewID(), group, params.timestamp, params.sender,
                   PayloadOf(params));
}

bool NetworkManager::InstantiateFromStream(BitStream& payload, int senderPlayerID, uint64_t timestamp)
{
    StatePacker packer(payload, true, nullptr, nullptr);
    int32_t group = 0, count = 0;
    uint32_t guid[4] = {};
    uint8_t component = 255;
    float values[7] = {};
    packer.Serialize(group);
    for (uint32_t& word : guid)
    {
        int32_t value = 0;
        packer.Serialize(value);
        word = uint32_t(value);
    }
    packer.Serialize(component);
    packer.Serialize(values, 7, 0);
    packer.Serialize(count);
    if (!packer.ReadOK() || count < 0 || size_t(count) > payload.UnreadBits() / kViewIDBits)
    {
        NET_ERROR("Dropped a malformed Network.Instantiate message");
        return false;
    }
    std::vector<NetworkViewID> viewIDs(static_cast<size_t>(count));
    for (NetworkViewID& id : viewIDs)
        packer.Serialize(id);
    if (!packer.ReadOK())
    {
        NET_ERROR("Dropped a malformed Network.Instantiate message");
        return false;
    }
    if (!m_Prefabs)
        return false;
    const float position[3] = {values[0], values[1], values[2]};
    const float rotation[4] = {values[3], values[4], values[5], values[6]};
    return m_Prefabs->Instantiate(guid, component, position, rotation, viewIDs, group,
                                  {senderPlayerID, timestamp, NetworkViewID()});
}

void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    BitStream payload;
    WriteNetworkViewID(payload, viewID);
    const View* view = FindView(viewID);
    int group = view ? view->group : 0;
    if (IsServer())
        SendRPCToPlayers(kDestroy, payload, NetAddress::Unassigned(), m_Peer.GetTime(), group);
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
    if (self->GetDebugLevel() >= 2)
        NetworkLogLine(false, "Network destroying view ID '%s'", viewID.ToString().c_str());
    int group = 0;
    if (const View* view = self->FindView(viewID))
    {
        group = view->group;
        if (self->m_Prefabs)
            self->m_Prefabs->Destroy(viewID);
    }
    else
        NET_ERROR("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                  viewID.ToString().c_str());
    if (self->IsServer())
        self->SendRPCToPlayers(kDestroy, PayloadOf(params), params.sender, self->m_Peer.GetTime(), group);
}

} // namespace Orvex
