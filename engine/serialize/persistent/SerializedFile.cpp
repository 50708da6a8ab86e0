/*
 * Opens a serialized file, checks its tables and reads single objects from it by local ID. Both
 * InitializeRead variants set up a reader and end in ReadHeader, which checks the header, finds
 * the metadata block and lets ReadMetadata build the object table and the list of externals. That
 * table stays sorted by local ID, since the lookups use binary search. Later calls rely on a
 * successful open; ReadObject then creates or refills an object from its byte range. Entries are
 * marked destroyed rather than removed, and reads refuse marked ones.
 */
#include "engine/serialize/persistent/SerializedFile.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/CacheReader.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kScriptBehaviourClassID = 114;
constexpr int kAllHideFlags = 0xF;

// The header is big-endian whatever the order of the rest: bytes 0, 0, 1, 2 give 258. Each byte is
// widened to unsigned before the shift, as a byte of 128 or more shifted by 24 would overflow an
// int.
std::uint32_t BigEndianWord(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           std::uint32_t(bytes[3]);
}

// Reads the metadata block in its own byte order. Every read is checked
// against the block's end; a read past it fails the whole parse.
class MetadataReader
{
public:
    // Keeps only the pointer, so the block must outlive the reader.
    MetadataReader(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : m_Data(data), m_Size(size), m_BigEndian(bigEndian)
    {
    }

    // Failure is permanent: later number reads give 0 and strings come back empty. Callers can
    // therefore read a group of fields and test once, before using the values.
    bool Failed() const { return m_Failed; }
    std::size_t Remaining() const { return m_Failed ? 0 : m_Size - m_Position; }

    std::uint32_t ReadWord() { return static_cast<std::uint32_t>(ReadUnsigned(4)); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadWord()); }
    std::uint16_t ReadHalf() { return static_cast<std::uint16_t>(ReadUnsigned(2)); }

    void ReadBytes(void* destination, std::size_t count)
    {
        if (!Take(count))
            return;
        // Take has already moved the position, so the bytes just claimed lie directly behind it.
        // On failure the destination is left untouched.
        std::memcpy(destination, m_Data + m_Position - count, count);
    }

    // Ends at the NUL (consumed) or at the end of the block.
    std::string ReadString()
    {
        // At the end of the block this gives an empty string without setting the failure flag, so
        // a cut-off block shows only at the next read of a number.
        if (m_Failed || m_Position >= m_Size)
            return {};
        const std::uint8_t* begin = m_Data + m_Position;
        const std::uint8_t* end = static_cast<const std::uint8_t*>(std::memchr(begin, 0, m_Size - m_Position));
        if (end == nullptr)
        {
            m_Position = m_Size;
            return std::string(reinterpret_cast<const char*>(begin), m_Data + m_Size - begin);
        }
        // The extra 1 steps over the NUL, which is not part of the returned text.
        m_Position += static_cast<std::size_t>(end - begin) + 1;
        return std::string(reinterpret_cast<const char*>(begin), end - begin);
    }

private:
    bool Take(std::size_t count)
    {
        // m_Position never exceeds m_Size, so the subtraction cannot wrap. Testing m_Position +
        // count instead could overflow for a huge count.
        if (m_Failed || count > m_Size - m_Position)
        {
            m_Failed = true;
            return false;
        }
        m_Position += count;
        return true;
    }

    std::uint64_t ReadUnsigned(std::size_t count)
    {
        if (!Take(count))
            return 0;
        const std::uint8_t* bytes = m_Data + m_Position - count;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            // Bytes 1, 2 give 258 in big-endian order, where the first is shifted by 8, and 513 in
            // little-endian order, where the second is.
            const std::size_t shift = m_BigEndian ? (count - 1 - i) * 8 : i * 8;
            value |= std::uint64_t(bytes[i]) << shift;
        }
        return value;
    }

    const std::uint8_t* m_Data;
    std::size_t m_Size;
    std::size_t m_Position = 0;
    bool m_BigEndian;
    bool m_Failed = false;
};

// A version string whose text after its first line feed is "1" matches any engine.
bool EngineVersionMatches(const std::string& version)
{
    const std::size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == GetEngineVersionString();
}

int MapLegacyID(int id)
{
    return id == kLegacyClassID ? kLegacyClassIDReplacement : id;
}
} // namespace

SerializedFile::SerializedFile() = default;
SerializedFile::~SerializedFile() = default;

bool SerializedFile::InitializeRead(const std::string& path, ResourceImageGroup images, int blockSize,
                                    int cacheBlockCount, std::uint32_t options)
{
    // Stored before the open, as ReadObject hands a view of these images to the cursor for each
    // transfer.
    m_ResourceImages = std::move(images);
    return InitializeReadFromReader(std::make_unique<FileCacherRead>(path, blockSize, cacheBlockCount), 0, options);
}

// offset is where the serialized file starts inside the blocks; positions taken from its header
// count from there.
bool SerializedFile::InitializeReadFromMemory(const std::vector<std::uint8_t*>& blocks, int size, int blockSize,
                                              std::size_t offset, std::uint32_t options)
{
    m_MemoryStream = true;
    return InitializeReadFromReader(std::make_unique<MemoryCacherReadBlocks>(blocks, size, blockSize), offset, options);
}

bool SerializedFile::InitializeReadFromReader(std::unique_ptr<CacheReaderBase> reader, std::size_t offset,
                                              std::uint32_t options)
{
    m_Reader = std::move(reader);
    m_StartOffset = offset;
    m_ReadOptions = options;
    // Provisional: ReadHeader replaces it with the byte order stated in the file.
    m_BigEndian = (options & kTransferSwapBytes) != 0;
    return ReadHeader();
}

std::string SerializedFile::GetPathName() const
{
    return m_Reader ? m_Reader->GetPathName() : std::string();
}

bool SerializedFile::ReadHeader()
{
    if (m_Reader == nullptr)
        return false;
    // A negative length becomes 0 and then fails the size test below. That test also compares the
    // length first, so its subtraction cannot wrap.
    const std::size_t readerLength = static_cast<std::size_t>(std::max<std::int64_t>(m_Reader->GetFileLength(), 0));
    if (readerLength < kSerializedFileHeaderSize || m_StartOffset > readerLength - kSerializedFileHeaderSize)
        return false;

    std::uint8_t bytes[kSerializedFileHeaderSize];
    ReadFromCacheReader(*m_Reader, bytes, m_StartOffset, sizeof(bytes));
    SerializedFileHeader header;
    header.metadataSize = BigEndianWord(bytes);
    header.fileSize = BigEndianWord(bytes + 4);
    header.version = BigEndianWord(bytes + 8);
    header.dataOffset = BigEndianWord(bytes + 12);

    if (header.metadataSize == 0xFFFFFFFFu || header.version < kOldestSerializedFileVersion ||
        header.version > kSerializedFileVersion)
        return false;
    const std::size_t available = readerLength - m_StartOffset;
    // The stream may be longer than the file it holds, but not shorter.
    if (header.fileSize > available)
        return false;

    std::size_t metadataStart = 0;
    std::size_t metadataSize = 0;
    std::uint32_t dataOffset = 0;
    std::uint32_t dataBound = 0;
    std::uint8_t endianness = 0;
    // Version 9 stores header, metadata, objects. The tests run in this order so that neither the
    // subtraction nor the sum of header and metadata size can wrap.
    if (header.version == 9)
    {
        // The metadata must lie inside the file, after the header, and the
        // objects after both: an offset into them would read the tables as objects.
        if (header.dataOffset > header.fileSize || header.fileSize < kSerializedFileHeaderSize ||
            header.metadataSize > header.fileSize - kSerializedFileHeaderSize ||
            header.dataOffset < kSerializedFileHeaderSize + header.metadataSize)
            return false;
        endianness = bytes[16];
        metadataStart = kSerializedFileHeaderSize;
        metadataSize = header.metadataSize;
        dataOffset = header.dataOffset;
        dataBound = header.fileSize;
    }
    else
    {
        if (header.metadataSize == 0 || header.metadataSize > header.fileSize)
            return false;
        // Older versions keep the metadata at the end, led by the byte-order byte. With fileSize
        // 1000 and metadataSize 200 that byte is at 800, the tables fill 801 to 999, and objects
        // must end by 800. Their offsets count from the file start, so dataOffset stays 0.
        const std::size_t endiannessAt = header.fileSize - header.metadataSize;
        ReadFromCacheReader(*m_Reader, &endianness, m_StartOffset + endiannessAt, 1);
        metadataStart = endiannessAt + 1;
        metadataSize = header.metadataSize - 1;
        dataBound = header.fileSize - header.metadataSize;
    }
    // Only 0 (little-endian) and 1 (big-endian) are valid.
    if (endianness > 1)
        return false;
    m_BigEndian = endianness == 1;
    m_FormatVersion = header.version;

    // A temporary copy is enough, because ReadMetadata copies out whatever it keeps.
    std::vector<std::uint8_t> metadata(metadataSize, 0);
    if (metadataSize > 0)
        ReadFromCacheReader(*m_Reader, metadata.data(), m_StartOffset + metadataStart, metadataSize);
    if (!ReadMetadata(metadata.data(), metadata.size(), dataOffset, dataBound))
    {
        ErrorStringFormat("Failed to read file '%s' because it is corrupted.", GetPathName().c_str());
        return false;
    }
    return true;
}

// Fields have no tags, so they must be read in exactly this order, and the version tests decide
// which are present. dataOffset is added to each object's start, and dataBound is the end no
// object may pass.
bool SerializedFile::ReadMetadata(const std::uint8_t* metadata, std::size_t size, std::uint32_t dataOffset,
                                  std::uint32_t dataBound)
{
    MetadataReader in(metadata, size, m_BigEndian);
    const std::uint32_t version = m_FormatVersion;
    if (version >= 7)
        m_EngineVersion = in.ReadString();
    if (version >= 8)
    {
        m_TargetPlatform = in.ReadInt();
        // Tested before the comparison: a cut-off block reads as 0 and would otherwise be reported
        // as a wrong build target.
        if (in.Failed())
            return false;
        if (m_TargetPlatform != kSerializedFileTargetPlatform)
        {
            ErrorStringFormat("The file can not be loaded because it was created for another build target that is not "
                              "compatible with this platform.\nPlease make sure to build asset bundles using the "
                              "build target platform that it is used by.\nFile's Build target is: %d\n",
                              m_TargetPlatform);
            return false;
        }
    }
    const std::int32_t typeTreeCount = in.ReadInt();
    if (typeTreeCount != 0 && !in.Failed())
        ErrorString("Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");
    // The flag word exists from version 7 on. For older files the short circuit keeps it from
    // being read, which would shift the fields that follow.
    const bool longObjectIDs = version >= 7 && in.ReadInt() != 0;

    const std::int32_t objectCount = in.ReadInt();
    // An entry is an ID of 8 or 4 bytes, three words and two halves: 8 + 12 + 4 = 24 or 4 + 12 + 4
    // = 20. With 100 bytes left, at most 5 short entries can follow.
    const std::size_t entrySize = longObjectIDs ? 24 : 20;
    // A count that cannot fit in the rest of the block is corrupt: never reserve for it.
    if (in.Failed() || objectCount < 0 || static_cast<std::size_t>(objectCount) > in.Remaining() / entrySize)
        return false;
    m_Objects.clear();
    m_Objects.reserve(static_cast<std::size_t>(objectCount));
    for (std::int32_t i = 0; i < objectCount; ++i)
    {
        SerializedObjectEntry entry;
        if (longObjectIDs)
        {
            // A long ID comes as two words and only its low half is kept: the second word in
            // big-endian order, the first in little-endian.
            const std::uint32_t first = in.ReadWord();
            const std::uint32_t second = in.ReadWord();
            entry.localID = static_cast<std::int32_t>(m_BigEndian ? second : first);
        }
        else
        {
            entry.localID = in.ReadInt();
        }
        const std::uint32_t byteStart = in.ReadWord();
        entry.byteSize = in.ReadWord();
        entry.typeID = MapLegacyID(in.ReadInt());
        entry.classID = static_cast<std::int16_t>(MapLegacyID(in.ReadHalf()));
        entry.destroyed = in.ReadHalf();
        if (in.Failed())
            return false;
        // Added in 64 bits so that corrupt values cannot wrap past the test. With dataOffset 4096,
        // byteStart 32 and byteSize 100 the object spans 4128 to 4228; a dataBound of 4200 rejects
        // the file.
        const std::uint64_t start = std::uint64_t(dataOffset) + byteStart;
        if (start > 0x7FFFFFFFu || entry.byteSize > 0x7FFFFFFFu || start + entry.byteSize > dataBound)
            return false;
        // The table is searched by binary search: it must be sorted.
        if (!m_Objects.empty() && entry.localID <= m_Objects.back().localID)
            return false;
        entry.byteStart = static_cast<std::uint32_t>(start);
        m_Objects.push_back(entry);
    }

    // The engine version matters only when there are objects to read. Files with type trees and
    // built-in resources are let through without the test.
    if (!m_Objects.empty() && typeTreeCount == 0 && (m_ReadOptions & kTransferBuiltinResources) == 0 &&
        !EngineVersionMatches(m_EngineVersion))
    {
        ErrorStringFormat("Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
                          GetPathName().c_str(), GetEngineVersionString(), m_EngineVersion.c_str());
        return false;
    }

    const std::int32_t externalCount = in.ReadInt();
    // Each entry takes at least one byte (its path's NUL).
    if (in.Failed() || externalCount < 0 || static_cast<std::size_t>(externalCount) > in.Remaining())
        return false;
    m_Externals.clear();
    for (std::int32_t i = 0; i < externalCount; ++i)
    {
        FileIdentifier identifier;
        // This string is not kept, but it must be read to reach the fields behind it.
        if (version >= 6)
            in.ReadString();
        if (version >= 5)
        {
            for (int word = 0; word < 4; ++word)
            {
                // ReadWord has already applied the file's byte order, so guid holds each word in
                // the machine's own order.
                const std::uint32_t value = in.ReadWord();
                std::memcpy(identifier.guid + word * 4, &value, 4);
            }
            identifier.type = in.ReadInt();
        }
        identifier.pathName = in.ReadString();
        if (in.Failed())
            return false;
        m_Externals.push_back(std::move(identifier));
    }
    if (version >= 5)
        in.ReadString();
    return !in.Failed();
}

// Returns null for an unknown ID, but a destroyed entry is still returned, so callers test the
// flag. The pointer is into m_Objects and does not survive an insert by MarkDestroyed.
const SerializedObjectEntry* SerializedFile::FindEntry(int localID) const
{
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                                  [](const SerializedObjectEntry& entry, int id) { return entry.localID < id; });
    return found != m_Objects.end() && found->localID == localID ? &*found : nullptr;
}

void SerializedFile::ReadObject(int localID, int instanceID, ObjectCreationMode mode, bool persistent, Object*& object)
{
    // For an absent or destroyed entry the method returns with object unchanged, so a caller that
    // passed null sees null.
    const SerializedObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0)
        return;
    // Remembers who made the object: after a failed read only one produced here is deleted, while
    // one passed in still belongs to the caller.
    const bool produced = object == nullptr;
    if (produced)
    {
        object = Object::Produce(entry->classID, instanceID, kMemBaseObject, mode);
        if (object == nullptr)
        {
            ErrorStringFormat("Could not produce class with ID %d", entry->classID);
            return;
        }
    }
    object->SetIsPersistent(persistent);

    if (!m_BigEndian)
    {
        std::uint32_t flags = m_ReadOptions | kTransferSerializedFile;
        if (mode == kCreateObjectFromNonMainThread)
            flags |= kTransferOnLoadingThread;
        BinaryReadTransfer transfer(flags);
        ReadCursor& cursor = transfer.GetCursor();
        const std::size_t start = m_StartOffset + entry->byteStart;
        // The cursor is limited to this entry's bytes, so reading on into the next object becomes
        // an error instead of wrong values.
        cursor.Begin(*m_Reader, start, entry->byteSize);
        cursor.SetResourceImages(m_ResourceImages.View());
        object->TransferRead(transfer);
        const std::size_t bytesRead = cursor.End() - start;
        if (cursor.HasError())
        {
            // Its fields ran past its stored bytes (the cursor said so, naming the
            // file): half-read values are never handed on. The entry is not read again.
            if (produced)
            {
                DeleteObjectThreadSafe(object);
                object = nullptr;
            }
            // Marks the entry destroyed, so later reads and IsAvailable turn it down.
            ForgetUnreadableEntry(localID);
            return;
        }
        // Reading fewer bytes than stored, say 60 of 64, is only reported: the object is kept with
        // the values it got.
        if (bytesRead != entry->byteSize)
        {
            if (entry->classID == kScriptBehaviourClassID)
                ErrorStringFormat("A script behaviour has a different serialization layout when loading. (Read %d "
                                  "bytes but expected %d bytes)\nDid you #ifdef ORVEX_EDITOR a section of your "
                                  "serialized properties in any of your scripts?",
                                  static_cast<int>(bytesRead), static_cast<int>(entry->byteSize));
            else
                ErrorStringFormat("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected "
                                  "%d bytes)",
                                  Object::ClassIDToString(entry->classID).c_str(), static_cast<int>(bytesRead),
                                  static_cast<int>(entry->byteSize));
        }
    }
    // Set after the transfer, so nothing read from the file can overwrite the flags.
    if ((m_ReadOptions & kTransferBuiltinResources) != 0)
        object->SetHideFlags(kAllHideFlags);
}

void SerializedFile::ForgetUnreadableEntry(int localID)
{
    // Searches again because FindEntry returns a const entry, and this one has to be changed.
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                                  [](const SerializedObjectEntry& entry, int id) { return entry.localID < id; });
    if (found != m_Objects.end() && found->localID == localID)
        found->destroyed = 1;
}

// Gives the bytes as stored, with no change of byte order. On failure the vector is left as it
// was.
bool SerializedFile::ReadObjectBytes(int localID, std::vector<std::uint8_t>& bytes) const
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0)
        return false;
    bytes.resize(entry->byteSize);
    if (!bytes.empty())
        ReadFromCacheReader(*m_Reader, bytes.data(), m_StartOffset + entry->byteStart, bytes.size());
    return true;
}

bool SerializedFile::IsAvailable(int localID) const
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    return entry != nullptr && entry->destroyed == 0;
}

// Answers for destroyed entries too, so ask IsAvailable first where that matters.
int SerializedFile::GetClassID(int localID) const
{
    const SerializedObjectEntry* entry = FindEntry(localID);
    return entry != nullptr ? entry->classID : static_cast<int>(kUndefinedClassID);
}

void SerializedFile::GetAllFileIDs(std::vector<int>& out) const
{
    for (const SerializedObjectEntry& entry : m_Objects)
    {
        if (entry.destroyed != 0)
            continue;
        const ClassRTTI* rtti = Object::ClassIDToRTTI(entry.classID);
        // A class without a factory cannot be produced, so its objects are left out. The IDs are
        // appended in ascending order, as the table is sorted.
        if (rtti != nullptr && rtti->factory != nullptr)
            out.push_back(entry.localID);
    }
}

int SerializedFile::GetHighestID() const
{
    // The table is sorted, so the last entry has the highest ID, destroyed entries included. An
    // empty table gives 0.
    return m_Objects.empty() ? 0 : m_Objects.back().localID;
}

// Returns whether the ID was already in the table. If not, an entry that is only marked destroyed
// is added for it.
bool SerializedFile::MarkDestroyed(int localID)
{
    m_Modified = true;
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID,
                                  [](const SerializedObjectEntry& entry, int id) { return entry.localID < id; });
    if (found != m_Objects.end() && found->localID == localID)
    {
        found->destroyed = 1;
        return true;
    }
    SerializedObjectEntry entry;
    entry.localID = localID;
    entry.destroyed = 1;
    // lower_bound points at the first larger ID, so inserting there keeps the order: marking 7
    // among 2, 5, 9 gives 2, 5, 7, 9.
    m_Objects.insert(found, entry);
    return false;
}

int SerializedFile::AddExternal(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    // The size after the push is the position counted from 1: the first external gets 1 and sits
    // at m_Externals[0].
    return static_cast<int>(m_Externals.size());
}

} // namespace Orvex
