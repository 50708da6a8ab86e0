/*
 * Compares, converts, formats and splits byte strings, and packs version texts into comparable
 * numbers. The functions share no mutable state. FormatString, BytesToHexString and the
 * std::string overloads of BeginsWith and SplitString are thin wrappers around the versions that
 * do the work. StringToFloat and ParseVersionNumber walk the text by hand, and the latter relies
 * on ReleaseTypeCode for its ordering.
 */
#include "engine/base/StringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orvex
{
namespace
{

const size_t kFormatBufferSize = 10240;

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The codes order versions that differ just in type: d, a, b, then f and r as equals, then p. An
// unknown letter gets 0 and sorts lowest.
uint32_t ReleaseTypeCode(char type)
{
    switch (type)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// strncmp stops at the end of a shorter text, which then does not match. An empty prefix matches
// every text.
bool BeginsWith(const char* text, const char* prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool BeginsWith(const std::string& text, const char* prefix)
{
    return BeginsWith(text.c_str(), prefix);
}

bool EndsWith(const std::string& text, const char* suffix)
{
    size_t length = strlen(suffix);
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        char la = LowerAscii(*a);
        char lb = LowerAscii(*b);
        if (la != lb)
            return static_cast<signed char>(la) - static_cast<signed char>(lb);
        if (la == '\0')
            return 0;
    }
}

// Bytes above 127 count as negative, so unlike with strcmp they sort before ASCII: 0xC3 is -61 and
// comes before 'a'.
int CompareCStrings(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        if (*a != *b)
            return static_cast<signed char>(*a) - static_cast<signed char>(*b);
        if (*a == '\0')
            return 0;
    }
}

std::string ToLower(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerAscii(c);
    return result;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    size_t lengthA = strlen(a), lengthB = strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::string AppendCString(const std::string& text, const char* c)
{
    size_t length = strlen(c);
    std::string result;
    result.reserve(text.size() + length);
    result.append(text);
    result.append(c, length);
    return result;
}

int StringToInt(const char* text)
{
    return static_cast<int>(atol(text));
}

std::string IntToString(int value)
{
    char buffer[255];
    snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

// Reads "-12.5e3" as -12.5 and sets consumed to 5, stopping at the 'e'. The sum is kept in double
// and narrowed once at the end. A text without digits gives 0, though a lone sign or dot still
// counts as consumed.
float StringToFloat(const char* text, int* consumed)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (IsDigit(*p))
        value = value * 10.0 + (*p++ - '0');
    if (*p == '.')
    {
        ++p;
        double factor = 0.1;
        while (IsDigit(*p))
        {
            value += (*p++ - '0') * factor;
            factor *= 0.1;
        }
    }
    if (negative)
        value = -value;
    if (consumed != nullptr)
        *consumed = static_cast<int>(p - text);
    return static_cast<float>(value);
}

std::string FormatStringV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    int needed = vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    // needed excludes the terminator, so 10239 characters still fit the buffer and 10240 take the
    // second pass.
    if (static_cast<size_t>(needed) < sizeof(buffer))
        return std::string(buffer, static_cast<size_t>(needed));
    std::string result(static_cast<size_t>(needed), '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    vsnprintf(result.data(), result.size() + 1, format, args);
    return result;
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatStringV(format, args);
    va_end(args);
    return result;
}

std::vector<std::string> SplitString(const char* text, size_t length, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // Running on to i == length closes the last piece without reading text[length]. "a,,b" split
    // at ',' gives "a" and "b".
    for (size_t i = 0; i <= length; ++i)
    {
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<std::string> SplitString(const std::string& text, char separator)
{
    return SplitString(text.data(), text.size(), separator);
}

bool HexToBytes(const char* hex, size_t byteCount, void* out)
{
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < byteCount; ++i)
    {
        // A terminator is not a hexadecimal digit, so a short terminated text ends the loop before
        // anything past it is read.
        int high = HexDigitValue(hex[2 * i]);
        if (high < 0)
            return false;
        int low = HexDigitValue(hex[2 * i + 1]);
        if (low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>((high << 4) | low);
    }
    return true;
}

void BytesToHex(const void* bytes, size_t count, char* out)
{
    static const char kDigits[] = "0123456789abcdef";
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; ++i)
    {
        out[2 * i] = kDigits[in[i] >> 4];
        out[2 * i + 1] = kDigits[in[i] & 15];
    }
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    std::string result(count * 2, '\0');
    BytesToHex(bytes, count, result.data());
    return result;
}

// Reads one or two major digits, then one digit each for minor and revision. "12.3.4p15" yields
// the fields 1, 2, 3, 4, 10, 0, 1, 5, packed as 0x1234A015.
uint32_t ParseVersionNumber(const char* version)
{
    if (version == nullptr || version[0] == '\0')
        return 0;
    const char* p = version;
    uint32_t major = static_cast<uint32_t>(*p - '0');
    ++p;
    if (IsDigit(*p))
    {
        major = major * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    uint32_t minor = 0, revision = 0;
    if (p[0] == '.' && p[1] != '\0')
    {
        minor = static_cast<uint32_t>(p[1] - '0');
        p += 2;
        if (p[0] == '.' && p[1] != '\0')
        {
            revision = static_cast<uint32_t>(p[1] - '0');
            p += 2;
        }
    }
    // A version without a type ranks as 'r': "5.0" sorts above "5.0b9" (0x05006009) and below
    // "5.0p1" (0x0500A001).
    char type = 'r';
    uint32_t number = 0;
    if (*p != '\0')
    {
        type = *p++;
        for (int i = 0; i < 3 && IsDigit(*p); ++i)
            number = number * 10 + static_cast<uint32_t>(*p++ - '0');
    }
    return ((major / 10) % 10) << 28 | (major % 10) << 24 | (minor % 10) << 20 | (revision % 10) << 16 |
           ReleaseTypeCode(type) << 12 | ((number / 100) % 10) << 8 | ((number / 10) % 10) << 4 | (number % 10);
}

} // namespace Orvex
