#include "tools/databuilder/SerializedFileWriter.h"

#include "engine/base/Files.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/serialize/persistent/ResourceImages.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace Orvex
{
void BuildIdentities::Assign(int instanceID, const std::string& pathName, int localID)
{
    auto [entry, inserted] = m_Identities.try_emplace(instanceID, pathName, localID);
    if (!inserted)
    {
        auto old = m_ByIdentity.find(entry->second);
        if (old != m_ByIdentity.end() && old->second == instanceID)
            m_ByIdentity.erase(old);
        entry->second = {pathName, localID};
    }
    // The first ID given to a pair answers for it, as the scan in ID order did.
    auto [indexed, added] = m_ByIdentity.try_emplace(entry->second, instanceID);
    if (!added && instanceID < indexed->second)
        indexed->second = instanceID;
}

int BuildIdentities::PlaceholderFor(const std::string& pathName, int localID)
{
    if (int existing = Find(pathName, localID))
        return existing;
    m_NextPlaceholder += 2;
    Assign(m_NextPlaceholder, pathName, localID);
    return m_NextPlaceholder;
}

int BuildIdentities::Find(const std::string& pathName, int localID) const
{
    auto found = m_ByIdentity.find(std::pair<std::string, int>(pathName, localID));
    return found != m_ByIdentity.end() ? found->second : 0;
}

void BuildIdentities::BeginFile(const std::string& pathName)
{
    m_CurrentFile = pathName;
    m_Externals.clear();
}

LocalIdentifier BuildIdentities::InstanceIDToLocalIdentifier(int instanceID)
{
    auto found = m_Identities.find(instanceID);
    if (instanceID == 0 || found == m_Identities.end())
        return {};
    const auto& [pathName, localID] = found->second;
    if (pathName == m_CurrentFile)
        return LocalIdentifier{0, localID};
    auto external = std::find(m_Externals.begin(), m_Externals.end(), pathName);
    if (external == m_Externals.end())
        external = m_Externals.insert(m_Externals.end(), pathName);
    return LocalIdentifier{static_cast<int>(external - m_Externals.begin()) + 1, localID};
}

std::size_t SerializedFileWriter::AddResourceImageData(int kind, const void* data, std::size_t size)
{
    std::vector<std::uint8_t>& image = m_ResourceImages[kind];
    const std::size_t offset = image.size();
    image.insert(image.end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
    return offset;
}

namespace
{
// The metadata is little-endian, as the player's files are.
class LittleEndianBuffer
{
public:
    std::vector<std::uint8_t> bytes;

    void Word(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Half(std::uint16_t value)
    {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void String(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
};

void BigEndianWord(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
}

std::size_t AlignTo(std::size_t value, std::size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

constexpr std::size_t kObjectAlignment = 8;
constexpr std::size_t kDataAlignment = 16;

// Installs the build's identities as the object store for the life of a write.
class StoreScope
{
public:
    explicit StoreScope(PersistentObjectStore& store) : m_Previous(GetPersistentObjectStore())
    {
        SetPersistentObjectStore(&store);
    }
    ~StoreScope() { SetPersistentObjectStore(m_Previous); }
    StoreScope(const StoreScope&) = delete;
    StoreScope& operator=(const StoreScope&) = delete;

private:
    PersistentObjectStore* m_Previous;
};
} // namespace

bool SerializedFileWriter::Write(BuildIdentities& identities, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::sort(m_Objects.begin(), m_Objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < m_Objects.size(); ++i)
    {
        if (m_Objects[i].first == m_Objects[i - 1].first)
        {
            error = m_PathName + ": local ID " + std::to_string(m_Objects[i].first) + " is used twice";
            return false;
        }
    }

    // Object data first: writing references collects the file's externals.
    std::vector<std::uint8_t> data;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placement;
    {
        StoreScope store(identities);
        identities.BeginFile(m_PathName);
        for (const auto& [localID, object] : m_Objects)
        {
            std::vector<std::uint8_t> objectBytes;
            WriteObjectToVector(*object, objectBytes, kTransferSerializedFile);
            data.resize(AlignTo(data.size(), kObjectAlignment), 0);
            placement.emplace_back(static_cast<std::uint32_t>(data.size()),
                                   static_cast<std::uint32_t>(objectBytes.size()));
            data.insert(data.end(), objectBytes.begin(), objectBytes.end());
        }
    }

    LittleEndianBuffer metadata;
    metadata.String(GetEngineVersionString());
    metadata.Word(static_cast<std::uint32_t>(kSerializedFileTargetPlatform));
    metadata.Word(0); // type trees
    metadata.Word(0); // long object IDs
    metadata.Word(static_cast<std::uint32_t>(m_Objects.size()));
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
    {
        const int classID = m_Objects[i].second->GetClassID();
        metadata.Word(static_cast<std::uint32_t>(m_Objects[i].first));
        metadata.Word(placement[i].first);
        metadata.Word(placement[i].second);
        metadata.Word(static_cast<std::uint32_t>(classID));
        metadata.Half(static_cast<std::uint16_t>(classID));
        metadata.Half(0);
    }
    metadata.Word(static_cast<std::uint32_t>(identities.GetExternals().size()));
    for (const std::string& external : identities.GetExternals())
    {
        metadata.String("");
        for (int word = 0; word < 4; ++word)
            metadata.Word(0); // GUID
        metadata.Word(0);     // type
        metadata.String(external);
    }
    metadata.String("");

    const std::size_t dataOffset = AlignTo(kSerializedFileHeaderSize + metadata.bytes.size(), kDataAlignment);
    bytes.assign(dataOffset, 0);
    bytes.insert(bytes.end(), data.begin(), data.end());
    BigEndianWord(bytes.data(), static_cast<std::uint32_t>(metadata.bytes.size()));
    BigEndianWord(bytes.data() + 4, static_cast<std::uint32_t>(bytes.size()));
    BigEndianWord(bytes.data() + 8, kSerializedFileVersion);
    BigEndianWord(bytes.data() + 12, static_cast<std::uint32_t>(dataOffset));
    bytes[16] = 0; // little-endian
    std::memcpy(bytes.data() + kSerializedFileHeaderSize, metadata.bytes.data(), metadata.bytes.size());
    return true;
}

bool SerializedFileWriter::WriteToFolder(BuildIdentities& identities, const std::string& folder, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!Write(identities, bytes, error))
        return false;
    const std::string path = AppendPathName(folder, m_PathName);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    if (!WriteFileBytes(bytes.data(), bytes.size(), path))
    {
        error = "cannot write " + path;
        return false;
    }
    for (int kind = 0; kind < kResourceImageKindCount; ++kind)
    {
        const std::vector<std::uint8_t>& image = m_ResourceImages[kind];
        const std::string imagePath = path + "." + GetResourceImageExtension(kind);
        if (!image.empty() && !WriteFileBytes(image.data(), image.size(), imagePath))
        {
            error = "cannot write " + imagePath;
            return false;
        }
    }
    return true;
}

} // namespace Orvex
