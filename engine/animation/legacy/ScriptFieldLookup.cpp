/*
 * Turns dotted field names such as "offset.x" into places inside a Mono object, and lists a
 * class's fields with their byte offsets. A lookup starts at the object's address and adds one
 * field offset per name, stepping into nested value types. The value listing walks the same
 * nesting from offset 0 and hands its results to a callback. Both share the same kind and offset
 * helpers, so their answers agree. No state is kept between calls.
 */
#include "engine/animation/legacy/ScriptFieldLookup.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{
// Nesting is followed from depth 0 up to and including depth 8; deeper value types are left out of
// the listing without an error.
constexpr int kMaxDepth = 8;

// Doubles, integers, strings and the rest map to kNone, which callers also use as the sign to look
// for a nested value type.
ScriptFieldValueKind KindOfType(MonoType* type)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_R4:
        return ScriptFieldValueKind::kFloat;
    case MONO_TYPE_BOOLEAN:
        return ScriptFieldValueKind::kBool;
    default:
        return ScriptFieldValueKind::kNone;
    }
}

// Static fields have no storage in the instance, so their offsets must not be added to an object's
// address.
bool IsStatic(MonoClassField* field)
{
    return (mono_field_get_flags(field) & 0x0010) != 0; // FIELD_ATTRIBUTE_STATIC
}

// The named instance field of the class or of one of its bases.
MonoClassField* FindField(MonoClass* klass, const std::string& name)
{
    // A static match does not end the search: the walk goes on from the parent, so an instance
    // field of that name in a base can still be found.
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_parent(k))
        if (MonoClassField* field = mono_class_get_field_from_name(k, name.c_str()); field != nullptr && !IsStatic(field))
            return field;
    return nullptr;
}

// Offsets of value-type fields count the boxed header; inside another value
// they start at 0.
std::size_t FieldOffset(MonoClassField* field, bool insideValueType)
{
    // On a 64-bit build the header takes 16 bytes. A struct at offset 24 whose second float is
    // reported at 20 has that float at 24 + (20 - 16) = 28 in the object.
    const std::size_t offset = mono_field_get_offset(field);
    return insideValueType ? offset - sizeof(MonoObject) : offset;
}

void VisitFields(MonoClass* klass, const std::string& prefix, std::size_t base, bool insideValueType, int depth,
                 const std::function<void(const std::string&, std::size_t, ScriptFieldValueKind)>& visit)
{
    if (depth > kMaxDepth)
        return;
    std::vector<MonoClass*> chain;
    // Value types contribute just their own fields. For classes the derived class comes first, so
    // a name that a base repeats is visited twice, the derived field before the base one.
    for (MonoClass* k = klass; k != nullptr; k = insideValueType ? nullptr : mono_class_get_parent(k))
        chain.push_back(k);
    for (MonoClass* k : chain)
    {
        // Mono keeps its position in this pointer; it must start as null for each class.
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(k, &iterator))
        {
            if (IsStatic(field))
                continue;
            MonoType* type = mono_field_get_type(field);
            const std::string path = prefix + mono_field_get_name(field);
            const std::size_t offset = base + FieldOffset(field, insideValueType);
            const ScriptFieldValueKind kind = KindOfType(type);
            if (kind != ScriptFieldValueKind::kNone)
                visit(path, offset, kind);
            else if (mono_type_get_type(type) == MONO_TYPE_VALUETYPE)
            {
                MonoClass* nested = mono_class_from_mono_type(type);
                // Enums are value types to Mono as well, but hold no float or bool to descend
                // into.
                if (nested != nullptr && !mono_class_is_enum(nested))
                    VisitFields(nested, path + ".", offset, true, depth + 1, visit);
            }
        }
    }
}
} // namespace

// The address is written once the last name is found, even if that field's kind turns out to be
// kNone, so callers must test the kind first. Failures before that leave it untouched.
ScriptFieldValueKind FindScriptValueField(ScriptingObjectPtr instance, const std::string& path, void*& address)
{
    if (instance == nullptr)
        return ScriptFieldValueKind::kNone;
    MonoClass* klass = mono_object_get_class(instance);
    char* at = reinterpret_cast<char*>(instance);
    bool insideValueType = false;
    std::stringstream parts(path);
    std::string part;
    std::vector<std::string> names;
    // An empty path yields no names and ends as kNone. A trailing dot adds no name, so "speed."
    // finds the same field as "speed".
    while (std::getline(parts, part, '.'))
        names.push_back(part);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        MonoClassField* field = FindField(klass, names[i]);
        if (field == nullptr)
            return ScriptFieldValueKind::kNone;
        MonoType* type = mono_field_get_type(field);
        at += FieldOffset(field, insideValueType);
        if (i + 1 == names.size())
        {
            address = at;
            return KindOfType(type);
        }
        // Only value types lie inside the instance itself. A class field holds a reference, and
        // adding offsets to its address would leave the object it points to unread.
        if (mono_type_get_type(type) != MONO_TYPE_VALUETYPE)
            return ScriptFieldValueKind::kNone;
        klass = mono_class_from_mono_type(type);
        // From here on the offsets are those of a boxed value, so FieldOffset has to take the
        // header off.
        insideValueType = true;
    }
    return ScriptFieldValueKind::kNone;
}

void ForEachScriptValueField(ScriptingClassPtr klass,
                             const std::function<void(const std::string&, std::size_t, ScriptFieldValueKind)>& visit)
{
    VisitFields(static_cast<MonoClass*>(klass), "", 0, false, 0, visit);
}

void ForEachScriptClassField(ScriptingClassPtr klass,
                             const std::function<void(const std::string&, std::size_t, ScriptingClassPtr)>& visit)
{
    for (MonoClass* k = static_cast<MonoClass*>(klass); k != nullptr; k = mono_class_get_parent(k))
    {
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(k, &iterator))
        {
            MonoType* type = mono_field_get_type(field);
            // Strings, plain object fields and generic class instances have type codes of their
            // own in Mono, so they are skipped here along with arrays.
            if (IsStatic(field) || mono_type_get_type(type) != MONO_TYPE_CLASS)
                continue;
            // The offset keeps the object header, since these fields sit directly in the instance.
            // Bases are walked too, after the derived class.
            visit(mono_field_get_name(field), mono_field_get_offset(field), mono_class_from_mono_type(type));
        }
    }
}

} // namespace Orvex
