// Parses a downloaded web stream as the loader does: the header, then the data
// area through a memory stream, with the directory read tolerantly while data
// arrives and strictly at the end.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/serialize/streaming/FileStream.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
namespace
{
// Keeps the decoded size small enough for the fuzzer's memory limit.
const uint32_t kMaxDataArea = 8u << 20;

uint32_t LittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + size) != kWebStreamParsed)
        return 0;
    const uint8_t* area = data + header.headerSize;
    uint32_t areaSize = uint32_t(size - header.headerSize);

    std::unique_ptr<FileStream> stream;
    if (header.compressed)
    {
        // The dictionary size (bytes 1-4) and the data size (bytes 5-8) both
        // size allocations: keep them within the limit.
        if (areaSize >= kLzmaHeaderSize &&
            (LittleEndian32(area + 1) > kMaxDataArea || LittleEndian32(area + kLzmaPropsSize) > kMaxDataArea))
            return 0;
        stream = std::make_unique<CompressedFileStreamMemory>();
    }
    else
    {
        uint32_t expected =
            header.completeFileSize > header.headerSize ? header.completeFileSize - header.headerSize : 0;
        if (expected > kMaxDataArea)
            return 0;
        auto raw = std::make_unique<UncompressedFileStream>();
        raw->SetExpectedSize(expected);
        stream = std::move(raw);
    }
    stream->SetExpectedCRC(header.reserved1);
    // Two pieces, with a tolerant directory read between them.
    uint32_t first = areaSize / 2;
    stream->Feed(area, first);
    ReadDirectoryFromBlocks(*stream, true);
    stream->Feed(area + first, areaSize - first);
    if (stream->GetProcessedSize() == stream->GetTotalSize())
        stream->Finish();
    for (const WebStreamFileEntry& entry : stream->GetFiles())
    {
        if (entry.end < entry.start || entry.end > stream->GetTotalSize())
            __builtin_trap();
    }
    return 0;
}

} // namespace Orvex
