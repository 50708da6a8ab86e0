// Internal calls of OrvexEngine.TextGenerator: the managed generator holds
// the address of a native generation record in its first field; layouts run
// the native text generator and the results are copied out as records.

#include "engine/base/math/Color.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"
#include "engine/scripting/bindings/ScriptingValueArrays.h"
#include "engine/text/Font.h"
#include "engine/text/NativeTextGenerator.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
static_assert(sizeof(UIVertex) == 60, "scripts read 60-byte UI vertices");
static_assert(sizeof(UICharInfo) == 12, "scripts read 12-byte character records");
static_assert(sizeof(UILineInfo) == 8, "scripts read 8-byte line records");

// Gives a reference to the pointer inside the managed object, not a copy of it, so Init and
// Dispose_cpp can assign through it.
NativeTextGenerator*& Field(ScriptingObjectPtr self)
{
    return NativeHandleField<NativeTextGenerator>(self);
}

// A null self, a generator that was never initialised and one already disposed all end in the same
// exception, so the callers can use the record without a test.
NativeTextGenerator& Ref(ScriptingObjectPtr self)
{
    NativeTextGenerator* record = self != nullptr ? Field(self) : nullptr;
    if (record == nullptr)
        RaiseNullException("GetRef");
    return *record;
}

// Negative or NaN gives 0, above 1 gives 255, otherwise rounded.
std::uint8_t ChannelByte(float channel)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, leaves
    // here too. Converting a NaN to an integer would be undefined.
    if (!(channel > 0.0f))
        return 0;
    if (channel > 1.0f)
        return 255;
    // The added half rounds to nearest before the cast truncates: 0.25 gives 63.75 + 0.5 = 64.25
    // and so 64.
    return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
}

// Makes a managed List<T> hold exactly the records: its items array is
// reused when long enough, its count set and its version bumped.
template <class Record>
void CopyIntoList(ScriptingObjectPtr list, const std::vector<Record>& records)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    MonoClass* listClass = mono_object_get_class(list);
    // The list is filled through its private fields, found by name, without calling any managed
    // method. An object lacking one of the three is refused before anything is written.
    MonoClassField* itemsField = mono_class_get_field_from_name(listClass, "_items");
    MonoClassField* sizeField = mono_class_get_field_from_name(listClass, "_size");
    MonoClassField* versionField = mono_class_get_field_from_name(listClass, "_version");
    if (itemsField == nullptr || sizeField == nullptr || versionField == nullptr)
        RaiseArgumentException("The results list must be a generic list");
    MonoClass* arrayClass = mono_class_from_mono_type(mono_field_get_type(itemsField));
    MonoClass* elementClass = mono_class_get_element_class(arrayClass);
    // The copy below moves raw bytes, so the element sizes must agree. A list of 12-byte character
    // records passed for 60-byte vertices stops here, with the list still unchanged.
    if (static_cast<std::size_t>(mono_class_array_element_size(elementClass)) != sizeof(Record))
        RaiseArgumentException("The results list holds records of another size");

    const std::size_t n = records.size();
    MonoArray* items = nullptr;
    mono_field_get_value(list, itemsField, &items);
    // The array only ever grows, and then to exactly n. With 100 slots and 60 records the old
    // array stays, and the 40 slots past the new count keep their former contents.
    if (items == nullptr || mono_array_length(items) < n)
    {
        items = mono_array_new(mono_domain_get(), elementClass, n);
        // Mono takes a reference field's new value as the object itself, but a value field's as an
        // address, hence the & on the size and version below.
        mono_field_set_value(list, itemsField, items);
    }
    // Skipped when empty, since neither side need have a first element to point at. A plain memcpy
    // is enough because the records hold only numbers and no managed references.
    if (n > 0)
        std::memcpy(mono_array_addr_with_size(items, sizeof(Record), 0), records.data(), n * sizeof(Record));
    std::int32_t size = static_cast<std::int32_t>(n);
    mono_field_set_value(list, sizeField, &size);
    // A List<T> enumerator compares this version with the one it started from, so a foreach under
    // way over the list throws instead of going on over replaced items.
    std::int32_t version = 0;
    mono_field_get_value(list, versionField, &version);
    ++version;
    mono_field_set_value(list, versionField, &version);
}

// A generator whose last layout was not valid gives an empty array, whatever its vectors still
// hold, which agrees with the zero that the count getters return for it.
template <class Record>
ScriptingArrayPtr NewArray(const char* className, const NativeTextGenerator& g, const std::vector<Record>& records)
{
    const std::size_t n = g.valid ? records.size() : 0;
    return CreateEngineValueArray(className, records.data(), n, sizeof(Record));
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_TextGenerator_Init(ScriptingObjectPtr self)
{
    // The managed object now holds the only pointer to this record, which lives until Dispose_cpp
    // deletes it.
    if (self != nullptr)
        Field(self) = new NativeTextGenerator();
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextGenerator_Dispose_cpp(ScriptingObjectPtr self)
{
    if (self == nullptr || Field(self) == nullptr)
        return;
    delete Field(self);
    // Cleared so that a second dispose returns at the test above, and any later use raises in Ref
    // instead of reaching freed memory.
    Field(self) = nullptr;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(
    ScriptingObjectPtr self, ScriptingStringPtr text, ScriptingObjectPtr font, const ScriptingColor* color,
    std::int32_t fontSize, float lineSpacing, std::int32_t style, MonoBoolean richText, MonoBoolean bestFit,
    std::int32_t minSize, std::int32_t maxSize, std::int32_t verticalOverflow, std::int32_t horizontalOverflow,
    MonoBoolean updateBounds, std::int32_t anchor, float extentsX, float extentsY, float pivotX, float pivotY,
    MonoBoolean generateOutOfBounds)
{
    // Looked up before the text is converted, so a disposed generator raises while no std::string
    // is alive here.
    NativeTextGenerator& g = Ref(self);
    TextGenerationSettings settings;
    settings.color = ColorRGBA32(ChannelByte(color->r), ChannelByte(color->g), ChannelByte(color->b),
                                 ChannelByte(color->a))
                         .AsUInt32();
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.fontStyle = style;
    settings.richText = richText != 0;
    settings.bestFit = bestFit != 0;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.verticalOverflow = verticalOverflow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds != 0;
    settings.anchor = anchor;
    settings.width = extentsX;
    settings.height = extentsY;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds != 0;
    const std::string utf8 = text != nullptr ? ScriptingStringToStdString(text) : std::string();
    g.Populate(utf8, ScriptingObjectToObject<Font>(font), settings);
    // The same flag decides whether the count getters and the array getters report this layout or
    // nothing.
    return g.valid ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingRect OrvexEngine_TextGenerator_get_rectExtents(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    // The origin is fixed at zero; only the width and height come from the generator.
    return {0.0f, 0.0f, g.rectWidth, g.rectHeight};
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextGenerator_get_vertexCount(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    // Taken from the generator's own counter, unlike the character and line counts, which are the
    // sizes of their vectors.
    return g.valid ? g.vertexCount : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextGenerator_get_characterCount(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    return g.valid ? static_cast<std::int32_t>(g.characters.size()) : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextGenerator_get_lineCount(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    return g.valid ? static_cast<std::int32_t>(g.lines.size()) : 0;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_TextGenerator_get_fontSizeUsedForBestFit(ScriptingObjectPtr self)
{
    return Ref(self).fontSizeUsedForBestFit;
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextGenerator_GetVerticesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    // Ref runs while the arguments are evaluated, so a bad self raises before a null list does.
    // The list's former contents are replaced, not appended to.
    CopyIntoList(list, Ref(self).vertices);
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextGenerator_GetCharactersInternal(ScriptingObjectPtr self,
                                                                         ScriptingObjectPtr list)
{
    CopyIntoList(list, Ref(self).characters);
}

ORVEX_INTERNAL_CALL void OrvexEngine_TextGenerator_GetLinesInternal(ScriptingObjectPtr self, ScriptingObjectPtr list)
{
    CopyIntoList(list, Ref(self).lines);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_TextGenerator_GetVerticesArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    // The class name and the vector are paired by hand: the element size comes from the record
    // type, the managed class from the string. Here and in the two calls below, the name must be
    // that of the record's managed twin.
    return NewArray("UIVertex", g, g.vertices);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_TextGenerator_GetCharactersArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    return NewArray("UICharInfo", g, g.characters);
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_TextGenerator_GetLinesArray(ScriptingObjectPtr self)
{
    const NativeTextGenerator& g = Ref(self);
    return NewArray("UILineInfo", g, g.lines);
}

} // namespace Orvex
