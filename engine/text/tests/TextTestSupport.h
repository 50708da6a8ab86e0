#pragma once

// Fixtures of the text tests: the object model with the text and texture
// classes, the DejaVu font files of the system font folders, and dynamic
// fonts made from them with their own texture.

#include "engine/text/Font.h"
#include "engine/textures/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
namespace text_test
{
inline const std::uint16_t* U16(const char16_t* text)
{
    return reinterpret_cast<const std::uint16_t*>(text);
}

// The path of a system font file by its file name; empty when not installed.
std::string FindSystemFontFile(const std::string& fileName);
std::vector<char> ReadFontFile(const std::string& fileName);

// A dynamic font over a DejaVu file: its texture, names, size and line
// spacing set, awakened (faces open, texture cleared). Destroyed with the holder.
struct DynamicFont
{
    explicit DynamicFont(const std::string& fileName, int fontSize = 16, int padding = 0, int spacing = 1);
    ~DynamicFont();
    Font* font = nullptr;
    Texture2D* texture = nullptr;
};

// A static font whose glyphs are given: index = code - offset, all 0.5 wide quads.
Font* MakeStaticFont(int fontSize, float lineSpacing);

} // namespace text_test
} // namespace Orvex
