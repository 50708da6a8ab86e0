#pragma once

// The font asset (class 128). A static font carries a fixed glyph table into
// a prepared texture; a dynamic font (m_ConvertCase -2) carries TrueType or
// OpenType data whose glyphs FreeType renders on demand, per (character,
// size, style), into a texture the font owns and repacks (FontTexture.cpp).
// Glyph look-ups go through a 256-slot direct table for the plain glyphs of
// the font's own size and a sorted table for everything else. Faces are
// opened lazily (FontFaces.cpp) from the font's own data, its fallback fonts
// and the system font folders. Main thread only.

#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
#include "engine/text/CharacterInfo.h"
#include "engine/text/TextFormat.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace Orvex
{
class Texture2D;
class Texture;

// Stands for the material class in references until materials are engine objects.
struct FontMaterialClass
{
    static const char* GetClassStringStatic() { return "Material"; }
};

// A family name (byte-wise, case-sensitive) and style bits (1 bold, 2 italic).
struct FontFaceKey
{
    std::string family;
    int style = 0;
    bool operator<(const FontFaceKey& other) const
    {
        return family != other.family ? family < other.family : style < other.style;
    }
};
using FontFaceHandle = FT_FaceRec_*;
// Faces a font opened; an entry may hold no face (opening failed once).
using FontFaceMap = std::map<FontFaceKey, FontFaceHandle>;

// One rectangle of the packing cell, in cell texels.
struct FontPackRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct FontPackCorner
{
    int x = 0;
    int y = 0;
};
// Corners near the cell origin first: by x + y, then x.
struct FontPackCornerLess
{
    bool operator()(const FontPackCorner& a, const FontPackCorner& b) const
    {
        const int sa = a.x + a.y;
        const int sb = b.x + b.y;
        return sa != sb ? sa < sb : a.x < b.x;
    }
};

enum FontConvertCase : int
{
    kFontNoCaseConversion = 0,
    kFontUpperCase = 1,
    kFontLowerCase = 2,
    kFontDynamic = -2,
};

// A rendered glyph: an 8-bit coverage bitmap valid until the next rendering.
struct RenderedGlyph
{
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    Rectf vert;
    int advance = 0;
};

class Font : public NamedObject
{
    ORVEX_OBJECT_CLASS(Font, NamedObject, kFontClassID)
public:
    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    // Class start and clean-up: system font fallback, FreeType.
    static void InitializeClass();
    static void CleanupClass();

    // Glyph queries. Characters are UTF-16 units; size 0 is the font's own size.
    int CharacterToIndex(int character) const;
    void GetCharacterGeometry(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const;
    bool HasCharacterInTexture(int character, int size, int style);
    bool HasCharacter(int character, int size = 0, int style = 0);
    float GetCharacterAdvance(int character, int size = 0, int style = 0) const;
    // The glyph record of a character at a size and style; false, out left
    // as it was, when the font holds no such glyph (a dynamic font holds
    // those it has rendered).
    bool GetCharacterInfo(int character, int size, int style, CharacterInfo& out);
    float GetLineSpacing(int size = 0) const;
    float GetSizeForLineSpacing(float lineSpacing) const;

    // Table maintenance.
    void RebuildCharacterTables();
    void InsertCharacterInfo(const CharacterInfo& info);
    void AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped, int size,
                          int style);
    void SetFontNames(const std::vector<std::string>& names);
    Texture2D* GetTexture2D() const;

    // The dynamic texture (FontTexture.cpp).
    bool RequestCharactersInTexture(const std::uint16_t* text, int length, int size, int style,
                                    const std::vector<TextFormatChange>& changes);
    bool AddCharacterToTexture(int character, int size, int style);
    bool ResetDynamicTexture();
    void GrowTexture(int largestSize);
    void ResetPacking();
    bool IsRectFree(const FontPackRect& rect) const;
    // Takes room for a width x height rectangle in the current cell, moving
    // on to the next cells when it is full; false when no cell has room.
    bool FindPlacement(int width, int height, FontPackRect& out);
    void NotifyTextureRebuilt();

    // Faces and glyph rendering (FontFaces.cpp).
    void LoadFacesFromFontData();
    bool RenderGlyph(int character, int size, int style, RenderedGlyph& out);
    FontFaceMap& GetFaces() { return m_Faces; }
    const std::vector<PPtr<Font>>& GetFallbackFonts() const { return m_FallbackFonts; }

    bool IsDynamic() const { return m_ConvertCase == kFontDynamic; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int value) { m_ConvertCase = value; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int value) { m_AsciiStartOffset = value; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float value) { m_Kerning = value; }
    float GetLineSpacingValue() const { return m_LineSpacing; }
    void SetLineSpacingValue(float value) { m_LineSpacing = value; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int value) { m_CharacterSpacing = value; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int value) { m_CharacterPadding = value; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int value) { m_FontSize = value; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float value) { m_Ascent = value; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned value) { m_DefaultStyle = value; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int value) { m_FontRenderingMode = value; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float value) { m_PixelScale = value; }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    void SetFontNamesDirect(std::vector<std::string> names) { m_FontNames = std::move(names); }
    const std::vector<char>& GetFontData() const { return m_FontData; }
    // Closes the faces opened from the old data; they are reopened at the next awake.
    void SetFontData(std::vector<char> data);
    void SetFallbackFonts(std::vector<PPtr<Font>> fonts) { m_FallbackFonts = std::move(fonts); }
    PPtr<Texture> GetTextureReference() const { return m_Texture; }
    void SetTexture(Texture* texture);
    PPtr<FontMaterialClass> GetMaterialReference() const { return m_DefaultMaterial; }
    void SetMaterialReference(PPtr<FontMaterialClass> material) { m_DefaultMaterial = material; }
    const KerningTable& GetKerningValues() const { return m_KerningValues; }
    void SetKerningValues(KerningTable table) { m_KerningValues = std::move(table); }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    // Replaces the glyph list and rebuilds the tables (the script setter).
    void SetCharacterRects(std::vector<CharacterInfo> rects);

    // Packing state, for inspection.
    unsigned GetTexWidth() const { return m_TexWidth; }
    unsigned GetTexHeight() const { return m_TexHeight; }
    unsigned GetPackingCellSize() const { return m_PackingCellSize; }
    void SetPackingCellSize(unsigned size) { m_PackingCellSize = size; }
    unsigned GetPackingCellIndex() const { return m_PackingCellIndex; }
    const std::set<FontPackCorner, FontPackCornerLess>& GetFreeCorners() const { return m_FreeCorners; }
    const std::vector<FontPackRect>& GetPlacedRects() const { return m_PlacedRects; }

private:
    const CharacterInfo* FindCharacter(int character, int& size, int& style, bool forPresence) const;
    CharacterInfo* FindSorted(std::uint32_t index, int size, int style) const;
    void WriteGlyphPixels(Texture2D& texture, const std::uint8_t* pixels, int x, int y, int width, int height);
    void ClearTexturePixels(Texture2D& texture);
    void CloseFaces();

    // Serialized.
    int m_AsciiStartOffset = 0;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_ConvertCase = 0;
    PPtr<FontMaterialClass> m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    KerningTable m_KerningValues;
    float m_PixelScale = 0.1f;
    std::vector<char> m_FontData;
    int m_FontSize = 0;
    float m_Ascent = 0.0f;
    unsigned m_DefaultStyle = 0;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int m_FontRenderingMode = 0;

    // Run time.
    std::vector<CharacterInfo> m_DirectCharacterTable;
    mutable std::vector<CharacterInfo> m_SortedCharacterTable;
    unsigned m_TexWidth = 256;
    unsigned m_TexHeight = 256;
    unsigned m_PackingCellSize = 1;
    unsigned m_PackingCellIndex = 0;
    std::set<FontPackCorner, FontPackCornerLess> m_FreeCorners;
    std::set<FontPackCorner, FontPackCornerLess>::iterator m_CornerCursor;
    std::vector<FontPackRect> m_PlacedRects;
    FontFaceMap m_Faces;
};

// Whether a character code is drawn at all (32 and above).
inline bool IsRenderableCharacter(unsigned character)
{
    return character >= 32;
}

} // namespace Orvex
