#include "engine/serialize/streaming/FileStream.h"

#include <algorithm>
#include <new>

#include "LzmaDec.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/serialize/streaming/WebStreamFormat.h"
#include "engine/serialize/streaming/internal/LzmaAllocator.h"

namespace Orvex
{
struct LzmaDecoderState
{
    CLzmaDec decoder;
};

FileStream::~FileStream() = default;

bool FileStream::ReadDirectory(const uint8_t* bytes, size_t length, bool quiet)
{
    Mutex::AutoLock lock(m_FileListMutex);
    m_Files.clear();
    std::vector<WebStreamDirectoryEntry> entries;
    bool complete = ParseWebStreamDirectory(bytes, length, GetTotalSize(), entries);
    for (const WebStreamDirectoryEntry& entry : entries)
        AddFile(entry.name, entry.start, entry.end);
    if (!complete && !quiet)
        m_Error = kWebStreamDirectoryError;
    return complete;
}

void FileStream::RecordFile(const std::string& name, uint32_t start, uint32_t end, const WebStreamBlocks* blocks)
{
    WebStreamFileEntry entry;
    entry.name = name;
    entry.start = start;
    entry.end = end;
    entry.blocks = blocks;
    m_Files.push_back(std::move(entry));
}

const WebStreamBlocks* GetStreamBlocks(const FileStream& stream)
{
    switch (stream.GetKind())
    {
    case kCompressedMemoryStream:
        return &static_cast<const CompressedFileStreamMemory&>(stream).GetBlocks();
    case kUncompressedMemoryStream:
        return &static_cast<const UncompressedFileStream&>(stream).GetBlocks();
    default:
        return nullptr;
    }
}

bool ReadDirectoryFromBlocks(FileStream& stream, bool tolerant)
{
    const WebStreamBlocks* blocks = GetStreamBlocks(stream);
    // Blocks exist once any byte has been processed.
    uint32_t processed = stream.GetProcessedSize();
    if (blocks == nullptr || processed == 0)
        return true;
    uint32_t length = std::min(processed, kWebStreamDirectoryLimit);
    return stream.ReadDirectory(blocks->GetBlockPointers()[0], length, tolerant);
}

void CheckStreamCRC(FileStream& stream)
{
    const WebStreamBlocks* blocks = GetStreamBlocks(stream);
    if (stream.GetExpectedCRC() == 0 || blocks == nullptr || !blocks->IsAllocated())
        return;
    uint32_t crc = CRC32Begin();
    {
        Mutex::AutoLock lock(stream.GetFileListMutex());
        for (const WebStreamFileEntry& file : stream.GetFiles())
            crc = blocks->UpdateCRC(crc, file.start, std::min(file.end, stream.GetProcessedSize()));
    }
    crc = CRC32End(crc);
    if (crc != stream.GetExpectedCRC())
    {
        stream.SetError(
            FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                         stream.GetExpectedCRC(), crc));
    }
}

// Compressed streams.

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    if (m_Decoder != nullptr)
    {
        LzmaDec_Free(&m_Decoder->decoder, GetWebStreamLzmaAllocator());
        delete m_Decoder;
        m_Decoder = nullptr;
    }
    delete[] m_Output;
    m_Output = nullptr;
}

void CompressedFileStream::Finish()
{
    ReleaseDecoder();
}

bool CompressedFileStream::ReadLzmaHeader(const uint8_t* bytes, uint32_t length)
{
    if (length < kLzmaHeaderSize)
    {
        SetError(FormatString("Invalid Orvex Web File (LZMA header to short, got %d, needed %d).", int(length),
                              int(kLzmaHeaderSize)));
        return false;
    }
    m_Output = new (std::nothrow) uint8_t[kOutputBufferSize];
    if (m_Output == nullptr)
    {
        SetError("Could not allocate decompress buffer");
        return false;
    }
    m_Decoder = new LzmaDecoderState;
    LzmaDec_Construct(&m_Decoder->decoder);
    int result = LzmaDec_Allocate(&m_Decoder->decoder, bytes, kLzmaPropsSize, GetWebStreamLzmaAllocator());
    if (result != SZ_OK)
    {
        SetError(
            FormatString("Invalid Orvex Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                         result, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
        ReleaseDecoder();
        return false;
    }
    LzmaDec_Init(&m_Decoder->decoder);
    m_TotalSize =
        uint32_t(bytes[5]) | (uint32_t(bytes[6]) << 8) | (uint32_t(bytes[7]) << 16) | (uint32_t(bytes[8]) << 24);
    m_HeaderRead = true;
    return true;
}

void CompressedFileStream::Feed(const uint8_t* bytes, uint32_t length)
{
    if (!GetError().empty())
        return;
    if (!m_HeaderRead)
    {
        if (!ReadLzmaHeader(bytes, length))
            return;
        bytes += kLzmaHeaderSize;
        length -= kLzmaHeaderSize;
    }
    uint32_t consumed = 0;
    for (;;)
    {
        SizeT room = kOutputBufferSize;
        ELzmaFinishMode finishMode = LZMA_FINISH_ANY;
        if (uint64_t(m_DecodedSize) + kOutputBufferSize > m_TotalSize)
        {
            room = m_TotalSize - m_DecodedSize;
            finishMode = LZMA_FINISH_END;
        }
        SizeT input = length - consumed;
        ELzmaStatus status;
        SRes result =
            LzmaDec_DecodeToBuf(&m_Decoder->decoder, m_Output, &room, bytes + consumed, &input, finishMode, &status);
        // A size field shorter than the data ends decoding at that size: the
        // decoder then finds no end there, which is not a failure of ours.
        bool reachedEnd = uint64_t(m_DecodedSize) + room == m_TotalSize;
        if (result != SZ_OK && !reachedEnd)
        {
            SetError("Invalid Orvex Web File (Decompression Failure).");
            return;
        }
        if (room == 0)
            return;
        ProcessDecodedBytes(uint32_t(room));
        if (!GetError().empty())
            return;
        m_DecodedSize += uint32_t(room);
        consumed += uint32_t(input);
    }
}

void CompressedFileStreamMemory::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (GetProcessedSize() < end)
        return;
    RecordFile(name, start, end, &m_Blocks);
}

void CompressedFileStreamMemory::ProcessDecodedBytes(uint32_t length)
{
    if (!m_Blocks.IsAllocated())
    {
        std::string error;
        if (!m_Blocks.Allocate(GetTotalSize(), error))
        {
            SetError(error);
            return;
        }
    }
    m_Blocks.Write(GetProcessedSize(), OutputBuffer(), length);
}

void CompressedFileStreamMemory::Finish()
{
    if (GetError().empty())
    {
        ReadDirectoryFromBlocks(*this, false);
        CheckStreamCRC(*this);
    }
    CompressedFileStream::Finish();
}

// Raw streams.

void UncompressedFileStream::AddFile(const std::string& name, uint32_t start, uint32_t end)
{
    if (m_ReceivedSize < end)
        return;
    RecordFile(name, start, end, &m_Blocks);
}

void UncompressedFileStream::Feed(const uint8_t* bytes, uint32_t length)
{
    if (!GetError().empty())
        return;
    if (!m_Blocks.IsAllocated())
    {
        std::string error;
        if (!m_Blocks.Allocate(m_ExpectedSize, error))
        {
            SetError(error);
            return;
        }
    }
    uint32_t position = m_ReceivedSize;
    uint64_t received = uint64_t(position) + length;
    if (received > m_ExpectedSize)
    {
        m_ReceivedSize = uint32_t(std::min<uint64_t>(received, UINT32_MAX));
        ErrorStringFormat("Processing more than expected, %d < %d", int(m_ReceivedSize), int(m_ExpectedSize));
        return;
    }
    m_Blocks.Write(position, bytes, length);
    m_ReceivedSize = uint32_t(received);
}

void UncompressedFileStream::Finish()
{
    if (!GetError().empty())
        return;
    ReadDirectoryFromBlocks(*this, false);
    CheckStreamCRC(*this);
}

} // namespace Orvex
