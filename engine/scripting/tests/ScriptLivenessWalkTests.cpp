/*
 * Builds small graphs of managed objects through Mono, runs a ScriptLivenessWalk over them and
 * checks which engine objects its callback received. Record gathers each batch into a Reports
 * value passed as user data. Totals are checked after the walk's inner scope has closed, because
 * the tests that never call Flush rely on the end of the walk to deliver the last batch. Comparing
 * sets shows missing or foreign objects but hides repeats, so many tests also compare the number
 * of reports. A ClassCache is declared outside the walks that use it, so it outlives them, and
 * gets ReleaseHolding once they are done.
 */
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/internal/ScriptLivenessWalk.h"
#include "engine/scripting/tests/support/ScriptFieldTestSupport.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/mono-gc.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace Orvex
{
namespace scripting_test
{
namespace
{

struct Reports
{
    // Kept in the order of arrival with repeats left in, so an object reported twice shows up in
    // the size. The vector's storage is native heap, which the collector doesn't scan, so a test
    // whose objects could die must keep them reachable some other way.
    std::vector<ScriptingObjectPtr> objects;
    std::vector<int> batchSizes;
};

// Has the signature the walk expects of its callback, with userData being the pointer given to the
// walk's constructor. The pointers are copied out here, so nothing depends on the batch's memory
// after the call returns.
void Record(ScriptingObjectPtr const* objects, int count, void* userData)
{
    auto& reports = *static_cast<Reports*>(userData);
    reports.objects.insert(reports.objects.end(), objects, objects + count);
    reports.batchSizes.push_back(count);
}

// A managed engine object without a native side: enough for the walk's class test.
ScriptingObjectPtr NewEngineObject()
{
    return ScriptingInstantiateUnmovedObject(GetEngineScriptingClass("GameObject"));
}

// The class a walk reports instances of. The objects made by NewEngineObject are GameObjects, so
// they are reported only because the walk accepts derived classes and not just an exact match.
ScriptingClassPtr EngineObjectClass()
{
    return GetEngineScriptingClass("Object");
}

TEST(ScriptLivenessWalkTest, ACycleIsVisitedOnceAndASharedObjectReportedOnce)
{
    ScriptingObjectPtr first = NewTestInstance("LivenessNode");
    ScriptingObjectPtr second = NewTestInstance("LivenessNode");
    ScriptingObjectPtr shared = NewEngineObject();
    // The two nodes point at each other, so a walk that didn't remember what it had met would
    // never finish. Both also hold the same engine object, which gives two paths to one report.
    SetObjectField(first, "next", second);
    SetObjectField(second, "next", first);
    SetObjectField(first, "held", shared);
    SetObjectField(second, "held", shared);
    SetObjectField(first, "text", reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("not followed")));

    Reports reports;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports);
        // Only the first node is a root; the second has to be found through "next".
        walk.AddObject(first);
    }
    // A vector is compared, not a set, so a second report of the shared object would fail here, as
    // would a report of either node or of the string.
    EXPECT_EQ(reports.objects, std::vector<ScriptingObjectPtr>{shared});
}

TEST(ScriptLivenessWalkTest, ManyObjectsAreReportedInBatchesPastTheInitialCapacity)
{
    constexpr int kCount = 1500;
    ScriptingObjectPtr root = NewTestInstance("LivenessNode");
    // The elements are declared as plain objects, so the array's type tells the walk nothing about
    // what it holds and every element has to be looked at.
    MonoArray* many = mono_array_new(mono_domain_get(), mono_get_object_class(), kCount);
    std::set<ScriptingObjectPtr> expected;
    for (int i = 0; i < kCount; ++i)
    {
        ScriptingObjectPtr object = NewEngineObject();
        mono_array_setref(many, i, object);
        expected.insert(object);
    }
    SetObjectField(root, "many", reinterpret_cast<ScriptingObjectPtr>(many));

    Reports reports;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports);
        walk.AddObject(root);
        // A second root reaching the same objects reports nothing new.
        walk.AddObject(root);
    }
    // The set shows that each of the 1500 was reported and nothing else was. The size on the next
    // line then rules out repeats, including any from adding the root twice.
    EXPECT_EQ(std::set<ScriptingObjectPtr>(reports.objects.begin(), reports.objects.end()), expected);
    EXPECT_EQ(reports.objects.size(), static_cast<std::size_t>(kCount));
    // The lower bound matters as well: a flush with nothing pending must not call back with a
    // count of zero.
    EXPECT_TRUE(std::all_of(reports.batchSizes.begin(), reports.batchSizes.end(),
                            [](int size) { return size > 0 && size <= ScriptLivenessWalk::kBatchSize; }));
}

// One array of every kind the walk tells apart when it takes an object off
// its stack: a string, a boxed value, an empty node, a chain of nodes ending
// at an engine object, an engine object met twice, and nulls.
TEST(ScriptLivenessWalkTest, AMixedArrayReportsEveryEngineObjectItReachesAndNothingElse)
{
    ScriptingObjectPtr root = NewTestInstance("LivenessNode");
    ScriptingObjectPtr direct = NewEngineObject();
    ScriptingObjectPtr deep = NewEngineObject();
    ScriptingObjectPtr chain = NewTestInstance("LivenessNode");
    ScriptingObjectPtr last = NewTestInstance("LivenessNode");
    SetObjectField(chain, "next", last);
    SetObjectField(last, "held", deep);
    int value = 7;
    // Boxing makes a heap object of its own with a class but no references to follow, and the walk
    // must get past it without reporting it.
    ScriptingObjectPtr boxed = mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
    const std::vector<ScriptingObjectPtr> elements = {
        reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("not followed")),
        boxed,
        NewTestInstance("LivenessNode"),
        nullptr,
        chain,
        direct,
        direct,
        nullptr};
    MonoArray* mixed = mono_array_new(mono_domain_get(), mono_get_object_class(), elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        mono_array_setref(mixed, i, elements[i]);
    SetObjectField(root, "many", reinterpret_cast<ScriptingObjectPtr>(mixed));

    Reports reports;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports);
        walk.AddObject(root);
    }
    std::vector<ScriptingObjectPtr> reported = reports.objects;
    std::vector<ScriptingObjectPtr> expected = {direct, deep};
    // The order of reports isn't part of the contract, so both sides are sorted. Sorted vectors
    // keep repeats, unlike sets, so the engine object stored twice in the array must still come
    // out once: eight elements lead to two reports.
    std::sort(reported.begin(), reported.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reported, expected);
}

TEST(ScriptLivenessWalkTest, InheritedFieldsStructFieldsAndStructArraysAreFollowed)
{
    std::vector<ScriptingObjectPtr> objects;
    for (int i = 0; i < 5; ++i)
        objects.push_back(NewEngineObject());
    // Five distinct objects go into one instance, so a kind of field the walk overlooked would
    // leave its object out of the reports and the set comparison would fail.
    void* arguments[5] = {objects[0], objects[1], objects[2], objects[3], objects[4]};
    // Two of a class: the second walk of its fields takes the same path as the first.
    std::set<ScriptingObjectPtr> expected(objects.begin(), objects.end());
    ScriptingObjectPtr first = NewTestInstance("LivenessDerived");
    ScriptingObjectPtr second = NewTestInstance("LivenessDerived");
    CallInstance(first, "Fill", arguments, 5);
    ScriptingObjectPtr other = NewEngineObject();
    // Only the first argument is set, so the second instance also takes the walk over null
    // references in a class it has already met. Six reports are expected in all: five from the
    // first instance and one from this one.
    void* otherArguments[5] = {other, nullptr, nullptr, nullptr, nullptr};
    CallInstance(second, "Fill", otherArguments, 5);
    expected.insert(other);

    Reports reports;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports);
        walk.AddObject(first);
        walk.AddObject(second);
    }
    EXPECT_EQ(std::set<ScriptingObjectPtr>(reports.objects.begin(), reports.objects.end()), expected);
    EXPECT_EQ(reports.objects.size(), expected.size());
}

TEST(ScriptLivenessWalkTest, WalksSharingTheirClassesReportWhatEachReportsAlone)
{
    ScriptingObjectPtr first = NewTestInstance("LivenessDerived");
    ScriptingObjectPtr second = NewTestInstance("LivenessDerived");
    ScriptingObjectPtr a = NewEngineObject(), b = NewEngineObject(), c = NewEngineObject();
    void* firstArguments[5] = {a, b, nullptr, nullptr, nullptr};
    // The object a is given to both instances, in a different position. It has to be reported by
    // both walks, which shows that the cache carries over knowledge of classes but not the set of
    // objects already met.
    void* secondArguments[5] = {nullptr, nullptr, c, a, nullptr};
    CallInstance(first, "Fill", firstArguments, 5);
    CallInstance(second, "Fill", secondArguments, 5);

    ScriptLivenessWalk::ClassCache classes;
    Reports firstShared, secondShared;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &firstShared, &classes);
        walk.AddObject(first);
    }
    // The first walk must have left something in the cache, or the second would be learning the
    // classes afresh and the test would prove nothing about sharing.
    EXPECT_FALSE(classes.slots.empty());
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &secondShared, &classes);
        walk.AddObject(second);
    }
    EXPECT_EQ(std::set<ScriptingObjectPtr>(firstShared.objects.begin(), firstShared.objects.end()),
              (std::set<ScriptingObjectPtr>{a, b}));
    EXPECT_EQ(std::set<ScriptingObjectPtr>(secondShared.objects.begin(), secondShared.objects.end()),
              (std::set<ScriptingObjectPtr>{c, a}));
    // Clear drops what was learnt about classes, while the holding arrays are let go by a separate
    // call.
    classes.Clear();
    EXPECT_TRUE(classes.slots.empty());
    EXPECT_TRUE(classes.isEngineObject.empty());
    classes.ReleaseHolding();
}

// A field whose declared class can never hold an engine object is not
// followed; one that may, through a sealed class's own fields or a class that
// is not sealed, is. The objects met count the root and every engine object.
ScriptingClassPtr TestClass(const char* name)
{
    // The class is taken from a throwaway instance, so the name must be one NewTestInstance can
    // create.
    return mono_object_get_class(NewTestInstance(name));
}

// The element class matters to the tests that use this: the walk can judge an array by what its
// elements are declared to be. Null items are stored as they are and count towards the length.
MonoArray* NewArray(ScriptingClassPtr element, std::initializer_list<ScriptingObjectPtr> items)
{
    MonoArray* array = mono_array_new(mono_domain_get(), element, items.size());
    std::size_t index = 0;
    for (ScriptingObjectPtr item : items)
        mono_array_setref(array, index++, item);
    return array;
}

// A MonoArray begins with the MonoObject header, so the same pointer serves as an object
// reference.
ScriptingObjectPtr AsObject(MonoArray* array)
{
    return reinterpret_cast<ScriptingObjectPtr>(array);
}

// Fills the leaf with a string, an int array and a string array, so that it does refer to other
// objects. None of them can lead to an engine object, which is why a field declared with this
// class may be skipped.
ScriptingObjectPtr FullLeaf()
{
    ScriptingObjectPtr leaf = NewTestInstance("LivenessLeaf");
    SetObjectField(leaf, "name", reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("leaf")));
    SetObjectField(leaf, "numbers", AsObject(mono_array_new(mono_domain_get(), mono_get_int32_class(), 3)));
    SetObjectField(leaf, "names",
                   AsObject(NewArray(mono_get_string_class(),
                                     {reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("a"))})));
    return leaf;
}

// Gives the holder a full leaf beside the reference under test. The leaf must not add to the count
// of objects met: a holder with one engine object counts as 1 in the cases below, not 2. The class
// named must have both a "leaf" and a "held" field, and held may be null.
ScriptingObjectPtr Holding(const char* className, ScriptingObjectPtr held)
{
    ScriptingObjectPtr holder = NewTestInstance(className);
    SetObjectField(holder, "leaf", FullLeaf());
    SetObjectField(holder, "held", held);
    return holder;
}

TEST(ScriptLivenessWalkTest, FieldsThatCannotLeadToAnEngineObjectAreNotFollowed)
{
    struct Case
    {
        // Name of the field on LivenessTyped that receives the value; its declared class is what
        // decides whether the walk follows it.
        const char* field;
        // The field's value, given the engine objects it should lead to.
        ScriptingObjectPtr (*make)(const std::vector<ScriptingObjectPtr>& engine);
        // How many engine objects are created for the case before make runs. It must cover each
        // index make uses, and it can't exceed the two slots of the array that keeps them alive.
        int engineObjects;
        std::size_t met; // besides the root and the engine objects
    } cases[] = {
        {"leaf", [](const std::vector<ScriptingObjectPtr>&) { return FullLeaf(); }, 0, 0},
        {"leaves",
         [](const std::vector<ScriptingObjectPtr>&) {
             // Not even the array is met, since its element class leads nowhere; the walk sees the
             // root alone.
             return AsObject(NewArray(TestClass("LivenessLeaf"), {FullLeaf(), FullLeaf()}));
         },
         0, 0},
        {"names",
         [](const std::vector<ScriptingObjectPtr>&)
         {
             return AsObject(
                 NewArray(mono_get_string_class(), {reinterpret_cast<ScriptingObjectPtr>(CreateScriptingString("n"))}));
         },
         0, 0},
        {"holder", [](const std::vector<ScriptingObjectPtr>& engine) { return Holding("LivenessHolder", engine[0]); },
         1, 1},
        {"holders",
         [](const std::vector<ScriptingObjectPtr>& engine)
         {
             // The array and its two holders make three objects met, and the null between them
             // adds nothing. With the root and two engine objects, lastSeen comes to 1 + 2 + 3 =
             // 6.
             return AsObject(NewArray(TestClass("LivenessHolder"), {Holding("LivenessHolder", engine[0]), nullptr,
                                                                    Holding("LivenessHolder", engine[1])}));
         },
         2, 3},
        {"chain",
         [](const std::vector<ScriptingObjectPtr>& engine)
         {
             ScriptingObjectPtr last = Holding("LivenessChain", engine[0]);
             ScriptingObjectPtr first = Holding("LivenessChain", nullptr);
             SetObjectField(first, "next", last);
             return first;
         },
         1, 2},
        {"chain",
         [](const std::vector<ScriptingObjectPtr>&)
         {
             // No engine object hangs on this chain, yet both links are still met, giving 1 + 0 +
             // 2 = 3. The choice to follow rests on what the declared class could hold, not on
             // what the objects hold at the time.
             ScriptingObjectPtr first = Holding("LivenessChain", nullptr);
             SetObjectField(first, "next", Holding("LivenessChain", nullptr));
             return first;
         },
         0, 2},
        {"anything", [](const std::vector<ScriptingObjectPtr>& engine) { return Holding("LivenessHolder", engine[0]); },
         1, 1},
        {"owner", [](const std::vector<ScriptingObjectPtr>& engine) { return engine[0]; }, 1, 0},
        // Declared as any object, a leaf is met though it leads nowhere.
        {"anything", [](const std::vector<ScriptingObjectPtr>&) { return FullLeaf(); }, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Held by a managed array too: the native list is no root for the collector.
        MonoArray* keep = mono_array_new(mono_domain_get(), mono_get_object_class(), 2);
        std::vector<ScriptingObjectPtr> engine;
        for (int i = 0; i < c.engineObjects; ++i)
        {
            engine.push_back(NewEngineObject());
            mono_array_setref(keep, i, engine.back());
        }
        ScriptingObjectPtr root = NewTestInstance("LivenessTyped");
        // Cleared before the case's own field is set, so in the "leaf" case the value from make is
        // what remains.
        SetObjectField(root, "leaf", nullptr);
        SetObjectField(root, c.field, c.make(engine));

        // A new cache for each case, so that lastSeen and the learnt classes come from this walk
        // alone.
        ScriptLivenessWalk::ClassCache classes;
        Reports reports;
        {
            ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports, &classes);
            walk.AddObject(root);
        }
        EXPECT_EQ(std::set<ScriptingObjectPtr>(reports.objects.begin(), reports.objects.end()),
                  std::set<ScriptingObjectPtr>(engine.begin(), engine.end()))
            << c.field;
        // The reports alone can't show that a field was skipped, because following a leaf would
        // report nothing either. The count of objects met is what tells the two apart.
        EXPECT_EQ(classes.lastSeen, 1 + engine.size() + c.met) << c.field;
        // Reading the array after the walk keeps a reference to it in use until here, so the
        // engine objects stay reachable through it while the checks run.
        EXPECT_EQ(mono_array_length(keep), 2u);
        classes.ReleaseHolding();
    }
}

// The next walk starts with room for what the last met, but with nothing met:
// what the large walk reached is reported again, and only what it reaches.
TEST(ScriptLivenessWalkTest, AWalkAfterALargerOneSharingItsClassesStartsWithNothingMet)
{
    constexpr int kCount = 5000;
    ScriptingObjectPtr large = NewTestInstance("LivenessNode");
    MonoArray* many = mono_array_new(mono_domain_get(), mono_get_object_class(), kCount);
    for (int i = 0; i < kCount; ++i)
        mono_array_setref(many, i, NewEngineObject());
    SetObjectField(large, "many", reinterpret_cast<ScriptingObjectPtr>(many));
    // Already reported by the large walk, so it would be missing from the second if any record of
    // objects met were carried over. The object created next was never seen by the first walk and
    // covers the opposite case.
    ScriptingObjectPtr again = mono_array_get(many, ScriptingObjectPtr, 17);
    ScriptingObjectPtr fresh = NewEngineObject();
    ScriptingObjectPtr small = NewTestInstance("LivenessNode");
    ScriptingObjectPtr next = NewTestInstance("LivenessNode");
    SetObjectField(small, "held", again);
    SetObjectField(small, "next", next);
    SetObjectField(next, "held", fresh);

    ScriptLivenessWalk::ClassCache classes;
    Reports first, second;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &first, &classes);
        walk.AddObject(large);
    }
    // A lower bound is enough here, as the root and the array may be counted on top of the 5000
    // elements.
    EXPECT_GE(classes.lastSeen, static_cast<std::size_t>(kCount));
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &second, &classes);
        walk.AddObject(small);
    }
    EXPECT_EQ(first.objects.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(std::set<ScriptingObjectPtr>(second.objects.begin(), second.objects.end()),
              (std::set<ScriptingObjectPtr>{again, fresh}));
    // Exactly two, so neither a repeat nor a leftover from the large walk's 5000 reports gets
    // through.
    EXPECT_EQ(second.objects.size(), 2u);
    classes.ReleaseHolding();
}

TEST(ScriptLivenessWalkTest, ClassesClearedBetweenWalksAreLearntAgainWithTheSameAnswer)
{
    ScriptingObjectPtr root = NewTestInstance("LivenessDerived");
    ScriptingObjectPtr a = NewEngineObject(), b = NewEngineObject();
    void* arguments[5] = {a, nullptr, b, nullptr, nullptr};
    CallInstance(root, "Fill", arguments, 5);

    ScriptLivenessWalk::ClassCache classes;
    Reports before, after;
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &before, &classes);
        walk.AddObject(root);
    }
    // Shows there was something to clear; otherwise the second walk would not prove that the
    // classes can be learnt again.
    EXPECT_FALSE(classes.infos.empty());
    classes.Clear();
    EXPECT_TRUE(classes.infos.empty());
    // The lookup by vtable must be emptied together with infos, so that it can't lead to an entry
    // that is gone.
    EXPECT_EQ(classes.byVTable.Count(), 0u);
    {
        ScriptLivenessWalk walk(EngineObjectClass(), Record, &after, &classes);
        walk.AddObject(root);
    }
    EXPECT_EQ(std::set<ScriptingObjectPtr>(before.objects.begin(), before.objects.end()),
              (std::set<ScriptingObjectPtr>{a, b}));
    EXPECT_EQ(std::set<ScriptingObjectPtr>(after.objects.begin(), after.objects.end()),
              (std::set<ScriptingObjectPtr>{a, b}));
    classes.ReleaseHolding();
}

// What the walk has reached stays alive to its end: the first report drops
// every reference the script side held to the objects still to be scanned
// and runs the collector (and allocates over what it could free), and the
// walk still scans each of them, past several of its holding arrays.
struct DroppingReports
{
    Reports reports;
    // Set to null by the first report, so that this struct, which lives on the test's stack, no
    // longer refers to the array.
    MonoArray* many = nullptr;
    int count = 0;
    // Makes the drop and the collection happen once; later batches are only recorded.
    bool dropped = false;
};

void DropAndCollect(ScriptingObjectPtr const* objects, int count, void* userData)
{
    auto& state = *static_cast<DroppingReports*>(userData);
    Record(objects, count, &state.reports);
    if (state.dropped)
        return;
    // From here the nodes not yet scanned are reachable only through what the walk itself holds.
    // The array is still referenced by the root, but its slots are nulled before the collection
    // starts.
    state.dropped = true;
    for (int i = 0; i < state.count; ++i)
        mono_array_setref(state.many, i, nullptr);
    state.many = nullptr;
    mono_gc_collect(mono_gc_max_generation());
    // Allocates as many nodes as were dropped, to fill memory the collection may have freed. A
    // node or engine object lost too early would then likely be overwritten and show up as a wrong
    // class or a missing address.
    for (int i = 0; i < state.count; ++i)
        NewTestInstance("LivenessNode");
}

TEST(ScriptLivenessWalkTest, WhatTheWalkReachedOutlivesACollectionDuringIt)
{
    // Must be well above one batch. If the engine objects all fitted in a single batch, the first
    // report would come with nothing left to scan and the collection would test nothing.
    constexpr int kCount = 2500;
    ScriptingObjectPtr root = NewTestInstance("LivenessNode");
    DroppingReports state;
    state.count = kCount;
    state.many = mono_array_new(mono_domain_get(), mono_get_object_class(), kCount);
    std::set<std::uintptr_t> expected; // addresses only: the native heap holds nothing for the collector
    for (int i = 0; i < kCount; ++i)
    {
        ScriptingObjectPtr node = NewTestInstance("LivenessNode");
        ScriptingObjectPtr held = NewEngineObject();
        SetObjectField(node, "held", held);
        mono_array_setref(state.many, i, node);
        expected.insert(reinterpret_cast<std::uintptr_t>(held));
    }
    SetObjectField(root, "many", reinterpret_cast<ScriptingObjectPtr>(state.many));

    ScriptingClassPtr gameObjectClass = GetEngineScriptingClass("GameObject");
    {
        ScriptLivenessWalk walk(EngineObjectClass(), DropAndCollect, &state);
        walk.AddObject(root);
        // Delivers the last partial batch while the walk is still alive. The check below reads
        // each object's class, and after the drop only the walk is sure to keep those objects in
        // place.
        walk.Flush();
        EXPECT_TRUE(std::all_of(state.reports.objects.begin(), state.reports.objects.end(),
                                [gameObjectClass](ScriptingObjectPtr object)
                                { return mono_object_get_class(object) == gameObjectClass; }));
    }
    EXPECT_TRUE(state.dropped);
    // The walk is gone by now and the objects may be too, so they are compared as plain addresses
    // and not read. This relies on an engine object keeping its address across a collection.
    std::set<std::uintptr_t> reported;
    for (ScriptingObjectPtr object : state.reports.objects)
        reported.insert(reinterpret_cast<std::uintptr_t>(object));
    EXPECT_EQ(reported, expected);
}

// Walks that share their classes share the arrays that hold what they reach:
// each walk leaves them empty, so they keep nothing alive between
// collections, and the next walk makes none anew.
TEST(ScriptLivenessWalkTest, SharedWalksReuseTheirHoldingArraysAndLeaveThemEmpty)
{
    constexpr int kCount = 1500;
    ScriptingObjectPtr root = NewTestInstance("LivenessNode");
    MonoArray* many = mono_array_new(mono_domain_get(), mono_get_object_class(), kCount);
    for (int i = 0; i < kCount; ++i)
        mono_array_setref(many, i, NewEngineObject());
    SetObjectField(root, "many", reinterpret_cast<ScriptingObjectPtr>(many));

    ScriptLivenessWalk::ClassCache classes;
    // Handles seen after the first round. Finding the same ones after the second shows that the
    // arrays were reused and not created again.
    std::vector<std::uint32_t> first;
    for (int round = 0; round < 2; ++round)
    {
        Reports reports;
        {
            ScriptLivenessWalk walk(EngineObjectClass(), Record, &reports, &classes);
            walk.AddObject(root);
        }
        EXPECT_EQ(reports.objects.size(), static_cast<std::size_t>(kCount)) << "round " << round;
        // The expected 2 depends on how many slots a holding array has, so a change to that size
        // means adjusting this number or kCount. The assertion stops the test early because the
        // loop below would otherwise check the wrong arrays.
        ASSERT_EQ(classes.holding.size(), 2u) << "round " << round; // the array and its 1500 objects
        if (round == 0)
            first = classes.holding;
        EXPECT_EQ(classes.holding, first) << "round " << round;
        for (std::uint32_t handle : classes.holding)
        {
            auto* holding = reinterpret_cast<MonoArray*>(ScriptingGCHandleGetTarget(handle));
            // Every slot is checked, not just those used last, since one leftover reference would
            // keep its object alive for as long as the cache holds the array.
            for (uintptr_t slot = 0; slot < mono_array_length(holding); ++slot)
                ASSERT_EQ(mono_array_get(holding, ScriptingObjectPtr, slot), nullptr) << "round " << round;
        }
    }
    classes.ReleaseHolding();
    EXPECT_TRUE(classes.holding.empty());
}

} // namespace
} // namespace scripting_test
} // namespace Orvex
