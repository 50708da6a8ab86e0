// Font faces and glyph rendering: the class start and clean-up of FreeType
// and the system fallback, the faces of the font's own data, and rendering
// one glyph into an 8-bit coverage bitmap.

#include "engine/base/Log.h"
#include "engine/text/BuiltinFont.h"
#include "engine/text/Font.h"
#include "engine/text/SystemFontFallback.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/text/internal/FreeTypeLibrary.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
// One buffer for all fonts: a glyph's pixels may point into it, so the next conversion overwrites
// them.
FT_Bitmap g_ConvertedBitmap;
bool g_ConvertedBitmapPrepared = false;

struct LoadMode
{
    FT_Int32 loadFlags;
    FT_Render_Mode renderMode;
};

// The load flags and render mode are chosen together, so that glyphs hinted for monochrome are
// also rendered in monochrome. An unknown mode is logged and treated as mode 0.
LoadMode FontRenderingModeToLoadFlags(int mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return {FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL};
    case 1:
        return {FT_LOAD_DEFAULT, FT_RENDER_MODE_NORMAL};
    case 2:
        return {FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO};
    default:
        ErrorString("Unknown font rendering mode.");
        return {FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL};
    }
}

// A bitmap that is not 8-bit grey, as 8 bits per pixel scaled to 0..255 in the shared buffer.
const FT_Bitmap* ToGrey(FT_Library library, const FT_Bitmap& source)
{
    // Already in the wanted form: the face's own slot bitmap is returned without a copy and lasts
    // until that face loads another glyph.
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY && source.num_grays == 256)
        return &source;
    if (!g_ConvertedBitmapPrepared)
    {
        FT_Bitmap_Init(&g_ConvertedBitmap);
        g_ConvertedBitmapPrepared = true;
    }
    // Rows are padded to multiples of 4 bytes, so the pitch can exceed the width: 5 pixels take 8
    // bytes.
    if (FT_Bitmap_Convert(library, &source, &g_ConvertedBitmap, 4) != 0)
        return nullptr;
    const int levels = g_ConvertedBitmap.num_grays;
    // More than one level is needed, or the division below would be by zero; 256 levels already
    // span 0..255.
    if (levels > 1 && levels < 256)
    {
        for (unsigned row = 0; row < g_ConvertedBitmap.rows; ++row)
        {
            unsigned char* line = g_ConvertedBitmap.buffer + row * static_cast<unsigned>(g_ConvertedBitmap.pitch);
            // Monochrome has 2 levels, so 1 becomes 255; with 16 levels, 5 becomes 5 * 255 / 15 =
            // 85.
            for (unsigned x = 0; x < g_ConvertedBitmap.width; ++x)
                line[x] = static_cast<unsigned char>(line[x] * 255 / (levels - 1));
        }
    }
    return &g_ConvertedBitmap;
}
} // namespace

void Font::InitializeClass()
{
    InitializeSystemFontFallback();
    StartFontFreeType();
}

void Font::CleanupClass()
{
    // The bitmap is released through the library, so this must come before StopFontFreeType.
    // Clearing the flag lets a later start prepare the buffer again.
    if (g_ConvertedBitmapPrepared && GetFontFreeTypeLibrary() != nullptr)
        FT_Bitmap_Done(GetFontFreeTypeLibrary(), &g_ConvertedBitmap);
    g_ConvertedBitmapPrepared = false;
    StopFontFreeType();
    DestroySystemFontIndex();
    CleanupSystemFontFallback();
}

void Font::CloseFaces()
{
    // Faces shared with other fonts are never closed twice: each font closes the ones it opened.
    for (auto& [key, face] : m_Faces)
        if (face != nullptr)
            FT_Done_Face(face);
    // Leaves no closed handles behind, so a second call does nothing.
    m_Faces.clear();
}

void Font::SetFontData(std::vector<char> data)
{
    // The faces read the old bytes in place, so they must go before the buffer is replaced.
    CloseFaces();
    m_FontData = std::move(data);
}

void Font::LoadFacesFromFontData()
{
    if (m_FontData.empty())
        return;
    FT_Library library = GetFontFreeTypeLibrary();
    FT_Face face = nullptr;
    // The face reads the font's own bytes in place; their size is checked before FreeType sees them.
    const bool sizeFits = m_FontData.size() <= static_cast<std::size_t>(std::numeric_limits<FT_Long>::max());
    if (library == nullptr || !sizeFits ||
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                           static_cast<FT_Long>(m_FontData.size()), 0, &face) != 0)
    {
        ErrorString("Failed to load font from memory");
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
    // Puts the data's own family first without growing the list at each awake. Only the first name
    // is compared: {"A", "B"} with family "B" becomes {"B", "A", "B"}.
    if (m_FontNames.empty() || m_FontNames.front() != family)
        m_FontNames.insert(m_FontNames.begin(), family);
    const int style =
        ((face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0) | ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 2 : 0);
    auto store = [&](int key, FT_Face value)
    {
        auto it = m_Faces.find(FontFaceKey{family, key});
        // A repeated awake finds the earlier face under the same key; it is closed here, or its
        // handle would be lost.
        if (it != m_Faces.end() && it->second != nullptr && it->second != value)
            FT_Done_Face(it->second);
        m_Faces[FontFaceKey{family, key}] = value;
    };
    store(style, face);
    // Bold or italic data also serves requests for the regular style. It is opened a second time
    // because CloseFaces closes the face of each entry, and a shared handle would be closed twice.
    // If this opening fails, the styled face stays usable.
    if (style != 0)
    {
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                               static_cast<FT_Long>(m_FontData.size()), 0, &regular) == 0)
            store(0, regular);
    }
}

bool Font::RenderGlyph(int character, int size, int style, RenderedGlyph& out)
{
    out = RenderedGlyph();
    if (size == 0)
        size = m_FontSize;
    const unsigned code = static_cast<unsigned>(character);
    FT_Face face = FindFaceForCharacter(m_Faces, m_FontNames, m_FallbackFonts, style, code);
    if (face == nullptr)
    {
        // Second choice: the built-in font's faces and fallbacks, still searched with this font's
        // names. The built-in font itself skips this, having just searched its own.
        Font* builtin = GetBuiltinFont();
        if (builtin != nullptr && builtin != this)
            face = FindFaceForCharacter(builtin->GetFaces(), m_FontNames, builtin->GetFallbackFonts(), style, code);
    }
    FT_Library library = GetFontFreeTypeLibrary();
    if (face == nullptr || library == nullptr || size <= 0)
        return false;

    // Styles the face lacks are made by stretching (bold) and slanting (italic) the outline.
    FT_Matrix matrix = {0x10000, 0, 0, 0x10000};
    // Matrix values are 16.16 fixed point: 0x14000 widens by 1.25 and 0x4000 shifts x by a quarter
    // of the height. With both, the point (10, 20) moves to x = 12.5 + 5 = 17.5.
    if ((style & 1) && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0)
        matrix.xx = 0x14000;
    if ((style & 2) && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0)
        matrix.xy = 0x4000;
    // FreeType applies the transform while loading the glyph, so it is set before FT_Load_Glyph.
    FT_Set_Transform(face, &matrix, nullptr);

    const LoadMode mode = FontRenderingModeToLoadFlags(m_FontRenderingMode);
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    // Glyph 0 means the face lacks the character. Sizes are in 1/64 points, and at 72 dpi a point
    // is a pixel, so size 16 is passed as 1024.
    const bool rendered = glyph != 0 && FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) == 0 &&
                          FT_Load_Glyph(face, glyph, mode.loadFlags) == 0 &&
                          FT_Render_Glyph(face->glyph, mode.renderMode) == 0;
    // Reset on failure too, since the face stays open and may be used by another font.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!rendered)
        return false;

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap* bitmap = ToGrey(library, slot->bitmap);
    if (bitmap == nullptr)
        return false;
    out.width = static_cast<int>(bitmap->width);
    out.height = static_cast<int>(bitmap->rows);
    out.pitch = bitmap->pitch;
    // The top is measured from the ascent and the height runs downwards: top 12, ascent 14 and an
    // 8 by 10 bitmap give y -2 and height -10.
    out.vert = Rectf{static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - m_Ascent,
                     static_cast<float>(out.width), -static_cast<float>(out.height)};
    // The advance is in 1/64 pixels and is rounded to the nearest whole one: 608 is 9.5 and gives
    // 10.
    out.advance = static_cast<int>(std::floor(static_cast<double>(slot->advance.x) / 64.0 + 0.5));
    // A blank glyph such as a space still succeeds, with its advance set and pixels left null.
    if (out.width * out.height != 0 && bitmap->pitch > 0)
        out.pixels = bitmap->buffer;
    return true;
}

} // namespace Orvex
