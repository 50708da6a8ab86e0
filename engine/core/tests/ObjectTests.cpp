/*
 * Covers objects from creation to deletion: how instance IDs are handed out, how a lookup finds or
 * loads an object, how flags, event callbacks and enumeration behave, and how the hash map
 * underneath stores its entries. Registered objects live in a process-wide map, so tests measure
 * counts against a starting value and delete what they make. Sorted enumeration keeps its answers
 * and updates them from the map's record of changes, so several tests compare a kept answer with a
 * fresh walk. The InstanceIDMap tests build maps of their own, but the class change counters they
 * read are shared by all maps.
 */
#include "engine/core/internal/InstanceIDMap.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/object/Object.h"
#include "engine/core/object/ObjectClassChangeCounters.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Orvex
{
TEST(InstanceIDs, RunTimeIDsCountDownInStepsOfTwoAndSkipTheStartupRange)
{
    const StartupIDs& ids = GetStartupIDs();
    // The recorded IDs run -12, -14, then -10002: the reservation moves the counter to -10000, and
    // the next ID is one step of two below it. The ID after that is -10004, so the second
    // reservation did not move the counter again.
    EXPECT_EQ(ids.first, -12);
    EXPECT_EQ(ids.second, -14);
    EXPECT_EQ(ids.afterReservation, -10002);
    EXPECT_EQ(ids.afterSecondReservation, -10004) << "a second reservation below -10000 changes nothing";

    Object* a = ProduceObject<TestSettings>();
    Object* b = ProduceObject<TestSettings>();
    EXPECT_EQ(a->GetInstanceID() % 2, 0);
    // Only the distance between two consecutive IDs is checked, since the absolute values depend
    // on how many objects were made before this test.
    EXPECT_EQ(b->GetInstanceID(), a->GetInstanceID() - 2);
    EXPECT_EQ(a->GetCachedClassID(), TestSettings::kClassID);
    DestroySingleObject(a);
    DestroySingleObject(b);
}

TEST(InstanceIDs, ProducingAnAbstractClassConsumesNoID)
{
    Object* before = ProduceObject<TestSettings>();
    // Both calls must answer null before an ID is drawn. If each of them used one up, the next
    // object would lie 6 below the first one instead of 2.
    EXPECT_EQ(Object::Produce(kBehaviourClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(Object::Produce(kUndefinedClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    Object* after = ProduceObject<TestSettings>();
    EXPECT_EQ(after->GetInstanceID(), before->GetInstanceID() - 2);
    DestroySingleObject(before);
    DestroySingleObject(after);
}

TEST(InstanceIDs, LoadingThreadProductionRegistersOnlyWhenActivated)
{
    // An ID other than 0 is used as given, while 0 asks for a fresh one. With the flag for other
    // threads the object stays out of the map, so lookups miss it until
    // RegisterInstanceIDThreadSafe puts it there.
    Object* object = Object::Produce(TestSettings::kClassID, 5000, kMemBaseObject, kCreateObjectFromNonMainThread);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), 5000);
    EXPECT_EQ(InstanceIDToObjectNoLoad(5000), nullptr);
    object->RegisterInstanceIDThreadSafe();
    EXPECT_EQ(InstanceIDToObjectNoLoad(5000), object);
    DestroySingleObject(object);
}

TEST(InstanceIDs, LookupsAskThePersistentManagerOnlyForPositiveIDs)
{
    FakePersistentStore store;
    store.loadable[4242] = TestSettings::kClassID;
    // Zero stands for no object and negative IDs belong to objects made at run time, so neither
    // can be loaded, and the store must not even be asked.
    EXPECT_EQ(InstanceIDToObject(0), nullptr);
    EXPECT_EQ(InstanceIDToObject(-999998), nullptr);
    EXPECT_TRUE(store.loadRequests.empty());

    Object* loaded = InstanceIDToObject(4242);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(store.loadRequests, std::vector<int>{4242});
    EXPECT_EQ(InstanceIDToObject(4242), loaded) << "now in memory";
    EXPECT_EQ(store.loadRequests.size(), 1u);

    // Deleted: a positive ID is loaded afresh, a negative one resolves to null.
    DestroySingleObject(loaded);
    // The recorded flag tells the two ways of deleting apart: DestroySingleObject reports true,
    // DestroyObjectOfInstanceID reports false.
    EXPECT_EQ(store.forgotten.back(), std::make_pair(4242, true));
    Object* reloaded = InstanceIDToObject(4242);
    EXPECT_NE(reloaded, nullptr);
    DestroyObjectOfInstanceID(4242);
    EXPECT_EQ(store.forgotten.back(), std::make_pair(4242, false));
    EXPECT_EQ(InstanceIDToObjectNoLoad(4242), nullptr);

    Object* runtime = ProduceObject<TestSettings>();
    const int runtimeID = runtime->GetInstanceID();
    DestroySingleObject(runtime);
    EXPECT_EQ(InstanceIDToObject(runtimeID), nullptr);
}

TEST(InstanceIDs, DeletingNullDoesNothing)
{
    DestroySingleObject(nullptr);
    DeleteObjectThreadSafe(nullptr);
    // The loading call itself also answers null for a negative ID, without help from a lookup in
    // front of it.
    EXPECT_EQ(LoadObjectByInstanceID(-4), nullptr);
}

TEST(ObjectFlags, HideFlagsKeepTheLowFourBitsAndTheLabelIsKept)
{
    Object* object = Object::Produce(TestSettings::kClassID, 0, kMemTexture, kCreateObjectDefault);
    // 0x1F has five bits set and only the low four are kept, so 0xF comes back. The fifth must not
    // spill into the object's other state, which the checks below read.
    object->SetHideFlags(0x1F);
    EXPECT_EQ(object->GetHideFlags(), 0xF);
    EXPECT_EQ(object->GetMemoryLabel(), kMemTexture);
    EXPECT_FALSE(object->IsPersistent());
    object->SetIsPersistent(true);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(object->GetMemoryLabel(), kMemTexture);
    EXPECT_EQ(object->GetClassName(), "TestSettings");
    object->SetIsPersistent(false);
    DestroySingleObject(object); // freed under kMemTexture without naming it
}

namespace
{
struct CallbackRecord
{
    // One entry for each call, in calling order: the callback's letter followed by the kind of
    // event.
    std::vector<std::string> calls;
    Object* selfRemovingFrom = nullptr;
};

void CallbackA(void* user, Object* sender, int kind)
{
    auto* record = static_cast<CallbackRecord*>(user);
    // Looking the sender up by its ID shows whether it is still in the map while the callback
    // runs, which matters when the event is its deletion.
    record->calls.push_back("A" + std::to_string(kind) +
                            (InstanceIDToObjectNoLoad(sender->GetInstanceID()) == sender ? " registered" : ""));
}

void CallbackB(void* user, Object* sender, int kind)
{
    auto* record = static_cast<CallbackRecord*>(user);
    record->calls.push_back("B" + std::to_string(kind));
    RemoveEventCallback(*sender, &CallbackB, user); // removing itself is allowed
}
} // namespace

TEST(EventCallbacks, NewestFirstSelfRemovalAndTheDeletionEvent)
{
    Object* object = ProduceObject<TestSettings>();
    CallbackRecord record;
    AddEventCallback(*object, &CallbackA, &record);
    // B is added last and therefore called first. It removes itself during the round, and the walk
    // must still go on to A.
    AddEventCallback(*object, &CallbackB, &record);
    EXPECT_TRUE(HasEventCallback(*object, &CallbackB, &record));
    InvokeEventCallbacks(*object, 0);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"B0", "A0 registered"}));
    EXPECT_FALSE(HasEventCallback(*object, &CallbackB, &record));

    record.calls.clear();
    // B left in the first round, so A alone is there to hear the deletion.
    DestroySingleObject(object);
    EXPECT_EQ(record.calls, std::vector<std::string>{"A2 registered"}) << "kind 2 while still in the map";
}

TEST(Enumeration, FindAllDerivedObjectsCountsSortsOrOnlyCounts)
{
    // A null vector asks for the count only.
    const int before = Object::FindAllDerivedObjects(kObjectClassID, nullptr, false);
    GameObject& gameObject = NewGameObject("enumerated");
    std::vector<Object*> created = {ProduceObject<TestSettings>(), ProduceObject<TestSettings>()};

    // Four new objects: two settings, the GameObject and the one component it comes with. The
    // component query below expects exactly that one, so a component left behind by another test
    // would make it fail.
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), before + 4);
    std::vector<int> components;
    EXPECT_EQ(Object::FindAllDerivedObjects(kComponentClassID, &components, true), 1);
    std::vector<int> settings{12345}; // appended to, then the whole vector sorted
    // The return value counts the two objects found, while the vector ends with three entries
    // because 12345 was already in it.
    EXPECT_EQ(Object::FindAllDerivedObjects(TestSettings::kClassID, &settings, true), 2);
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_TRUE(std::is_sorted(settings.begin(), settings.end()));
    std::vector<Object*> pointers;
    Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true);
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_LT(pointers[0]->GetInstanceID(), pointers[1]->GetInstanceID());

    for (Object* object : created)
        DestroySingleObject(object);
    DestroyHierarchy(gameObject);
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), before);
}

TEST(Enumeration, KeptSortedPointersFollowObjectsThatComeAndGo)
{
    std::vector<Object*> created = {ProduceObject<TestSettings>(), ProduceObject<TestSettings>(),
                                    ProduceObject<TestSettings>()};
    // Run-time IDs count down, so creation order is the reverse of the ascending order the queries
    // give. The expected list is therefore sorted again after each change.
    const auto byID = [&created]
    {
        std::sort(created.begin(), created.end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    };
    byID();
    std::vector<Object*> pointers;
    Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true);
    EXPECT_EQ(pointers, created) << "in instance-ID order";

    // Asked again unchanged, then after one goes and another comes.
    pointers.clear();
    Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true);
    EXPECT_EQ(pointers, created);
    // One object leaves the middle, and the new one, having the lowest ID, joins at the front. The
    // count is 3 before and after, so a kept answer checked only by its size would pass as
    // current.
    DestroySingleObject(created[1]);
    created.erase(created.begin() + 1);
    created.push_back(ProduceObject<TestSettings>());
    byID();
    pointers.clear();
    EXPECT_EQ(Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true), 3);
    EXPECT_EQ(pointers, created);
    std::vector<int> ids;
    Object::FindAllDerivedObjects(TestSettings::kClassID, &ids, true);
    ASSERT_EQ(ids.size(), 3u);
    // The ID query and the pointer query must list the same objects in the same order.
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], created[i]->GetInstanceID());

    for (Object* object : created)
        DestroySingleObject(object);
    pointers.clear();
    EXPECT_EQ(Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true), 0);
    EXPECT_TRUE(pointers.empty());
}

TEST(Enumeration, LoadedObjectCountIsEveryObjectAsObjectsComeAndGo)
{
    const int before = Object::GetLoadedObjectCount();
    EXPECT_EQ(before, Object::FindAllDerivedObjects(kObjectClassID, nullptr, false));
    std::vector<Object*> created;
    for (int i = 0; i < 200; ++i)
        created.push_back(ProduceObject<TestSettings>());
    GameObject& gameObject = NewGameObject("counted");
    // 200 settings objects, the GameObject and its one component.
    EXPECT_EQ(Object::GetLoadedObjectCount(), before + 202);

    // Removed entries leave deleted buckets behind; they are not counted.
    for (std::size_t i = 0; i < created.size(); i += 2)
        DestroySingleObject(std::exchange(created[i], nullptr));
    // The loop deletes i = 0, 2, up to 198, which is 100 objects, so 202 - 100 = 102 remain.
    // std::exchange leaves null in their places, and the cleanup below skips those.
    EXPECT_EQ(Object::GetLoadedObjectCount(), before + 102);
    EXPECT_EQ(Object::GetLoadedObjectCount(), Object::FindAllDerivedObjects(kObjectClassID, nullptr, false));

    for (Object* object : created)
    {
        if (object != nullptr)
            DestroySingleObject(object);
    }
    DestroyHierarchy(gameObject);
    EXPECT_EQ(Object::GetLoadedObjectCount(), before);
}

TEST(Enumeration, SortedAnswersStayInInstanceOrderAfterObjectsComeAndGo)
{
    std::vector<Object*> created;
    for (int i = 0; i < 300; ++i)
        created.push_back(ProduceObject<TestSettings>());
    // i = 0, 3, up to 297 removes 100 of the 300, and 100 new objects follow. Entries now come and
    // go all over the table, so the order of its buckets says nothing about the order of IDs.
    for (std::size_t i = 0; i < created.size(); i += 3)
        DestroySingleObject(std::exchange(created[i], nullptr));
    for (int i = 0; i < 100; ++i)
        created.push_back(ProduceObject<TestSettings>());

    std::vector<int> found;
    Object::FindAllDerivedObjects(TestSettings::kClassID, &found, true);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    // binary_search is valid only on the sorted list checked just above. Each object still alive
    // has to be in it.
    for (Object* object : created)
        EXPECT_TRUE(object == nullptr || std::binary_search(found.begin(), found.end(), object->GetInstanceID()));
    std::vector<int> again;
    Object::FindAllDerivedObjects(TestSettings::kClassID, &again, true);
    EXPECT_EQ(again, found) << "the kept answer is handed out as it is";

    for (Object* object : created)
        if (object != nullptr)
            DestroySingleObject(object);
}

TEST(Enumeration, RepeatedLookupsFollowEveryCreationAndDestruction)
{
    std::vector<int> first;
    const int before = Object::FindAllDerivedObjects(TestSettings::kClassID, &first, true);
    std::vector<int> again;
    EXPECT_EQ(Object::FindAllDerivedObjects(TestSettings::kClassID, &again, true), before);
    EXPECT_EQ(again, first) << "nothing changed, the same answer";

    Object* created = ProduceObject<TestSettings>();
    std::vector<int> withIt;
    EXPECT_EQ(Object::FindAllDerivedObjects(TestSettings::kClassID, &withIt, true), before + 1);
    EXPECT_NE(std::find(withIt.begin(), withIt.end(), created->GetInstanceID()), withIt.end());
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false),
              Object::FindAllDerivedObjects(kObjectClassID, nullptr, false));

    // A lookup of another class in between keeps each class's answer its own.
    std::vector<int> components;
    Object::FindAllDerivedObjects(kComponentClassID, &components, false);
    EXPECT_EQ(std::find(components.begin(), components.end(), created->GetInstanceID()), components.end());

    // The ID is saved now because the object cannot be asked for it once it is destroyed.
    const int id = created->GetInstanceID();
    DestroySingleObject(created);
    std::vector<int> without;
    EXPECT_EQ(Object::FindAllDerivedObjects(TestSettings::kClassID, &without, true), before);
    EXPECT_EQ(std::find(without.begin(), without.end(), id), without.end());
    EXPECT_EQ(without, first);
}

// The answer a walk of the whole map gives, in instance-ID order.
std::vector<Object*> WalkedAnswer(int classID)
{
    std::vector<Object*> walked;
    // Asks for the unsorted answer and sorts it here, which keeps the expected result independent
    // of the sorted path it is compared with.
    Object::FindAllDerivedObjectPointers(classID, &walked, false);
    std::sort(walked.begin(), walked.end(),
              [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return walked;
}

// A kept answer is brought up to date from the objects that came and went
// since it was drawn, or drawn anew when the map no longer holds all of
// those changes; either way it is the walk's answer.
TEST(Enumeration, AKeptAnswerBroughtUpToDateIsTheWalksAnswer)
{
    struct Case
    {
        const char* what;
        int madeBefore;
        int created;
        // A step, not a count: 0 destroys none, 1 destroys all 20, 2 takes indexes 0, 2, up to 18
        // (ten objects), and 3 takes 0, 3, up to 18 (seven).
        int destroyedEvery; // of the objects made before the first answer
        bool registerAnew;  // an ID that went comes back for another object
    };
    // Derived from the map's own limit, so the last case outruns the record of changes even if
    // that limit is altered. That case starts with three times as many objects, which keeps the
    // changes fewer than the objects and sets it apart from the case before it.
    const int many = static_cast<int>(InstanceIDMap::kKeptChanges) + 10;
    const Case cases[] = {
        {"nothing changed", 20, 0, 0, false},
        {"a few came", 20, 3, 0, false},
        {"some went", 20, 0, 2, false},
        {"some came and some went", 20, 5, 3, false},
        {"an ID registered again", 20, 2, 0, true},
        {"more changes than objects", 20, 0, 1, false},
        {"more changes than the map keeps", 3 * many, many, 0, false},
    };
    // A chosen ID can be passed to Produce a second time, which lets one case put a different
    // object behind the same ID.
    constexpr int kLoadedID = 7000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Object*> before;
        for (int i = 0; i < c.madeBefore; ++i)
            before.push_back(ProduceObject<TestSettings>());
        Object* loaded = Object::Produce(TestSettings::kClassID, kLoadedID, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(loaded, nullptr);
        std::vector<Object*> pointers;
        // Draws the answer that the rest of the case then makes out of date.
        Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true);
        ASSERT_EQ(pointers, WalkedAnswer(TestSettings::kClassID));

        std::vector<Object*> after;
        for (int i = 0; i < c.created; ++i)
            after.push_back(ProduceObject<TestSettings>());
        if (c.destroyedEvery > 0)
            for (std::size_t i = 0; i < before.size(); i += static_cast<std::size_t>(c.destroyedEvery))
                DestroySingleObject(std::exchange(before[i], nullptr));
        // A component made and gone in between is of another class.
        GameObject& other = NewGameObject("not asked for");
        DestroyHierarchy(other);
        if (c.registerAnew)
        {
            // The ID is the same afterwards but the object is not, so an update that compared IDs
            // alone could hand out the pointer of the destroyed one.
            DestroySingleObject(loaded);
            loaded = Object::Produce(TestSettings::kClassID, kLoadedID, kMemBaseObject, kCreateObjectDefault);
            ASSERT_NE(loaded, nullptr);
        }
        // One made and gone since the answer leaves no trace in it.
        DestroySingleObject(ProduceObject<TestSettings>());

        pointers.clear();
        Object::FindAllDerivedObjectPointers(TestSettings::kClassID, &pointers, true);
        const std::vector<Object*> walked = WalkedAnswer(TestSettings::kClassID);
        EXPECT_EQ(pointers, walked);
        EXPECT_NE(std::find(pointers.begin(), pointers.end(), loaded), pointers.end());
        std::vector<int> ids;
        Object::FindAllDerivedObjects(TestSettings::kClassID, &ids, true);
        // The sizes must match before the loop, which indexes both lists with the same i.
        ASSERT_EQ(ids.size(), walked.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], walked[i]->GetInstanceID());

        for (Object* object : before)
            if (object != nullptr)
                DestroySingleObject(object);
        for (Object* object : after)
            DestroySingleObject(object);
        DestroySingleObject(loaded);
    }
}

// An answer is kept until an object of its class or of a derived class comes
// or goes; objects of other classes leave it as it was.
TEST(Enumeration, AnAnswerChangesOnlyWithObjectsOfItsClassOrADerivedOne)
{
    // One row makes an object of class created and queries class asked; changes says whether the
    // first is the second or derives from it. The last row shows that it does not work the other
    // way round: a base object leaves the derived class's answer alone.
    struct Case
    {
        int created;
        int asked;
        bool changes;
    };
    const Case cases[] = {
        {TestSettings::kClassID, TestSettings::kClassID, true},
        {TestSettings::kClassID, kEditorExtensionClassID, true},
        {TestSettings::kClassID, kObjectClassID, true},
        {TestSettings::kClassID, kComponentClassID, false},
        {TestSettings::kClassID, RecordingComponent::kClassID, false},
        {DerivedRecordingComponent::kClassID, DerivedRecordingComponent::kClassID, true},
        {DerivedRecordingComponent::kClassID, RecordingComponent::kClassID, true},
        {DerivedRecordingComponent::kClassID, kComponentClassID, true},
        {DerivedRecordingComponent::kClassID, kObjectClassID, true},
        {DerivedRecordingComponent::kClassID, TestSettings::kClassID, false},
        {RecordingComponent::kClassID, DerivedRecordingComponent::kClassID, false},
    };
    // A counter covers objects of one exact class, so a query that takes in derived classes is
    // current only while the sum over the class and its derived classes stands still. Insertions
    // and removals both add to it, so a creation followed by a deletion does not cancel out.
    const auto changeCount = [](int classID)
    {
        std::vector<int> classes;
        Object::FindAllDerivedClasses(classID, classes, false);
        std::uint64_t sum = 0;
        for (int derived : classes)
            sum += InstanceIDMap::GetClassChangeCount(derived);
        return sum;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "created " << c.created << ", asked " << c.asked);
        std::vector<int> before;
        Object::FindAllDerivedObjects(c.asked, &before, true);
        const std::uint64_t countBefore = changeCount(c.asked);

        Object* created = Object::Produce(c.created, 0, kMemBaseObject, kCreateObjectDefault);
        ASSERT_NE(created, nullptr);
        std::vector<int> after;
        Object::FindAllDerivedObjects(c.asked, &after, true);
        EXPECT_EQ(changeCount(c.asked) != countBefore, c.changes);
        const bool found = std::find(after.begin(), after.end(), created->GetInstanceID()) != after.end();
        EXPECT_EQ(found, c.changes);
        if (c.changes)
        {
            EXPECT_EQ(after.size(), before.size() + 1);
        }
        else
        {
            EXPECT_EQ(after, before) << "the kept answer, unchanged";
        }

        const int id = created->GetInstanceID();
        // Read again while the object exists, so that the deletion is measured apart from the
        // creation.
        const std::uint64_t countWith = changeCount(c.asked);
        DestroySingleObject(created);
        std::vector<int> gone;
        Object::FindAllDerivedObjects(c.asked, &gone, true);
        EXPECT_EQ(changeCount(c.asked) != countWith, c.changes);
        EXPECT_EQ(std::find(gone.begin(), gone.end(), id), gone.end());
        EXPECT_EQ(gone, before);
    }
}

TEST(InstanceIDMap, EveryChangeOfItsContentsIsCounted)
{
    InstanceIDMap map;
    const std::uint64_t start = InstanceIDMap::GetChangeCount();
    // The address is made up. The map stores pointers without following them, so these tests need
    // no real objects.
    map.Insert(-12, reinterpret_cast<Object*>(std::uintptr_t{16}), 0);
    const std::uint64_t inserted = InstanceIDMap::GetChangeCount();
    EXPECT_GT(inserted, start);
    map.Erase(-12);
    EXPECT_GT(InstanceIDMap::GetChangeCount(), inserted);
}

TEST(InstanceIDMap, KeepsItsLatestChangesInOrderAndTellsWhenOlderOnesAreGone)
{
    InstanceIDMap map;
    Object* const object = reinterpret_cast<Object*>(std::uintptr_t{16});
    // Marks the place in the record of changes from which ForEachChangeSince will replay.
    const std::uint64_t start = map.GetChangePosition();
    map.Insert(-12, object, 5);
    map.Insert(-12, object, 5); // present already: no change
    map.Insert(-14, object, 6);
    map.Erase(-12);
    map.Erase(-99); // absent: no change
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    const auto keep = [&](std::int32_t key, std::int32_t classID) { seen.emplace_back(key, classID); };
    EXPECT_TRUE(map.ForEachChangeSince(start, keep));
    // Five calls leave three changes, because the repeated insertion and the erasure of an absent
    // key record nothing. Erase is given no class, so the 5 in the last entry comes from what the
    // map stored at insertion.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {{-12, 5}, {-14, 6}, {-12, 5}};
    EXPECT_EQ(seen, expected);
    std::int32_t classID = 0;
    EXPECT_EQ(map.Find(-14, &classID), object);
    EXPECT_EQ(classID, 6);
    EXPECT_EQ(map.Find(-12, &classID), nullptr);

    seen.clear();
    // Asking from the current position succeeds with nothing to report, which is different from
    // the false below.
    EXPECT_TRUE(map.ForEachChangeSince(map.GetChangePosition(), keep));
    EXPECT_TRUE(seen.empty());
    // Makes as many new changes as the map keeps, which pushes out the three from the start. The
    // keys run down from -100, clear of -14, so each insertion is a real change.
    for (std::int32_t key = 0; key < static_cast<std::int32_t>(InstanceIDMap::kKeptChanges); ++key)
        map.Insert(-100 - 2 * key, object, 5);
    EXPECT_FALSE(map.ForEachChangeSince(start, keep)) << "the first changes are no longer kept";
    InstanceIDMap other;
    // Serials differ between maps, so a position remembered from one can be told from a position
    // in another.
    EXPECT_NE(other.GetSerial(), map.GetSerial());
}

TEST(InstanceIDMap, EachObjectKeepsItsClassThroughGrowingAndShrinkingAndCountsIt)
{
    InstanceIDMap map;
    auto key = [](int i) { return -12 - 2 * i; };
    auto classOf = [](int i) { return i % 3 == 0 ? TestSettings::kClassID : RecordingComponent::kClassID; };
    const std::uint64_t settings = InstanceIDMap::GetClassChangeCount(TestSettings::kClassID);
    const std::uint64_t components = InstanceIDMap::GetClassChangeCount(RecordingComponent::kClassID);
    for (int i = 0; i < 300; ++i) // grows the table several times
        map.Insert(key(i), reinterpret_cast<Object*>(static_cast<std::uintptr_t>(16 * (i + 1))), classOf(i));
    // i % 3 == 0 holds for 100 of the 300 entries, and the other 200 are components.
    EXPECT_EQ(InstanceIDMap::GetClassChangeCount(TestSettings::kClassID), settings + 100);
    EXPECT_EQ(InstanceIDMap::GetClassChangeCount(RecordingComponent::kClassID), components + 200);
    for (int i = 0; i < 290; ++i)
        map.Erase(key(i));
    // Erasing i = 0 to 289 removes 97 settings entries (0, 3, up to 288). Removals count upwards
    // too: 100 + 97 = 197.
    EXPECT_EQ(InstanceIDMap::GetClassChangeCount(TestSettings::kClassID), settings + 197);
    map.Insert(-4000, nullptr, kObjectClassID); // shrinks
    EXPECT_EQ(map.GetBucketCount(), 32u);

    int seen = 0;
    map.ForEach(
        [&](int id, int classID, Object*)
        {
            ++seen;
            if (id != -4000)
            {
                // Turns the key back into its index: -592 gives (-12 + 592) / 2 = 290, the first
                // entry that was not erased.
                EXPECT_EQ(classID, classOf((-12 - id) / 2)) << id;
            }
        });
    // The ten entries from 290 to 299, and -4000.
    EXPECT_EQ(seen, 11);
}

// Readers of the counters in place (the GUI's look-ups, its script side) must see what the call answers, as objects
// of the class come and go and maps are made, for a class within the limit and one beyond it.
TEST(InstanceIDMap, TheClassCountersReadInPlaceAddUpToTheClassChangeCount)
{
    // The count is the sum of two atomics. The second is the class's own and is null from
    // kClassIDLimit upwards, so a reader has to check it before loading.
    const auto inPlace = [](int classID)
    {
        const std::atomic<std::uint64_t>* tables = nullptr;
        const std::atomic<std::uint64_t>* own = nullptr;
        GetObjectClassChangeCounters(classID, tables, own);
        EXPECT_NE(tables, nullptr);
        EXPECT_EQ(own == nullptr, classID >= kClassIDLimit) << classID;
        return tables->load() + (own != nullptr ? own->load() : 0);
    };
    // The last class lies beyond the limit and has no counter of its own, so a change to it has to
    // show in the first counter.
    for (const int classID : {int(TestSettings::kClassID), int(kObjectClassID), int(kClassIDLimit) + 5})
    {
        SCOPED_TRACE(classID);
        EXPECT_EQ(inPlace(classID), GetObjectClassChangeCount(classID));
        const std::uint64_t before = GetObjectClassChangeCount(classID);
        {
            InstanceIDMap map;
            map.Insert(-12, reinterpret_cast<Object*>(std::uintptr_t{16}), classID);
            EXPECT_GT(GetObjectClassChangeCount(classID), before);
            EXPECT_EQ(inPlace(classID), GetObjectClassChangeCount(classID));
            map.Erase(-12);
            EXPECT_EQ(inPlace(classID), GetObjectClassChangeCount(classID));
        }
        // Compared once more after the map is gone, as its destruction must not make the two
        // readings differ.
        EXPECT_EQ(inPlace(classID), GetObjectClassChangeCount(classID));
    }
}

TEST(InstanceIDMap, ReusesDeletedBucketsAndShrinksNoLowerThan32)
{
    InstanceIDMap map(1024);
    auto key = [](int i) { return -12 - 2 * i; }; // -1 and -2 mark empty and deleted buckets
    for (int i = 0; i < 600; ++i)
        map.Insert(key(i), reinterpret_cast<Object*>(static_cast<std::uintptr_t>(16 * (i + 1))), 0);
    // 600 entries are more than the map allows in 1024 buckets, so it has at least doubled.
    EXPECT_GE(map.GetBucketCount(), 2048u);
    map.Insert(key(0), nullptr, 0);
    EXPECT_EQ(map.Find(key(0)), reinterpret_cast<Object*>(16)) << "a second insertion keeps the first object";

    for (int i = 0; i < 598; ++i)
        map.Erase(key(i));
    EXPECT_EQ(map.GetLiveCount(), 2u);
    map.Insert(-4000, nullptr, 0); // the shrink check runs on the next insertion
    EXPECT_EQ(map.GetBucketCount(), 32u);
    // Entries 598 and 599 survive, and -4000 makes three.
    EXPECT_EQ(map.GetLiveCount(), 3u);
    EXPECT_NE(map.Find(key(599)), nullptr);
    // -4000 was stored with a null object, so Find would answer null just as for an absent key.
    // Contains tells the two apart.
    EXPECT_TRUE(map.Contains(-4000));
    EXPECT_FALSE(map.Contains(key(0)));
}

// The main thread looks up without the object mutex while the loading thread
// inserts; a rebuild there must leave the table the main thread may be
// reading intact until the main thread itself writes again.
TEST(InstanceIDMap, ATableReplacedOffTheMainThreadStaysReadableUntilTheMainThreadWrites)
{
    InstanceIDMap map(1024);
    auto key = [](int i) { return -12 - 2 * i; };
    auto object = [](int i) { return reinterpret_cast<Object*>(static_cast<std::uintptr_t>(16 * (i + 1))); };
    for (int i = 0; i < 100; ++i)
        map.Insert(key(i), object(i), 0);
    for (int i = 0; i < 90; ++i)
        map.Erase(key(i));

    std::thread loading([&] { map.Insert(key(100), object(100), 0); }); // shrinks the table
    // Joining before the checks makes the outcome certain: the replacement has happened, and the
    // main thread has not written since.
    loading.join();
    EXPECT_LT(map.GetBucketCount(), 1024u);
    EXPECT_EQ(map.GetRetiredCount(), 1u) << "the replaced table is kept for lookups still inside it";
    // Covers the ten entries that survived the erasures and entry 100, which the other thread
    // added.
    for (int i = 90; i <= 100; ++i)
        EXPECT_EQ(map.Find(key(i)), object(i));

    map.Erase(key(90));
    EXPECT_EQ(map.GetRetiredCount(), 0u) << "the main thread's next write frees it";
    EXPECT_EQ(map.Find(key(90)), nullptr);
    EXPECT_EQ(map.Find(key(91)), object(91));
}

TEST(InstanceIDMap, MainThreadLookupsStayRightWhileAnotherThreadGrowsAndShrinksTheMap)
{
    InstanceIDMap map;
    // Only writers take this mutex. The lookups in the loop below go without it on purpose, since
    // lookups during a rebuild are what is being tested.
    std::mutex writers;
    const int kStable = -20000;
    {
        std::lock_guard<std::mutex> lock(writers);
        map.Insert(kStable, reinterpret_cast<Object*>(std::uintptr_t{64}), 0);
    }
    std::atomic<bool> done{false};
    std::thread churn(
        [&]
        {
            // Each round grows the table with 2000 entries and then empties it again. Shrinking
            // waits for an insertion, so it falls at the start of the next round, and the reader
            // meets replacements in both directions.
            for (int round = 0; round < 40; ++round)
            {
                for (int i = 0; i < 2000; ++i)
                {
                    std::lock_guard<std::mutex> lock(writers);
                    map.Insert(-30000 - 2 * i, reinterpret_cast<Object*>(std::uintptr_t{128}), 0);
                }
                for (int i = 0; i < 2000; ++i)
                {
                    std::lock_guard<std::mutex> lock(writers);
                    map.Erase(-30000 - 2 * i);
                }
            }
            done = true;
        });
    int wrong = 0;
    while (!done)
    {
        // The entry is never touched by the other thread, so any answer but 64, whether null or
        // the 128 of the changing entries, means the lookup read a table in a broken state.
        if (map.Find(kStable) != reinterpret_cast<Object*>(std::uintptr_t{64}))
            ++wrong;
    }
    churn.join();
    EXPECT_EQ(wrong, 0);
    std::lock_guard<std::mutex> lock(writers);
    // A write on the main thread frees the replaced tables that the other thread had to leave
    // behind.
    map.Insert(-4, nullptr, 0);
    EXPECT_EQ(map.GetRetiredCount(), 0u);
}

TEST(ClearInstanceIDsInMemory, ZeroesOnlyLoadedIDs)
{
    Object* object = ProduceObject<TestSettings>();
    int ids[] = {object->GetInstanceID(), 777777, 0};
    // The list mixes an ID in memory, one that no object has, and 0. The unknown ID has to stay,
    // so that a reference to something not loaded is not lost.
    ClearInstanceIDsInMemory(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 777777);
    DestroySingleObject(object);
}

TEST(InstanceIDs, OtherThreadsLookUpUnderTheLockAndLoadThroughTheLoadingThreadPath)
{
    FakePersistentStore store;
    store.loadable[6060] = TestSettings::kClassID;
    Object* live = ProduceObject<TestSettings>();
    Object* found = nullptr;
    Object* loaded = nullptr;
    // The thread only stores its results; they are read after the join, so neither pointer is
    // touched by two threads at once.
    std::thread worker(
        [&]
        {
            found = InstanceIDToObjectThreadSafe(live->GetInstanceID());
            loaded = InstanceIDToObjectThreadSafe(6060);
        });
    worker.join();
    EXPECT_EQ(found, live);
    ASSERT_NE(loaded, nullptr);
    // The store was asked for 6060 alone, so the live object was answered from memory.
    EXPECT_EQ(store.loadRequests, std::vector<int>{6060});
    DestroySingleObject(live);
    DestroySingleObject(loaded);
}

} // namespace Orvex
