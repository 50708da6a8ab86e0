#pragma once

// Hands out view IDs in batches. The server records which player owns each
// batch index; a client records the batches it was given and the ranges of
// IDs it may still use. Batch b covers IDs b*batchSize to b*batchSize +
// batchSize - 1. Cost: a few small vectors.

#include "engine/network/NetworkViewID.h"

#include <vector>

namespace Orvex
{
class ViewIDAllocator
{
public:
    struct Range
    {
        int firstID;
        int count;
    };

    void Initialize(int batchSize, int minimumAvailable, int serverPlayerID, int localPlayerID);
    // Server: the new batch's index, owned by playerID.
    int AllocateBatch(int playerID);
    // Client: a batch the server gave this peer.
    void FeedBatch(int batchIndex);
    // Server: makes a batch it owns itself usable by AllocateViewID (ID 0,
    // the zero view ID, is never handed out).
    void UseOwnBatch(int batchIndex);
    // Player ID owning the view ID, or -1 on a server past the known batches.
    int FindOwner(const NetworkViewID& viewID) const;
    // Client: takes one ID from the ranges; the zero view ID when none is left.
    NetworkViewID AllocateViewID();
    // Client: true when fewer IDs than the minimum are left and none are asked for.
    bool ShouldRequestBatch() const;
    void AddPendingBatch() { ++m_PendingBatches; }
    void ReceivedPendingBatch() { m_PendingBatches -= m_PendingBatches > 0; }

    int GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailable() const { return m_MinimumAvailable; }
    int AvailableCount() const;
    const std::vector<int>& GetBatchOwners() const { return m_BatchOwners; }
    const std::vector<int>& GetReceivedBatches() const { return m_ReceivedBatches; }
    void Clear();

private:
    std::vector<int> m_BatchOwners;
    std::vector<int> m_ReceivedBatches;
    std::vector<Range> m_AvailableRanges;
    int m_BatchSize = 50;
    int m_MinimumAvailable = 100;
    int m_PendingBatches = 0;
    int m_LocalPlayerID = -1;
    int m_ServerPlayerID = 0;
};

} // namespace Orvex
