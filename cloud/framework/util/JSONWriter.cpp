#include "cloud/framework/util/JSONWriter.h"

#include "cloud/framework/lang/String.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace util
{

// The bottom entry stands for the level outside any container, so appendKey finds a top entry even
// for the root.
JSONWriter::JSONWriter(bool pretty) : stack{{JSON::TYPE_NULL, true}}, pretty(pretty)
{
}

void JSONWriter::newLine(size_t depth)
{
    output += '\n';
    output.append(depth, '\t');
}

void JSONWriter::appendKey(const std::string& key)
{
    Entry& top = stack.back();
    if (!top.isFirst)
    {
        output += ',';
        if (pretty)
            newLine(stack.size() - 1);
    }
    top.isFirst = false;
    // Members of an object get their key even when it is empty; elsewhere an empty key means none,
    // as for array elements.
    if (top.containerType == JSON::TYPE_OBJECT || !key.empty())
    {
        output += '"';
        appendEscaped(key);
        output += "\":";
        if (pretty)
            output += ' ';
    }
}

void JSONWriter::visit(const std::string& key)
{
    appendKey(key);
    output += "null";
}

void JSONWriter::visit(const std::string& key, bool value)
{
    appendKey(key);
    output += value ? "true" : "false";
}

void JSONWriter::visit(const std::string& key, double value, int64_t)
{
    appendKey(key);
    // JSON has no infinities or NaN; null keeps the text readable.
    if (!std::isfinite(value))
    {
        output += "null";
        return;
    }
    // Large enough for both conversions: 16 significant digits with sign, point and exponent take
    // at most 23 characters.
    char buffer[32];
    // Whole numbers below 10^15 print as their digits under "%.16g" too; the
    // integer conversion is much cheaper. Negative zero keeps its sign below.
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && (value != 0 || !std::signbit(value)))
    {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(value));
        output.append(buffer, result.ptr);
        return;
    }
    // Same digits as printf's "%.16g", independent of the process locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16);
    output.append(buffer, result.ptr);
}

void JSONWriter::visit(const std::string& key, const std::string& value)
{
    appendKey(key);
    output += '"';
    appendEscaped(value);
    output += '"';
}

void JSONWriter::begin(const std::string& key, JSON::Type type, char bracket)
{
    appendKey(key);
    // Pushed after appendKey, which needs the enclosing container's entry, and before newLine,
    // whose depth counts this one. Pretty output of {"a":1} is a brace, a line feed and tab, "a":
    // 1, a line feed and the closing brace.
    stack.push_back({type, true});
    output += bracket;
    if (pretty)
        newLine(stack.size() - 1);
}

void JSONWriter::end(char bracket)
{
    // The bottom entry is never popped, so stack.back() stays valid.
    if (stack.size() > 1)
        stack.pop_back();
    if (pretty)
        newLine(stack.size() - 1);
    output += bracket;
}

void JSONWriter::beginObject(const std::string& key)
{
    begin(key, JSON::TYPE_OBJECT, '{');
}
void JSONWriter::endObject()
{
    end('}');
}
void JSONWriter::beginArray(const std::string& key)
{
    begin(key, JSON::TYPE_ARRAY, '[');
}
void JSONWriter::endArray()
{
    end(']');
}

namespace
{

// Printable ASCII that is written as it is.
bool isPlain(unsigned char c)
{
    // Has to agree with appendEscapedUnit: a character accepted here is copied without passing
    // through it.
    return c >= 0x20 && c <= 0x7E && c != '"' && c != '\\' && c != '/';
}

} // namespace

void JSONWriter::appendEscaped(const std::string& text)
{
    // ASCII text is its own UTF-16: only text with other bytes goes through
    // the conversion (and its allocation).
    const unsigned char* data = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] >= 0x80)
        {
            // Converts the whole text from its start, which repeats nothing because this loop has
            // written nothing yet. A character beyond the basic plane arrives as two units and
            // becomes two escapes.
            for (const unsigned short unit : lang::utf8ToUtf16(text))
                appendEscapedUnit(unit);
            return;
        }
    }
    size_t i = 0;
    while (i < size)
    {
        size_t run = i;
        // Copies a stretch of plain characters in one append, then escapes the one that ended it,
        // so each round advances by at least one byte.
        while (run < size && isPlain(data[run]))
            ++run;
        output.append(text, i, run - i);
        if (run < size)
            appendEscapedUnit(data[run++]);
        i = run;
    }
}

void JSONWriter::appendEscapedUnit(unsigned short unit)
{
    static const char* const hex = "0123456789ABCDEF";
    switch (unit)
    {
    case '"':
        output += "\\\"";
        break;
    case '\\':
        output += "\\\\";
        break;
    case '/':
        output += "\\/";
        break;
    case '\b':
        output += "\\b";
        break;
    case '\t':
        output += "\\t";
        break;
    case '\n':
        output += "\\n";
        break;
    case '\f':
        output += "\\f";
        break;
    case '\r':
        output += "\\r";
        break;
    default:
        if (unit >= 0x20 && unit <= 0x7E)
        {
            output += char(unit);
        }
        else
        {
            const char escape[] = {'\\',          'u', hex[unit >> 12], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15],
                                   hex[unit & 15]};
            output.append(escape, sizeof escape);
        }
    }
}

} // namespace util
