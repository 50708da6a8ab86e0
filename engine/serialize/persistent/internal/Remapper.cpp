/*
 * Takes instance IDs from one counter, m_HighestInstanceID, in steps of two. An ordinary ID is
 * entered in both maps, which have to change together. IDs of the preallocated block have no
 * entries: they are computed from the block's base in either direction, so lookups try the block
 * before the maps. Removing an ID does not give it back to the counter.
 */
#include "engine/serialize/persistent/internal/Remapper.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace Orvex
{
namespace
{
constexpr int kLowInstanceIDLimit = 10000;
// The largest even instance ID; local IDs come from files and may ask for more.
constexpr std::int64_t kLargestInstanceID = std::numeric_limits<int>::max() - 1;
} // namespace

int Remapper::GetOrCreateInstanceID(const DiskObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    // With base 2 and end 12, local ID 3 gives 2 + 2 * 3 = 8, while local ID 6 is above (12 - 2) /
    // 2 = 5 and goes to the maps. Halving the block's span, rather than doubling a local ID that
    // comes from a file, keeps the check from overflowing.
    if (m_BlockFile != -1 && identifier.serializedFileIndex == m_BlockFile && identifier.fileLocalID >= 0 &&
        identifier.fileLocalID <= (m_BlockEnd - m_BlockBase) / 2)
        return m_BlockBase + 2 * identifier.fileLocalID;
    if (identifier.serializedFileIndex < 0)
        return 0;
    const std::size_t fileIndex = static_cast<std::size_t>(identifier.serializedFileIndex);
    if (fileIndex >= m_IdentifierToInstanceID.size())
        m_IdentifierToInstanceID.resize(fileIndex + 1);
    auto [entry, inserted] = m_IdentifierToInstanceID[fileIndex].emplace(identifier.fileLocalID, 0);
    if (!inserted)
        return entry->second;
    if (m_HighestInstanceID > kLargestInstanceID - 2)
    {
        // The provisional 0 is taken out again, or GetInstanceIDsOfFile would list it as an ID of
        // the file.
        m_IdentifierToInstanceID[fileIndex].erase(entry);
        return 0;
    }
    m_HighestInstanceID += 2;
    entry->second = m_HighestInstanceID;
    m_InstanceIDToIdentifier.emplace(m_HighestInstanceID, identifier);
    return m_HighestInstanceID;
}

DiskObjectIdentifier Remapper::InstanceIDToIdentifier(int instanceID) const
{
    if (IsInPreallocatedBlock(instanceID))
        return DiskObjectIdentifier{m_BlockFile, (instanceID - m_BlockBase) / 2};
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    return found != m_InstanceIDToIdentifier.end() ? found->second : DiskObjectIdentifier{};
}

bool Remapper::IsInPreallocatedBlock(int instanceID) const
{
    return m_BlockFile != -1 && instanceID >= m_BlockBase && instanceID <= m_BlockEnd;
}

int Remapper::PreallocateBlock(int fileIndex, int largestLocalID)
{
    // Worked out in 64 bits, since doubling a large local ID can exceed int. From a counter of 0,
    // a largest local ID of 5 gives the block 2 to 12.
    const std::int64_t end = std::int64_t(m_HighestInstanceID) + 2 + 2 * std::int64_t(std::max(largestLocalID, 0));
    if (end > kLargestInstanceID)
        return 0;
    m_BlockBase = m_HighestInstanceID + 2;
    m_BlockEnd = m_BlockBase + 2 * largestLocalID;
    m_HighestInstanceID = m_BlockEnd;
    m_BlockFile = fileIndex;
    return m_BlockBase;
}

void Remapper::ClearPreallocatedBlock()
{
    // The counter stays where it is, so the block's IDs are not handed out a second time.
    m_BlockBase = 0;
    m_BlockEnd = 0;
    m_BlockFile = -1;
}

void Remapper::Remove(int instanceID)
{
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    const DiskObjectIdentifier& identifier = found->second;
    // identifier refers into the entry found, so that entry has to be erased last.
    m_IdentifierToInstanceID[static_cast<std::size_t>(identifier.serializedFileIndex)].erase(identifier.fileLocalID);
    m_InstanceIDToIdentifier.erase(found);
}

void Remapper::RemoveFile(int fileIndex, std::vector<int>& removed)
{
    // Entries the caller already had in removed are left alone.
    const std::size_t first = removed.size();
    GetInstanceIDsOfFile(fileIndex, removed);
    for (std::size_t i = first; i < removed.size(); ++i)
        m_InstanceIDToIdentifier.erase(removed[i]);
    // The slot itself stays, because a file's index is its position in the vector.
    if (fileIndex >= 0 && static_cast<std::size_t>(fileIndex) < m_IdentifierToInstanceID.size())
        LocalIDToInstanceID().swap(m_IdentifierToInstanceID[static_cast<std::size_t>(fileIndex)]);
}

void Remapper::GetInstanceIDsOfFile(int fileIndex, std::vector<int>& out) const
{
    if (fileIndex < 0 || static_cast<std::size_t>(fileIndex) >= m_IdentifierToInstanceID.size())
        return;
    // In local-ID order, as callers list them.
    const LocalIDToInstanceID& ids = m_IdentifierToInstanceID[static_cast<std::size_t>(fileIndex)];
    std::vector<std::pair<int, int>> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [localID, instanceID] : sorted)
        out.push_back(instanceID);
}

void Remapper::ReserveLowInstanceIDs()
{
    // Only ever raises the counter; from the limit, the next ID is 10002, still even.
    if (m_HighestInstanceID < kLowInstanceIDLimit)
        m_HighestInstanceID = kLowInstanceIDLimit;
}

} // namespace Orvex
