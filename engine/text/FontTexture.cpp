// The dynamic font's texture: glyphs rendered on demand are packed into
// square cells of the texture, each cell filled corner by corner; when a
// request does not fit, the texture is cleared and refilled with what the
// current frame uses, then grown one side at a time up to the size limit.

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/text/Font.h"
#include "engine/text/FontTextureDevice.h"
#include "engine/text/GlyphFrameCounter.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextMeshGenerator.h"
#include "engine/text/internal/GlyphStorage.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kFontTextureFormat = kTexFormatAlpha8;
constexpr unsigned kFontTextureLimit = 4096;

// Counts the rebuild refreshes in progress, over all fonts. Refreshing meshes can lead to further
// requests that rebuild again; the count lets only the outermost one send the notice.
int g_RebuildNotificationDepth = 0;

// The smallest power of two not below n; 0 for 0.
unsigned NextPowerOfTwo(unsigned n)
{
    if (n == 0)
        return 0;
    unsigned p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

int UploadColorSpace(const Texture2D& texture)
{
    return GetActiveColorSpace() == 1 ? texture.GetStoredColorSpace() : 0;
}

// The request's characters followed by every glyph the current frame used,
// with their own size and style (-1 for the request's own characters).
struct ExtendedText
{
    // The three vectors run in parallel: an entry appended to one needs its partner in the other
    // two, because a pass indexes them with the same c.
    std::vector<std::uint16_t> text;
    std::vector<int> sizes;
    std::vector<int> styles;
};
} // namespace

// Starts an empty cell whose only candidate corner is its origin. The cell index is left alone, so
// callers set or advance it themselves.
void Font::ResetPacking()
{
    m_FreeCorners.clear();
    m_PlacedRects.clear();
    m_FreeCorners.insert(FontPackCorner{0, 0});
    // Clearing the corners invalidated the old cursor, so it has to be taken again after the
    // insert.
    m_CornerCursor = m_FreeCorners.begin();
}

// Coordinates are relative to the current cell. Edges are half open: a placed rectangle at x 0
// with width 10 does not collide with one starting at x 10.
bool Font::IsRectFree(const FontPackRect& r) const
{
    const int cell = static_cast<int>(m_PackingCellSize);
    if (r.x < 0 || r.y < 0 || r.x + r.width > cell || r.y + r.height > cell)
        return false;
    for (const FontPackRect& q : m_PlacedRects)
        if (q.x < r.x + r.width && q.y < r.y + r.height && r.x < q.x + q.width && r.y < q.y + q.height)
            return false;
    return true;
}

// Tries the corners from the cursor to the end, then all of them from the first, then moves to the
// next cell. Moving on drops the old cell's bookkeeping, so space left there is not used again
// until the texture is reset.
bool Font::FindPlacement(int width, int height, FontPackRect& out)
{
    // A 256 x 512 texture with cells of 128 has 2 x 4 = 8 cells.
    const unsigned cells = (m_TexWidth / m_PackingCellSize) * (m_TexHeight / m_PackingCellSize);
    for (;;)
    {
        for (auto it = m_CornerCursor; it != m_FreeCorners.end(); ++it)
        {
            FontPackRect rect{it->x, it->y, width, height};
            if (!IsRectFree(rect))
                continue;
            // Slide left, then up, but never onto column 0 or row 0 of the cell.
            while (rect.x - 1 >= 1 && IsRectFree(FontPackRect{rect.x - 1, rect.y, width, height}))
                --rect.x;
            while (rect.y - 1 >= 1 && IsRectFree(FontPackRect{rect.x, rect.y - 1, width, height}))
                --rect.y;
            m_PlacedRects.push_back(rect);
            // The successor is taken before the erase, which invalidates the iterator. The cursor
            // may become the end; the next search then wraps to the first corner.
            m_CornerCursor = std::next(it);
            m_FreeCorners.erase(it);
            // The used corner gives way to two, right of and below the rectangle: one of 20 x 30
            // at the origin leaves (20, 0) and (0, 30).
            m_FreeCorners.insert(FontPackCorner{rect.x + rect.width, rect.y});
            m_FreeCorners.insert(FontPackCorner{rect.x, rect.y + rect.height});
            out = rect;
            return true;
        }
        // Corners before the cursor have not been tried yet. The second round starts at the first
        // corner, so this test fails after it and the loop cannot repeat in the same cell.
        if (m_CornerCursor != m_FreeCorners.begin())
        {
            m_CornerCursor = m_FreeCorners.begin();
            continue;
        }
        if (m_PackingCellIndex + 1 < cells)
        {
            ++m_PackingCellIndex;
            ResetPacking();
            continue;
        }
        return false;
    }
}

void Font::WriteGlyphPixels(Texture2D& texture, const std::uint8_t* pixels, int x, int y, int width, int height)
{
    if (!IsFontTextureCPUSide())
    {
        // The data size is width * height because the format takes one byte per pixel and the rows
        // are packed without gaps.
        GetFontTextureDeviceHooks().uploadTextureSubData2D(texture.GetTextureID(), pixels, width * height, 0, x, y,
                                                           width, height, kFontTextureFormat,
                                                           UploadColorSpace(texture));
        return;
    }
    PixelImage image;
    if (!texture.GetImageReference(image, 0, 0))
        return;
    // The cast only satisfies the constructor; the glyph image serves as the source of the blit.
    const PixelImage glyph(width, height, width, kFontTextureFormat, const_cast<std::uint8_t*>(pixels));
    image.SubImage(x, y, width, height).BlitImage(glyph);
}

void Font::ClearTexturePixels(Texture2D& texture)
{
    if (!IsFontTextureCPUSide())
    {
        // The buffer covers m_TexWidth x m_TexHeight, so the texture must already have been
        // created at that size.
        const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(m_TexWidth) * m_TexHeight, 0);
        GetFontTextureDeviceHooks().uploadTextureSubData2D(
            texture.GetTextureID(), zeros.data(), static_cast<int>(zeros.size()), 0, 0, 0, static_cast<int>(m_TexWidth),
            static_cast<int>(m_TexHeight), kFontTextureFormat, UploadColorSpace(texture));
        return;
    }
    PixelImage image;
    if (texture.GetImageReference(image, 0, 0))
        for (int row = 0; row < image.GetHeight(); ++row)
            std::memset(image.GetRowPtr(row), 0, static_cast<std::size_t>(image.GetWidth()));
    texture.UploadTexture(true);
}

// Renders one glyph, finds it a place, writes its pixels and records where it lies. Returns false,
// with nothing recorded, when no cell has room; the request then resets or grows the texture and
// starts over.
bool Font::AddCharacterToTexture(int character, int size, int style)
{
    RenderedGlyph glyph;
    RenderGlyph(character, size, style | static_cast<int>(m_DefaultStyle), glyph);
    // A glyph that claims an area but came without pixels is kept as an empty one with no advance.
    // It is still recorded below.
    if (glyph.pixels == nullptr && glyph.width * glyph.height != 0)
    {
        glyph.width = 0;
        glyph.height = 0;
        glyph.advance = 0;
    }
    const StoredGlyph stored = StoreGlyph(glyph.pixels, glyph.width, glyph.height, glyph.pitch);
    const int p = m_CharacterPadding;
    Rectf vert = glyph.vert;
    // Widens the quad by the padding on every side. The height term is subtracted because the quad
    // runs downwards: with padding 1, y 10 and height -8 become y 11 and height -10.
    vert.x -= static_cast<float>(p);
    vert.y += static_cast<float>(p);
    vert.width += static_cast<float>(2 * p);
    vert.height -= static_cast<float>(2 * p);

    FontPackRect rect;
    // The spacing enters only the reserved size, not the quad or the texture coordinates, so it
    // stays as a gap to the right of and below the glyph.
    if (!FindPlacement(stored.width + m_CharacterSpacing + 2 * p, stored.height + m_CharacterSpacing + 2 * p, rect))
        return false;
    const unsigned S = m_PackingCellSize;
    // Turns the cell number into a texture position, row by row. With S = 128, a width of 256 and
    // cell 3, 384 % 256 gives x 128 and 384 / 256 gives row 1, so y 128.
    const int X = rect.x + static_cast<int>((S * m_PackingCellIndex) % m_TexWidth);
    const int Y = rect.y + static_cast<int>(S * ((S * m_PackingCellIndex) / m_TexWidth));
    if (stored.pixels != nullptr)
        if (Texture2D* texture = GetTexture2D())
            WriteGlyphPixels(*texture, stored.pixels, X + p, Y + p, stored.width, stored.height);

    const float texWidth = static_cast<float>(m_TexWidth);
    const float texHeight = static_cast<float>(m_TexHeight);
    // Covers the glyph and its padding, starting at the lower edge with a negative height. With Y
    // 128, stored height 30, padding 1 and texture height 256, it starts at 160 / 256 = 0.625 and
    // has height -0.125. The values depend on the texture size, so growing makes every earlier
    // record stale.
    const Rectf uv{static_cast<float>(X) / texWidth, static_cast<float>(Y + stored.height + 2 * p) / texHeight,
                   static_cast<float>(stored.width + 2 * p) / texWidth,
                   -static_cast<float>(stored.height + 2 * p) / texHeight};
    // Recorded under the requested style, without the default style used for rendering, because
    // lookups are made with the requested one.
    AddCharacterInfo(uv, vert, static_cast<float>(glyph.advance), character, stored.flipped, size, style);
    return true;
}

// Forgets every glyph, makes the texture match m_TexWidth x m_TexHeight, blanks it and restarts
// packing at cell 0. The records are gone even when it returns false, so whatever must survive has
// to be copied out first.
bool Font::ResetDynamicTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterTables();
    const unsigned limit =
        std::min(static_cast<unsigned>(std::max(GetGraphicsCaps().maxTextureSize, 0)), kFontTextureLimit);
    if (m_TexWidth > limit || m_TexHeight > limit)
    {
        ErrorString("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.");
        // Pulling the size back to the limit lets a later reset pass this check.
        m_TexWidth = limit;
        m_TexHeight = limit;
        return false;
    }
    Texture2D* texture = GetTexture2D();
    if (texture == nullptr)
        return false;
    // The readable flag is set before the texture is initialised, as the clear and the glyph
    // writes on this path need an image to write into.
    if (IsFontTextureCPUSide())
        texture->SetIsReadable(true);
    const bool sameSize = texture->GetDataWidth() == static_cast<int>(m_TexWidth) &&
                          texture->GetDataHeight() == static_cast<int>(m_TexHeight);
    if (!sameSize || !texture->IsUploaded())
    {
        if (!texture->InitTexture(static_cast<int>(m_TexWidth), static_cast<int>(m_TexHeight), kFontTextureFormat, 0,
                                  1))
            return false;
        texture->UploadTexture(true);
    }
    ClearTexturePixels(*texture);
    ResetPacking();
    m_PackingCellIndex = 0;
    // The cell size does not shrink here unless the texture width caps it. Font size 20 asks for
    // 160, rounded up to 256; size 16 asks for exactly 128.
    m_PackingCellSize = std::min(
        m_TexWidth, std::max(m_PackingCellSize, NextPowerOfTwo(static_cast<unsigned>(8 * std::max(m_FontSize, 0)))));
    return true;
}

// Only changes the numbers; the ResetDynamicTexture call that follows recreates the texture.
void Font::GrowTexture(int largestSize)
{
    // From a square start the height doubles first: 256 x 256, 256 x 512, 512 x 512. The width is
    // then never the longer side, which is why the cell size is capped by it.
    if (m_TexWidth < m_TexHeight)
        m_TexWidth *= 2;
    else
        m_TexHeight *= 2;
    m_PackingCellSize = std::min(
        m_TexWidth, std::max(m_PackingCellSize, NextPowerOfTwo(static_cast<unsigned>(4 * std::max(largestSize, 0)))));
}

// Runs passes over the characters until one fits completely. The first overflow retries at the
// same size with the current frame's glyphs added; each later one grows the texture. It fails when
// a reset fails, as at the size limit.
bool Font::RequestCharactersInTexture(const std::uint16_t* text, int length, int size, int style,
                                      const std::vector<TextFormatChange>& changes)
{
    if (!IsDynamic())
        return true;
    if (GetTexture2D() == nullptr && !ResetDynamicTexture())
        return false;

    ExtendedText extended;
    bool haveExtended = false;
    bool added = false;
    bool reset = false;
    int largest = 0;
    for (;;)
    {
        const std::uint16_t* chars = haveExtended ? extended.text.data() : text;
        const int count = haveExtended ? static_cast<int>(extended.text.size()) : length;
        // The format stack is rebuilt in each pass, since every pass walks the text and its
        // changes from the start.
        std::vector<TextFormat> stack{TextFormat{style, 0xFFFFFFFFu, size, 0}};
        std::size_t next = 0;
        bool full = false;
        for (int c = 0; c < count;)
        {
            // Applies the changes reached so far and jumps over the tag's own characters: a
            // three-character tag at 0 moves c to 3. The loop handles tags that follow each other
            // directly, and a jump may end past the last character.
            while (next < changes.size() && c >= changes[next].position)
            {
                TextFormatStack::Apply(stack, changes[next]);
                c += changes[next].length;
                ++next;
            }
            if (c >= count)
                break;
            int glyphSize = stack.back().size;
            int glyphStyle = stack.back().style;
            if (haveExtended && extended.sizes[static_cast<std::size_t>(c)] != -1)
            {
                glyphSize = extended.sizes[static_cast<std::size_t>(c)];
                glyphStyle = extended.styles[static_cast<std::size_t>(c)];
            }
            // Size 0 means the font's own size. It is resolved before the lookup so that lookup
            // and record agree.
            if (glyphSize == 0)
                glyphSize = m_FontSize;
            largest = std::max(largest, glyphSize);
            const unsigned character = chars[c];
            if (IsRenderableCharacter(character) &&
                !HasCharacterInTexture(static_cast<int>(character), glyphSize, glyphStyle))
            {
                if (!AddCharacterToTexture(static_cast<int>(character), glyphSize, glyphStyle))
                {
                    full = true;
                    break;
                }
                added = true;
            }
            ++c;
        }
        if (!full)
            break;
        // Glyphs of earlier frames may be what fills the texture, so dropping them is tried before
        // growing. The list is collected once and kept for later passes, because the reset empties
        // m_CharacterRects.
        if (!haveExtended)
        {
            // Collect what this frame uses before the reset forgets it.
            haveExtended = true;
            extended.text.assign(text, text + length);
            extended.sizes.assign(static_cast<std::size_t>(length), -1);
            extended.styles.assign(static_cast<std::size_t>(length), -1);
            const int frame = GetGlyphFrameCounter();
            // A glyph may also occur in the request; the lookup keeps it from being added twice.
            for (const CharacterInfo& info : m_CharacterRects)
            {
                if (info.lastUsedFrame != frame)
                    continue;
                extended.text.push_back(static_cast<std::uint16_t>(info.index));
                extended.sizes.push_back(info.size);
                extended.styles.push_back(info.style);
            }
        }
        else
            GrowTexture(largest);
        reset = true;
        if (!ResetDynamicTexture())
            return false;
    }
    // On this path glyphs were only written to the image, so one upload at the end covers them
    // all.
    if (IsFontTextureCPUSide() && added)
        if (Texture2D* texture = GetTexture2D())
            texture->UploadTexture(true);
    if (reset)
    {
        // A rebuild moves glyphs, so text laid out earlier must be regenerated before the notice
        // goes out. A nested rebuild brings the depth to 2 and back to 1 and stays silent; the
        // outer one reaches 0 and notifies.
        ++g_RebuildNotificationDepth;
        TextMeshGenerator::Flush();
        RefreshAllTextMeshes();
        --g_RebuildNotificationDepth;
        if (g_RebuildNotificationDepth == 0)
            NotifyTextureRebuilt();
    }
    return true;
}

void Font::NotifyTextureRebuilt()
{
    GetFontTextureRebuiltHandler()(*this);
}

} // namespace Orvex
