#pragma once

// The native side of the script text generator: lays a UTF-8 text out in a
// rectangle with the canvas UI's settings (anchor, pivot, overflow modes),
// optionally searching the largest size between a minimum and a maximum that
// fits (best fit), and keeps the vertices, character and line records of the
// last run for the script getters.

#include "engine/text/UIVertex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class Font;

struct TextGenerationSettings
{
    std::uint32_t color = 0xFFFFFFFFu;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    int fontStyle = 0;
    bool richText = true;
    bool bestFit = false;
    int minSize = 0;
    int maxSize = 0;
    int verticalOverflow = 0;   // 1: no limit downwards
    int horizontalOverflow = 0; // 1: no wrapping
    bool updateBounds = false;
    int anchor = 0; // 3 x row + column
    float width = 0.0f;
    float height = 0.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    bool generateOutOfBounds = false;
};

struct NativeTextGenerator
{
    std::vector<UIVertex> vertices;
    std::vector<UICharInfo> characters;
    std::vector<UILineInfo> lines;
    bool valid = false;
    float rectWidth = 0.0f;
    float rectHeight = 0.0f;
    int vertexCount = 0;
    int fontSizeUsedForBestFit = 0;

    // Lays the text out; valid stays false without a font.
    void Populate(const std::string& utf8, Font* font, const TextGenerationSettings& settings);
    // The sizes best fit tried, in order (for inspection).
    std::vector<int> triedSizes;
};

} // namespace Orvex
