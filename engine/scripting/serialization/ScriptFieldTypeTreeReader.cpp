/*
 * Matches the children of a stored type tree to the fields the script class has now and reads each
 * match with that field's own commands. The reader first takes or builds the command list, then
 * runs the type tree transfer over the same instance to learn the current layout, and pairs the
 * two by name. It then walks the stored children in order; each is either read or skipped, because
 * the cursor has to keep step with the tree. Callback commands are set aside in the pairing and
 * run after the stored values.
 */
#include "engine/scripting/serialization/ScriptFieldTypeTreeReader.h"

#include "engine/base/Log.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/FieldRenaming.h"
#include "engine/transfer/TypeTreeSkip.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <set>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// The old names a field lists in its FormerlySerializedAs attributes.
std::vector<std::string> FormerNamesOf(MonoClassField* field)
{
    std::vector<std::string> names;
    const CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    ScriptingClassPtr attributeClass =
        common != nullptr ? common->Class(kCommonFormerlySerializedAsAttribute) : nullptr;
    if (field == nullptr || attributeClass == nullptr)
        return names;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_field(mono_field_get_parent(field), field);
    if (attributes == nullptr)
        return names;
    // Constructing creates every attribute object on the field, so it is done only when the wanted
    // attribute is among them; the loop still has to pass over the others.
    if (mono_custom_attrs_has_attr(attributes, attributeClass))
    {
        // The old name is read straight from the attribute's managed field. If the class has no
        // field of this name, the loop does not run and the list stays empty.
        MonoClassField* oldName = mono_class_get_field_from_name(attributeClass, "m_oldName");
        MonoArray* constructed = mono_custom_attrs_construct(attributes);
        const uintptr_t count = constructed != nullptr ? mono_array_length(constructed) : 0;
        for (uintptr_t i = 0; i < count && oldName != nullptr; ++i)
        {
            MonoObject* attribute = mono_array_get(constructed, MonoObject*, i);
            if (attribute == nullptr || mono_object_get_class(attribute) != attributeClass)
                continue;
            MonoString* text = nullptr;
            // For a reference field the runtime stores the reference itself, so text receives a
            // string pointer, or null when the attribute was given no name.
            mono_field_get_value(attribute, oldName, &text);
            if (text != nullptr)
                names.push_back(ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(text)));
        }
    }
    // The attribute info belongs to the caller, so the code above must not return between getting
    // it and this line.
    mono_custom_attrs_free(attributes);
    return names;
}

// One top-level field of the script as the current class describes it.
struct CurrentField
{
    // Both pointers are borrowed, command from the command list and expected from the described
    // tree, so neither may change or go away while the fields are in use.
    const ScriptFieldCommand* command = nullptr;
    const TypeTree* expected = nullptr;
    std::vector<std::string> formerNames;
    // Set once a stored value has been taken, so a second stored child that leads to the same
    // field is skipped.
    bool read = false;
};

// Current names are tried over all fields before any former name. If "speed" was formerly
// "velocity" and the class also has a new field "velocity", a stored "velocity" goes to the new
// one. The result points into the vector, which must not grow while it is held.
CurrentField* FindField(std::vector<CurrentField>& fields, const std::string& storedName, const char* className)
{
    for (CurrentField& field : fields)
    {
        if (storedName == field.command->name)
            return &field;
    }
    for (CurrentField& field : fields)
    {
        for (const std::string& former : field.formerNames)
        {
            if (former == storedName)
                return &field;
        }
    }
    // Renamings registered by name for the class.
    if (const std::set<std::string>* renamed = GetFieldRenamingTable().Find(className, storedName))
    {
        for (CurrentField& field : fields)
        {
            if (renamed->count(field.command->name) != 0)
                return &field;
        }
    }
    return nullptr;
}

// The stored value fits the field when both describe the same layout, names aside.
bool StoredTypeMatches(const TypeTree& stored, const TypeTree& expected)
{
    // Only the top node's name is replaced in the copy, so a value stored as "hp" can match a
    // field now called "health". Nested nodes are compared under their own names.
    TypeTree renamed = expected;
    renamed.m_Name = stored.m_Name;
    return TypeTreesMatch(stored, renamed);
}
} // namespace

void ReadScriptFieldsFollowingTypeTree(BinaryReadTransfer& transfer, const TypeTree& storedParent,
                                       std::size_t firstStoredField, ScriptingObjectPtr instance,
                                       ScriptingClassPtr klass, MonoScriptCache* cache)
{
    if (instance == nullptr || klass == nullptr)
        return;
    const ScriptFieldCommandList* commands = GetScriptFieldCommands(cache, kScriptFieldKeyRead);
    // Declared outside the block below because commands, and later each CurrentField, point into
    // it until the function ends.
    ScriptFieldCommandList temporary;
    if (cache == nullptr)
    {
        BuildScriptFieldCommands(klass, kScriptFieldKeyRead, 0, temporary, true);
        commands = &temporary;
    }
    if (commands == nullptr)
        return;

    // The current layout, one node per top-level field.
    TypeTree expectedRoot;
    {
        TypeTreeTransfer describe(expectedRoot, 0, nullptr, 0);
        describe.BeginField("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptFields(describe, instance, klass, cache);
        describe.EndField();
    }
    std::vector<CurrentField> fields;
    std::vector<const ScriptFieldCommand*> callbacks;
    const ScriptFieldCommand* end = commands->data() + commands->size();
    // A command's nested commands follow it directly, so the step passes over them: with
    // childCount 3 at index 0, the next top-level command is at index 4.
    for (const ScriptFieldCommand* command = commands->data(); command < end; command += 1 + command->childCount)
    {
        if (command->kind == ScriptFieldKind::CallbackBefore || command->kind == ScriptFieldKind::CallbackAfter)
        {
            callbacks.push_back(command);
            continue;
        }
        CurrentField field;
        field.command = command;
        for (const TypeTree& node : expectedRoot.m_Children)
        {
            if (node.m_Name == command->name)
                field.expected = &node;
        }
        field.formerNames = FormerNamesOf(command->field);
        // A command with no node in the described layout has no type to compare with, so it is
        // dropped and a value stored under its name is skipped.
        if (field.expected != nullptr)
            fields.push_back(std::move(field));
    }

    const char* className = mono_class_get_name(klass);
    const ScriptFieldTransferContext context{true, reinterpret_cast<char*>(instance), klass};
    ReadCursor& cursor = transfer.GetCursor();
    std::size_t index = 0;
    for (const TypeTree& stored : storedParent.m_Children)
    {
        // The children before firstStoredField were consumed already, so they are passed over
        // without moving the cursor. With firstStoredField 4, indices 0 to 3 are ignored.
        if (index++ < firstStoredField)
            continue;
        CurrentField* field = FindField(fields, stored.m_Name.c_str(), className);
        // The commands read by the current layout, not the stored one, so the types must match
        // before they run or the cursor would end up inside another value.
        if (field != nullptr && !field->read && StoredTypeMatches(stored, *field->expected))
        {
            field->read = true;
            const ScriptFieldCommand* command = field->command;
            RunScriptFieldCommands(command, command + 1 + command->childCount, transfer, context);
            continue;
        }
        // Only a type mismatch is reported. Unknown names and repeated values for one field are
        // skipped silently.
        if (field != nullptr && !field->read)
            WarningString(LogFormat("The saved value of field '%s' in class '%s' has type '%s' but the field is now "
                                    "'%s'; the value is skipped.",
                                    field->command->name, className, stored.m_Type.c_str(),
                                    field->expected->m_Type.c_str())
                              .c_str());
        // After a failed skip the start of the next value is unknown, so the remaining stored
        // fields are left unread. The callbacks below still run.
        if (!SkipTypeTreeValue(stored, cursor))
            break;
    }
    // Only the after-reading callback runs for a read.
    for (const ScriptFieldCommand* command : callbacks)
        RunScriptFieldCommands(command, command + 1, transfer, context);
}

} // namespace Orvex
