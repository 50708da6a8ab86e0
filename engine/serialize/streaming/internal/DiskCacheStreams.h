#pragma once

// Web streams that write their files straight into a temporary folder of the
// bundle cache and, when complete, rename it into place as one entry.

#include <string>

#include "engine/base/Files.h"
#include "engine/serialize/streaming/FileStream.h"

namespace Orvex
{
// The temporary folder of one download and the files being written into it.
class CacheEntryWriter
{
public:
    CacheEntryWriter(const std::string& url, int version);
    ~CacheEntryWriter(); // without a commit, the temporary folder goes
    CacheEntryWriter(const CacheEntryWriter&) = delete;
    CacheEntryWriter& operator=(const CacheEntryWriter&) = delete;

    // Makes room for `size` bytes in the current cache.
    bool ReserveSpace(uint32_t size, std::string& error);
    // Writes the part of the data area at [position, position + length) into
    // the files it belongs to.
    void WritePiece(const std::vector<WebStreamFileEntry>& files, uint32_t position, const uint8_t* bytes,
                    uint32_t length, std::string& error);
    // Moves the finished files into the cache.
    void Commit(const std::vector<WebStreamFileEntry>& files, std::string& error);

    const std::string& GetTempFolder() const { return m_TempFolder; }

private:
    void CloseFiles();

    FileAccessor m_DataFile;
    int m_LockFile = -1;
    std::string m_OpenName;
    std::string m_TempFolder;
    std::string m_Url;
    int m_Version;
    uint32_t m_BytesWritten = 0;
};

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int version) : m_Writer(url, version) {}
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    int GetKind() const override { return kCompressedDiskCacheStream; }
    const std::string& GetTempFolder() const { return m_Writer.GetTempFolder(); }

protected:
    void ProcessDecodedBytes(uint32_t length) override;

private:
    CacheEntryWriter m_Writer;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int version) : m_Writer(url, version) {}
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Feed(const uint8_t* bytes, uint32_t length) override;
    int GetKind() const override { return kUncompressedDiskCacheStream; }
    const std::string& GetTempFolder() const { return m_Writer.GetTempFolder(); }

private:
    CacheEntryWriter m_Writer;
    bool m_Started = false;
};

} // namespace Orvex
