/*
 * Holds a font's glyph records, answers queries about them and restores them after loading.
 * m_CharacterRects is the full list; the direct and sorted tables hold copies of its entries, so
 * they must be rebuilt whenever the list is replaced or rescaled. A query turns the character into
 * an index, reduces the font's own size to 0 and reads one of the two tables; insertion picks the
 * table by the same test. Transfer fills the fields first, and AwakeAfterLoad then converts old
 * data, rebuilds the tables and opens the faces of a dynamic font.
 */
#include "engine/text/Font.h"

#include "engine/base/Log.h"
#include "engine/base/Thread.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/text/GlyphFrameCounter.h"
#include "engine/text/TextMesh.h"
#include "engine/text/internal/FontFaceSearch.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>

namespace Orvex
{
namespace
{
constexpr int kDirectTableSize = 256;

// Orders by index, then size, then style. Insertion and search must both use this order, or the
// binary searches miss entries that are present.
bool KeyLess(const CharacterInfo& a, std::uint32_t index, int size, int style)
{
    if (a.index != index)
        return a.index < index;
    if (a.size != size)
        return a.size < size;
    return static_cast<std::uint32_t>(a.style) < static_cast<std::uint32_t>(style);
}

// The index is unsigned, so a character below the start offset wraps to a huge value and goes to
// the sorted table: offset 32 and character 10 give 4294967274.
bool UsesDirectSlot(std::uint32_t index, int size, int style)
{
    return index < kDirectTableSize && size == 0 && style == 0;
}
} // namespace

bool KerningTable::Find(std::uint16_t first, std::uint16_t second, float& value) const
{
    const Key key(first, second);
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& entry, const Key& wanted) { return entry.first < wanted; });
    // lower_bound gives the first key not below the wanted one, which may be another pair: with
    // (65,86) and (84,111) stored, a search for (65,87) stops at (84,111). On a miss, value is
    // left as it was.
    if (it == entries.end() || it->first != key)
        return false;
    value = it->second;
    return true;
}

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // A default entry has width 0, which is how presence checks recognise an empty slot.
    m_DirectCharacterTable.assign(kDirectTableSize, CharacterInfo());
    ResetPacking();
}

Font::~Font()
{
    // Done in the destructor body, while m_FontData still exists, because open faces read those
    // bytes.
    CloseFaces();
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = kFontNoCaseConversion;
}

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    // Open faces read the old font data in place: they go before it is replaced.
    if constexpr (TransferFunction::kIsReading)
        CloseFaces();
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    // Must come before the glyph list: IsDynamic() below depends on the value just read.
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's glyphs are made at run time: never saved, and a stored list is skipped.
    if constexpr (TransferFunction::kIsReading)
    {
        if (IsDynamic())
        {
            std::vector<CharacterInfo> discarded;
            transfer.Transfer(discarded, "m_CharacterRects");
        }
        else
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    else if constexpr (TransferFunction::kIsWriting || TransferFunction::kIsTypeTree)
    {
        if (IsDynamic())
        {
            // An empty list under the same name keeps the field in place, so dynamic and static
            // fonts share one layout.
            std::vector<CharacterInfo> empty;
            transfer.Transfer(empty, "m_CharacterRects");
        }
        else
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture", kMetaInternalField);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kMetaInternalField);
    transfer.Transfer(m_PixelScale, "m_PixelScale", kMetaInternalField);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kMetaInternalField);
    transfer.Align();
    // The size is an int in memory but a float in the data; reading drops the fraction, so 12.75
    // becomes 12.
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kMetaInternalField);
    m_FontSize = static_cast<int>(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kMetaInternalField);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kMetaInternalField);
    transfer.Transfer(m_FontNames, "m_FontNames", kMetaInternalField);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kMetaInternalField);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}

ORVEX_IMPLEMENT_CLASS(Font)

void Font::SetTexture(Texture* texture)
{
    m_Texture = texture;
}

int Font::CharacterToIndex(int character) const
{
    if (m_ConvertCase == kFontLowerCase)
    {
        // The subtraction wraps in 8 bits, so one comparison tests both ends of A..Z: 'A' gives 0,
        // 'Z' gives 25 and '@' gives 255.
        if (static_cast<std::uint8_t>((character & 0xFF) - 65) <= 25)
            character |= 0x20;
        character = static_cast<std::int8_t>(character & 0xFF);
    }
    else if (m_ConvertCase == kFontUpperCase)
    {
        if (static_cast<std::uint8_t>((character & 0xFF) - 97) < 26)
            character &= ~0x20;
        character = static_cast<std::int8_t>(character & 0xFF);
    }
    // May be negative; FindCharacter casts it to unsigned, which keeps it out of the direct table.
    return character - m_AsciiStartOffset;
}

CharacterInfo* Font::FindSorted(std::uint32_t index, int size, int style) const
{
    // The searched key is captured by the lambda, so the 0 is only a placeholder argument. The
    // returned pointer lasts until the sorted table is next changed.
    auto it = std::lower_bound(m_SortedCharacterTable.begin(), m_SortedCharacterTable.end(), 0,
                               [&](const CharacterInfo& entry, int) { return KeyLess(entry, index, size, style); });
    if (it == m_SortedCharacterTable.end() || it->index != index || it->size != size || it->style != style)
        return nullptr;
    return &*it;
}

// The entry a query reads: the direct slot (even an empty one, unless presence
// is asked and the slot has no width) or the sorted table's exact key.
const CharacterInfo* Font::FindCharacter(int character, int& size, int& style, bool forPresence) const
{
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        // Asking a static font for its own size is accepted silently. Other overrides are logged,
        // then dropped, and the query goes on with the plain glyph.
        if (size != m_FontSize || style != 0)
            ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(CharacterToIndex(character));
    // Glyphs of the font's own size are stored under 0, so in a 16 pixel font a query for 16 must
    // find the same entry as a query for 0.
    if (size == m_FontSize)
        size = 0;
    if (UsesDirectSlot(index, size, style))
    {
        const CharacterInfo& slot = m_DirectCharacterTable[index];
        if (!forPresence || slot.width != 0.0f)
            return &slot;
    }
    // An empty direct slot also ends here and yields null, since InsertCharacterInfo never puts
    // such a key in the sorted table.
    return FindSorted(index, size, style);
}

void Font::GetCharacterGeometry(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    // Presence is not asked, so a missing plain glyph gives the default rectangles of its empty
    // slot.
    if (const CharacterInfo* info = FindCharacter(character, size, style, false))
    {
        vert = info->vert;
        uv = info->uv;
        flipped = info->flipped;
        return;
    }
    vert = Rectf();
    uv = Rectf();
    flipped = false;
}

bool Font::HasCharacterInTexture(int character, int size, int style)
{
    const CharacterInfo* info = FindCharacter(character, size, style, true);
    if (info == nullptr)
        return false;
    // Stamps the table's copy; the matching entry in m_CharacterRects keeps its old frame number.
    const_cast<CharacterInfo*>(info)->lastUsedFrame = GetGlyphFrameCounter();
    return true;
}

bool Font::HasCharacter(int character, int size, int style)
{
    // A dynamic font answers from the character code alone: no face is searched and no glyph is
    // stamped as used.
    if (IsDynamic())
        return IsRenderableCharacter(static_cast<unsigned>(character));
    return HasCharacterInTexture(character, size, style);
}

bool Font::GetCharacterInfo(int character, int size, int style, CharacterInfo& out)
{
    const CharacterInfo* info = FindCharacter(character, size, style, true);
    if (info == nullptr)
        return false;
    // The copy has size 0 when the glyph is of the font's own size, even if the caller passed that
    // size explicitly.
    out = *info;
    return true;
}

float Font::GetCharacterAdvance(int character, int size, int style) const
{
    const CharacterInfo* info = FindCharacter(character, size, style, false);
    // m_Kerning scales every advance here; pair offsets from m_KerningValues are not added. A
    // width of 10 with m_Kerning 1.5 gives 15.
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

float Font::GetLineSpacing(int size) const
{
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    // Scales in proportion to size: spacing 20 at font size 16 gives 40 at size 32. The check
    // above also keeps a zero font size out of the division.
    return m_LineSpacing * static_cast<float>(size) / static_cast<float>(m_FontSize);
}

float Font::GetSizeForLineSpacing(float lineSpacing) const
{
    // The inverse of GetLineSpacing for a non-zero m_LineSpacing: with spacing 20 at size 16, 40
    // gives back 32.
    return lineSpacing * static_cast<float>(m_FontSize) / m_LineSpacing;
}

void Font::InsertCharacterInfo(const CharacterInfo& info)
{
    if (UsesDirectSlot(info.index, info.size, info.style))
    {
        // Duplicates differ by table: here the last one inserted wins, while the sorted table
        // keeps the first.
        m_DirectCharacterTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_SortedCharacterTable.begin(), m_SortedCharacterTable.end(), 0,
                               [&](const CharacterInfo& entry, int)
                               { return KeyLess(entry, info.index, info.size, info.style); });
    if (it != m_SortedCharacterTable.end() && it->index == info.index && it->size == info.size &&
        it->style == info.style)
        return;
    m_SortedCharacterTable.insert(it, info);
}

void Font::RebuildCharacterTables()
{
    m_DirectCharacterTable.assign(kDirectTableSize, CharacterInfo());
    m_SortedCharacterTable.clear();
    for (std::size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        // An entry without an index takes its position in the list, so the third becomes index 2.
        // The value is written back to the list as well.
        if (info.index == 0xFFFFFFFFu)
            info.index = static_cast<std::uint32_t>(i);
        InsertCharacterInfo(info);
    }
}

void Font::SetCharacterRects(std::vector<CharacterInfo> rects)
{
    m_CharacterRects = std::move(rects);
    RebuildCharacterTables();
}

void Font::AddCharacterInfo(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped, int size,
                            int style)
{
    CharacterInfo info;
    // Matches CharacterToIndex as long as no case conversion is set, which holds for dynamic
    // fonts.
    info.index = static_cast<std::uint32_t>(character - m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetGlyphFrameCounter();
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    InsertCharacterInfo(info);
}

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        ErrorString("Font.names can only be set for dynamic fonts.");
        return;
    }
    // Setting the same names again must not throw away the glyphs already rendered.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    ResetDynamicTexture();
}

Texture2D* Font::GetTexture2D() const
{
    Object* texture = InstanceIDToObject(m_Texture.GetInstanceID());
    // The reference is to any Texture, so the class is checked before the cast.
    if (texture == nullptr || !texture->IsDerivedFrom(kTexture2DClassID))
        return nullptr;
    return static_cast<Texture2D*>(texture);
}

void Font::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (m_PixelScale < 0.0f)
    {
        // Older data kept the texel size in pixels; glyph quads become unit
        // squares in the new scale. (A material's "_MainTex" would be the
        // second place to look for the texture once materials exist.)
        const Texture2D* texture = GetTexture2D();
        // With m_PixelScale -64 and a texture 256 wide, scale is 0.25: quads become 4 by -4 and an
        // advance of 3 becomes 12. The stored scale is then positive, so a later awake does not
        // convert again.
        const float scale =
            texture == nullptr || texture->GetDataWidth() == 0 ? 1.0f : -m_PixelScale / texture->GetDataWidth();
        m_PixelScale = scale;
        for (CharacterInfo& info : m_CharacterRects)
        {
            info.vert = Rectf{0.0f, 0.0f, 1.0f / scale, -1.0f / scale};
            info.width /= scale;
        }
        m_LineSpacing /= scale;
    }
    // Has to follow the conversion, because the tables copy the rescaled records.
    RebuildCharacterTables();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        LoadFacesFromFontData();
        ResetDynamicTexture();
        // A font of system faces only looks them up in the process's index at
        // its first glyph; the index is built now, while its level loads, not
        // in the frame that first shows its text.
        if (m_Faces.empty() && (mode & kAwakeFromFile) != 0 && CurrentThreadIsMainThread())
            GetSystemFontIndex();
    }
    // Outside a file load, existing text meshes may already have been built from the earlier
    // glyphs.
    if ((mode & kAwakeFromFile) == 0)
        RefreshAllTextMeshes();
}

} // namespace Orvex
