// Script fields read by name from data saved with an older layout of the script.

#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/scripting/serialization/ScriptFieldTypeTreeReader.h"
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace scripting_test
{
namespace
{
// Copies a managed int array into a vector; a null array gives an empty one.
std::vector<int> ManagedInts(ScriptingObjectPtr array)
{
    std::vector<int> values;
    if (array == nullptr)
        return values;
    auto* managed = reinterpret_cast<MonoArray*>(array);
    for (uintptr_t i = 0; i < mono_array_length(managed); ++i)
        values.push_back(mono_array_get(managed, int, i));
    return values;
}

std::vector<int> ManagedIntList(ScriptingObjectPtr list)
{
    std::vector<int> values = ManagedInts(list != nullptr ? GetObjectField(list, "_items") : nullptr);
    // The backing array of a list may be longer than the list, so the values are cut to _size:
    // eight slots with a _size of 3 give three values.
    values.resize(list != nullptr ? static_cast<std::size_t>(GetField<int>(list, "_size")) : 0);
    return values;
}

// The stored layout and bytes of an instance, as a writer with type trees keeps them.
struct SavedFields
{
    TypeTree tree;
    std::vector<std::uint8_t> bytes;
};

// Describes and writes the same instance, so tree and bytes agree. The fields are wrapped in a
// root node, which becomes node 0 of the tree, the index ReadFollowing starts from.
SavedFields Save(ScriptingObjectPtr instance)
{
    SavedFields saved;
    TypeTreeTransfer describe(saved.tree, 0, nullptr, 0);
    describe.BeginField("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptFields(describe, instance, mono_object_get_class(instance), nullptr);
    describe.EndField();
    saved.bytes = WriteScriptFields(instance);
    return saved;
}

void ReadFollowing(const SavedFields& saved, ScriptingObjectPtr instance)
{
    MemoryCacheReader reader(saved.bytes);
    BinaryReadTransfer transfer;
    transfer.GetCursor().Begin(reader, 0, saved.bytes.size());
    ReadScriptFieldsFollowingTypeTree(transfer, saved.tree, 0, instance, mono_object_get_class(instance), nullptr);
    // The cursor must end at the last stored byte, so fields without a match have to be stepped
    // over by their full stored size.
    EXPECT_EQ(saved.bytes.size(), transfer.GetCursor().End());
}

// Takes the list class from the field "tail", so it is exactly the generic type that field
// accepts. The backing array and count are set directly and must agree, since later reads trust
// _size.
ScriptingObjectPtr NewIntList(std::initializer_list<int> values)
{
    MonoClass* listClass =
        mono_class_from_mono_type(mono_field_get_type(mono_class_get_field_from_name(TestClass("SavedShape"), "tail")));
    ScriptingObjectPtr list = NewScriptObjectConstructed(listClass);
    MonoArray* items = mono_array_new(mono_domain_get(), mono_get_int32_class(), values.size());
    int i = 0;
    for (int value : values)
        mono_array_set(items, int, i++, value);
    SetObjectField(list, "_items", reinterpret_cast<ScriptingObjectPtr>(items));
    SetField<int>(list, "_size", static_cast<int>(values.size()));
    return list;
}

// Saves one shape and reads it into another. The 3.5 of oldSpeed arrives in speed, the string in
// dropped has nowhere to go, and the integer 5 in retyped is not converted for the float field,
// which keeps its 0.5. The list 6, 7, 8 is read correctly only if everything skipped before it was
// passed over with the right length.
TEST(ScriptFieldRenaming, StoredFieldsAreMatchedByNameAndFormerName)
{
    ConsoleCapture log(LogEntries::kCollect);
    ScriptingObjectPtr saved = NewTestInstance("SavedShape");
    SetField<int>(saved, "keep", 41);
    SetField<float>(saved, "oldSpeed", 3.5f);
    SetObjectField(saved, "dropped", reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("gone")));
    SetField<int>(saved, "retyped", 5);
    SetObjectField(saved, "tail", NewIntList({6, 7, 8}));
    const SavedFields stored = Save(saved);

    ScriptingObjectPtr current = NewTestInstance("CurrentShape");
    ReadFollowing(stored, current);
    EXPECT_EQ(41, GetField<int>(current, "keep"));
    EXPECT_EQ(3.5f, GetField<float>(current, "speed")) << "read through its former name";
    EXPECT_EQ(7, GetField<int>(current, "added")) << "a field with no saved value keeps its own";
    EXPECT_EQ(0.5f, GetField<float>(current, "retyped")) << "a value of another type is skipped";
    EXPECT_EQ((std::vector<int>{6, 7, 8}), ManagedIntList(GetObjectField(current, "tail")));
    // The changed type is reported once, by field and class, while a field that matched is not
    // mentioned.
    EXPECT_EQ(1u, log.EntriesContaining("field 'retyped' in class 'CurrentShape'")) << log.Text();
    EXPECT_EQ(0u, log.EntriesContaining("'keep'"));
}

} // namespace
} // namespace scripting_test
} // namespace Orvex
