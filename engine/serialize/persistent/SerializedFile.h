#pragma once

// The record of one open serialized file: header, object table and external
// references, and the reading of single objects through a binary read transfer.

#include "engine/core/object/ObjectDefines.h"
#include "engine/serialize/persistent/ResourceImages.h"
#include "engine/serialize/persistent/SerializedFileFormat.h"
#include "engine/transfer/ReadCursor.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
class CacheReaderBase;
class Object;

class SerializedFile
{
public:
    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // A file on disk read through cached blocks.
    bool InitializeRead(const std::string& path, ResourceImageGroup images, int blockSize, int cacheBlockCount,
                        std::uint32_t options);
    // Memory blocks (not owned) holding size bytes; the file starts at offset.
    bool InitializeReadFromMemory(const std::vector<std::uint8_t*>& blocks, int size, int blockSize, std::size_t offset,
                                  std::uint32_t options);
    // Any reader; the file starts at offset. Used by the two above.
    bool InitializeReadFromReader(std::unique_ptr<CacheReaderBase> reader, std::size_t offset, std::uint32_t options);

    // Reads and checks the header and the metadata; false: the file is unusable.
    bool ReadHeader();

    // Produces (when the slot is empty) and reads the object stored under localID.
    // An object whose fields need more bytes than it has stored is not kept: a
    // produced one is deleted (the slot stays empty) and the entry is not read again.
    void ReadObject(int localID, int instanceID, ObjectCreationMode mode, bool persistent, Object*& object);

    // The stored bytes of an object (not destroyed); false when there is none.
    bool ReadObjectBytes(int localID, std::vector<std::uint8_t>& bytes) const;

    bool IsAvailable(int localID) const;
    // The stored class of an entry the caller knows exists; -1 otherwise.
    int GetClassID(int localID) const;
    // Local IDs of the entries that are not destroyed and whose class can be produced, in table order.
    void GetAllFileIDs(std::vector<int>& out) const;
    int GetHighestID() const;
    // True when the entry existed; an unknown ID is entered as destroyed.
    bool MarkDestroyed(int localID);
    // Appends a copy; answers the new count, which is the entry's local file ID.
    int AddExternal(const FileIdentifier& identifier);

    const std::deque<FileIdentifier>& GetExternals() const { return m_Externals; }
    const std::vector<SerializedObjectEntry>& GetObjects() const { return m_Objects; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    std::uint32_t GetFormatVersion() const { return m_FormatVersion; }
    int GetTargetPlatform() const { return m_TargetPlatform; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool IsModified() const { return m_Modified; }
    std::uint32_t GetReadOptions() const { return m_ReadOptions; }
    std::string GetPathName() const;
    const ResourceImageGroup& GetResourceImages() const { return m_ResourceImages; }

    bool IsMemoryStream() const { return m_MemoryStream; }
    bool IsExternalStream() const { return m_ExternalStream; }
    void SetExternalStream(bool external) { m_ExternalStream = external; }

private:
    // Hides an entry whose object could not be read, without marking the file modified.
    void ForgetUnreadableEntry(int localID);
    const SerializedObjectEntry* FindEntry(int localID) const;
    bool ReadMetadata(const std::uint8_t* metadata, std::size_t size, std::uint32_t dataOffset,
                      std::uint32_t dataBound);

    std::size_t m_StartOffset = 0;
    std::vector<SerializedObjectEntry> m_Objects;
    bool m_BigEndian = false;
    bool m_Modified = false;
    bool m_MemoryStream = false;
    bool m_ExternalStream = false;
    std::uint32_t m_ReadOptions = 0;
    std::uint32_t m_FormatVersion = 0;
    int m_TargetPlatform = 0;
    std::string m_EngineVersion;
    // A deque: entries never move once added.
    std::deque<FileIdentifier> m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    ResourceImageGroup m_ResourceImages;
};

} // namespace Orvex
