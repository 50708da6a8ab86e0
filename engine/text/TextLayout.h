#pragma once

// One layout run of a text: walks it once and writes four vertices per
// character position (a glyph quad, an inline image, or four vertices at the
// pen for anything that draws nothing), triangle indices per rich-text
// material, the pen before each character, its advance, and the start and
// height of every line. Wraps at word boundaries inside a box width, expands
// tabs, applies kerning, aligns lines around x = 0 and can stop at the box's
// bottom. y grows downwards from 0 at the top of the first line.

#include "engine/text/CharacterInfo.h"
#include "engine/text/TextFormat.h"
#include "engine/text/UIVertex.h"
#include "engine/text/UTF16String.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Font;

constexpr int kMaxTextMaterials = 8;

struct TextLayoutSettings
{
    UTF16String text;
    Font* font = nullptr; // never null: callers substitute a default
    std::uint32_t color = 0xFFFFFFFFu;
    int fontSize = 0;   // 0: the font's own
    float width = 0.0f; // 0 or less: no wrapping
    float height = 0.0f;
    bool richText = true;
    int fontStyle = 0;
    float lineSpacing = 1.0f;
    int alignment = 0; // 0 left, 1 centre, 2 right
    int tabSize = 4;
    bool pixelCorrect = false;
    float scale = 1.0f;
    bool keepGoing = false; // lay out below the box instead of stopping
};

class TextLayout
{
public:
    TextLayout(const TextLayoutSettings& settings, std::vector<UIVertex>& output);

    // Parses markup, requests the glyphs, sizes the outputs; true when the first line fits the box.
    bool Prepare();
    // Lays out every character; false when the text was cut or overflowed the box.
    bool Run();
    Rectf GetTextBounds() const;

    const std::vector<std::uint16_t>& GetIndices(int material) const { return m_Indices[material]; }
    int GetIndexListsInUse() const { return m_IndexListsInUse; }
    int GetCharacterCount() const { return m_Count; }
    int GetVertexCount() const { return m_VertexEnd; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursor; }
    const std::vector<float>& GetCharacterWidths() const { return m_CharWidths; }
    const std::vector<int>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeightsOut; }
    float GetCurrentLineHeight() const { return m_CurrentLineHeight; }
    const std::vector<TextFormatChange>& GetFormatChanges() const { return m_Changes; }

private:
    float Round(float value) const;
    float TopLineHeight() const;
    void ApplyFormatChanges(int& i);
    void WriteNothingQuad(int i);
    void WriteQuadImage(int i, const TextFormatChange& change);
    void AddQuadIndices(int i, int material);
    bool PlaceCharacter(int i, std::uint16_t c);
    bool Wrap(int i, bool& continueAfter);
    void PlaceSpace(int i);
    bool PlaceTab(int i);
    bool BreakLine(int i, bool fromTab);
    void AlignLine(float width, int from, int to);
    void MovePositions(int from, int to, float dx, float dy);
    float GetLineShift(float lineHeight) const;
    float MaxListedHeight(int from, int to, float fallback) const;

    TextLayoutSettings m_Settings;
    std::vector<UIVertex>& m_Output;
    Font& m_Font;
    int m_BasePixelSize = 0;
    std::vector<TextFormatChange> m_Changes;
    std::size_t m_NextChange = 0;
    std::vector<TextFormat> m_Stack;
    std::vector<std::uint16_t> m_Indices[kMaxTextMaterials];
    int m_IndexListsInUse = 1;
    int m_Count = 0;
    std::vector<float> m_ListedHeights; // one per character position
    float m_PenX = 0.0f;
    float m_PenY = 0.0f;
    float m_PenZ = 0.0f;
    float m_CurrentLineHeight = 0.0f;
    float m_BaseLineHeight = 0.0f;
    float m_LineWidth = 0.0f;
    float m_MaxLineWidth = 0.0f;
    int m_WordStart = 0;
    int m_LineStart = 0;
    float m_PendingSpaceWidth = 0.0f;
    int m_PendingSpaceCount = 0;
    float m_WordWidth = 0.0f;
    float m_LineWidthAtSpaces = 0.0f;
    float m_WordStartPenX = 0.0f;
    int m_PreviousCharacter = -1;
    float m_TabWidth = 0.0f;
    bool m_Fits = true;
    int m_VertexEnd = 0;
    std::vector<Vector2f> m_Cursor;
    std::vector<int> m_LineStarts;
    std::vector<float> m_LineHeightsOut;
    std::vector<float> m_CharWidths;
};

} // namespace Orvex
