#include "tools/databuilder/WebStreamWriter.h"

#include <cstdlib>
#include <cstring>

#include "LzmaEnc.h"
#include "engine/base/Files.h"
#include "engine/serialize/streaming/WebStreamFormat.h"

namespace Orvex
{
namespace
{

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value >> 24));
    out.push_back(std::uint8_t(value >> 16));
    out.push_back(std::uint8_t(value >> 8));
    out.push_back(std::uint8_t(value));
}

void PutString(std::vector<std::uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void* EncoderAlloc(void*, size_t size)
{
    return std::malloc(size);
}

void EncoderFree(void*, void* address)
{
    std::free(address);
}

bool CompressLzma(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out, std::string& error)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = 5;
    props.dictSize = 1u << 23; // the size the player's decoder keeps one shared block for
    ISzAlloc alloc = {EncoderAlloc, EncoderFree};
    SizeT capacity = data.size() + data.size() / 3 + 1024;
    out.assign(kLzmaHeaderSize + capacity, 0);
    SizeT propsSize = kLzmaPropsSize;
    SizeT written = capacity;
    SRes result = LzmaEncode(out.data() + kLzmaHeaderSize, &written, data.data(), data.size(), &props, out.data(),
                             &propsSize, 0, nullptr, &alloc, &alloc);
    if (result != SZ_OK || propsSize != kLzmaPropsSize)
    {
        error = "LZMA compression failed with code " + std::to_string(result);
        return false;
    }
    std::uint64_t size = data.size();
    for (int i = 0; i < 8; ++i)
        out[kLzmaPropsSize + i] = std::uint8_t(size >> (8 * i));
    out.resize(kLzmaHeaderSize + written);
    return true;
}

} // namespace

std::vector<std::uint8_t> BuildWebStreamDataArea(const std::vector<BundleFileData>& files)
{
    // Each file starts on a 16-byte boundary of the data area, so that the
    // alignment points inside its serialized data fall where a reader expects.
    auto aligned = [](std::uint32_t offset) { return (offset + 15u) & ~15u; };
    std::uint32_t directorySize = 4;
    for (const BundleFileData& file : files)
        directorySize += std::uint32_t(file.name.size()) + 1 + 8;
    std::vector<std::uint8_t> area;
    PutU32(area, std::uint32_t(files.size()));
    std::uint32_t offset = aligned(directorySize);
    for (const BundleFileData& file : files)
    {
        PutString(area, file.name);
        PutU32(area, offset);
        PutU32(area, std::uint32_t(file.bytes.size()));
        offset = aligned(offset + std::uint32_t(file.bytes.size()));
    }
    for (const BundleFileData& file : files)
    {
        area.resize(aligned(std::uint32_t(area.size())), 0);
        area.insert(area.end(), file.bytes.begin(), file.bytes.end());
    }
    return area;
}

std::uint32_t ComputeBundleCRC(const std::vector<BundleFileData>& files)
{
    std::uint32_t crc = CRC32Begin();
    for (const BundleFileData& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    return CRC32End(crc);
}

bool WriteWebStream(const std::vector<BundleFileData>& files, const WebStreamWriteOptions& options,
                    std::vector<std::uint8_t>& out, std::string& error)
{
    for (const BundleFileData& file : files)
    {
        if (!IsSafeBundleFileName(file.name))
        {
            error = "bundle file name \"" + file.name + "\" cannot be stored";
            return false;
        }
    }
    std::vector<std::uint8_t> area = BuildWebStreamDataArea(files);
    std::vector<std::uint8_t> transferred;
    if (options.compressed)
    {
        if (!CompressLzma(area, transferred, error))
            return false;
    }
    else
    {
        transferred = area;
    }

    std::vector<std::uint8_t> header;
    PutString(header, options.compressed ? kWebStreamCompressedSignature : kWebStreamRawSignature);
    PutU32(header, options.streamVersion);
    PutString(header, options.playerVersion);
    PutString(header, options.engineVersion);
    PutU32(header, 0); // reserved
    std::uint32_t headerSize = std::uint32_t(header.size()) + 4 * 3 + 8;
    if (options.streamVersion >= 2)
        headerSize += 4;
    if (options.streamVersion >= 3)
        headerSize += 4;
    PutU32(header, headerSize);
    PutU32(header, 1); // required levels
    PutU32(header, 1); // level count
    PutU32(header, std::uint32_t(transferred.size()));
    PutU32(header, std::uint32_t(area.size()));
    if (options.streamVersion >= 2)
        PutU32(header, headerSize + std::uint32_t(transferred.size()));
    if (options.streamVersion >= 3)
        PutU32(header, 0);

    out = std::move(header);
    out.insert(out.end(), transferred.begin(), transferred.end());
    return true;
}

bool WriteBundleFromFolder(const std::string& folder, const std::vector<std::string>& names,
                           const WebStreamWriteOptions& options, const std::string& outputPath, std::uint32_t& crc,
                           std::string& error)
{
    std::vector<BundleFileData> files;
    for (const std::string& name : names)
    {
        BundleFileData file;
        file.name = name;
        std::string text;
        if (!ReadFileToString(text, AppendPathName(folder, name)))
        {
            error = "cannot read " + AppendPathName(folder, name);
            return false;
        }
        file.bytes.assign(text.begin(), text.end());
        files.push_back(std::move(file));
    }
    std::vector<std::uint8_t> bytes;
    if (!WriteWebStream(files, options, bytes, error))
        return false;
    crc = ComputeBundleCRC(files);
    if (!WriteFileBytes(bytes.data(), bytes.size(), outputPath))
    {
        error = "cannot write " + outputPath;
        return false;
    }
    return true;
}

} // namespace Orvex
