/*
 * Turns batch indices into ranges of usable IDs, and IDs back into the players that own them.
 * FeedBatch and UseOwnBatch append ranges, AllocateViewID uses them up from the front, and the sum
 * of what is left decides whether to ask for more. FindOwner answers from the owner table until a
 * first batch is fed, and from the received batches after that. Initialize empties all of these
 * lists, so it comes before any batch.
 */
#include "engine/network/ViewIDAllocator.h"

#include <algorithm>

namespace Orvex
{
void ViewIDAllocator::Initialize(int batchSize, int minimumAvailable, int serverPlayerID, int localPlayerID)
{
    // FindOwner divides by the batch size, so zero or less becomes 1.
    m_BatchSize = batchSize > 0 ? batchSize : 1;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayerID = serverPlayerID;
    m_LocalPlayerID = localPlayerID;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_AvailableRanges.clear();
    m_PendingBatches = 0;
}

void ViewIDAllocator::Clear()
{
    Initialize(50, 100, 0, -1);
}

int ViewIDAllocator::AllocateBatch(int playerID)
{
    m_BatchOwners.push_back(playerID);
    return int(m_BatchOwners.size()) - 1;
}

void ViewIDAllocator::FeedBatch(int batchIndex)
{
    m_ReceivedBatches.push_back(batchIndex);
    m_AvailableRanges.push_back({batchIndex * m_BatchSize, m_BatchSize});
}

void ViewIDAllocator::UseOwnBatch(int batchIndex)
{
    int first = batchIndex * m_BatchSize;
    // With batches of 50, batch 0 gives IDs 1 to 49 and batch 1 gives 50 to 99.
    int skip = first == 0 ? 1 : 0;
    m_AvailableRanges.push_back({first + skip, m_BatchSize - skip});
}

int ViewIDAllocator::FindOwner(const NetworkViewID& viewID) const
{
    if (viewID.IsScene())
        return m_ServerPlayerID;
    int batch = int(viewID.id / uint32_t(m_BatchSize));
    // With batches of 50, ID 120 is in batch 2. A peer that was fed batches knows only its own, so
    // it counts every other ID as the server's.
    if (m_ReceivedBatches.empty())
        return batch < int(m_BatchOwners.size()) ? m_BatchOwners[size_t(batch)] : -1;
    bool mine = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end();
    return mine ? m_LocalPlayerID : m_ServerPlayerID;
}

NetworkViewID ViewIDAllocator::AllocateViewID()
{
    // A used-up range stays at the front until the next call drops it here.
    while (!m_AvailableRanges.empty() && m_AvailableRanges.front().count == 0)
        m_AvailableRanges.erase(m_AvailableRanges.begin());
    if (m_AvailableRanges.empty())
        return {};
    Range& range = m_AvailableRanges.front();
    NetworkViewID id = NetworkViewID::Allocated(uint32_t(range.firstID));
    ++range.firstID;
    --range.count;
    return id;
}

int ViewIDAllocator::AvailableCount() const
{
    int count = 0;
    for (const Range& r : m_AvailableRanges)
        count += r.count;
    return count;
}

bool ViewIDAllocator::ShouldRequestBatch() const
{
    return m_PendingBatches == 0 && AvailableCount() < m_MinimumAvailable;
}

} // namespace Orvex
