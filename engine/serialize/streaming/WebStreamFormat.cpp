#include "engine/serialize/streaming/WebStreamFormat.h"

#include <openssl/sha.h>

#include <cstring>
#include <mutex>

#include "engine/base/StringUtils.h"

namespace Orvex
{
const char kWebStreamCompressedSignature[] = "OrvexWeb";
const char kWebStreamRawSignature[] = "OrvexRaw";
const char kWebStreamDirectoryError[] = "Invalid Orvex Web File (Can't read Directory).";

namespace
{

class BigEndianCursor
{
public:
    BigEndianCursor(const uint8_t* begin, const uint8_t* end) : m_Pos(begin), m_End(end) {}

    bool ReadU32(uint32_t& value)
    {
        if (m_End - m_Pos < 4)
            return false;
        value = (uint32_t(m_Pos[0]) << 24) | (uint32_t(m_Pos[1]) << 16) | (uint32_t(m_Pos[2]) << 8) | m_Pos[3];
        m_Pos += 4;
        return true;
    }

    bool Skip(size_t count)
    {
        if (size_t(m_End - m_Pos) < count)
            return false;
        m_Pos += count;
        return true;
    }

    bool ReadString(std::string& text)
    {
        if (m_Pos == nullptr || m_Pos >= m_End)
            return false;
        const void* zero = std::memchr(m_Pos, 0, size_t(m_End - m_Pos));
        if (zero == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(zero);
        text.assign(reinterpret_cast<const char*>(m_Pos), size_t(stop - m_Pos));
        m_Pos = stop + 1;
        return true;
    }

private:
    const uint8_t* m_Pos;
    const uint8_t* m_End;
};

} // namespace

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    BigEndianCursor cursor(begin, end);
    std::string signature;
    if (!cursor.ReadString(signature))
        return kWebStreamIncomplete;
    if (signature == kWebStreamCompressedSignature)
        header.compressed = true;
    else if (signature == kWebStreamRawSignature)
        header.compressed = false;
    else
        return kWebStreamInvalid;

    if (!cursor.ReadU32(header.streamVersion) || !cursor.ReadString(header.playerVersion) ||
        !cursor.ReadString(header.engineVersion) || !cursor.ReadU32(header.reserved1) ||
        !cursor.ReadU32(header.headerSize))
        return kWebStreamIncomplete;
    if (header.headerSize > uint64_t(end - begin))
        return kWebStreamIncomplete;
    uint32_t levelCount = 0;
    if (!cursor.ReadU32(header.requiredLevels) || !cursor.ReadU32(levelCount))
        return kWebStreamIncomplete;
    if (header.requiredLevels > levelCount)
        return kWebStreamInvalid;
    // Each level takes 8 bytes of a header that is wholly present.
    if (uint64_t(levelCount) * 8 > uint64_t(end - begin))
        return kWebStreamIncomplete;

    header.levels.resize(levelCount);
    for (WebStreamLevel& level : header.levels)
    {
        if (!cursor.ReadU32(level.compressedEnd) || !cursor.ReadU32(level.uncompressedEnd))
            return kWebStreamIncomplete;
    }
    header.completeFileSize = 0;
    if (header.streamVersion >= 2)
    {
        if (!cursor.ReadU32(header.completeFileSize))
            return kWebStreamIncomplete;
        if (header.streamVersion >= 3 && !cursor.Skip(4))
            return kWebStreamIncomplete;
    }
    header.parsed = true;
    return kWebStreamParsed;
}

bool IsSafeBundleFileName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.find("..") == std::string::npos;
}

bool ParseWebStreamDirectory(const uint8_t* bytes, size_t length, uint32_t totalSize,
                             std::vector<WebStreamDirectoryEntry>& entries)
{
    BigEndianCursor cursor(bytes, bytes + length);
    uint32_t fileCount = 0;
    if (!cursor.ReadU32(fileCount))
        return false;
    uint32_t previousEnd = 0;
    for (uint32_t i = 0; i < fileCount; ++i)
    {
        WebStreamDirectoryEntry entry;
        uint32_t size = 0;
        if (!cursor.ReadString(entry.name) || !cursor.ReadU32(entry.start) || !cursor.ReadU32(size))
            return false;
        uint64_t end = uint64_t(entry.start) + size;
        if (!IsSafeBundleFileName(entry.name) || end > totalSize || entry.start < previousEnd)
            return false;
        entry.end = uint32_t(end);
        previousEnd = entry.end;
        entries.push_back(std::move(entry));
    }
    return true;
}

namespace
{

const uint32_t* CRC32Table()
{
    static uint32_t table[256];
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       for (uint32_t i = 0; i < 256; ++i)
                       {
                           uint32_t value = i;
                           for (int bit = 0; bit < 8; ++bit)
                               value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
                           table[i] = value;
                       }
                   });
    return table;
}

} // namespace

uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length)
{
    const uint32_t* table = CRC32Table();
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

uint32_t CRC32End(uint32_t crc)
{
    return ~crc;
}

std::string SHA1ToHexString(const void* bytes, size_t length)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(static_cast<const unsigned char*>(bytes), length, digest);
    return BytesToHexString(digest, sizeof(digest));
}

std::string RedactURLForLog(const std::string& url)
{
    std::string text = url.substr(0, url.find_first_of("?#"));
    size_t scheme = text.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t hostEnd = text.find('/', hostStart);
    size_t at = text.rfind('@', hostEnd == std::string::npos ? std::string::npos : hostEnd);
    if (at != std::string::npos && at >= hostStart)
        text.erase(hostStart, at + 1 - hostStart);
    return text;
}

} // namespace Orvex
