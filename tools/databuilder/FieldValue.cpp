/*
 * Converts single values between their written form and FieldValue. ParseFieldValue picks the kind
 * from the first characters, calls itself for list items, and moves the caller's position just
 * past what it read, so the caller decides whether more text may follow. FormatFieldValue is the
 * way back, and QuoteString escapes exactly what ParseQuoted can undo. Numbers stay text in both
 * directions, because a value alone does not tell the type of the field it is meant for.
 */
#include "tools/databuilder/FieldValue.h"

#include "engine/base/StringUtils.h"

#include <cctype>
#include <cstdio>

namespace Orvex
{
// The text is not checked here: whether it is a number and fits is decided when it is encoded for
// a field of known type and size.
FieldValue FieldValue::Number(std::string text)
{
    FieldValue value;
    value.kind = Kind::Number;
    value.text = std::move(text);
    return value;
}

FieldValue FieldValue::String(std::string bytes)
{
    FieldValue value;
    value.kind = Kind::String;
    value.text = std::move(bytes);
    return value;
}

FieldValue FieldValue::Reference(std::string filePath, std::int64_t localID)
{
    FieldValue value;
    value.kind = Kind::Reference;
    value.filePath = std::move(filePath);
    value.localID = localID;
    return value;
}

FieldValue FieldValue::List(std::vector<FieldValue> items)
{
    FieldValue value;
    value.kind = Kind::List;
    value.items = std::move(items);
    return value;
}

std::string QuoteString(const std::string& bytes)
{
    std::string out = "\"";
    // The loop variable is unsigned so that bytes from 0x80 up compare as large values and reach
    // the hex escape; as a signed char they would be negative.
    for (unsigned char c : bytes)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c >= 0x7F)
        {
            // Five characters hold the backslash, the x, two digits and the terminating zero. The
            // digits are always two, so a following letter is not mistaken for part of the escape:
            // byte 1 and then `A` gives `\x01A`, and ParseQuoted reads just `01`.
            char escape[5];
            std::snprintf(escape, sizeof(escape), "\\x%02X", c);
            out += escape;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string FormatFieldValue(const FieldValue& value)
{
    switch (value.kind)
    {
    case FieldValue::Kind::Number:
        return value.text;
    case FieldValue::Kind::String:
        return QuoteString(value.text);
    case FieldValue::Kind::Reference:
        if (value.filePath.empty())
            return "ref " + std::to_string(value.localID);
        return "ref " + QuoteString(value.filePath) + " " + std::to_string(value.localID);
    case FieldValue::Kind::List:
        break;
    }
    // Only lists get here; the other kinds have returned. Items are formatted by the same
    // function, so nested lists work, and an empty list gives `[]`.
    std::string out = "[";
    for (std::size_t i = 0; i < value.items.size(); ++i)
        out += (i == 0 ? "" : ", ") + FormatFieldValue(value.items[i]);
    return out + "]";
}

namespace
{
void SkipSpaces(const std::string& text, std::size_t& position)
{
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
}

// Expects position on the opening quote and leaves it after the closing one. Characters are
// appended to out, so out must be empty at the start. Bytes that are not escaped are taken as they
// are.
bool ParseQuoted(const std::string& text, std::size_t& position, std::string& out, std::string& error)
{
    ++position; // opening quote
    while (position < text.size() && text[position] != '"')
    {
        char c = text[position++];
        if (c != '\\')
        {
            out += c;
            continue;
        }
        // A backslash as the last character leaves position at the end, so the check after the
        // loop reports an unterminated string.
        if (position >= text.size())
            break;
        const char escape = text[position++];
        if (escape == 'n')
            out += '\n';
        else if (escape == 't')
            out += '\t';
        else if (escape == 'x' && position + 1 < text.size() && HexDigitValue(text[position]) >= 0 &&
                 HexDigitValue(text[position + 1]) >= 0)
        {
            // The condition has checked that both digits exist: `\x41` gives 4 * 16 + 1 = 65, the
            // letter A. With fewer than two digits the escape falls through to the unknown escape
            // error.
            out += static_cast<char>(HexDigitValue(text[position]) * 16 + HexDigitValue(text[position + 1]));
            position += 2;
        }
        else if (escape == '"' || escape == '\\')
            out += escape;
        else
        {
            error = "unknown escape in string";
            return false;
        }
    }
    if (position >= text.size())
    {
        error = "unterminated string";
        return false;
    }
    ++position; // closing quote
    return true;
}

bool ParseInteger(const std::string& text, std::size_t& position, std::int64_t& out, std::string& error)
{
    SkipSpaces(text, position);
    const std::size_t start = position;
    if (position < text.size() && text[position] == '-')
        ++position;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])))
        ++position;
    // No digits were read, either because nothing matched or because there was only a minus sign.
    if (position == start || (position == start + 1 && text[start] == '-'))
    {
        error = "expected a local ID";
        return false;
    }
    out = std::stoll(text.substr(start, position - start));
    return true;
}
} // namespace

bool ParseFieldValue(const std::string& text, std::size_t& position, FieldValue& value, std::string& error)
{
    SkipSpaces(text, position);
    if (position >= text.size())
    {
        error = "expected a value";
        return false;
    }
    const char c = text[position];
    if (c == '"')
    {
        value = FieldValue::String({});
        return ParseQuoted(text, position, value.text, error);
    }
    if (c == '[')
    {
        ++position;
        value = FieldValue::List({});
        SkipSpaces(text, position);
        if (position < text.size() && text[position] == ']')
        {
            ++position;
            return true;
        }
        while (true)
        {
            // After a comma another item must follow. In `[1, ]` the nested call meets the bracket
            // and fails with an unexpected character, so a trailing comma is not accepted.
            FieldValue item;
            if (!ParseFieldValue(text, position, item, error))
                return false;
            value.items.push_back(std::move(item));
            SkipSpaces(text, position);
            if (position < text.size() && text[position] == ',')
            {
                ++position;
                continue;
            }
            if (position < text.size() && text[position] == ']')
            {
                ++position;
                return true;
            }
            error = "expected ',' or ']' in list";
            return false;
        }
    }
    if (text.compare(position, 4, "ref ") == 0)
    {
        position += 4;
        SkipSpaces(text, position);
        // The quoted path is optional: `ref 3` leaves filePath empty, meaning the file being
        // described, while `ref "other" 4` sets both parts.
        value = FieldValue::Reference({}, 0);
        if (position < text.size() && text[position] == '"' && !ParseQuoted(text, position, value.filePath, error))
            return false;
        return ParseInteger(text, position, value.localID, error);
    }
    // This run is deliberately wide: it takes `-1.5e+3`, `0x10` and `true` alike, and also words
    // that are no number at all. Those are turned down later, when the text is encoded for its
    // field.
    const std::size_t start = position;
    while (position < text.size() && (std::isalnum(static_cast<unsigned char>(text[position])) ||
                                      text[position] == '-' || text[position] == '+' || text[position] == '.'))
        ++position;
    if (position == start)
    {
        error = std::string("unexpected character '") + c + "'";
        return false;
    }
    value = FieldValue::Number(text.substr(start, position - start));
    return true;
}

} // namespace Orvex
