#pragma once

// The cache of generated text meshes: one entry per distinct request (text,
// font, anchor, alignment, wrap width, tab size, line spacing, rich text,
// pixel correct, colour, size, style) holding the laid-out text, its bounds
// and the pen position of every character. The immediate-mode GUI and
// TextMesh ask for entries; an entry not asked for or drawn for more than
// five frames dies at the frame's clean-up, and a font texture rebuild
// drops them all. Frames are the time manager's frame counter. Main thread only.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/PPtr.h"
#include "engine/text/CharacterInfo.h"
#include "engine/text/TextMeshData.h"
#include "engine/text/UTF16String.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class ChannelAssigns;
class Font;

struct TextMeshRequest
{
    UTF16String text;
    Font* font = nullptr; // null: the built-in font
    int anchor = 0;       // 0..8, or 9: any anchor and alignment
    int alignment = 0;    // 0..2, or 3: follow the anchor's column
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool pixelCorrect = false;
    ColorRGBA32 color{255, 255, 255, 255};
    int fontSize = 0;
    int fontStyle = 0;
};

class TextMeshGenerator
{
public:
    // The entry for the request, made and laid out on a miss; never null.
    static TextMeshGenerator* Get(const TextMeshRequest& request);
    static TextMeshGenerator* Get(const TextMeshRequest& request, int frame);
    // Destroys the entries unused for more than five frames (the player loop, once a frame).
    static void GarbageCollect();
    static void GarbageCollect(int frame);
    static void Flush();
    static int GetCacheSize();
    static int CurrentFrame();
    // Counts the entries that went (dropped unused or flushed): an entry found earlier is still cached, and still
    // the one its request finds, while this count is what it was then.
    static std::uint64_t RemovalCount();

    Font* GetFont() const;
    Vector2f GetAnchorOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndex(const Rectf& rect, const Vector2f& point) const;
    // Draws through the device's dynamic buffer with the caller's material pass; stamps the entry.
    void Render(const ChannelAssigns& channels);

    const TextMeshData& GetMesh() const { return m_Mesh; }
    const Rectf& GetBounds() const { return m_Bounds; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const UTF16String& GetText() const { return m_Text; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }
    // What a request finding this entry does to it: kept through the clean-ups of the next five frames.
    void MarkUsed(int frame) { m_LastUsedFrame = frame; }

private:
    bool Matches(const TextMeshRequest& request, int fontID) const;
    void Generate();

    float m_WrapWidth = 0.0f;
    int m_Anchor = 0;
    int m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    ColorRGBA32 m_Color;
    bool m_PixelCorrect = false;
    Rectf m_Bounds;
    UTF16String m_Text;
    TextMeshData m_Mesh;
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
};

} // namespace Orvex
