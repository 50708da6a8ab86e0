// Internal calls of OrvexEngine.TextMesh and OrvexEngine.Font: a text
// mesh's text and settings (setters rebuild only on a change), a font's
// names, material, glyph queries and glyph requests.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// The bindings below use the reference without a test of their own and leave a self with no native
// object to the conversion.
TextMesh& Mesh(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<TextMesh>(self);
}

Font& FontOf(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Font>(self);
}

// OrvexEngine.CharacterInfo, 52 bytes: these fields in this order.
struct ScriptingCharacterInfo
{
    std::int32_t index;   // character code
    ScriptingRect uv;     // texture rectangle
    ScriptingRect vert;   // quad relative to the pen
    float width;          // advance
    std::int32_t size;    // size rendered at
    std::int32_t style;   // style rendered in
    MonoBoolean flipped;  // turned in the texture
};
// The fields before flipped take 4 + 16 + 16 + 4 + 4 + 4 = 48 bytes; flipped adds one, and the
// four-byte alignment pads the record to 52. Arrays of it cross to scripts as raw blocks, so the
// padding counts as much as the fields.
static_assert(sizeof(ScriptingCharacterInfo) == 52);

ScriptingRect ToScripting(const Rectf& r)
{
    return {r.x, r.y, r.width, r.height};
}

// A channel above 1 gives 255; below 0 gives 0; otherwise rounded.
std::uint8_t ColorByte(float channel)
{
    if (channel > 1.0f)
        return 255;
    // The cast truncates, so the added half does the rounding: 0.5 gives 127.5 + 0.5 = 128. A NaN
    // fails both comparisons and ends as 0.
    return static_cast<std::uint8_t>((channel > 0.0f ? channel : 0.0f) * 255.0f + 0.5f);
}
} // namespace

// --- TextMesh

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_TextMesh_get_text(ScriptingObjectPtr self)
{
    return CreateScriptingStringFromStdString(Mesh(self).GetText());
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextMesh_set_text(ScriptingObjectPtr self, ScriptingStringPtr text)
{
    // Resolved on a line of its own, so that a bad self raises before any std::string has been
    // made. A null managed string then becomes empty text.
    TextMesh& mesh = Mesh(self);
    mesh.SetText(text != nullptr ? ScriptingStringToStdString(text) : std::string());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_TextMesh_get_font(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Mesh(self).GetFont());
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextMesh_set_font(ScriptingObjectPtr self, ScriptingObjectPtr font)
{
    TextMesh& mesh = Mesh(self);
    mesh.SetFont(ScriptingObjectToObject<Font>(font));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextMesh_get_fontSize(ScriptingObjectPtr self)
{
    return Mesh(self).GetFontSize();
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextMesh_set_fontSize(ScriptingObjectPtr self, std::int32_t size)
{
    Mesh(self).SetFontSize(size);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextMesh_get_fontStyle(ScriptingObjectPtr self)
{
    return Mesh(self).GetFontStyle();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextMesh_get_anchor(ScriptingObjectPtr self)
{
    return Mesh(self).GetAnchor();
}

ORVEX_INTERNAL_CALL float OrvexEngine_TextMesh_get_characterSize(ScriptingObjectPtr self)
{
    return Mesh(self).GetCharacterSize();
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextMesh_set_characterSize(ScriptingObjectPtr self, float size)
{
    Mesh(self).SetCharacterSize(size);
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextMesh_INTERNAL_set_color(ScriptingObjectPtr self, const ScriptingColor* value)
{
    TextMesh& mesh = Mesh(self);
    // The mesh takes its colour as four bytes, so channels outside 0..1 do not survive the trip: a
    // red of 2.0 arrives as 255.
    mesh.SetColor(ColorRGBA32(ColorByte(value->r), ColorByte(value->g), ColorByte(value->b), ColorByte(value->a)));
}

// --- Font

ORVEX_INTERNAL_CALL void OrvexEngine_Font_Internal_CreateFont(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Font* font = ProduceObject<Font>(kMemFont);
    font->Reset();
    font->AwakeAfterLoad(kAwakeCreatedOrCloned);
    // The converted string is a temporary that dies at the end of this statement, so the pointer
    // from c_str() is good only during the call.
    font->SetName(name != nullptr ? ScriptingStringToStdString(name).c_str() : "");
    // Connected last, so the managed object gets its font only after that has been reset, awoken
    // and named.
    ConnectScriptingWrapper(self, font);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Font_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // Only the instance ID is recorded here; the material itself is not looked up until
    // get_material asks for it. A null material is stored as ID 0.
    PPtr<FontMaterialClass> reference;
    reference.SetInstanceID(material != nullptr ? ScriptingObjectGetInstanceID(material) : 0);
    FontOf(self).SetMaterialReference(reference);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Font_set_fontNames(ScriptingObjectPtr self, MonoArray* names)
{
    Font& font = FontOf(self);
    std::vector<std::string> list;
    // A null array counts as an empty one and so sets an empty list of names.
    const std::size_t count = names != nullptr ? mono_array_length(names) : 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        MonoString* name = mono_array_get(names, MonoString*, i);
        // A null element becomes an empty name instead of being skipped, so each name keeps the
        // position it had in the array.
        list.push_back(name != nullptr ? ScriptingStringToStdString(name) : std::string());
    }
    font.SetFontNames(list);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Font_get_characterInfo(ScriptingObjectPtr self)
{
    const std::vector<CharacterInfo>& table = FontOf(self).GetCharacterRects();
    // The table is first converted into records of the managed layout, so that the array can be
    // made from one contiguous block with the record size as its stride.
    std::vector<ScriptingCharacterInfo> out(table.size());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        const CharacterInfo& glyph = table[i];
        // Filled by position, so the order here must follow the struct's fields. Size and style
        // are both integers, and swapping them would compile without a word.
        out[i] = ScriptingCharacterInfo{static_cast<std::int32_t>(glyph.index), ToScripting(glyph.uv),
                                        ToScripting(glyph.vert), glyph.width, glyph.size, glyph.style,
                                        static_cast<MonoBoolean>(glyph.flipped ? 1 : 0)};
    }
    return CreateEngineValueArray("CharacterInfo", out.data(), out.size(), sizeof(ScriptingCharacterInfo));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Font_set_characterInfo(ScriptingObjectPtr self, ScriptingArrayPtr infos)
{
    Font& font = FontOf(self);
    // Built completely before the font sees it, then handed over in one move, so the font is never
    // given a half-converted table.
    std::vector<CharacterInfo> table;
    for (const ScriptingCharacterInfo& in : ScriptingArrayElements<ScriptingCharacterInfo>(infos))
    {
        CharacterInfo glyph;
        // The managed field is signed and the native one unsigned. This cast undoes the one in
        // get_characterInfo, so a table read and written back keeps its codes.
        glyph.index = static_cast<std::uint32_t>(in.index);
        glyph.uv = Rectf{in.uv.x, in.uv.y, in.uv.width, in.uv.height};
        glyph.vert = Rectf{in.vert.x, in.vert.y, in.vert.width, in.vert.height};
        glyph.width = in.width;
        glyph.size = in.size;
        glyph.style = in.style;
        glyph.flipped = in.flipped != 0;
        table.push_back(glyph);
    }
    font.SetCharacterRects(std::move(table));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Font_get_material(ScriptingObjectPtr self)
{
    // Resolves the stored ID anew at each call instead of keeping a pointer to the material.
    return ScriptingWrapperFor(InstanceIDToObject(FontOf(self).GetMaterialReference().GetInstanceID()));
}

ORVEX_INTERNAL_CALL MonoArray* OrvexEngine_Font_get_fontNames(ScriptingObjectPtr self)
{
    const std::vector<std::string>& names = FontOf(self).GetFontNames();
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), names.size());
    // Each string is stored with mono_array_setref, which tells the garbage collector of the new
    // reference. A plain store into the array would bypass its write barrier.
    for (std::size_t i = 0; i < names.size(); ++i)
        mono_array_setref(array, i, CreateScriptingStringFromStdString(names[i]));
    return array;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Font_get_dynamic(ScriptingObjectPtr self)
{
    return FontOf(self).IsDynamic() ? 1 : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Font_get_fontSize(ScriptingObjectPtr self)
{
    return FontOf(self).GetFontSize();
}

// The character is a single UTF-16 unit, so a code point above U+FFFF, which takes two units,
// cannot be asked for through this call.
ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Font_HasCharacter(ScriptingObjectPtr self, std::uint16_t c)
{
    return FontOf(self).HasCharacter(c) ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Font_RequestCharactersInTexture(ScriptingObjectPtr self,
                                                                     ScriptingStringPtr characters, std::int32_t size,
                                                                     std::int32_t style)
{
    // Looked up before the null test, so self is checked even when there are no characters to
    // request.
    Font& font = FontOf(self);
    if (characters == nullptr)
        return;
    // Points straight at the managed string's UTF-16 units without a copy, so it must not be kept
    // beyond this call. The length is passed along and counts units, so a surrogate pair counts as
    // two.
    const auto* units = reinterpret_cast<const std::uint16_t*>(mono_string_chars(characters));
    font.RequestCharactersInTexture(units, mono_string_length(characters), size, style, {});
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Font_GetCharacterInfo(ScriptingObjectPtr self, std::uint16_t c,
                                                                  ScriptingCharacterInfo* info, std::int32_t size,
                                                                  std::int32_t style)
{
    CharacterInfo glyph;
    // On a miss the caller's record is left as it was, and only the result of 0 tells that it was
    // not filled.
    if (!FontOf(self).GetCharacterInfo(c, size, style, glyph))
        return 0;
    // The index is the character asked for, while size and style below come from the glyph that
    // was found and do not echo the arguments.
    info->index = static_cast<std::int32_t>(c);
    info->uv = ToScripting(glyph.uv);
    info->vert = ToScripting(glyph.vert);
    info->width = glyph.width;
    info->size = glyph.size;
    info->style = glyph.style;
    info->flipped = glyph.flipped ? 1 : 0;
    return 1;
}

} // namespace Orvex
