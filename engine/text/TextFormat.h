#pragma once

// Rich-text tags as the layout and the dynamic font see them: one record per
// tag found in a text (TextFormatChange), one entry of the format stack
// (TextFormat), and the one operation that applies a tag to the stack.

#include <cstdint>
#include <vector>

namespace Orvex
{
enum TextFormatFlags : std::uint32_t
{
    kFormatBold = 0x1,
    kFormatItalic = 0x2,
    kFormatColor = 0x4,
    kFormatSize = 0x8,
    kFormatMaterial = 0x10,
    kFormatQuad = 0x20,
    kFormatClosing = 0x8000,
};

struct TextFormatChange
{
    std::int32_t position = 0;         // index of the tag's '<'
    std::int32_t length = 0;           // code units '<' to '>' inclusive; 0 for a quad's closing record
    std::uint32_t color = 0xFFFFFFFFu; // RGBA, red in the lowest byte
    std::int32_t size = 0;             // pixel size; 0 is the base size
    std::int32_t material = 0;         // index list number
    float quadX = 0.0f;                // quad image rectangle in texture coordinates
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
    std::uint32_t flags = kFormatClosing; // TextFormatFlags
};

struct TextFormat
{
    std::int32_t style = 0; // 1 bold, 2 italic
    std::uint32_t color = 0xFFFFFFFFu;
    std::int32_t size = 0;
    std::int32_t material = 0;
};

struct TextFormatStack
{
    // A closing change pops; any other pushes a copy of the top and changes it.
    static void Apply(std::vector<TextFormat>& stack, const TextFormatChange& change)
    {
        if (change.flags & kFormatClosing)
        {
            if (stack.size() > 1)
                stack.pop_back();
            return;
        }
        TextFormat top = stack.back();
        if (change.flags & kFormatBold)
            top.style |= 1;
        if (change.flags & kFormatItalic)
            top.style |= 2;
        if (change.flags & kFormatColor)
            top.color = change.color;
        if (change.flags & kFormatSize)
            top.size = change.size;
        if (change.flags & kFormatMaterial)
            top.material = change.material;
        stack.push_back(top);
    }
};

} // namespace Orvex
