/*
 * Turns the metadata of a script class into the flat command list that a transfer later walks.
 * BuildScriptFieldCommands goes through the base classes first, then the class's own fields; each
 * field is described by a FieldRecord, filtered by IsSerializableScriptField and sorted into a
 * plain step, a reference, an array or a nested class. Nested classes call back into
 * BuildScriptFieldCommands with a greater depth, which bounds the recursion. Of the key, the code
 * looks at referencesOnly alone, so keys that differ just in their code give equal lists.
 */
#include "engine/base/Log.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptGUIStyleRecord.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"
#include "engine/scripting/serialization/ScriptListAccess.h"

#include <mono/metadata/attrdefs.h>

#include <cstring>

namespace Orvex
{
namespace
{

// One field under consideration.
struct FieldRecord
{
    MonoClassField* field = nullptr;
    ScriptingClassPtr declaringClass = nullptr;
    MonoType* type = nullptr;
    ScriptingClassPtr fieldClass = nullptr;
    // Mono type code of the declared type; an enum shows up as a value type here, and a generic
    // list as a generic instance.
    int typeCode = 0;
    std::uint32_t flags = 0;
    const char* name = nullptr;
    int metaFlags = kScriptFieldMetaFlags;
    int depth = 0;
};

const CommonScriptingClasses& Common()
{
    static const CommonScriptingClasses empty;
    const CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? *common : empty;
}

bool Is(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    // A slot may hold no class; without the null check a null klass would match it.
    return klass != nullptr && klass == Common().Class(slot);
}

// True for the slot's class itself as well as for its subclasses; the false argument leaves
// interfaces out of the test.
bool DerivesFrom(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    ScriptingClassPtr base = Common().Class(slot);
    return klass != nullptr && base != nullptr && mono_class_is_subclass_of(klass, base, false);
}

// The element class of an array or list field; null for anything else.
ScriptingClassPtr ArrayOrListElementClass(const FieldRecord& record)
{
    if (record.typeCode == MONO_TYPE_SZARRAY)
        return mono_class_get_element_class(record.fieldClass);
    if (IsGenericListClass(record.fieldClass))
        return GetScriptListElementClass(record.fieldClass);
    return nullptr;
}

bool IsArrayOrList(const FieldRecord& record)
{
    return record.typeCode == MONO_TYPE_SZARRAY || IsGenericListClass(record.fieldClass);
}

bool IsSerializableScriptField(FieldRecord& record)
{
    record.metaFlags = kScriptFieldMetaFlags;
    // These flags outrank everything below: a readonly field stays out even if it is public or
    // carries the serialize attribute.
    if ((record.flags & (MONO_FIELD_ATTR_STATIC | MONO_FIELD_ATTR_INIT_ONLY | MONO_FIELD_ATTR_NOT_SERIALIZED)) != 0)
        return false;
    if (record.typeCode == MONO_TYPE_CLASS)
    {
        if (DerivesFrom(record.fieldClass, kCommonMulticastDelegate))
            return false;
        // A class holding a field of its own type, such as a Node with a Node next, would unfold
        // into itself level after level until the depth test stopped it. Engine objects are let
        // through because they become a reference rather than nested commands. Longer cycles, and
        // arrays of the own type, are left to the depth test.
        if (record.fieldClass == record.declaringClass && !DerivesFrom(record.fieldClass, kCommonEngineObject))
            return false;
    }
    // Fields of the root class have depth 0 and each nesting adds 1, so with a limit of 8 the
    // class, array and list fields at depth 8 are dropped. Plain values, strings and structs still
    // pass there: a struct can only come back to itself through a class, array or list, which this
    // test catches.
    if (record.depth >= kScriptFieldMaxDepth && (record.typeCode == MONO_TYPE_CLASS || IsArrayOrList(record)))
        return false;
    if (std::strchr(record.name, '.') != nullptr)
        return false;
    if (ScriptingFieldIsPublic(record.flags))
        return true;
    if (ScriptingClassHasAttribute(record.declaringClass, Common().Class(kCommonSerializePrivateVariables)))
        return true;
    return ScriptingFieldHasAttribute(record.declaringClass, record.field, Common().Class(kCommonSerializeField));
}

// The step for a (non-array) type; None where the nested-class rule decides.
ScriptFieldKind KindOfType(ScriptingClassPtr klass, int typeCode, bool& unsupportedEnum)
{
    unsupportedEnum = false;
    // Built-in codes come first; those not listed, such as 16-bit and 64-bit integers, match
    // nothing further down and end as None.
    switch (typeCode)
    {
    case MONO_TYPE_BOOLEAN:
    case MONO_TYPE_U1:
        return ScriptFieldKind::UInt8;
    case MONO_TYPE_I4:
        return ScriptFieldKind::Int;
    case MONO_TYPE_R4:
        return ScriptFieldKind::Float;
    case MONO_TYPE_R8:
        return ScriptFieldKind::Double;
    case MONO_TYPE_STRING:
        return ScriptFieldKind::String;
    default:
        break;
    }
    static const struct
    {
        CommonScriptingSlot slot;
        ScriptFieldKind kind;
    } kEngineTypes[] = {
        {kCommonVector3, ScriptFieldKind::Vector3},       {kCommonVector2, ScriptFieldKind::Vector2},
        {kCommonVector4, ScriptFieldKind::Vector4},       {kCommonRect, ScriptFieldKind::Rect},
        {kCommonQuaternion, ScriptFieldKind::Quaternion}, {kCommonMatrix4x4, ScriptFieldKind::Matrix4x4},
        {kCommonBounds, ScriptFieldKind::Bounds},         {kCommonColor, ScriptFieldKind::Color},
        {kCommonColor32, ScriptFieldKind::Color32},       {kCommonLayerMask, ScriptFieldKind::LayerMask},
    };
    for (const auto& entry : kEngineTypes)
    {
        if (Is(klass, entry.slot))
            return entry.kind;
    }
    if (typeCode == MONO_TYPE_VALUETYPE && mono_class_is_enum(klass))
    {
        // The stored width follows the base type: an enum over byte gives UInt8, a default one
        // Int, and one over long sets unsupportedEnum for the caller to report.
        const int underlying = mono_type_get_type(mono_class_enum_basetype(klass));
        if (underlying == MONO_TYPE_I4)
            return ScriptFieldKind::Int;
        if (underlying == MONO_TYPE_U1)
            return ScriptFieldKind::UInt8;
        unsupportedEnum = true;
        return ScriptFieldKind::None;
    }
    if (Is(klass, kCommonAnimationCurve))
        return ScriptFieldKind::AnimationCurve;
    if (Is(klass, kCommonGradient))
        return ScriptFieldKind::Gradient;
    if (Is(klass, kCommonRectOffset))
        return ScriptFieldKind::RectOffset;
    // Styles depend on access functions installed elsewhere. Since finished lists are cached, a
    // class whose lists were built before copyOut was set keeps them without the style step.
    if (Is(klass, kCommonGUIStyle) && GetScriptGUIStyleAccess().copyOut != nullptr)
        return ScriptFieldKind::GUIStyle;
    if (typeCode == MONO_TYPE_CLASS && DerivesFrom(klass, kCommonEngineObject))
        return ScriptFieldKind::Reference;
    return ScriptFieldKind::None;
}

// A style holds texture and font references: it takes part in remapping.
bool IsPlainKind(ScriptFieldKind kind)
{
    return kind != ScriptFieldKind::Reference && kind != ScriptFieldKind::NestedClass && kind != ScriptFieldKind::None &&
           kind != ScriptFieldKind::GUIStyle;
}

bool IsSerializableNestedClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const std::uint32_t flags = mono_class_get_flags(klass);
    // The serializable mark is a bit in the class flags, so no attribute lookup is needed.
    // Abstract classes and interfaces are refused because a transfer may have to create an
    // instance of the declared class.
    if ((flags & MONO_TYPE_ATTR_SERIALIZABLE) == 0 || (flags & MONO_TYPE_ATTR_ABSTRACT) != 0 ||
        (flags & MONO_TYPE_ATTR_INTERFACE) != 0)
        return false;
    const int code = mono_type_get_type(mono_class_get_type(klass));
    if (code != MONO_TYPE_CLASS && code != MONO_TYPE_VALUETYPE)
        return false;
    // Limits unfolding to classes from assemblies the manager has an index for; without a manager
    // nothing nested is serialized.
    const MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr && manager->GetAssemblyIndex(mono_class_get_image(klass)) >= 0;
}

// Fills what the field commands share. The element members start as the field's own class and
// code; an array command replaces them. childCount stays 0, so a walker moves on by one command.
ScriptFieldCommand CommandFor(const FieldRecord& record, ScriptFieldKind kind)
{
    ScriptFieldCommand command;
    command.kind = kind;
    command.field = record.field;
    command.name = record.name;
    command.typeName = mono_class_get_name(record.fieldClass);
    command.fieldClass = record.fieldClass;
    command.typeCode = record.typeCode;
    command.offset = static_cast<int>(mono_field_get_offset(record.field));
    command.metaFlags = record.metaFlags;
    command.elementClass = record.fieldClass;
    command.elementTypeCode = record.typeCode;
    return command;
}

void ReportUnsupportedEnum(const FieldRecord& record)
{
    ErrorString(FormatUnsupportedEnumMessage(record.declaringClass, record.field).c_str());
}

// Appends the command and then the sub-list, unless a references-only list would get an empty sub-list.
void AppendWithChildren(ScriptFieldCommand command, ScriptFieldCommandList& children, ScriptFieldCommandKey key,
                        ScriptFieldCommandList& out)
{
    // A nested class with callbacks but no references still has a non-empty sub-list, so it stays
    // in the remap list and its callbacks run.
    if (key.referencesOnly && children.empty())
        return;
    // Counts the whole flattened subtree, not the direct fields: for an int and an inner class
    // with two floats it is 1 + 1 + 2 = 4, and a walker moves on from this command by 5.
    command.childCount = static_cast<int>(children.size());
    out.push_back(command);
    out.insert(out.end(), children.begin(), children.end());
}

void AddNestedClassCommands(const FieldRecord& record, ScriptFieldCommandKey key, ScriptFieldCommandList& out)
{
    if (!IsSerializableNestedClass(record.fieldClass))
        return;
    ScriptFieldCommandList children;
    // Passing topLevel as true gives the nested class its own pair of callbacks around its fields.
    BuildScriptFieldCommands(record.fieldClass, key, record.depth + 1, children, true);
    AppendWithChildren(CommandFor(record, ScriptFieldKind::NestedClass), children, key, out);
}

void AddScriptArrayFieldCommand(FieldRecord record, ScriptFieldCommandKey key, ScriptFieldCommandList& out)
{
    ScriptingClassPtr element = ArrayOrListElementClass(record);
    if (element == nullptr)
        return;
    const int elementCode = mono_type_get_type(mono_class_get_type(element));
    // Arrays of arrays, of lists and of other generic types are left out.
    if (elementCode == MONO_TYPE_SZARRAY || elementCode == MONO_TYPE_ARRAY || elementCode == MONO_TYPE_GENERICINST)
        return;
    bool unsupportedEnum = false;
    ScriptFieldKind elementKind = KindOfType(element, elementCode, unsupportedEnum);
    if (unsupportedEnum)
        ReportUnsupportedEnum(record);
    if (elementCode == MONO_TYPE_BOOLEAN)
        record.metaFlags = kScriptBoolFieldMetaFlags;

    ScriptFieldCommand command = CommandFor(record, ScriptFieldKind::Array);
    command.isList = record.typeCode != MONO_TYPE_SZARRAY;
    command.elementClass = element;
    command.elementTypeCode = elementCode;
    if (elementKind != ScriptFieldKind::None)
    {
        // Styles hold texture and font references.
        if (key.referencesOnly && elementKind != ScriptFieldKind::Reference && elementKind != ScriptFieldKind::GUIStyle)
            return;
        command.elementKind = elementKind;
        out.push_back(command);
        return;
    }
    if (!IsSerializableNestedClass(element))
        return;
    command.elementKind = ScriptFieldKind::NestedClass;
    command.elementTypeName = mono_class_get_name(element);
    ScriptFieldCommandList children;
    // One set of children describes a single element, whatever the length of the array.
    BuildScriptFieldCommands(element, key, record.depth + 1, children, true);
    AppendWithChildren(command, children, key, out);
}

void AddScriptFieldCommand(FieldRecord& record, ScriptFieldCommandKey key, ScriptFieldCommandList& out)
{
    // Must come first: a list has the generic-instance code and would be dropped by the next
    // branch as having no kind.
    if (IsArrayOrList(record))
    {
        AddScriptArrayFieldCommand(record, key, out);
        return;
    }
    if (record.typeCode != MONO_TYPE_VALUETYPE && record.typeCode != MONO_TYPE_CLASS)
    {
        bool unused = false;
        const ScriptFieldKind kind = KindOfType(record.fieldClass, record.typeCode, unused);
        if (kind == ScriptFieldKind::None || (key.referencesOnly && IsPlainKind(kind)))
            return;
        if (record.typeCode == MONO_TYPE_BOOLEAN)
            record.metaFlags = kScriptBoolFieldMetaFlags;
        out.push_back(CommandFor(record, kind));
        return;
    }
    bool unsupportedEnum = false;
    const ScriptFieldKind kind = KindOfType(record.fieldClass, record.typeCode, unsupportedEnum);
    if (unsupportedEnum)
        ReportUnsupportedEnum(record);
    if (kind != ScriptFieldKind::None)
    {
        if (!(key.referencesOnly && IsPlainKind(kind)))
            out.push_back(CommandFor(record, kind));
        return;
    }
    AddNestedClassCommands(record, key, out);
}

// The class's own implementation of a callback method, found through an
// instance made without running a constructor.
MonoMethod* FindCallbackImplementation(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    ScriptingMethod* interfaceMethod = Common().Method(slot);
    if (interfaceMethod == nullptr || interfaceMethod->monoMethod == nullptr)
        return nullptr;
    // The object serves only to resolve the interface method against the class's method table; it
    // is not stored, and the collector reclaims it.
    ScriptingObjectPtr probe = ScriptingInstantiateObject(klass);
    return probe != nullptr ? mono_object_get_virtual_method(probe, interfaceMethod->monoMethod) : nullptr;
}

void AddSerializationCallbackCommand(ScriptingClassPtr klass, bool before, ScriptFieldCommandList& out)
{
    ScriptingClassPtr receiver = Common().Class(kCommonISerializationCallbackReceiver);
    if (receiver == nullptr || !mono_class_is_assignable_from(receiver, klass))
        return;
    ScriptFieldCommand command;
    command.kind = before ? ScriptFieldKind::CallbackBefore : ScriptFieldKind::CallbackAfter;
    command.method = FindCallbackImplementation(klass, before ? kCommonOnBeforeSerialize : kCommonOnAfterDeserialize);
    if (command.method != nullptr)
        out.push_back(command);
}

bool StopsBaseWalk(ScriptingClassPtr parent)
{
    // Engine base classes and the core library end the walk, so the fields they declare are not
    // added by it. A struct stops at once, as its parent System.ValueType lives in the core
    // library.
    return parent == nullptr || Is(parent, kCommonMonoBehaviour) || Is(parent, kCommonScriptableObject) ||
           Is(parent, kCommonSystemObject) || parent == mono_get_object_class() || parent == mono_get_enum_class() ||
           mono_class_get_image(parent) == mono_get_corlib();
}

} // namespace

void BuildScriptFieldCommands(ScriptingClassPtr klass, ScriptFieldCommandKey key, int depth,
                              ScriptFieldCommandList& out, bool topLevel)
{
    if (klass == nullptr)
        return;
    if (topLevel)
        AddSerializationCallbackCommand(klass, true, out);
    ScriptingClassPtr parent = mono_class_get_parent(klass);
    // Mono lists only the fields a class declares itself, so the bases are walked separately,
    // first and with topLevel false. For C derived from B the order is: before callback, fields of
    // B, fields of C, after callback. With topLevel true here the callbacks would appear twice.
    // Depth is unchanged because inheritance is not nesting.
    if (!StopsBaseWalk(parent))
        BuildScriptFieldCommands(parent, key, depth, out, false);

    void* iterator = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        FieldRecord record;
        record.field = field;
        record.declaringClass = klass;
        record.type = mono_field_get_type(field);
        record.fieldClass = mono_class_from_mono_type(record.type);
        record.typeCode = mono_type_get_type(record.type);
        record.flags = mono_field_get_flags(field);
        record.name = mono_field_get_name(field);
        record.depth = depth;
        if (IsSerializableScriptField(record))
            AddScriptFieldCommand(record, key, out);
    }
    if (topLevel)
        AddSerializationCallbackCommand(klass, false, out);
}

} // namespace Orvex
