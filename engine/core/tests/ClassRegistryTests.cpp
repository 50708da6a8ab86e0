/*
 * Checks what the class registry answers about derivation, names, base classes and derived
 * classes, and what a second registration under the same ID does. The tests read the registry
 * through static Object functions, so they share one set of records. A test that registers
 * something must therefore not change the answers the others rely on. The two kinds of duplicate
 * behave in opposite ways: a new callback record replaces the old one, while a new class record is
 * ignored.
 */
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
TEST(ClassDerivation, AnsweredFromTheMatrixForTheFixedIDs)
{
    struct Case
    {
        int derived;
        int base;
        bool expected;
    };
    // The pairs cover a direct base, a base several steps up, unrelated classes and the reversed
    // direction. A game object derives from kEditorExtensionClassID but is not a component.
    const Case cases[] = {
        {kGameObjectClassID, kEditorExtensionClassID, true}, {kGameObjectClassID, kObjectClassID, true},
        {kGameObjectClassID, kComponentClassID, false},      {kTransformClassID, kComponentClassID, true},
        {kBehaviourClassID, kComponentClassID, true},        {kMonoBehaviourClassID, kBehaviourClassID, true},
        {kMonoBehaviourClassID, kComponentClassID, true},    {kMonoBehaviourClassID, kTransformClassID, false},
        {kTransformClassID, kBehaviourClassID, false},       {kRectTransformClassID, kTransformClassID, true},
        {kComponentClassID, kTransformClassID, false},       {kObjectClassID, kGameObjectClassID, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.derived, c.base), c.expected) << c.derived << " from " << c.base;

    std::vector<int> all;
    Object::FindAllDerivedClasses(kObjectClassID, all, false);
    for (int classID : all)
    {
        // Derivation includes the class itself, so a caller that needs a strict subclass has to
        // compare the two IDs as well.
        EXPECT_TRUE(Object::IsDerivedFromClassID(classID, classID));
        EXPECT_TRUE(Object::IsDerivedFromClassID(classID, kObjectClassID));
    }
}

TEST(ClassRegistry, NamesAndBases)
{
    EXPECT_EQ(Object::StringToClassID("Transform"), kTransformClassID);
    // Names are matched with case, and an unknown name gives kUndefinedClassID.
    EXPECT_EQ(Object::StringToClassID("transform"), kUndefinedClassID);
    EXPECT_EQ(Object::StringToClassID("HingeJoint"), kUndefinedClassID);
    EXPECT_EQ(Object::ClassIDToString(kGameObjectClassID), "GameObject");
    EXPECT_EQ(Object::ClassIDToString(7), "");
    EXPECT_EQ(Object::GetSuperClassID(kTransformClassID), kComponentClassID);
    // The root class is its own base, so a loop that climbs the bases must stop at kObjectClassID
    // instead of waiting for an undefined ID. An ID without a class, such as 7, also answers with
    // the root.
    EXPECT_EQ(Object::GetSuperClassID(kObjectClassID), kObjectClassID);
    EXPECT_EQ(Object::GetSuperClassID(7), kObjectClassID);
    const ClassRTTI* transform = Object::ClassIDToRTTI(kTransformClassID);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->instanceSize, static_cast<int>(sizeof(Transform)));
    EXPECT_FALSE(transform->isAbstract);
    EXPECT_TRUE(Object::ClassIDToRTTI(kBehaviourClassID)->isAbstract);
}

TEST(ClassRegistry, FindAllDerivedClassesInAscendingOrder)
{
    std::vector<int> concrete;
    // With true, abstract classes are left out: kBehaviourClassID is missing here although
    // kMonoBehaviourClassID, which derives from it, is listed. The start class is part of the
    // result when it qualifies.
    Object::FindAllDerivedClasses(kComponentClassID, concrete, true);
    EXPECT_EQ(concrete, (std::vector<int>{kComponentClassID, kTransformClassID, kMonoBehaviourClassID, 201, 202,
                                          kRectTransformClassID}));
    std::vector<int> all;
    Object::FindAllDerivedClasses(kBehaviourClassID, all, false);
    EXPECT_EQ(all, (std::vector<int>{kBehaviourClassID, kMonoBehaviourClassID}));
}

TEST(ClassRegistry, SecondCallbackRecordIsReportedAndReplacesTheFirst)
{
    // Static storage lets the lambdas below use the counter without capturing it, which they need
    // to convert to plain function pointers.
    static int calls = 0;
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    RegisterClassCallbacks(
        233, nullptr, [] { calls += 1; }, nullptr, nullptr);
    RegisterClassCallbacks(
        233, nullptr, [] { calls += 10; }, nullptr, nullptr);
    EXPECT_EQ(log.EntriesContaining("ClassID: 233 is already registered. ClassID's have to be unique"), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
    // This is a third record for 233, so it is reported as well and the log grows to two entries.
    RegisterClassCallbacks(233, nullptr, nullptr, nullptr, nullptr); // leave no initialise callback behind
    EXPECT_EQ(log.Entries().size(), 2u);
    // The callbacks would add 1 or 10; the sum of 0 shows that registering runs neither of them.
    EXPECT_EQ(calls, 0);
}

TEST(ClassRegistry, RegisteringAClassTwiceKeepsTheFirstRecord)
{
    Object::RegisterClass(kTransformClassID, kObjectClassID, "Impostor", 4, nullptr, true);
    EXPECT_EQ(Object::ClassIDToString(kTransformClassID), "Transform");
    // The refused name can't be looked up either, so the second registration leaves no trace in
    // the name lookup.
    EXPECT_EQ(Object::StringToClassID("Impostor"), kUndefinedClassID);
}

} // namespace Orvex
