#include "engine/gui/bindings/ScriptGUIObjects.h"

#include "engine/base/Log.h"
#include "engine/gui/GUIScriptRecords.h"
#include "engine/gui/GUIStyle.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <mono/metadata/object.h>

namespace Orvex
{
namespace
{
MonoObject* FieldObject(MonoObject* object, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
    if (field == nullptr)
        return nullptr;
    MonoObject* value = nullptr;
    mono_field_get_value(object, field, &value);
    return value;
}
} // namespace

void*& ScriptGUIRecordField(ScriptingObjectPtr wrapper)
{
    return NativeHandleField<void>(wrapper);
}

GUIStyle& ScriptStyleAt(void* address)
{
    auto* style = static_cast<GUIStyle*>(address);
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
        WarningString("GUIContent is null. Use GUIContent.none.");
        out = NativeGUIContent{};
        return out;
    }
    out.text = ScriptStringToUTF16(reinterpret_cast<MonoString*>(FieldObject(content, "m_Text")));
    out.tooltip = ScriptStringToUTF16(reinterpret_cast<MonoString*>(FieldObject(content, "m_Tooltip")));
    Object* image = ScriptingObjectToObject(FieldObject(content, "m_Image"));
    out.image = image != nullptr ? image->GetInstanceID() : 0;
    return out;
}

std::u16string ScriptStringToUTF16(ScriptingStringPtr text)
{
    if (text == nullptr)
        return {};
    const auto* chars = reinterpret_cast<const char16_t*>(mono_string_chars(text));
    return std::u16string(chars, std::size_t(mono_string_length(text)));
}

ScriptingStringPtr UTF16ToScriptString(const std::u16string& text)
{
    return mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text.data()),
                                 std::int32_t(text.size()));
}

} // namespace Orvex
