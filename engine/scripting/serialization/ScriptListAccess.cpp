/*
 * Finds the backing array and count of a managed generic list by field name, and derives the
 * element class from the array field's declared type, so no list instance is needed.
 */
#include "engine/scripting/serialization/ScriptListAccess.h"

#include "engine/scripting/ScriptObjectHelpers.h"

namespace Orvex
{
namespace
{
// The class check comes first, so another class that happens to have an "_items" field gives null.
MonoClassField* ListField(ScriptingClassPtr listClass, const char* name)
{
    return IsGenericListClass(listClass) ? mono_class_get_field_from_name(listClass, name) : nullptr;
}
} // namespace

MonoClassField* GetScriptListItemsField(ScriptingClassPtr listClass)
{
    return ListField(listClass, "_items");
}

MonoClassField* GetScriptListSizeField(ScriptingClassPtr listClass)
{
    return ListField(listClass, "_size");
}

ScriptingClassPtr GetScriptListElementClass(ScriptingClassPtr listClass)
{
    MonoClassField* items = GetScriptListItemsField(listClass);
    if (items == nullptr)
        return nullptr;
    MonoType* type = mono_field_get_type(items);
    // SZARRAY is a one-dimensional array with lower bound zero, the kind T[] compiles to; any
    // other type has no element class to report here.
    if (mono_type_get_type(type) != MONO_TYPE_SZARRAY)
        return nullptr;
    return mono_class_get_element_class(mono_class_from_mono_type(type));
}

} // namespace Orvex
