#pragma once

// The two-way mapping between objects on disk (file index, local ID) and
// their instance IDs. Disk objects get positive even IDs, each handed out once.

#include <compare>
#include <unordered_map>
#include <vector>

namespace Orvex
{
struct DiskObjectIdentifier
{
    int serializedFileIndex = -1;
    int fileLocalID = 0;

    auto operator<=>(const DiskObjectIdentifier&) const = default;
};

class Remapper
{
public:
    // 0 for file index -1.
    int GetOrCreateInstanceID(const DiskObjectIdentifier& identifier);
    // (-1, 0) for an ID without a disk identity.
    DiskObjectIdentifier InstanceIDToIdentifier(int instanceID) const;
    bool IsInPreallocatedBlock(int instanceID) const;

    // Takes IDs for local IDs 0..largestLocalID of one file as a block without map entries; answers the base,
    // or 0 when the block would not fit in the ID range (the file's objects then get map entries).
    // A local ID outside the block always gets a map entry; 0 when no ID is left.
    int PreallocateBlock(int fileIndex, int largestLocalID);
    void ClearPreallocatedBlock();

    void Remove(int instanceID);
    // Forgets every ID of the file; the removed IDs are appended to removed.
    void RemoveFile(int fileIndex, std::vector<int>& removed);
    // The IDs of the file's objects, in local-ID order.
    void GetInstanceIDsOfFile(int fileIndex, std::vector<int>& out) const;

    // Later disk objects get IDs above 10000.
    void ReserveLowInstanceIDs();
    int GetHighestInstanceID() const { return m_HighestInstanceID; }

private:
    // Hashed both ways: loading a file looks up every object's identity. The
    // forward side is kept per file index (dense small integers), so that a
    // file's IDs are found without visiting every other file's.
    using LocalIDToInstanceID = std::unordered_map<int, int>;
    std::vector<LocalIDToInstanceID> m_IdentifierToInstanceID;
    std::unordered_map<int, DiskObjectIdentifier> m_InstanceIDToIdentifier;
    int m_HighestInstanceID = 0;
    int m_BlockBase = 0;
    int m_BlockEnd = 0;
    int m_BlockFile = -1;
};

} // namespace Orvex
