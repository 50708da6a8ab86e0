// View-ID batches after the first ones: a client that runs low asks the
// server with "__RPCRequestViewIDBatch" and gets a batch index back with
// "__RPCReceiveViewIDBatch".

#include "engine/network/NetworkManager.h"
#include "engine/network/internal/NetworkLog.h"

namespace Orvex
{
NetworkViewID NetworkManager::AllocateViewID()
{
    // The ID is taken before the check, so the check counts what is left after it: with a minimum
    // of 100, going from 100 to 99 sends a request. Nothing waits for the reply, so the call that
    // asks can itself return the zero view ID.
    NetworkViewID id = m_ViewIDAllocator.AllocateViewID();
    if (IsClient() && m_ViewIDAllocator.ShouldRequestBatch())
    {
        // Counted as pending only once sent; after a failed send the next allocation tries again.
        if (m_Peer.SendRPC("__RPCRequestViewIDBatch", BitStream(), nullptr, m_ServerAddress))
            m_ViewIDAllocator.AddPendingBatch();
        else
            NET_ERROR("Failed to request a view ID batch from the server");
    }
    return id;
}

void NetworkManager::ReceiveRequestViewIDBatch(const NetRPCParameters& params)
{
    auto* self = static_cast<NetworkManager*>(params.user);
    if (!self->IsServer())
        return;
    int player = self->FindPlayerID(params.sender);
    if (player == -1)
    {
        NetworkLogLine(true, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    int batch = self->m_ViewIDAllocator.AllocateBatch(player);
    BitStream reply;
    reply.WriteInt32(batch);
    if (!self->SendRPCToPlayer("__RPCReceiveViewIDBatch", reply, nullptr, params.sender))
        NetworkLogLine(true, "Failed to send RPC batch to client!");
    else if (self->GetDebugLevel() >= 2)
        NetworkLogLine(false, "Sent batch %d of size %d to %d\n", batch, self->m_ViewIDAllocator.GetBatchSize(),
                       player);
}

void NetworkManager::ReceiveViewIDBatch(const NetRPCParameters& params)
{
    auto* self = static_cast<NetworkManager*>(params.user);
    // Bits are rounded up to whole bytes: 32 bits give 4 bytes, 33 give 5.
    BitStream payload(params.input, (params.bitCount + 7) / 8, params.bitCount);
    int32_t batch = -1;
    // A short payload, a negative index or a sender other than the server adds no range.
    if (!payload.ReadInt32(batch) || batch < 0 || params.sender != self->m_ServerAddress)
    {
        NetworkLogLine(true, "Failed receiving RPC batch index");
        return;
    }
    self->m_ViewIDAllocator.FeedBatch(batch);
    // Lets the next allocation ask again if one batch was not enough: 30 left plus 50 is still
    // under a minimum of 100.
    self->m_ViewIDAllocator.ReceivedPendingBatch();
}

} // namespace Orvex
