#pragma once

// Writes live objects into a serialized file (version 9, little-endian) with
// each object's own binary write transfer, and its resource images beside it.

#include "engine/core/hooks/PersistentObjectStore.h"
#include "engine/serialize/persistent/SerializedFileFormat.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Orvex
{
class Object;

// Where every object being built lives on disk: (path name, local ID) per
// instance ID. Installed as the object store while files are written, so
// references are stored as (file ID, path ID) of the file being written.
class BuildIdentities : public PersistentObjectStore
{
public:
    void Assign(int instanceID, const std::string& pathName, int localID);
    // An ID standing for an object on disk that is referred to but not built here.
    int PlaceholderFor(const std::string& pathName, int localID);
    // 0 when the pair names no object built or referred to here.
    int Find(const std::string& pathName, int localID) const;

    // Starts a file: references to other files are collected as its externals.
    void BeginFile(const std::string& pathName);
    const std::vector<std::string>& GetExternals() const { return m_Externals; }

    LocalIdentifier InstanceIDToLocalIdentifier(int instanceID) override;
    int LocalIdentifierToInstanceID(const LocalIdentifier&) override { return 0; }
    Object* LoadObject(int) override { return nullptr; }
    Object* LoadObjectOnLoadingThread(int) override { return nullptr; }
    bool IsObjectAvailable(int) override { return false; }
    void ForgetObject(int, bool) override {}

private:
    // Hashes a (path name, local ID) pair for the reverse index.
    struct IdentityHash
    {
        std::size_t operator()(const std::pair<std::string, int>& identity) const
        {
            return std::hash<std::string>()(identity.first) ^
                   (std::hash<int>()(identity.second) * 0x9e3779b97f4a7c15ull);
        }
    };

    std::map<int, std::pair<std::string, int>> m_Identities;
    // The same pairs keyed the other way, so that a lookup does not scan every object.
    std::unordered_map<std::pair<std::string, int>, int, IdentityHash> m_ByIdentity;
    int m_NextPlaceholder = 0x40000000;
    std::string m_CurrentFile;
    std::vector<std::string> m_Externals;
};

class SerializedFileWriter
{
public:
    explicit SerializedFileWriter(std::string pathName) : m_PathName(std::move(pathName)) {}

    void AddObject(int localID, Object& object) { m_Objects.emplace_back(localID, &object); }
    // Appends bytes to the companion file of the kind (0 "resG", 1 "res", 2 "resS"); answers their offset.
    std::size_t AddResourceImageData(int kind, const void* data, std::size_t size);

    // The file's bytes; objects are sorted by local ID, references resolved through identities.
    bool Write(BuildIdentities& identities, std::vector<std::uint8_t>& bytes, std::string& error);
    // Writes the file and its non-empty resource images under folder, named by the path name.
    bool WriteToFolder(BuildIdentities& identities, const std::string& folder, std::string& error);

private:
    std::string m_PathName;
    std::vector<std::pair<int, Object*>> m_Objects;
    std::vector<std::uint8_t> m_ResourceImages[3];
};

} // namespace Orvex
