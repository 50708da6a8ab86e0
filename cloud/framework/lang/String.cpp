/*
 * Gives small text helpers: number and case conversion, splitting, printf into a string, and UTF-8
 * to UTF-16. The variadic printf forwards to the va_list one, which holds the logic, and the
 * UTF-16 conversion goes through code points, decoding and encoding one at a time.
 */
#include "cloud/framework/lang/String.h"

#include "cloud/framework/lang/Converter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace lang
{

std::string toString(int value)
{
    return std::to_string(value);
}

std::string toString(long value)
{
    return std::to_string(value);
}

std::string toLower(const std::string& text)
{
    std::string result = text;
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 127 may be.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string toUpper(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    // An empty separator would be found at the start position again and again, so the text is
    // returned whole.
    if (separator.empty())
    {
        parts.push_back(text);
        return parts;
    }
    std::size_t start = 0;
    // For "a,,b" the commas at 1 and 2 give "a" and "", and the rest "b" is added after the loop.
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start))
    {
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

int stringPrintf(std::string& target, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = stringVPrintf(target, format, arguments);
    va_end(arguments);
    return result;
}

int stringVPrintf(std::string& target, const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    // First tries the room the target already has, so the target's own text must not be among the
    // arguments. A size of 10 takes 9 characters and the terminator.
    int length = std::vsnprintf(target.empty() ? nullptr : target.data(), target.size(), format, copy);
    va_end(copy);
    if (length < 0)
    {
        target.clear();
        return length;
    }
    // Five characters need six bytes, so a target of size 5 is enlarged and formatted again from
    // the untouched arguments.
    if (target.size() < static_cast<std::size_t>(length) + 1)
    {
        try
        {
            target.resize(static_cast<std::size_t>(length) + 1);
        }
        catch (const std::bad_alloc&)
        {
            return -1;
        }
        length = std::vsnprintf(target.data(), target.size(), format, arguments);
        if (length < 0)
        {
            target.clear();
            return length;
        }
    }
    // Cuts off the terminator, and whatever an earlier, longer text left behind it.
    target.resize(static_cast<std::size_t>(length));
    return length;
}

String16 utf8ToUtf16(const std::string& text)
{
    const UTFConverter utf8(UTFConverter::UTF8);
    const UTFConverter utf16(UTFConverter::UTF16);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    String16 result;
    // Enough for valid text: one to three bytes become one unit, and four bytes become two.
    result.reserve(size);
    for (std::size_t i = 0; i < size;)
    {
        int consumed = 0;
        unsigned codePoint = 0;
        if (!utf8.decode(bytes + i, bytes + size, consumed, codePoint))
        {
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(consumed);
        unsigned char scratch[4];
        int written = 0;
        if (!utf16.encode(scratch, scratch + sizeof scratch, written, codePoint))
            continue;
        // Each unit is read low byte first: the bytes AC 20 give 0x20AC. A code point beyond
        // 0xFFFF yields two units.
        for (int k = 0; k < written; k += 2)
            result.push_back(static_cast<unsigned short>(scratch[k] | (scratch[k + 1] << 8)));
    }
    return result;
}

} // namespace lang
