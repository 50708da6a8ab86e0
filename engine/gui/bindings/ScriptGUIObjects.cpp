/*
 * Turns what managed GUI code hands over into native records, contents and strings. A style
 * wrapper yields a record address from its handle field, and that address must pass a live-record
 * test before a reference is given out. A content object has its three fields read by cached
 * offsets, and its strings are borrowed in place to avoid copying. Borrowed text and the shared
 * temporary content are short-lived, so callers use them within the same call; the UTF-16
 * conversions at the end make real copies.
 */
#include "engine/gui/bindings/ScriptGUIObjects.h"

#include "engine/base/Log.h"
#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIStyle.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
// Where a managed content class keeps its three fields, found once per
// class: contents are converted for every control in every pass. The root
// domain is never unloaded, so a class's vtable names it for good.
struct ContentFields
{
    // Null marks a free slot in the cache.
    const MonoVTable* vtable = nullptr;
    // An offset of 0 means the class has no such field. It can't be a real one, as every object
    // begins with its header.
    std::uint32_t text = 0, image = 0, tooltip = 0;
};

std::uint32_t FieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    return field != nullptr ? mono_field_get_offset(field) : 0;
}

ContentFields FieldsOf(MonoObject* content)
{
    static ContentFields known[8];
    // Free slots never match here, since a live object's vtable is not null.
    for (const ContentFields& entry : known)
    {
        if (entry.vtable == content->vtable)
            return entry;
    }
    MonoClass* klass = mono_object_get_class(content);
    const ContentFields fields{content->vtable, FieldOffset(klass, "m_Text"), FieldOffset(klass, "m_Image"),
                               FieldOffset(klass, "m_Tooltip")};
    // The first free slot takes the entry. Once all eight are filled, a further class still
    // converts correctly but is looked up by name each time.
    for (ContentFields& entry : known)
    {
        if (entry.vtable == nullptr)
        {
            entry = fields;
            break;
        }
    }
    return fields;
}

MonoObject* FieldObject(MonoObject* object, std::uint32_t offset)
{
    if (offset == 0)
        return nullptr;
    MonoObject* value = nullptr;
    // Copies the reference's bytes out of the object; the result may be null.
    std::memcpy(&value, reinterpret_cast<const char*>(object) + offset, sizeof(value));
    return value;
}
} // namespace

void*& ScriptGUIRecordField(ScriptingObjectPtr wrapper)
{
    // The reference is writable: Init and Cleanup store through it. Callers rule out a null
    // wrapper first.
    return NativeHandleField<void>(wrapper);
}

GUIStyle& ScriptStyleAt(void* address)
{
    auto* style = static_cast<GUIStyle*>(address);
    // Only the address is tested, before any read through it.
    if (!IsLiveStyleRecord(style))
        RaiseNullException("GetRef");
    return *style;
}

GUIStyle& ScriptStyleOf(ScriptingObjectPtr wrapper)
{
    if (wrapper == nullptr)
        RaiseNullException("GetRef");
    return ScriptStyleAt(ScriptGUIRecordField(wrapper));
}

const NativeGUIContent& ScriptContentToNative(ScriptingObjectPtr content)
{
    NativeGUIContent& out = GetTempNativeContent();
    if (content == nullptr)
    {
        // Null content is tolerated: the caller gets a warning and empty content, not an
        // exception.
        WarningString("GUIContent is null. Use GUIContent.none.");
        out = NativeGUIContent{};
        return out;
    }
    const ContentFields fields = FieldsOf(content);
    BorrowScriptStringInto(out.text, reinterpret_cast<MonoString*>(FieldObject(content, fields.text)));
    BorrowScriptStringInto(out.tooltip, reinterpret_cast<MonoString*>(FieldObject(content, fields.tooltip)));
    MonoObject* imageObject = FieldObject(content, fields.image);
    Object* image = imageObject != nullptr ? ScriptingObjectToObject(imageObject) : nullptr;
    // An image that is unset or no longer has a native object becomes ID 0.
    out.image = image != nullptr ? image->GetInstanceID() : 0;
    return out;
}

UTF16String BorrowScriptString(ScriptingStringPtr text)
{
    UTF16String borrowed;
    BorrowScriptStringInto(borrowed, text);
    return borrowed;
}

void BorrowScriptStringInto(UTF16String& out, ScriptingStringPtr text)
{
    if (text == nullptr)
    {
        // Empties out, so a reused content does not keep pointing at its previous text.
        out.BorrowInPlace(nullptr, 0);
        return;
    }
    // A string's length and characters follow its object header; read there once the runtime agreed.
    struct Layout
    {
        std::size_t length = 0, chars = 0;
        bool direct = false;
    };
    // Worked out once, from the first string that isn't null, and then used for all strings.
    static const Layout layout = [text]
    {
        Layout l;
        l.length = sizeof(MonoObject);
        l.chars = reinterpret_cast<const char*>(mono_string_chars(text)) - reinterpret_cast<const char*>(text);
        std::int32_t length = 0;
        std::memcpy(&length, reinterpret_cast<const char*>(text) + l.length, sizeof(length));
        // Direct reading needs the guessed length to match the runtime's and the characters to
        // start after it. With a 16-byte header the length sits at 16 and characters at 20, which
        // passes.
        l.direct = length == mono_string_length(text) && l.chars >= l.length + sizeof(length);
        return l;
    }();
    // If the guess failed, each string goes through the runtime's own functions.
    if (!layout.direct)
    {
        out.BorrowInPlace(reinterpret_cast<const std::uint16_t*>(mono_string_chars(text)),
                          int(mono_string_length(text)));
        return;
    }
    std::int32_t length = 0;
    std::memcpy(&length, reinterpret_cast<const char*>(text) + layout.length, sizeof(length));
    out.BorrowInPlace(reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const char*>(text) + layout.chars),
                      length);
}

std::u16string ScriptStringToUTF16(ScriptingStringPtr text)
{
    if (text == nullptr)
        return {};
    const auto* chars = reinterpret_cast<const char16_t*>(mono_string_chars(text));
    // The explicit length keeps embedded zero characters.
    return std::u16string(chars, std::size_t(mono_string_length(text)));
}

ScriptingStringPtr UTF16ToScriptString(const std::u16string& text)
{
    return mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text.data()),
                                 std::int32_t(text.size()));
}

} // namespace Orvex
