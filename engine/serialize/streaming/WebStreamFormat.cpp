/*
 * Reads the front of a web-stream file from raw bytes, and supplies the checksums, the file name
 * check and the URL shortening that go with it. Header and directory parsing share one
 * bounds-checked cursor. ParseWebStreamHeader makes a single attempt, while WebStreamHeaderProbe
 * remembers its position between calls and starts the same parse once the leading strings have
 * ended and enough bytes are there. A checksum runs through CRC32Begin, CRC32Update for each piece
 * in order, then CRC32End.
 */
#include "engine/serialize/streaming/WebStreamFormat.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdint>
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
// Both signatures are eight letters and a zero byte.
const size_t kSignatureBytes = 9;
} // namespace

namespace
{

// Reads forward through a byte range it does not own. A read that does not fit returns false and
// leaves the position where it was, which the length arithmetic in ParseHeader relies on.
class BigEndianCursor
{
public:
    BigEndianCursor(const uint8_t* begin, const uint8_t* end) : m_Pos(begin), m_End(end) {}

    bool ReadU32(uint32_t& value)
    {
        if (m_End - m_Pos < 4)
            return false;
        // The bytes 00 00 01 02 give 258 on a machine of either byte order.
        value = (uint32_t(m_Pos[0]) << 24) | (uint32_t(m_Pos[1]) << 16) | (uint32_t(m_Pos[2]) << 8) | m_Pos[3];
        m_Pos += 4;
        return true;
    }

    size_t Offset(const uint8_t* begin) const { return size_t(m_Pos - begin); }
    size_t Remaining() const { return size_t(m_End - m_Pos); }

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
        // Steps over the zero byte, which is not part of the returned text.
        m_Pos = stop + 1;
        return true;
    }

private:
    const uint8_t* m_Pos;
    const uint8_t* m_End;
};

} // namespace

namespace
{

// `needed`: on an incomplete result, the length below which another try
// cannot do better; `examined`: how far the parse read.
int ParseHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end, uint64_t& needed, size_t& examined)
{
    BigEndianCursor cursor(begin, end);
    const uint64_t size = uint64_t(end - begin);
    // The default for a string whose end has not arrived: its length is unknown, so one more byte
    // may be enough.
    needed = size + 1;
    // The destructor stores the cursor's offset on each way out, so the returns below need not do
    // it.
    struct Examined
    {
        BigEndianCursor& cursor;
        const uint8_t* begin;
        size_t& out;
        ~Examined() { out = cursor.Offset(begin); }
    } examinedOnReturn{cursor, begin, examined};
    const auto shortBy = [&](uint64_t bytes)
    {
        // With the 9 signature bytes read and 11 bytes present, the stream version is short and
        // needed becomes 9 + 4 = 13.
        needed = cursor.Offset(begin) + bytes;
        return kWebStreamIncomplete;
    };

    std::string signature;
    if (!cursor.ReadString(signature))
        return kWebStreamIncomplete;
    if (signature == kWebStreamCompressedSignature)
        header.compressed = true;
    else if (signature == kWebStreamRawSignature)
        header.compressed = false;
    else
        return kWebStreamInvalid;

    if (!cursor.ReadU32(header.streamVersion))
        return shortBy(4);
    if (!cursor.ReadString(header.playerVersion) || !cursor.ReadString(header.engineVersion))
        return kWebStreamIncomplete;
    if (!cursor.ReadU32(header.reserved1) || !cursor.ReadU32(header.headerSize))
        return shortBy(4);
    // The header states its own length, so parsing goes no further until that many bytes are
    // present.
    if (header.headerSize > size)
    {
        needed = header.headerSize;
        return kWebStreamIncomplete;
    }
    uint32_t levelCount = 0;
    if (!cursor.ReadU32(header.requiredLevels) || !cursor.ReadU32(levelCount))
        return shortBy(4);
    // Keeps requiredLevels - 1 below the number of levels, as the loader uses it as an index.
    if (header.requiredLevels > levelCount)
        return kWebStreamInvalid;
    // Each level takes 8 bytes of a header that is wholly present.
    if (uint64_t(levelCount) * 8 > size)
    {
        needed = uint64_t(levelCount) * 8;
        return kWebStreamIncomplete;
    }
    // Checked before the resize, so a level count from the file cannot cause an allocation larger
    // than the data present would justify. The product is taken in 64 bits, because 0x20000000
    // levels times 8 would wrap to 0 in 32.
    if (cursor.Remaining() < uint64_t(levelCount) * 8)
        return shortBy(uint64_t(levelCount) * 8);

    header.levels.resize(levelCount);
    for (WebStreamLevel& level : header.levels)
    {
        // The results can be ignored, since the check above made sure that all the level bytes are
        // there.
        cursor.ReadU32(level.compressedEnd);
        cursor.ReadU32(level.uncompressedEnd);
    }
    header.completeFileSize = 0;
    // Version 2 added the complete file size and version 3 four more bytes, which are skipped; for
    // version 1 the size stays 0, meaning unknown.
    if (header.streamVersion >= 2)
    {
        if (!cursor.ReadU32(header.completeFileSize))
            return shortBy(4);
        if (header.streamVersion >= 3 && !cursor.Skip(4))
            return shortBy(4);
    }
    header.parsed = true;
    return kWebStreamParsed;
}

// Whether `bytes` can still begin one of the signatures (with its zero byte).
bool CouldStartSignature(const uint8_t* bytes, size_t length)
{
    for (const char* signature : {kWebStreamCompressedSignature, kWebStreamRawSignature})
    {
        const size_t full = std::strlen(signature) + 1;
        // Compares just the bytes that have arrived: "Orvex" fits both signatures, and from nine
        // bytes on the zero byte must match too.
        if (std::memcmp(bytes, signature, std::min(length, full)) == 0)
            return true;
    }
    return false;
}

} // namespace

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    uint64_t needed = 0;
    size_t examined = 0;
    return ParseHeader(header, begin, end, needed, examined);
}

int WebStreamHeaderProbe::Probe(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    const size_t size = size_t(end - begin);
    if (size == 0)
        return kWebStreamIncomplete;
    // Refuses a body of another kind, such as an HTML page, at its first bytes instead of
    // buffering it while waiting for three zero bytes.
    if (m_StringEnds == 0 && m_Scanned < kSignatureBytes && !CouldStartSignature(begin, size))
    {
        m_Examined += std::min(size, kSignatureBytes);
        return kWebStreamInvalid;
    }
    // The three leading strings are the only parts without a known length;
    // the stream version's four bytes lie between the first and the second.
    while (m_StringEnds < 3 && m_Scanned < size)
    {
        const void* zero = std::memchr(begin + m_Scanned, 0, size - m_Scanned);
        const size_t stop = zero ? size_t(static_cast<const uint8_t*>(zero) - begin) + 1 : size;
        m_Examined += stop - m_Scanned;
        m_Scanned = stop;
        // After the signature the scan jumps from 9 to 13, because the version number may contain
        // zero bytes that are not string ends. The new position can lie past the buffer; the loop
        // condition then stops the scan until more arrives.
        if (zero && ++m_StringEnds == 1)
            m_Scanned += 4;
    }
    if (m_StringEnds < 3 || size < m_RetryAt)
        return kWebStreamIncomplete;
    uint64_t needed = 0;
    size_t examined = 0;
    const int result = ParseHeader(header, begin, end, needed, examined);
    m_Examined += examined;
    // Remembers the length to wait for, so the chunks before it cost no further parse. The clamp
    // matters where size_t has 32 bits.
    if (result == kWebStreamIncomplete)
        m_RetryAt = size_t(std::min<uint64_t>(needed, SIZE_MAX));
    return result;
}

bool IsSafeBundleFileName(const std::string& name)
{
    // The ".." test applies anywhere, so "a..b" is refused as well. An embedded zero byte is
    // refused because a C file call would see a shorter name than the one checked.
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
        // Added in 64 bits: start 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and pass
        // the limit.
        uint64_t end = uint64_t(entry.start) + size;
        // Entries must come in ascending order. After one that ends at 150 the next may start at
        // 150 but not at 149.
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

// Builds the table of the reflected CRC-32 on first use; call_once makes concurrent first calls
// wait for the finished table. Entry 128 is shifted down to 1 in seven steps, and the eighth makes
// it 0xEDB88320.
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

// Takes and returns the running value, not a finished checksum, so data may be split anywhere. The
// bytes of "123456789", in one piece or several, end as 0xCBF43926 after CRC32End.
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
    // The query goes first, so that a "/" or "@" inside it cannot be mistaken for part of the
    // host.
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
