#include "engine/serialize/persistent/internal/Remapper.h"

#include "engine/base/Log.h"

#include <climits>

namespace Orvex
{
namespace
{
constexpr int kLowInstanceIDLimit = 10000;
}

int Remapper::GetOrCreateInstanceID(const DiskObjectIdentifier& identifier)
{
    if (identifier.serializedFileIndex == -1)
        return 0;
    if (m_BlockFile != -1 && identifier.serializedFileIndex == m_BlockFile)
        return m_BlockBase + 2 * identifier.fileLocalID;
    auto [entry, inserted] = m_IdentifierToInstanceID.emplace(identifier, 0);
    if (!inserted)
        return entry->second;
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
    m_BlockBase = m_HighestInstanceID + 2;
    m_BlockEnd = m_BlockBase + 2 * largestLocalID;
    m_HighestInstanceID = m_BlockEnd;
    m_BlockFile = fileIndex;
    return m_BlockBase;
}

void Remapper::ClearPreallocatedBlock()
{
    m_BlockBase = 0;
    m_BlockEnd = 0;
    m_BlockFile = -1;
}

void Remapper::Remove(int instanceID)
{
    auto found = m_InstanceIDToIdentifier.find(instanceID);
    if (found == m_InstanceIDToIdentifier.end())
        return;
    m_IdentifierToInstanceID.erase(found->second);
    m_InstanceIDToIdentifier.erase(found);
}

void Remapper::RemoveFile(int fileIndex, std::vector<int>& removed)
{
    auto begin = m_IdentifierToInstanceID.lower_bound(DiskObjectIdentifier{fileIndex, INT_MIN});
    auto end = m_IdentifierToInstanceID.upper_bound(DiskObjectIdentifier{fileIndex, INT_MAX});
    for (auto entry = begin; entry != end; ++entry)
    {
        if (entry->first.serializedFileIndex != fileIndex)
            ErrorString("i->first.serializedFileIndex != serializedFileIndex");
        m_InstanceIDToIdentifier.erase(entry->second);
        removed.push_back(entry->second);
    }
    m_IdentifierToInstanceID.erase(begin, end);
}

void Remapper::GetInstanceIDsOfFile(int fileIndex, std::vector<int>& out) const
{
    auto end = m_IdentifierToInstanceID.upper_bound(DiskObjectIdentifier{fileIndex, INT_MAX});
    for (auto entry = m_IdentifierToInstanceID.lower_bound(DiskObjectIdentifier{fileIndex, INT_MIN}); entry != end;
         ++entry)
        out.push_back(entry->second);
}

void Remapper::ReserveLowInstanceIDs()
{
    if (m_HighestInstanceID < kLowInstanceIDLimit)
        m_HighestInstanceID = kLowInstanceIDLimit;
}

} // namespace Orvex
