/*
 * Checks how the fields of a managed script object are written, read, remapped and described,
 * mostly by comparing bytes with a form built by hand. FilledAllFields and ExpectedAllFieldsBytes
 * are two halves of one agreement: the first fills an AllFields instance, the second spells out
 * the bytes it must give, so a change to the managed class or its Fill method has to reach both.
 * Tests that read feed written bytes into a fresh instance and look at its fields or write it
 * again. The style tests replace the process-wide style accessors and put the earlier ones back.
 */
#include "engine/base/Files.h"
#include "engine/base/math/Gradient.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptGUIStyleRecord.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/internal/ScriptFieldRunning.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"
#include "engine/scripting/serialization/ScriptFieldTransfer.h"
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/CacheWriter.h"
#include "engine/transfer/GenerateIDFunctor.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

namespace Orvex
{
namespace scripting_test
{
namespace
{

// Writes a default Gradient through its own Transfer, so the expected bytes follow that class
// instead of repeating its layout here. The bytes are used only after Complete has ended the
// writing.
std::vector<std::uint8_t> DefaultGradientBytes()
{
    Gradient gradient;
    std::vector<std::uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCursor().Begin(writer);
    gradient.Transfer(transfer);
    transfer.GetCursor().Complete();
    return bytes;
}

// Two keys with flat slopes: value 1 at time 0 and value 2 at time 1. The expected bytes list the
// same eight floats, and the read test evaluates the curve at 1 to get 2.
AnimationCurveFloat TwoKeyCurve()
{
    AnimationCurveFloat curve;
    const Keyframe<float> keys[] = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}};
    curve.Assign(keys, keys + 2);
    return curve;
}

// Maps instance IDs through a table and records every visit.
class TableFunctor : public GenerateIDFunctor
{
public:
    // Replacements by instance ID. An ID that is not in the table maps to itself, so an empty
    // table changes nothing.
    std::map<int, int> table;
    std::vector<std::pair<int, int>> visits; // (instance ID, meta flags)
    int GenerateInstanceID(int instanceID, int metaFlags) override
    {
        // Recorded before the lookup, so null references, which have ID 0, and IDs without a
        // replacement appear among the visits too.
        visits.emplace_back(instanceID, metaFlags);
        auto found = table.find(instanceID);
        return found != table.end() ? found->second : instanceID;
    }
};

// Makes two game objects for each test to refer to. Their instance IDs are known only at run time,
// so expected bytes and remap tables ask the objects for them.
class ScriptFieldTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_A = &engine_test::NewGameObject("a");
        m_B = &engine_test::NewGameObject("b");
    }
    void TearDown() override
    {
        engine_test::DestroyHierarchy(*m_A);
        engine_test::DestroyHierarchy(*m_B);
    }

    // AllFields filled by its script, with the values a script cannot set here.
    ScriptingObjectPtr FilledAllFields()
    {
        // Captures the console only until this function returns, so a test that examines messages
        // opens its own capture afterwards.
        ConsoleCapture quiet;
        ScriptingObjectPtr instance = NewTestInstance("AllFields");
        // Object a goes to target and b to the nested one, which lets the tests tell which
        // reference ended up where.
        void* arguments[] = {ScriptingWrapperFor(m_A), ScriptingWrapperFor(m_B)};
        CallInstance(instance, "Fill", arguments, 2);
        // Sets the highest and the lowest bit, so losing either end of the 32 bits would show in
        // the comparison.
        SetField<std::uint32_t>(instance, "mask", 0x80000001u);
        // mono_object_new runs no constructor, so the curve object gets its native record from the
        // line below. Its class is taken from the field's type.
        ScriptingObjectPtr curve =
            mono_object_new(mono_domain_get(), mono_class_from_mono_type(mono_field_get_type(
                                                   mono_class_get_field_from_name(TestClass("AllFields"), "curve"))));
        WriteWrapperRecord<ScriptFieldKind::AnimationCurve>(curve, ScriptCurveRecord{TwoKeyCurve()});
        SetObjectField(instance, "curve", curve);
        return instance;
    }

    // Lists the values in the order in which the fields are stored. There are no names or markers
    // between them, so one missing or extra value shifts everything after it. Every run of single
    // bytes ends with Align, whether it comes from one bool or from an array.
    std::vector<std::uint8_t> ExpectedAllFieldsBytes() const
    {
        const int a = m_A->GetInstanceID();
        const int b = m_B->GetInstanceID();
        ExpectedBytes e;
        e.Int(-5);                                               // baseValue, from the base script class
        e.Byte(1).Align();                                       // flag
        e.Int(0x01020304).Float(1.5f).Double(0.25);              // number, ratio, precise
        e.Byte(9).Align().String("hello");                       // small, title
        e.Int(7).Byte(200).Align();                              // mode, tiny
        e.Floats({1, 2}).Floats({3, 4, 5}).Floats({6, 7, 8, 9}); // v2, v3, v4
        e.Floats({10, 11, 12, 13}).Floats({0, 0, 1, 0});         // rect, rotation
        // The elements count up along the columns, so written by rows the first gives 1, 5, 9, 13
        // and the second 2, 6, 10, 14.
        for (int row = 0; row < 4; ++row)                        // matrix, row by row
            e.Floats({row + 1.0f, row + 5.0f, row + 9.0f, row + 13.0f});
        e.Floats({1, 2, 3, 4, 5, 6});                                     // bounds
        e.Floats({0.5f, 0.25f, 1, 0.75f});                                // color
        e.Word(0x04030201).Word(0x80000001);                              // color32, mask
        // The key count comes first, then four floats for each key. The null curve further down
        // has a count of 0 and goes straight to the two closing integers.
        e.Int(2).Floats({0, 1, 0, 0}).Floats({1, 2, 0, 0}).Int(2).Int(2); // curve
        e.Bytes(DefaultGradientBytes());                                  // gradient
        e.Reference(a).Reference(0);                                      // target, self (not bound to a native object)
        e.Int(3).String("in").Reference(b);                               // inner
        e.Float(2.5f).Int(6);                                             // pair
        e.Int(11);                                                        // callbacks
        e.Int(1).Floats({1, 1, 1});                                       // plain
        e.Int(3).Int(1).Int(2).Int(3);                                    // numbers
        e.Int(2).String("x").String("yz");                                // names
        // The five bools are packed one after another behind their count and padded once at the
        // end, not one by one.
        e.Int(5).Byte(1).Byte(0).Byte(1).Byte(1).Byte(0).Align();         // flags
        e.Int(1).Float(0.5f).Int(1).Double(1.0);                          // ratios, precises
        e.Int(1).Int(7).Int(1).Floats({1, 2, 3});                         // modes, points
        e.Int(1).Word(0x08070605);                                        // colors
        e.Int(1).Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});       // matrices
        // Object a and a null reference; a null element keeps its place in the array and is
        // written as ID 0.
        e.Int(2).Reference(a).Reference(0);                                      // targets
        e.Int(1).Reference(b);                                                   // targetList
        e.Int(2).Int(4).String("a").Reference(0).Int(0).String("").Reference(0); // inners
        e.Int(1).Float(1).Int(2);                                                // pairs
        e.Int(1).Int(0).Int(2).Int(2); // curves: a null curve writes the default
        e.Int(2);                      // shown ([SerializeField])
        return e.Get();
    }

    Orvex::GameObject* m_A = nullptr;
    Orvex::GameObject* m_B = nullptr;
};

TEST_F(ScriptFieldTransferTest, EveryFieldKindIsWrittenInItsBinaryForm)
{
    ScriptingObjectPtr instance = FilledAllFields();
    // Opened after the instance is filled, so only messages from the write are counted. The field
    // named in the message has no bytes in the expected form: it is reported and left out.
    ConsoleCapture log(LogEntries::kCollect);
    EXPECT_EQ(WriteScriptFields(instance), ExpectedAllFieldsBytes());
    EXPECT_EQ(log.EntriesContaining("Unsupported enum type 'ScriptTests.WideMode' used for field 'wide' in class "
                                    "'AllFields'"),
              1u);
}

TEST_F(ScriptFieldTransferTest, ReadingTheBytesRestoresEveryValue)
{
    const std::vector<std::uint8_t> bytes = WriteScriptFields(FilledAllFields());
    ConsoleCapture quiet;
    ScriptingObjectPtr copy = NewTestInstance("AllFields");
    ReadScriptFields(copy, bytes);
    // Compares the second write with the bytes built by hand, which covers all fields at once. The
    // checks below then look at the managed side, where a value could sit in the wrong field or
    // object without changing the bytes.
    EXPECT_EQ(WriteScriptFields(copy), ExpectedAllFieldsBytes());

    EXPECT_EQ(GetField<std::int32_t>(copy, "number"), 0x01020304);
    EXPECT_EQ(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetObjectField(copy, "title"))), "hello");
    // Compares object identity: the reference must lead to the wrapper the native object already
    // has, not to a second one for the same object.
    EXPECT_EQ(GetObjectField(copy, "target"), ScriptingWrapperFor(m_A));
    EXPECT_EQ(GetField<std::uint32_t>(copy, "mask"), 0x80000001u);
    auto* curve = static_cast<AnimationCurveFloat*>(GetWrapperNativeRecord(GetObjectField(copy, "curve")));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 2.0f);
    EXPECT_NE(GetObjectField(copy, "gradient"), nullptr) << "a null wrapper field holds a new object after a read";
    EXPECT_EQ(GetField<std::int32_t>(copy, "hidden"), 0) << "private fields without the attribute stay out";
    EXPECT_EQ(GetField<std::int32_t>(copy, "shown"), 2);
    EXPECT_EQ(GetField<std::int32_t>(copy, "notSerialized"), 0);
}

TEST_F(ScriptFieldTransferTest, ListsAreReadThroughTheirBackingArrayAndCountByName)
{
    ScriptingObjectPtr instance = FilledAllFields();
    const std::vector<std::uint8_t> bytes = WriteScriptFields(instance);
    ConsoleCapture quiet;
    // names had capacity 8 and count 2: only 2 were written (checked by the golden bytes);
    // reading 2 into a list of capacity 8 with count 5 gives a new backing array of exactly 2.
    ScriptingObjectPtr copy = NewTestInstance("AllFields");
    ScriptingObjectPtr list =
        mono_object_new(mono_domain_get(), mono_object_get_class(GetObjectField(instance, "names")));
    ScriptingRunDefaultConstructor(list);
    SetObjectField(copy, "names", list);
    // The list starts with a count of 5 and eight slots, neither of which matches the two stored
    // names, so both numbers have to change to 2.
    SetField<std::int32_t>(list, "_size", 5);
    SetObjectField(list, "_items",
                   reinterpret_cast<ScriptingObjectPtr>(mono_array_new(mono_domain_get(), mono_get_string_class(), 8)));
    ReadScriptFields(copy, bytes);
    EXPECT_EQ(GetField<std::int32_t>(list, "_size"), 2);
    EXPECT_EQ(mono_array_length(reinterpret_cast<MonoArray*>(GetObjectField(list, "_items"))), 2u);
    EXPECT_EQ(GetObjectField(copy, "names"), list) << "the existing list object is kept";
}

TEST_F(ScriptFieldTransferTest, AnArrayOfTheReadLengthIsReusedAndOfAnotherLengthReplaced)
{
    const std::vector<std::uint8_t> bytes = WriteScriptFields(FilledAllFields());
    ConsoleCapture quiet;
    // The stored array holds 1, 2, 3. An array of length 3 must still be the same object after the
    // read, one of length 5 must be another; either way the result has three elements and ends
    // with 3.
    for (int length : {3, 5})
    {
        ScriptingObjectPtr copy = NewTestInstance("AllFields");
        MonoArray* before = mono_array_new(mono_domain_get(), mono_get_int32_class(), static_cast<uintptr_t>(length));
        SetObjectField(copy, "numbers", reinterpret_cast<ScriptingObjectPtr>(before));
        ReadScriptFields(copy, bytes);
        auto* after = reinterpret_cast<MonoArray*>(GetObjectField(copy, "numbers"));
        EXPECT_EQ(after == before, length == 3) << length;
        ASSERT_EQ(mono_array_length(after), 3u);
        EXPECT_EQ(mono_array_get(after, std::int32_t, 2), 3);
    }
}

TEST_F(ScriptFieldTransferTest, NullNestedAndArrayFieldsAreFilledByReadingAndWriting)
{
    ConsoleCapture quiet;
    ScriptingObjectPtr empty = NewTestInstance("AllFields");
    const std::vector<std::uint8_t> bytes = WriteScriptFields(empty);
    EXPECT_NE(GetObjectField(empty, "inner"), nullptr) << "a write fills a null nested class";
    EXPECT_EQ(GetObjectField(empty, "numbers"), nullptr) << "a null array is written empty and stays null";

    // Null does not survive the round trip: the array written with a count of 0 comes back as an
    // array without elements, and the null string as an empty one.
    ScriptingObjectPtr copy = NewTestInstance("AllFields");
    ReadScriptFields(copy, bytes);
    auto* numbers = reinterpret_cast<MonoArray*>(GetObjectField(copy, "numbers"));
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(mono_array_length(numbers), 0u);
    ScriptingObjectPtr names = GetObjectField(copy, "names");
    ASSERT_NE(names, nullptr) << "a null list reads as a new list";
    EXPECT_EQ(GetField<std::int32_t>(names, "_size"), 0);
    EXPECT_EQ(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetObjectField(copy, "title"))), "");
}

TEST_F(ScriptFieldTransferTest, SerializationCallbacksRunBeforeWritingAndAfterReading)
{
    ScriptingObjectPtr instance = FilledAllFields();
    // Fetched before the write, because the counters that the callbacks raise live on this object.
    ScriptingObjectPtr callbacks = GetObjectField(instance, "callbacks");
    const std::vector<std::uint8_t> bytes = WriteScriptFields(instance);
    EXPECT_EQ(GetField<std::int32_t>(callbacks, "before"), 1);
    EXPECT_EQ(GetField<std::int32_t>(callbacks, "after"), 0);

    ConsoleCapture quiet;
    ScriptingObjectPtr copy = NewTestInstance("AllFields");
    ReadScriptFields(copy, bytes);
    ScriptingObjectPtr read = GetObjectField(copy, "callbacks");
    // The counters are not stored, only value is, as the single 11 in the expected bytes shows.
    // The copy therefore starts from zero and counts just its own callback after reading.
    EXPECT_EQ(GetField<std::int32_t>(read, "before"), 0);
    EXPECT_EQ(GetField<std::int32_t>(read, "after"), 1);
    EXPECT_EQ(GetField<std::int32_t>(read, "value"), 11);
}

TEST_F(ScriptFieldTransferTest, RemappingVisitsEveryReferenceAndStoresTheAnswerWhenReadingBack)
{
    ScriptingObjectPtr instance = FilledAllFields();
    const int a = m_A->GetInstanceID();
    const int b = m_B->GetInstanceID();
    TableFunctor functor;
    functor.table[a] = b;
    // With false the functor is asked about each reference but its answers are dropped, so target
    // still leads to a although the table maps a to b.
    RemapScriptFields(instance, functor, false);
    std::vector<int> seen;
    for (auto [id, flags] : functor.visits)
    {
        seen.push_back(id);
        // All bits of the script field flags must be present; other bits may be set beside them.
        EXPECT_EQ(flags & kScriptFieldMetaFlags, kScriptFieldMetaFlags);
    }
    // target, self, inner.target, targets[0..1], targetList[0], inners[0..1].target.
    EXPECT_EQ(seen, (std::vector<int>{a, 0, b, a, 0, b, 0, 0}));
    EXPECT_EQ(GetObjectField(instance, "target"), ScriptingWrapperFor(m_A)) << "not written back";

    // The same walk with true stores the answers: a becomes b in target and in targets[0], while
    // references to b have no table entry and stay as they are.
    RemapScriptFields(instance, functor, true);
    EXPECT_EQ(GetObjectField(instance, "target"), ScriptingWrapperFor(m_B));
    EXPECT_EQ(mono_array_get(reinterpret_cast<MonoArray*>(GetObjectField(instance, "targets")), MonoObject*, 0),
              ScriptingWrapperFor(m_B));
}

TEST_F(ScriptFieldTransferTest, RemapListsHoldOnlyWhatCanReachAReference)
{
    ConsoleCapture quiet;
    ScriptFieldCommandList remap;
    BuildScriptFieldCommands(TestClass("AllFields"), kScriptFieldKeyRemap, 0, remap, true);
    std::vector<std::string> names;
    // A callback command has no name, and a std::string must not be built from a null pointer, so
    // it gets a placeholder.
    for (const ScriptFieldCommand& command : remap)
        names.push_back(command.name != nullptr ? command.name : "(callback)");
    // The list is flat, with nested commands right behind their parent: inner and inners are each
    // followed by their own target. Plain values such as number or title are absent, but callbacks
    // stays, with its two callback commands and no reference of its own.
    EXPECT_EQ(names, (std::vector<std::string>{"target", "self", "inner", "target", "callbacks", "(callback)",
                                               "(callback)", "targets", "targetList", "inners", "target"}));
}

TEST_F(ScriptFieldTransferTest, AReferenceToAnObjectOfAnotherClassReadsAsNull)
{
    ExpectedBytes bytes;
    ScriptingObjectPtr instance = NewTestInstance("FieldInner");
    ScriptingObjectPtr transform = ScriptingWrapperFor(m_A->QueryTransform());
    ASSERT_NE(transform, nullptr);
    // The ID belongs to a live object, but to a transform, where the field takes a game object.
    // The second half stores the game object's ID in the same place and gets its wrapper, so it is
    // the class that decides.
    bytes.Int(1).String("t").Reference(m_A->QueryTransform()->GetInstanceID());
    ReadScriptFields(instance, bytes.Get());
    EXPECT_EQ(GetObjectField(instance, "target"), nullptr);
    // The builder appends, so it is started afresh; otherwise the second record would stand behind
    // the first and the read would see the transform again.
    bytes = ExpectedBytes();
    bytes.Int(1).String("t").Reference(m_A->GetInstanceID());
    ReadScriptFields(instance, bytes.Get());
    EXPECT_EQ(GetObjectField(instance, "target"), ScriptingWrapperFor(m_A));
}

TEST_F(ScriptFieldTransferTest, TheCommandCacheIsBuiltOnceAndSharedAcrossThreads)
{
    ConsoleCapture quiet;
    MonoScriptCache cache;
    cache.klass = TestClass("FieldInner");
    const ScriptFieldCommandList* first = nullptr;
    const ScriptFieldCommandList* second = nullptr;
    std::thread other(
        [&]
        {
            // A thread that Mono did not create must be attached before it touches managed
            // classes, and detached before it ends.
            mono_thread_attach(mono_get_root_domain());
            second = GetScriptFieldCommands(&cache, kScriptFieldKeyWrite);
            mono_thread_detach(mono_thread_current());
        });
    first = GetScriptFieldCommands(&cache, kScriptFieldKeyWrite);
    // The other thread writes second, so it may be read only after the join.
    other.join();
    EXPECT_EQ(first, second);
    ASSERT_NE(first, nullptr);
    // One command for each field of FieldInner: the integer, the string and the reference.
    EXPECT_EQ(first->size(), 3u);
    // A key that belongs to no list gives null, and so does a missing cache; neither is an error.
    EXPECT_EQ(GetScriptFieldCommands(&cache, ScriptFieldCommandKey{2, 0}), nullptr);
    EXPECT_EQ(GetScriptFieldCommands(nullptr, kScriptFieldKeyWrite), nullptr);
}

TEST_F(ScriptFieldTransferTest, GUIStyleFieldsAreSerializedOnlyWithTheGUIModulesRecords)
{
    // Without the GUI module's access a style field is left out.
    const std::string without = DumpScriptFieldTree(NewTestInstance("StyleHolderWithoutGUI"));
    EXPECT_EQ(without.find("GUIStyle style"), std::string::npos) << without;

    // A stand-in for the module: the native record is the serialized record itself.
    const ScriptGUIStyleAccess saved = GetScriptGUIStyleAccess();
    // Copies from the native style to the record when writing; copyIn goes the other way when
    // reading. Both casts hold only because newNative makes its objects of the record type.
    GetScriptGUIStyleAccess().copyOut = [](const void* native, ScriptGUIStyleRecord& record)
    { record = *static_cast<const ScriptGUIStyleRecord*>(native); };
    GetScriptGUIStyleAccess().copyIn = [](const ScriptGUIStyleRecord& record, void* native)
    { *static_cast<ScriptGUIStyleRecord*>(native) = record; };
    GetScriptGUIStyleAccess().newNative = [] { return static_cast<void*>(new ScriptGUIStyleRecord); };

    ScriptingObjectPtr holder = NewTestInstance("StyleHolder");
    const std::string tree = DumpScriptFieldTree(holder);
    // The style's nodes in their stored order, between the two plain fields.
    const char* const order[] = {"int before",
                                 "GUIStyle style",
                                 "string m_Name",
                                 "GUIStyleState m_Normal",
                                 "PPtr<Texture2D> m_Background",
                                 "ColorRGBA m_TextColor",
                                 "GUIStyleState m_OnFocused",
                                 "RectOffset m_Border",
                                 "RectOffset m_Overflow",
                                 "PPtr<Font> m_Font",
                                 "int m_FontSize",
                                 "int m_FontStyle",
                                 "int m_Alignment",
                                 "bool m_WordWrap",
                                 "bool m_RichText",
                                 "int m_TextClipping",
                                 "int m_ImagePosition",
                                 "Vector2f m_ContentOffset",
                                 "float m_FixedWidth",
                                 "float m_FixedHeight",
                                 "bool m_StretchWidth",
                                 "bool m_StretchHeight",
                                 "int after"};
    std::size_t at = 0;
    for (const char* node : order)
    {
        // Searches from the previous match onward, so the nodes must come in the listed order.
        // Others may lie between them, such as the remaining states between m_Normal and
        // m_OnFocused.
        const std::size_t found = tree.find(node, at);
        ASSERT_NE(found, std::string::npos) << node << " after offset " << at << "\n" << tree;
        at = found;
    }

    // A null style writes the default record and the fields around it keep their place.
    std::vector<std::uint8_t> expected;
    {
        MemoryCacheWriter writer(expected);
        BinaryWriteTransfer transfer;
        transfer.GetCursor().Begin(writer);
        ScriptGUIStyleRecord defaults;
        defaults.Transfer(transfer);
        // The value that StyleHolder gives its last field by itself. It is included so that a
        // style record of the wrong length would be noticed.
        std::int32_t after = 7;
        transfer.Transfer(after, "after");
        transfer.GetCursor().Complete();
    }
    const std::vector<std::uint8_t> bytes = WriteScriptFields(holder);
    // The expected bytes leave out the first field, so they are compared with the end of the
    // output. This check keeps the start of that comparison inside the buffer.
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.end() - std::ptrdiff_t(expected.size())));
    GetScriptGUIStyleAccess() = saved;
}

// A stand-in for the GUI module: the native record is the serialized record itself.
class StandInStyleAccess
{
public:
    // The current accessors are copied in the initializer list, before the body overwrites them.
    StandInStyleAccess() : m_Saved(GetScriptGUIStyleAccess())
    {
        GetScriptGUIStyleAccess().copyOut = [](const void* native, ScriptGUIStyleRecord& record)
        { record = *static_cast<const ScriptGUIStyleRecord*>(native); };
        GetScriptGUIStyleAccess().copyIn = [](const ScriptGUIStyleRecord& record, void* native)
        { *static_cast<ScriptGUIStyleRecord*>(native) = record; };
        GetScriptGUIStyleAccess().newNative = [] { return static_cast<void*>(new ScriptGUIStyleRecord); };
    }
    // Restores the accessors on every way out of a test, including the early return of a failed
    // ASSERT.
    ~StandInStyleAccess() { GetScriptGUIStyleAccess() = m_Saved; }

private:
    ScriptGUIStyleAccess m_Saved;
};

TEST_F(ScriptFieldTransferTest, StyleArraysAreReadWrittenAndRemappedElementByElement)
{
    // Must live for the whole test, since the tree, the read, the write and the remap below all
    // depend on the accessors.
    StandInStyleAccess access;
    ScriptingObjectPtr holder = NewTestInstance("StyleArrayHolder");
    const std::string tree = DumpScriptFieldTree(holder);
    std::size_t at = 0;
    for (const char* node :
         {"vector styles", "Array Array", "GUIStyle data", "string m_Name", "PPtr<Font> m_Font", "int after"})
    {
        const std::size_t found = tree.find(node, at);
        ASSERT_NE(found, std::string::npos) << node << " after offset " << at << "\n" << tree;
        at = found;
    }

    // Two styles as stored: the count, then each style's record.
    ScriptGUIStyleRecord first;
    first.name = "first";
    // Only the first style refers to a font; the second keeps ID 0, which shows later that a remap
    // leaves null references alone.
    first.font.instanceID = m_A->GetInstanceID();
    ScriptGUIStyleRecord second;
    second.name = "second";
    second.fontSize = 14;
    std::vector<std::uint8_t> stored;
    {
        MemoryCacheWriter writer(stored);
        BinaryWriteTransfer transfer;
        transfer.GetCursor().Begin(writer);
        // An array is stored as its count followed by the elements with nothing between them, so
        // the field after it is read correctly only if both records were consumed in full.
        std::int32_t count = 2;
        transfer.Transfer(count, "size");
        first.Transfer(transfer);
        second.Transfer(transfer);
        std::int32_t after = 7;
        transfer.Transfer(after, "after");
        transfer.GetCursor().Complete();
    }
    // The elements already there (their constructor needs the GUI module) take the records.
    MonoClass* styleClass = mono_class_get_element_class(mono_class_from_mono_type(
        mono_field_get_type(mono_class_get_field_from_name(TestClass("StyleArrayHolder"), "styles"))));
    MonoArray* styles = mono_array_new(mono_domain_get(), styleClass, 2);
    // mono_array_setref stores the reference together with the notice the garbage collector needs;
    // a plain write into the array would leave that out.
    for (int i = 0; i < 2; ++i)
        mono_array_setref(styles, i, ScriptingInstantiateObject(styleClass));
    SetObjectField(holder, "styles", reinterpret_cast<ScriptingObjectPtr>(styles));
    ReadScriptFields(holder, stored);
    // Fetches the array from the field on each call, because a read may put another array there.
    auto element = [&](int i)
    {
        MonoArray* array = reinterpret_cast<MonoArray*>(GetObjectField(holder, "styles"));
        return static_cast<ScriptGUIStyleRecord*>(GetWrapperNativeRecord(mono_array_get(array, MonoObject*, i)));
    };
    ASSERT_EQ(mono_array_length(reinterpret_cast<MonoArray*>(GetObjectField(holder, "styles"))), 2u);
    ASSERT_NE(element(0), nullptr);
    ASSERT_NE(element(1), nullptr);
    EXPECT_EQ(element(0)->name, "first");
    EXPECT_EQ(element(1)->name, "second");
    EXPECT_EQ(element(1)->fontSize, 14);
    // Covers the whole instance, including the count and the last field, which the checks of
    // single members above do not.
    EXPECT_EQ(WriteScriptFields(holder), stored);

    // A remap that reads back reaches the styles' fonts.
    TableFunctor functor;
    functor.table[m_A->GetInstanceID()] = m_B->GetInstanceID();
    RemapScriptFields(holder, functor, true);
    // The table maps a to b, so the first font changes, while the ID 0 of the second is not in the
    // table and comes back as 0.
    EXPECT_EQ(element(0)->font.instanceID, m_B->GetInstanceID());
    EXPECT_EQ(element(1)->font.instanceID, 0);
    for (int i = 0; i < 2; ++i)
    {
        // The records came from new, so they are deleted here, and the pointer in each wrapper is
        // then cleared so that no managed object is left pointing at freed memory.
        delete element(i);
        SetWrapperNativeRecord(
            mono_array_get(reinterpret_cast<MonoArray*>(GetObjectField(holder, "styles")), MonoObject*, i), nullptr);
    }
}

TEST_F(ScriptFieldTransferTest, TheTypeTreeDescribesEveryFieldKind)
{
    ConsoleCapture quiet;
    std::string expected;
    // The expected text lies beside the tests in the source tree, found through a directory
    // defined at build time. It is compared as a whole, so a new field in AllFields or a renamed
    // node means updating that file too.
    ASSERT_TRUE(
        ReadFileToString(expected, std::string(ORVEX_SCRIPTING_TEST_SOURCE_DIR) + "/golden/AllFields.typetree.txt"));
    EXPECT_EQ(DumpScriptFieldTree(NewTestInstance("AllFields")), expected);
}

} // namespace
} // namespace scripting_test
} // namespace Orvex
