/*
 * Renders message templates by replacing numbered placeholders with stored arguments. format()
 * makes one pass over the template, copying plain characters and handing placeholders to
 * Arg::write(), which copies text or has printNumber() turn a double into characters. toString()
 * repeats that pass with a growing buffer until nothing is cut. A malformed placeholder throws a
 * FormatException, whose own message is rendered by this same code.
 */
#include "cloud/framework/lang/Format.h"

#include "cloud/framework/lang/Exception.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lang
{

namespace
{

// Numbers are printed into a fixed work area first; longer results are cut.
constexpr int NUMBER_AREA = 32;

// NaN and values beyond 64 bits are caught first, because converting them directly is undefined.
// The rest pass through int64_t before narrowing, so 4294967297.0 becomes 1 and -1.0 becomes
// 0xFFFFFFFF as uint32_t.
template <class Int>
Int clampToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT64_MIN))
        return static_cast<Int>(INT64_MIN);
    // INT64_MAX rounds up to 2^63 as a double, a value that no longer fits, so the test must
    // include equality.
    if (value >= static_cast<double>(INT64_MAX))
        return static_cast<Int>(INT64_MAX);
    // Wraps like the device's conversion for out-of-range 32-bit values.
    return static_cast<Int>(static_cast<int64_t>(value));
}

// Scans the specification from left to right. The first x, X, d or i prints at once and ignores
// what was collected before it; otherwise zeros, # and the point describe a fixed-point layout.
// "0.00" gives a width of 1 and a precision of 2, so 3.14159 prints as 3.14, while "000" prints 7
// as 007.
int printNumber(char (&area)[NUMBER_AREA], double value, const std::string& spec)
{
    int zeros = 0;
    int precision = 0;
    bool afterPoint = false;
    bool fixed = false;
    int length = 0;
    for (char c : spec)
    {
        switch (c)
        {
        case 'x':
        case 'X':
        {
            const char format[] = {'%', c, '\0'};
            length = std::snprintf(area, NUMBER_AREA, format, clampToInteger<uint32_t>(value));
            // snprintf returns the length of the uncut result, so it is limited to the 31
            // characters the area can hold.
            return length < 0 ? 0 : std::min(length, NUMBER_AREA - 1);
        }
        case 'd':
        case 'i':
            length = std::snprintf(area, NUMBER_AREA, "%d", clampToInteger<int32_t>(value));
            return length < 0 ? 0 : std::min(length, NUMBER_AREA - 1);
        case '.':
            afterPoint = true;
            break;
        case '0':
            if (afterPoint)
                ++precision;
            else
            {
                ++zeros;
                fixed = true;
            }
            break;
        case '#':
            if (afterPoint)
                ++precision;
            else
                fixed = true;
            break;
        default:
            break;
        }
    }
    // Without a fixed layout %g keeps six significant digits: 1234567 prints as 1.23457e+06, and
    // needs "{0,d}" to appear in full.
    if (fixed || precision > 0)
    {
        if (zeros >= 1)
            length = std::snprintf(area, NUMBER_AREA, "%0*.*f", zeros, precision, value);
        else
            length = std::snprintf(area, NUMBER_AREA, "%.*f", precision, value);
    }
    else
        length = std::snprintf(area, NUMBER_AREA, "%g", value);
    return length < 0 ? 0 : std::min(length, NUMBER_AREA - 1);
}

// The faulty template travels as an argument, so its braces are copied as text; parsed as a
// template, it would fail again while its own error is being built.
[[noreturn]] void fail(const char* message, const std::string& format, std::size_t position)
{
    throw FormatException(Format(message, format, static_cast<double>(position)));
}

} // namespace

// m_count is the bound format() checks placeholder indices against, so it must match the number of
// slots filled; the other slots stay EMPTY.
Format::Format(const std::string& format, const Arg& a0) : m_format(format), m_count(1)
{
    m_arguments[0] = a0;
}

Format::Format(const std::string& format, const Arg& a0, const Arg& a1) : m_format(format), m_count(2)
{
    m_arguments[0] = a0;
    m_arguments[1] = a1;
}

Format::Format(const std::string& format, const Arg& a0, const Arg& a1, const Arg& a2) : m_format(format), m_count(3)
{
    m_arguments[0] = a0;
    m_arguments[1] = a1;
    m_arguments[2] = a2;
}

Format::Format(const std::string& format, const Arg& a0, const Arg& a1, const Arg& a2, const Arg& a3)
    : m_format(format), m_count(4)
{
    m_arguments[0] = a0;
    m_arguments[1] = a1;
    m_arguments[2] = a2;
    m_arguments[3] = a3;
}

int Format::Arg::write(char* destination, int room, const std::string& format, unsigned specStart) const
{
    const char* text = nullptr;
    int length = 0;
    char area[NUMBER_AREA];
    switch (m_type)
    {
    case EMPTY:
        return 0;
    case TEXT:
        text = m_text.data();
        length = static_cast<int>(m_text.size());
        break;
    case NUMBER:
    {
        // The limit keeps substr() from throwing when the start lies past the end; without a
        // closing brace, the rest of the template is the specification.
        const std::size_t start = std::min<std::size_t>(specStart, format.size());
        std::size_t end = format.find('}', start);
        if (end == std::string::npos)
            end = format.size();
        length = printNumber(area, m_number, format.substr(start, end - start));
        text = area;
        break;
    }
    }
    if (room > 0)
    {
        std::memcpy(destination, text, static_cast<std::size_t>(std::min(length, room)));
        // A cut text gives up its last copied byte for the terminator: length 5 in a room of 3
        // keeps two characters, yet 5 is returned so that the caller notices.
        destination[length < room ? length : room - 1] = '\0';
    }
    return length;
}

int Format::format(char* buffer, int size) const
{
    // There is no place even for the terminator, so nothing is written; 1 is above any such size
    // and still reads as cut.
    if (size <= 0)
        return 1;
    const std::size_t n = m_format.size();
    std::size_t i = 0;
    int o = 0;
    bool escape = false;
    bool full = false;
    while (i < n && !full)
    {
        const char c = m_format[i];
        // An escaped brace, or one that is the template's last character, is copied as plain text.
        if (c == '{' && !escape && i + 1 < n)
        {
            const std::size_t close = m_format.find('}', i + 1);
            if (close == std::string::npos)
                fail("Failed to format \"{0}\", '}' not found after {1}", m_format, i + 1);
            if (close == i + 1)
                fail("Failed to format \"{0}\", argument index not found at {1}", m_format, i + 1);
            const char digit = m_format[i + 1];
            if (digit < '0' || digit > '9')
                fail("Failed to format \"{0}\", digit expected at {1}", m_format, i + 1);
            const int index = digit - '0';
            if (index >= m_count)
                fail("Failed to format \"{0}\", invalid argument index at {1}", m_format, i + 1);
            // The index is a single digit. For "{0}" the start falls on the closing brace, which
            // makes the specification empty.
            const std::size_t specStart = (i + 2 < n && m_format[i + 2] == ',') ? i + 3 : i + 2;
            const int room = o < size ? size - o : 0;
            o += m_arguments[index].write(buffer + std::min(o, size), room, m_format, static_cast<unsigned>(specStart));
            i = close + 1;
            full = o >= size;
        }
        else if (c == '\\' && !escape)
        {
            // The backslash itself is not output, so a lone one at the end of the template
            // disappears.
            escape = true;
            ++i;
        }
        else
        {
            buffer[o++] = c;
            escape = false;
            ++i;
            full = o >= size;
        }
    }
    // Text that fills the buffer exactly counts as full, since the terminator needs a byte too:
    // the last character is overwritten and size + 1 is returned.
    buffer[full ? size - 1 : o] = '\0';
    return o + 1;
}

std::string Format::toString() const
{
    std::vector<char> buffer(512);
    for (;;)
    {
        const int needed = format(buffer.data(), static_cast<int>(buffer.size()));
        // The returned size includes the terminator, which the string must not contain.
        if (needed <= static_cast<int>(buffer.size()))
            return std::string(buffer.data(), static_cast<std::size_t>(needed - 1));
        // A pass stops once the buffer is full, so its result may fall short of the final size;
        // doubling and rendering again does not rely on it.
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace lang
