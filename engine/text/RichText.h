#pragma once

// The rich-text markup: tags in angle brackets (b, i, color, size, material,
// quad) scanned out of a text into TextFormatChange records in text order.
// Tags stay in the text; the layout skips their units. Markup that is not
// well nested is rejected as a whole (the text is then plain). Pure
// functions of their inputs.

#include "engine/text/TextFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// The records of a text's tags, with the scale applied to "size" values; empty when the tags are not well nested.
std::vector<TextFormatChange> ParseRichText(const std::uint16_t* text, int length, float scale);

// The tag at position (its '<'): tag number 0..9 or -1; position moves to the '>', '=' or space that ends the name.
int ParseRichTextTag(const std::uint16_t* text, int length, int& position, bool& closing);
// An attribute name directly followed by '=' at position (moved to the '='), or -1.
int MatchRichTextAttribute(const std::uint16_t* text, int length, int& position);
// The value after '=' up to '>' (or a space when asked), quotes stripped; position ends on the stop.
std::string ReadRichTextValue(const std::uint16_t* text, int length, int& position, bool stopAtSpace);
// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; opaque white otherwise.
std::uint32_t ParseRichTextColor(const std::string& value);
void ParseQuadAttributes(const std::uint16_t* text, int length, int& position, TextFormatChange& change);
bool ValidateRichTextNesting(const std::vector<TextFormatChange>& changes);

} // namespace Orvex
