/*
 * Runs TextLayout over the text, once for a fixed size or repeatedly while best fit searches. The
 * result is then moved from layout space, where y grows downwards, to coordinates around the
 * pivot, where y grows upwards. Each pass overwrites the vertices and the layout, so the last one
 * must use the chosen size.
 */
#include "engine/text/NativeTextGenerator.h"

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace Orvex
{
namespace
{
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}
} // namespace

void NativeTextGenerator::Populate(const std::string& utf8, Font* font, const TextGenerationSettings& settings)
{
    // Without a font only valid and triedSizes change; the other results keep their previous
    // contents.
    valid = false;
    triedSizes.clear();
    if (font == nullptr)
        return;
    const int anchor = settings.anchor >= 0 && settings.anchor <= 8 ? settings.anchor : 0;
    // Anchor 5 is row 1, column 2, and the column doubles as the line alignment.
    const int alignment = anchor % 3;
    const float maxFloat = std::numeric_limits<float>::max();
    const float width = settings.horizontalOverflow == 1 ? maxFloat : settings.width;
    const float height = settings.verticalOverflow == 1 ? maxFloat : settings.height;
    const int fontSize = settings.fontSize != 0 ? settings.fontSize : font->GetFontSize();
    const UTF16String text(utf8.c_str());

    int startSize = fontSize;
    int minSize = settings.minSize;
    // Keeps the maximum from falling below the minimum, which std::clamp requires.
    int maxSize = std::max(settings.maxSize, settings.minSize);
    if (settings.bestFit)
        startSize = std::clamp(fontSize, minSize, maxSize);

    std::unique_ptr<TextLayout> layout;
    auto pass = [&](int size)
    {
        triedSizes.push_back(size);
        // Four vertices per character and four spare. UTF-8 never has fewer bytes than UTF-16 has
        // units, so the byte count is large enough.
        vertices.assign(utf8.size() * 4 + 4, UIVertex());
        TextLayoutSettings layoutSettings;
        layoutSettings.text = text;
        layoutSettings.font = font;
        layoutSettings.color = settings.color;
        layoutSettings.fontSize = startSize;
        layoutSettings.width = width;
        layoutSettings.height = height;
        layoutSettings.richText = settings.richText;
        layoutSettings.fontStyle = settings.fontStyle;
        layoutSettings.lineSpacing = settings.lineSpacing;
        layoutSettings.alignment = alignment;
        layoutSettings.tabSize = 4;
        layoutSettings.pixelCorrect = true;
        layoutSettings.keepGoing = settings.generateOutOfBounds;
        // Each try keeps the start size as font size and varies the scale: trying 15 from 20 gives
        // 0.75.
        layoutSettings.scale = startSize != 0 ? static_cast<float>(size) / static_cast<float>(startSize) : 1.0f;
        layout = std::make_unique<TextLayout>(layoutSettings, vertices);
        return layout->Prepare() && layout->Run();
    };

    int finalSize = startSize;
    if (!settings.bestFit)
        pass(startSize);
    else
    {
        int low = minSize;
        int high = maxSize;
        int lastFit = -1;
        int current = startSize;
        for (;;)
        {
            if (pass(current))
            {
                low = current;
                lastFit = current;
            }
            else
                high = current - 1;
            // The start size failed at the minimum, which leaves an empty range, so it collapses
            // to end the search.
            if (high < low)
                low = high = minSize;
            if (high == low)
            {
                finalSize = lastFit >= 0 ? lastFit : startSize;
                // The last size tried may be one that failed, so the chosen size is laid out
                // again.
                pass(finalSize);
                break;
            }
            // Rounding up makes the search advance when two sizes remain. From 10 to 20 starting
            // at 14, with 15 the largest that fits, it tries 14, 17, 15 and 16, then lays out 15
            // again.
            current = low + static_cast<int>(std::ceil(static_cast<float>(high - low) / 2.0f));
        }
    }
    fontSizeUsedForBestFit = settings.bestFit ? finalSize : fontSize;

    int usedAnchor = anchor;
    // A line taller than the rectangle is anchored to the top row in the same column: anchor 7
    // becomes 1.
    if (layout->GetCurrentLineHeight() > settings.height && anchor >= 3)
        usedAnchor = alignment;
    const Rectf bounds = layout->GetTextBounds();
    rectWidth = settings.horizontalOverflow == 1 && settings.updateBounds ? bounds.width : settings.width;
    rectHeight = settings.verticalOverflow == 1 && settings.updateBounds ? bounds.height : settings.height;

    const int column = usedAnchor % 3;
    const int row = usedAnchor / 3;
    const float columnOffsets[] = {0.0f, RoundHalfUp(rectWidth / 2.0f), RoundHalfUp(rectWidth)};
    // The spare height is shared out by row. A height of 100 with 40 of text leaves 60, so the
    // middle row starts at 30; with pivot 0.5 the offset is 30 - 50 = -20.
    const float d = rectHeight - bounds.height;
    const float rowOffsets[] = {0.0f, RoundHalfUp(d / 2.0f), RoundHalfUp(d)};
    const float offsetX = columnOffsets[column] - rectWidth * settings.pivotX;
    const float offsetY = rowOffsets[row] - rectHeight * (1.0f - settings.pivotY);

    const int count = layout->GetCharacterCount();
    vertices.resize(static_cast<std::size_t>(count) * 4 + 4);
    for (UIVertex& vertex : vertices)
    {
        vertex.position.x += offsetX;
        vertex.position.y = -(vertex.position.y + offsetY);
    }
    characters.clear();
    // Includes the entry after the last character, so an empty text still yields one record.
    for (int i = 0; i <= count; ++i)
    {
        const Vector2f cursor = layout->GetCursorPositions()[static_cast<std::size_t>(i)];
        characters.push_back(UICharInfo{Vector2f(cursor.x + offsetX, -(cursor.y + offsetY)),
                                        layout->GetCharacterWidths()[static_cast<std::size_t>(i)]});
    }
    lines.clear();
    for (std::size_t line = 0; line < layout->GetLineStarts().size(); ++line)
        lines.push_back(UILineInfo{layout->GetLineStarts()[line], static_cast<int>(layout->GetLineHeights()[line])});
    vertexCount = layout->GetVertexCount();
    vertices.resize(static_cast<std::size_t>(vertexCount));
    valid = true;
}

} // namespace Orvex
