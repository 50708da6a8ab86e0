#pragma once

// Streams that receive the data area of a web stream piece by piece, in order,
// on the loader's thread, and turn it into the files its directory names.
//
//   FileStream
//     CompressedFileStream (LZMA)
//       CompressedFileStreamMemory       kind 0
//       CompressedFileStreamDiskCache    kind 1 (DiskCacheStreams.h)
//     UncompressedFileStream             kind 2
//       UncompressedFileStreamDiskCache  kind 3 (DiskCacheStreams.h)

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Mutex.h"
#include "engine/serialize/streaming/internal/WebStreamBlocks.h"

namespace Orvex
{
struct LzmaDecoderState;

enum FileStreamKind
{
    kCompressedMemoryStream = 0,
    kCompressedDiskCacheStream = 1,
    kUncompressedMemoryStream = 2,
    kUncompressedDiskCacheStream = 3,
};

struct WebStreamFileEntry
{
    std::string name;
    uint32_t end = 0;                        // just past the file in the data area
    const WebStreamBlocks* blocks = nullptr; // memory kinds only
    uint32_t start = 0;
};

class FileStream
{
public:
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    virtual ~FileStream();
    // The last piece has been fed.
    virtual void Finish() = 0;
    virtual void Feed(const uint8_t* bytes, uint32_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint32_t GetTotalSize() const = 0;
    virtual uint32_t GetProcessedSize() const = 0;

    // Rebuilds the file list from the directory at the start of `bytes`. A
    // failure sets the directory error unless `quiet`.
    bool ReadDirectory(const uint8_t* bytes, size_t length, bool quiet = false);

    bool IsMemoryKind() const { return GetKind() == kCompressedMemoryStream || GetKind() == kUncompressedMemoryStream; }
    const std::string& GetError() const { return m_Error; }
    void SetError(const std::string& error) { m_Error = error; }
    void ClearError() { m_Error.clear(); }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    Mutex& GetFileListMutex() { return m_FileListMutex; }
    // Read under the file-list mutex when another thread may feed.
    const std::vector<WebStreamFileEntry>& GetFiles() const { return m_Files; }

protected:
    void RecordFile(const std::string& name, uint32_t start, uint32_t end, const WebStreamBlocks* blocks);

private:
    std::vector<WebStreamFileEntry> m_Files;
    Mutex m_FileListMutex;
    std::string m_Error;
    uint32_t m_ExpectedCRC = 0;
};

// LZMA framing and decoding; subclasses take the decoded bytes.
class CompressedFileStream : public FileStream
{
public:
    static const uint32_t kOutputBufferSize = 262144;

    ~CompressedFileStream() override;
    void Finish() override;
    void Feed(const uint8_t* bytes, uint32_t length) override;
    uint32_t GetTotalSize() const override { return m_TotalSize; }
    uint32_t GetProcessedSize() const override { return m_DecodedSize; }

protected:
    CompressedFileStream();
    // Takes `length` new bytes from the start of the output buffer; they belong
    // at GetProcessedSize() onward.
    virtual void ProcessDecodedBytes(uint32_t length) = 0;
    const uint8_t* OutputBuffer() const { return m_Output; }

private:
    bool ReadLzmaHeader(const uint8_t* bytes, uint32_t length);
    void ReleaseDecoder();

    bool m_HeaderRead = false;
    LzmaDecoderState* m_Decoder = nullptr;
    uint32_t m_TotalSize = 0;
    std::atomic<uint32_t> m_DecodedSize{0}; // read by the main thread
    uint8_t* m_Output = nullptr;
};

class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    int GetKind() const override { return kCompressedMemoryStream; }
    const WebStreamBlocks& GetBlocks() const { return m_Blocks; }

protected:
    void ProcessDecodedBytes(uint32_t length) override;

private:
    WebStreamBlocks m_Blocks;
};

class UncompressedFileStream : public FileStream
{
public:
    void AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Feed(const uint8_t* bytes, uint32_t length) override;
    int GetKind() const override { return kUncompressedMemoryStream; }
    uint32_t GetTotalSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_ReceivedSize; }

    void SetExpectedSize(uint32_t size) { m_ExpectedSize = size; }
    const WebStreamBlocks& GetBlocks() const { return m_Blocks; }

protected:
    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_ReceivedSize{0}; // read by the main thread

private:
    WebStreamBlocks m_Blocks;
};

// Memory kinds: reads the directory from block 0 over what has arrived. With
// `tolerant` a failure leaves the error text alone (the main thread reads the
// directory while the loader thread still feeds).
bool ReadDirectoryFromBlocks(FileStream& stream, bool tolerant);
// Memory kinds: compares the CRC-32 of the files with the expected one.
void CheckStreamCRC(FileStream& stream);

const WebStreamBlocks* GetStreamBlocks(const FileStream& stream);

} // namespace Orvex
