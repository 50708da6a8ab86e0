#pragma once

// The web-stream file: a big-endian header cutting the data area into levels,
// then the data area (LZMA in the stand-alone framing, or raw) that starts with
// a directory of the files it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
struct WebStreamLevel
{
    uint32_t compressedEnd = 0;   // end in the transferred data area
    uint32_t uncompressedEnd = 0; // end in the decompressed data area
};

struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string playerVersion;
    std::string engineVersion;
    uint32_t reserved1 = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t requiredLevels = 0;
    std::vector<WebStreamLevel> levels;
    bool parsed = false;
    bool compressed = false;
};

enum WebStreamParseResult
{
    kWebStreamParsed = 0,
    kWebStreamIncomplete = 1,
    kWebStreamInvalid = 2,
};

extern const char kWebStreamCompressedSignature[]; // "OrvexWeb"
extern const char kWebStreamRawSignature[];        // "OrvexRaw"

// The directory must lie in this many leading bytes of the data area.
const uint32_t kWebStreamDirectoryLimit = 102400;
// Stand-alone LZMA framing: 5 property bytes and an 8-byte size.
const uint32_t kLzmaPropsSize = 5;
const uint32_t kLzmaHeaderSize = 13;

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);

// Looks for a header at the start of a download while its bytes arrive: give
// it the whole buffer received so far each time. Each byte is scanned once,
// whatever the chunk sizes (parsing everything again per chunk costs time
// quadratic in a body that never completes a header).
class WebStreamHeaderProbe
{
public:
    int Probe(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
    // Bytes looked at over all calls.
    size_t BytesExamined() const { return m_Examined; }

private:
    size_t m_Scanned = 0; // bytes searched for the ends of the leading strings
    int m_StringEnds = 0; // of the signature and the two version strings
    size_t m_RetryAt = 0; // fewer bytes cannot complete the header
    size_t m_Examined = 0;
};

// One directory entry as read, before a stream records it.
struct WebStreamDirectoryEntry
{
    std::string name;
    uint32_t start = 0;
    uint32_t end = 0;
};

// Reads the directory at the start of `bytes`. Refuses names that could leave
// the bundle's folder, entries that overlap, run backwards or wrap, and entries
// that end past `totalSize`. On a shortfall the entries read so far are kept.
bool ParseWebStreamDirectory(const uint8_t* bytes, size_t length, uint32_t totalSize,
                             std::vector<WebStreamDirectoryEntry>& entries);
// A file name from a downloaded directory or a cache entry that is safe to open
// inside one folder: not empty, no "/", no "..", no leading ".".
bool IsSafeBundleFileName(const std::string& name);

uint32_t CRC32Begin();
uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length);
uint32_t CRC32End(uint32_t crc);

std::string SHA1ToHexString(const void* bytes, size_t length);

// A URL as it may be printed: no user information, query or fragment.
std::string RedactURLForLog(const std::string& url);

extern const char kWebStreamDirectoryError[];

} // namespace Orvex
