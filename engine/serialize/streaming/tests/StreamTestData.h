#pragma once

// Sample bundles for the stream tests, written by the data builder's
// web-stream writer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialize/streaming/WebStreamFormat.h"
#include "tools/databuilder/WebStreamWriter.h"

namespace Orvex
{
inline std::vector<uint8_t> PatternBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        bytes[i] = uint8_t((state >> 24) % 7 == 0 ? state >> 16 : i / 97);
    }
    return bytes;
}

// Three files; the second spans several 102,400-byte blocks.
inline std::vector<BundleFileData> SampleBundleFiles()
{
    return {{"CAB-sample", PatternBytes(1000, 1)},
            {"CAB-sample.resS", PatternBytes(250000, 2)},
            {"CAB-sample.resource", PatternBytes(77, 3)}};
}

struct SampleWebStream
{
    std::vector<uint8_t> file;
    WebStreamHeader header;
    const uint8_t* DataArea() const { return file.data() + header.headerSize; }
    uint32_t DataAreaSize() const { return uint32_t(file.size()) - header.headerSize; }
};

inline SampleWebStream MakeSampleWebStream(const std::vector<BundleFileData>& files, bool compressed)
{
    SampleWebStream stream;
    WebStreamWriteOptions options;
    options.compressed = compressed;
    std::string error;
    WriteWebStream(files, options, stream.file, error);
    ParseWebStreamHeader(stream.header, stream.file.data(), stream.file.data() + stream.file.size());
    return stream;
}

} // namespace Orvex
