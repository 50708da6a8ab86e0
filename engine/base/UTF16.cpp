/*
 * Decodes UTF-8 one character at a time and writes UTF-16, as one unit or a surrogate pair.
 * ConvertUTF8ToUTF16 takes each sequence's length from its lead byte, checks the sequence, and
 * only then moves the cursors; the other two functions wrap it for whole buffers. They allow one
 * unit per input byte, which is enough because a sequence never yields more units than it has
 * bytes.
 */
#include "engine/base/UTF16.h"

namespace Orvex
{
namespace
{

// Goes by the lead byte alone: a stray continuation byte, 0x80 to 0xBF, also gives 0 and is left
// for IsLegalUTF8 to reject.
int TrailingBytes(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

bool IsLegalUTF8(const uint8_t* bytes, int length)
{
    uint8_t lead = bytes[0];
    for (int i = 1; i < length; ++i)
    {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return false;
    }
    if (length > 1)
    {
        uint8_t second = bytes[1];
        // After 0xE0 or 0xF0 a lower second byte would be an overlong form; after 0xED a higher
        // one would be a surrogate, after 0xF4 a value above 0x10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
    }
    return lead <= 0x7F || (lead >= 0xC2 && lead <= 0xF4);
}

} // namespace

int ConvertUTF8ToUTF16(const uint8_t*& source, const uint8_t* sourceEnd, uint16_t*& target, uint16_t* targetEnd,
                       bool lenient)
{
    while (source < sourceEnd)
    {
        int trailing = TrailingBytes(*source);
        // Must come before the legality check, which reads the trailing bytes.
        if (sourceEnd - source <= trailing)
            return kSourceExhausted;
        if (!IsLegalUTF8(source, trailing + 1))
            return kSourceIllegal;
        // The mask keeps the lead byte's payload: E2 82 AC has two trailing bytes, so mask 0x0F,
        // and builds 0x2, 0x82, 0x20AC.
        uint32_t value = trailing == 0 ? *source : (*source & (0x3Fu >> trailing));
        for (int i = 1; i <= trailing; ++i)
            value = (value << 6) | (source[i] & 0x3Fu);

        bool outOfRange = (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF;
        if (outOfRange && !lenient)
            return kSourceIllegal;
        if (outOfRange)
            value = 0xFFFD;
        int units = value > 0xFFFF ? 2 : 1;
        if (targetEnd - target < units)
            return kTargetExhausted;
        if (units == 2)
        {
            // U+1F600 leaves 0xF600 here, which gives 0xD83D and 0xDE00.
            value -= 0x10000;
            *target++ = uint16_t(0xD800 + (value >> 10));
            *target++ = uint16_t(0xDC00 + (value & 0x3FF));
        }
        else
        {
            *target++ = uint16_t(value);
        }
        source += trailing + 1;
    }
    return kConversionOK;
}

bool UTF8ToUTF16(const char* bytes, size_t length, uint16_t* target, size_t& count)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(bytes);
    uint16_t* cursor = target;
    int result = ConvertUTF8ToUTF16(source, source + length, cursor, target + length, true);
    if (result == kSourceIllegal)
    {
        count = 0;
        return false;
    }
    count = size_t(cursor - target);
    return true;
}

bool StringToUTF16(const std::string& text, std::vector<uint16_t>& out)
{
    out.resize(text.size());
    size_t count = 0;
    bool ok = UTF8ToUTF16(text.data(), text.size(), out.data(), count);
    out.resize(count);
    return ok;
}

} // namespace Orvex
