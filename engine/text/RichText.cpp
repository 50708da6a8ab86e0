/*
 * Finds tags in UTF-16 text and turns each into a TextFormatChange with the place and length of
 * its markup. The helpers share one convention: position is moved to the delimiter where reading
 * stopped, and the next helper continues from there. ParseRichText drives them and finally checks
 * the nesting, since one badly nested tag discards all changes.
 */
#include "engine/text/RichText.h"

#include "engine/base/StringUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Orvex
{
namespace
{
// The index is the tag's identity: kTagFlags and the Tag values must keep this order.
constexpr const char* kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagCount = 10;
constexpr std::uint32_t kTagFlags[] = {
    kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial, kFormatQuad, 0, 0, 0, 0};

enum Tag
{
    kTagColor = 2,
    kTagSize = 3,
    kTagMaterial = 4,
    kTagQuad = 5,
    kTagX = 6,
    kTagY = 7,
    kTagWidth = 8,
    kTagHeight = 9,
};

char FoldedUnit(std::uint16_t unit)
{
    char c = static_cast<char>(unit & 0xFF);
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    return c;
}

// Whether the name's letters stand at `at`; `end` gets the position after them.
bool NameAt(const std::uint16_t* text, int length, int at, const char* name, int& end)
{
    int i = at;
    for (const char* letter = name; *letter != 0; ++letter, ++i)
        if (i >= length || FoldedUnit(text[i]) != *letter)
            return false;
    end = i;
    return true;
}

// Decimal integer: leading white space and a sign allowed; 0 when no number starts.
// Text values outside the int range saturate.
int SaturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // The range is tested before the cast, because converting a double outside the range of int is
    // undefined.
    if (value <= double(INT_MIN))
        return INT_MIN;
    return value < double(INT_MAX) ? static_cast<int>(value) : INT_MAX;
}

int ReadInteger(const std::string& value)
{
    // Reading stops at the first character that is not part of the number, so 12px gives 12.
    return SaturateToInt(static_cast<double>(std::strtol(value.c_str(), nullptr, 10)));
}

std::uint32_t PackColor(const std::uint8_t bytes[4])
{
    // Red goes into the lowest byte, the reverse of the table below: blue is 0x0000FFFF there and
    // 0xFFFF0000 once packed.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

struct NamedColor
{
    const char* name;
    std::uint32_t rgba; // written as red, green, blue, alpha
};
constexpr NamedColor kColors[] = {
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},   {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},  {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},   {"aqua", 0x00FFFFFF},   {"silver", 0xC0C0C0FF},
    {"grey", 0x808080FF},      {"black", 0x000000FF},   {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},   {"olive", 0x808000FF},  {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"magenta", 0xFF00FFFF},
};
} // namespace

// Recognises a tag at position and returns its index, with position moved to the character after
// the name. On -1 position is unchanged, but closing may have been set.
int ParseRichTextTag(const std::uint16_t* text, int length, int& position, bool& closing)
{
    closing = false;
    // At least one character must follow the bracket, since the next lines read it.
    if (position >= length - 1 || text[position] != '<')
        return -1;
    int nameStart = position + 1;
    if (text[nameStart] == '/')
    {
        closing = true;
        ++nameStart;
    }
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        int end = 0;
        if (!NameAt(text, length, nameStart, kTagNames[tag], end) || end >= length)
            continue;
        const std::uint16_t after = text[end];
        // The delimiter decides the match, so a longer word that merely starts with b is not taken
        // for the tag b. A value is accepted only on opening tags, and a space only after an
        // opening quad.
        if (after == '>' || (!closing && after == '=') || (!closing && tag == kTagQuad && after == ' '))
        {
            position = end;
            return tag;
        }
    }
    return -1;
}

int MatchRichTextAttribute(const std::uint16_t* text, int length, int& position)
{
    for (int tag = 0; tag < kTagCount; ++tag)
    {
        int end = 0;
        if (NameAt(text, length, position, kTagNames[tag], end) && end < length && text[end] == '=')
        {
            position = end;
            return tag;
        }
    }
    return -1;
}

// Expects position on the equals sign; otherwise it returns an empty value and moves nothing.
// Afterwards position is on the closing bracket, on the space if that ends the value, or at the
// end of the text.
std::string ReadRichTextValue(const std::uint16_t* text, int length, int& position, bool stopAtSpace)
{
    std::string value;
    if (position >= length || text[position] != '=')
        return value;
    ++position;
    while (position < length && text[position] != '>' && !(stopAtSpace && text[position] == ' '))
        value.push_back(static_cast<char>(text[position++] & 0xFF));
    // Removes one pair of matching quotes. The minimum of three keeps a value of just two quotes
    // as it is.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

std::uint32_t ParseRichTextColor(const std::string& value)
{
    if (!value.empty() && value[0] == '#')
    {
        std::string digits = value;
        // Short forms double each digit: #f80 becomes #ff8800.
        if (digits.size() == 4 || digits.size() == 5)
        {
            std::string doubled = "#";
            for (std::size_t i = 1; i < digits.size(); ++i)
                doubled += std::string(2, digits[i]);
            digits = doubled;
        }
        // Starting from 255 makes a colour without alpha digits opaque.
        std::uint8_t bytes[4] = {255, 255, 255, 255};
        if (digits.size() != 7 && digits.size() != 9)
            return 0xFFFFFFFFu;
        // Digits are not checked, as the engine's hex reading does not check them.
        const std::size_t count = (digits.size() - 1) / 2;
        for (std::size_t i = 0; i < count; ++i)
        {
            const int high = HexDigitValue(digits[1 + 2 * i]);
            const int low = HexDigitValue(digits[2 + 2 * i]);
            bytes[i] = static_cast<std::uint8_t>(((high & 0xF) << 4) | (low & 0xF));
        }
        return PackColor(bytes);
    }
    // Names are compared without regard to case; an unknown one ends as opaque white.
    for (const NamedColor& named : kColors)
        if (StrICmp(value.c_str(), named.name) == 0)
        {
            const std::uint8_t bytes[4] = {
                static_cast<std::uint8_t>(named.rgba >> 24), static_cast<std::uint8_t>(named.rgba >> 16),
                static_cast<std::uint8_t>(named.rgba >> 8), static_cast<std::uint8_t>(named.rgba)};
            return PackColor(bytes);
        }
    return 0xFFFFFFFFu;
}

void ParseQuadAttributes(const std::uint16_t* text, int length, int& position, TextFormatChange& change)
{
    // Characters that start no known attribute are skipped one by one, so spaces need no handling
    // of their own. A matched attribute also moves position on, so the loop ends.
    while (position < length && text[position] != '>')
    {
        const int attribute = MatchRichTextAttribute(text, length, position);
        if (attribute < 0)
        {
            ++position;
            continue;
        }
        const std::string value = ReadRichTextValue(text, length, position, true);
        float number = 0.0f;
        switch (attribute)
        {
        case kTagColor:
            change.color = ParseRichTextColor(value);
            change.flags |= kFormatColor;
            break;
        case kTagSize:
            change.size = ReadInteger(value);
            change.flags |= kFormatSize;
            break;
        case kTagMaterial:
            change.material = ReadInteger(value);
            change.flags |= kFormatMaterial;
            break;
        case kTagX:
        case kTagY:
        case kTagWidth:
        case kTagHeight:
            // When no number can be read, the field keeps the value it had.
            if (std::sscanf(value.c_str(), "%f", &number) == 1)
            {
                // The order must follow kTagX to kTagHeight: width is 8, and 8 - 6 picks the third
                // entry.
                float* fields[] = {&change.quadX, &change.quadY, &change.quadWidth, &change.quadHeight};
                *fields[attribute - kTagX] = number;
            }
            break;
        default:
            break;
        }
    }
}

// Keeps the flags of the open tags on a stack; each closing record must match the newest. Opening
// b, then i, then closing b fails. Tags left open at the end fail as well.
bool ValidateRichTextNesting(const std::vector<TextFormatChange>& changes)
{
    std::vector<std::uint32_t> open;
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & kFormatClosing) == 0)
        {
            open.push_back(change.flags);
            continue;
        }
        // A bare closing record has no other bit and opened tags have at least one, so it cannot
        // match and the whole markup is rejected.
        if (open.empty() || (change.flags & ~static_cast<std::uint32_t>(kFormatClosing)) != open.back())
            return false;
        open.pop_back();
    }
    return open.empty();
}

std::vector<TextFormatChange> ParseRichText(const std::uint16_t* text, int length, float scale)
{
    std::vector<TextFormatChange> changes;
    for (int p = 0; p < length; ++p)
    {
        // Works on a copy, so when no tag is found the scan goes on with the next character.
        int position = p;
        bool closing = false;
        const int tag = ParseRichTextTag(text, length, position, closing);
        if (tag < 0)
            continue;
        TextFormatChange change;
        change.position = p;
        change.flags = kTagFlags[tag] | (closing ? static_cast<std::uint32_t>(kFormatClosing) : 0u);
        // Tags without a bit of their own (x, y, width, height) make a bare closing record.
        if (change.flags == 0)
            change.flags = kFormatClosing;
        if (!closing)
        {
            if (tag == kTagColor)
                change.color = ParseRichTextColor(ReadRichTextValue(text, length, position, false));
            else if (tag == kTagSize)
                change.size = SaturateToInt(std::floor(
                    scale * static_cast<float>(ReadInteger(ReadRichTextValue(text, length, position, false))) + 0.5f));
            else if (tag == kTagMaterial)
                change.material = ReadInteger(ReadRichTextValue(text, length, position, false));
            else if (tag == kTagQuad)
                ParseQuadAttributes(text, length, position, change);
        }
        // Counts both brackets: a tag from 0 with its closing bracket at 2 has length 3.
        change.length = position - p + 1;
        changes.push_back(change);
        // A quad stands alone, so its closing record is made here, directly after the tag. Length
        // 0 makes it consume no text, and the pair satisfies the nesting check.
        if (tag == kTagQuad && !closing)
        {
            TextFormatChange closer = change;
            closer.flags |= kFormatClosing;
            closer.position = p + change.length;
            closer.length = 0;
            changes.push_back(closer);
        }
        // Continues behind the tag, as the loop's increment steps over the closing bracket.
        p = position;
    }
    // With an empty list the caller sees the same as for text without tags.
    if (!ValidateRichTextNesting(changes))
        changes.clear();
    return changes;
}

} // namespace Orvex
