/*
 * Turns bytes into code points and back for ASCII, UTF-8, UTF-16 and UTF-32, one code point per
 * call. The public methods switch on the encoding fixed at construction and leave the bit work to
 * the file-local helpers. Nothing is remembered between calls, so a caller walks a buffer by
 * advancing by the reported length. A failed decode leaves the code point unwritten; its consumed
 * length is 0 when no whole unit was there or the encoding is unknown, otherwise the size of the
 * piece that failed.
 */
#include "cloud/framework/lang/Converter.h"

namespace lang
{

namespace
{

// Goes from the most significant byte down: the byte order picks the index, while the shift
// depends on i alone. Little-endian 3D D8 reads as 0xD83D.
unsigned readUnit(const unsigned char* p, int size, bool bigEndian)
{
    unsigned value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<unsigned>(p[bigEndian ? i : size - 1 - i]) << (8 * (size - 1 - i));
    return value;
}

constexpr unsigned MAX_CODE_POINT = 0x10FFFF;
constexpr unsigned REPLACEMENT_CHARACTER = 0xFFFD;

void writeUnit(unsigned char* p, int size, bool bigEndian, unsigned value)
{
    for (int i = 0; i < size; ++i)
        p[bigEndian ? size - 1 - i : i] = static_cast<unsigned char>(value >> (8 * i));
}

// Needs at least one available byte, because the lead is read before any length test; decode()
// checks that first.
int decodeUtf8(const unsigned char* begin, long available, int& consumed, unsigned& codePoint)
{
    const unsigned lead = begin[0];
    // Stays 1 on each failure below, so a caller that skips the consumed bytes tries again at the
    // very next one.
    consumed = 1;
    if (lead < 0x80)
    {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xC0) == 0x80)
        return 0; // a continuation byte cannot start a sequence
    // Counts the run of set bits after the top two, then adds one: 0xE2 has one such bit, giving 2
    // continuation bytes; 0xF8 has three, giving 4, which is rejected.
    int continuations = 0;
    for (unsigned bit = 0x20; (lead & bit) != 0 && continuations < 4; bit >>= 1)
        ++continuations;
    ++continuations;
    if (continuations > 3 || available < continuations + 1)
        return 0;
    // Drops the length marker from the lead. For E2 82 AC the mask is 0x0F, and the value grows
    // from 0x2 to 0x82 to 0x20AC.
    unsigned value = lead & (0x3Fu >> continuations);
    for (int i = 1; i <= continuations; ++i)
    {
        // A lead cut short must not take the byte after it along.
        if ((begin[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (begin[i] & 0x3Fu);
    }
    // Surrogates pass through (stored text holds them); beyond Unicode does not.
    codePoint = value <= MAX_CODE_POINT ? value : REPLACEMENT_CHARACTER;
    consumed = continuations + 1;
    return 1;
}

int encodeUtf8(unsigned char* begin, long room, int& written, unsigned codePoint)
{
    const int length = codePoint < 0x80              ? 1
                       : codePoint < 0x800           ? 2
                       : codePoint < 0x10000         ? 3
                       : codePoint <= MAX_CODE_POINT ? 4
                                                     : 0;
    // Tested before the first store, so a sequence that does not fit leaves the buffer untouched.
    if (length == 0 || room < length)
        return 0;
    if (length == 1)
        begin[0] = static_cast<unsigned char>(codePoint);
    else
    {
        static const unsigned char LEAD[] = {0, 0, 0xC0, 0xE0, 0xF0};
        // Fills from the back because the low six bits come off first. 0x20AC stores AC, then 82,
        // and the remaining 2 joins 0xE0 to form the lead E2.
        for (int i = length - 1; i > 0; --i)
        {
            begin[i] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
            codePoint >>= 6;
        }
        begin[0] = static_cast<unsigned char>(LEAD[length] | codePoint);
    }
    written = length;
    return 1;
}

} // namespace

// The switches below have no case for UTF16 or UTF32, so both are mapped to their little-endian
// forms here; encoding() then reports UTF16LE for a converter made with UTF16.
UTFConverter::UTFConverter(int encoding)
    : m_encoding(encoding == UTF16   ? UTF16LE
                 : encoding == UTF32 ? UTF32LE
                                     : encoding)
{
}

int UTFConverter::decode(const unsigned char* begin, const unsigned char* end, int& consumed, unsigned& codePoint) const
{
    const long available = end - begin;
    consumed = 0;
    switch (m_encoding)
    {
    case ASCII:
        if (available < 1)
            return 0;
        codePoint = begin[0];
        consumed = 1;
        return 1;
    case UTF8:
        return available < 1 ? 0 : decodeUtf8(begin, available, consumed, codePoint);
    case UTF16BE:
    case UTF16LE:
    {
        const bool bigEndian = m_encoding == UTF16BE;
        if (available < 2)
            return 0;
        const unsigned unit = readUnit(begin, 2, bigEndian);
        consumed = 2;
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            if (available < 4)
                return 0;
            // An unpaired high surrogate fails alone; the unit after it is read next.
            const unsigned low = readUnit(begin + 2, 2, bigEndian);
            if (low < 0xDC00 || low > 0xDFFF)
                return 0;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            consumed = 4;
            return 1;
        }
        // A low surrogate without a high one before it also ends here and is returned as its own
        // value.
        codePoint = unit;
        return 1;
    }
    case UTF32BE:
    case UTF32LE:
        if (available < 4)
            return 0;
        codePoint = readUnit(begin, 4, m_encoding == UTF32BE);
        if (codePoint > MAX_CODE_POINT)
            codePoint = REPLACEMENT_CHARACTER;
        consumed = 4;
        return 1;
    default:
        return 0;
    }
}

int UTFConverter::encode(unsigned char* begin, unsigned char* end, int& written, unsigned codePoint) const
{
    const long room = end - begin;
    written = 0;
    if (codePoint > MAX_CODE_POINT)
        return 0;
    switch (m_encoding)
    {
    case ASCII:
        if (codePoint >= 128 || room < 1)
            return 0;
        begin[0] = static_cast<unsigned char>(codePoint);
        written = 1;
        return 1;
    case UTF8:
        return encodeUtf8(begin, room, written, codePoint);
    case UTF16BE:
    case UTF16LE:
    {
        const bool bigEndian = m_encoding == UTF16BE;
        if (codePoint < 0x10000)
        {
            if (room < 2)
                return 0;
            writeUnit(begin, 2, bigEndian, codePoint);
            written = 2;
            return 1;
        }
        if (room < 4)
            return 0;
        writeUnit(begin, 2, bigEndian, 0xD800 + ((codePoint - 0x10000) >> 10));
        // No subtraction is needed here, since 0x10000 has its low ten bits clear: 0x1F600 leaves
        // 0x200, hence DE00.
        writeUnit(begin + 2, 2, bigEndian, 0xDC00 + (codePoint & 0x3FF));
        written = 4;
        return 1;
    }
    case UTF32BE:
    case UTF32LE:
        if (room < 4)
            return 0;
        writeUnit(begin, 4, m_encoding == UTF32BE, codePoint);
        written = 4;
        return 1;
    default:
        return 0;
    }
}

} // namespace lang
