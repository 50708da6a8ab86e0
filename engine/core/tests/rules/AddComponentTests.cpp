/*
 * Exercises the rules that decide whether a component may join a game object: which companions it
 * requires, which classes it conflicts with, and whether it may repeat. The first test reads the
 * rule tables directly, and the fixture tests then drive the same rules through AddComponent on
 * one game object named Ship. A request either appends the missing companions followed by the
 * component itself, or returns null with a message and leaves the component list as it was. Script
 * classes come from a fake bridge that each script test fills before adding, and the final test
 * covers creation from a list of names, where failures go to the console.
 */
#include "engine/core/internal/ComponentRequirements.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/tests/rules/ComponentRulesTestSupport.h"
#include "engine/core/tests/rules/RuleTestClasses.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace ruletest;

namespace
{
class AddComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { gameObject = &NewGameObject("Ship"); }
    void TearDown() override { DestroyHierarchy(*gameObject); }

    // Lists class IDs in component order, so comparing two results detects additions and removals
    // as well as a changed order.
    std::vector<int> ClassIDs() const
    {
        std::vector<int> ids;
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            ids.push_back(gameObject->GetComponentClassIDAtIndex(i));
        return ids;
    }
    Component* Add(int classID, ScriptClassHandle scriptClass = nullptr)
    {
        // The sentinel is restored on each call, which lets a test tell "no error written" from a
        // message left over by an earlier add.
        error = "unchanged";
        return AddComponent(*gameObject, classID, scriptClass, &error);
    }

    GameObject* gameObject = nullptr;
    std::string error;
};
} // namespace

TEST(ComponentRequirementTables, RulesHoldForDerivedClassesAndAreSorted)
{
    EXPECT_EQ(GetRequiredComponentClasses(kMeshRendererClassID), std::vector<int>{kTransformClassID})
        << "the Renderer rule reaches MeshRenderer";
    // The vectors are compared element by element, so these expectations also pin the order in
    // which the tables return their classes.
    EXPECT_EQ(GetRequiredComponentClasses(HingeJoint2D::kClassID),
              (std::vector<int>{kTransformClassID, kRigidbody2DClassID}));
    EXPECT_EQ(GetRequiredComponentClasses(AudioLowPassFilter::kClassID), std::vector<int>{kAudioBehaviourClassID});
    EXPECT_EQ(GetConflictingComponentClasses(kRigidbody2DClassID),
              (std::vector<int>{kRigidbodyClassID, kColliderClassID, Joint::kClassID}))
        << "ConstantForce is not registered, so its rule does nothing";
    EXPECT_TRUE(GetRequiredComponentClasses(kTransformClassID).empty());
    EXPECT_TRUE(AllowsMultipleComponents(kBoxColliderClassID));
    EXPECT_FALSE(AllowsMultipleComponents(kColliderClassID)) << "membership is by exact class";
}

TEST_F(AddComponentTest, MissingCompanionsAreCreatedFirstAndTheRequestedComponentReturned)
{
    std::vector<std::string> events;
    Component* joint = Add(HingeJoint2D::kClassID);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetClassID(), HingeJoint2D::kClassID);
    // Ship began with its Transform alone. The hinge needs a Transform and a Rigidbody2D, so only
    // the body is created, and it lands before the joint that depends on it.
    EXPECT_EQ(ClassIDs(), (std::vector<int>{kTransformClassID, kRigidbody2DClassID, HingeJoint2D::kClassID}));
    EXPECT_EQ(error, "unchanged") << "success writes no error";
    EXPECT_EQ(joint->GetGameObjectPtr(), gameObject);
}

TEST_F(AddComponentTest, RefusalsLeaveTheGameObjectUnchanged)
{
    struct Case
    {
        const char* what;
        // Components added before the request under test; each of these adds has to succeed.
        std::vector<int> existing;
        int requested;
        const char* message;
    };
    // In the conflict case the rule names Collider while Ship holds a BoxCollider, so the match
    // works through the base class and the message reports the concrete class that was found.
    const Case cases[] = {
        {"not a component",
         {},
         kMaterialClassID,
         "Can't add component because 'Material' is not derived from Component."},
        {"second single-instance",
         {kMeshRendererClassID},
         kMeshRendererClassID,
         "Can't add component 'MeshRenderer' to Ship because such a component is already added to the game object!"},
        {"existing conflict",
         {kBoxColliderClassID},
         kRigidbody2DClassID,
         "Can't add component 'Rigidbody2D' to Ship because it conflicts with the existing 'BoxCollider' derived "
         "component!"},
        {"abstract",
         {},
         kColliderClassID,
         "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from "
         "'Collider' instead."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int classID : c.existing)
            ASSERT_NE(Add(classID), nullptr);
        const std::vector<int> before = ClassIDs();
        EXPECT_EQ(Add(c.requested), nullptr);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(ClassIDs(), before);
        // Strips Ship back to its Transform at index 0 so the next case starts fresh. With a
        // Transform and a BoxCollider the count is 2, index 1 is removed, and the loop ends at 1.
        // The pointer is fetched before the removal because the slot can't be used to reach the
        // component afterwards.
        while (gameObject->GetComponentCount() > 1)
        {
            Component* last = gameObject->GetComponentAtIndex(gameObject->GetComponentCount() - 1);
            gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
            DestroySingleObject(last);
        }
    }
}

TEST_F(AddComponentTest, MultipleInstancesAreCountedPerRequestedClass)
{
    ASSERT_NE(Add(kSphereColliderClassID), nullptr);
    EXPECT_NE(Add(kBoxColliderClassID), nullptr) << "a sphere collider does not block a box collider";
    EXPECT_NE(Add(kBoxColliderClassID), nullptr) << "box colliders may repeat";
    // Counting by the base class takes in both kinds: one sphere plus two boxes gives 3.
    EXPECT_EQ(gameObject->CountDerivedComponents(kColliderClassID), 3);
}

TEST_F(AddComponentTest, APendingClassConflictsWithARequiredOne)
{
    // A script that requires both a 2D body and a 3D collider: the chain adds the 2D body first.
    FakeScriptBridge bridge;
    bridge.AddEngineClass("Rigidbody2D", kRigidbody2DClassID);
    bridge.AddEngineClass("Rigidbody", kRigidbodyClassID);
    FakeScriptClass& script = bridge.AddClass("Vehicle");
    // The order matters to the expected message: Rigidbody2D is accepted first, so Rigidbody is
    // the class that gets refused.
    script.required = {&bridge.classes["Rigidbody2D"], &bridge.classes["Rigidbody"]};

    EXPECT_EQ(Add(kMonoBehaviourClassID, &script), nullptr);
    EXPECT_EQ(error,
              "Can't add component 'Rigidbody' to Ship because it conflicts with the 'Rigidbody2D' derived component!");
    // The 2D body was accepted earlier in the chain, yet it must not stay behind when a later
    // requirement fails. The whole request succeeds or nothing is added.
    EXPECT_EQ(ClassIDs(), std::vector<int>{kTransformClassID});
}

TEST_F(AddComponentTest, ScriptRequirementsAddEngineClassesAndScripts)
{
    FakeScriptBridge bridge;
    bridge.AddEngineClass("Light", kLightClassID);
    FakeScriptClass& helper = bridge.AddClass("Helper");
    FakeScriptClass& script = bridge.AddClass("Lamp");
    // The null entry in the middle is skipped, and the requirement after it is still honoured.
    script.required = {&bridge.classes["Light"], nullptr, &helper};

    Component* lamp = Add(kMonoBehaviourClassID, &script);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(ClassIDs(),
              (std::vector<int>{kTransformClassID, kLightClassID, kMonoBehaviourClassID, kMonoBehaviourClassID}));
    // Both scripts share the MonoBehaviour class ID, so only the script class shows that Helper at
    // index 2 was created before Lamp at index 3.
    EXPECT_EQ(GetBehaviourScriptClass(*gameObject->GetComponentAtIndex(2)), &helper);
    EXPECT_EQ(GetBehaviourScriptClass(*lamp), &script);

    // Already satisfied: nothing more is added.
    FakeScriptClass& second = bridge.AddClass("Dimmer");
    second.required = {&bridge.classes["Light"], &helper};
    ASSERT_NE(Add(kMonoBehaviourClassID, &second), nullptr);
    // The four components from before plus Dimmer make 5; the existing Light and Helper satisfy
    // its requirements.
    EXPECT_EQ(gameObject->GetComponentCount(), 5);
}

TEST_F(AddComponentTest, ScriptRulesRefuseWithTheirMessages)
{
    FakeScriptBridge bridge;
    FakeScriptClass& single = bridge.AddClass("Controller");
    // Pointing a class at itself limits a game object to one Controller, and classes derived from
    // it count towards that limit.
    single.disallowing = &single;
    FakeScriptClass& derived = bridge.AddClass("CarController", &single);
    FakeScriptClass& broken = bridge.AddClass("Broken");
    broken.typeCode = -4;
    FakeScriptClass& needsAbstract = bridge.AddClass("NeedsCollider");
    bridge.AddEngineClass("Collider", kColliderClassID);
    needsAbstract.required = {&bridge.classes["Collider"]};

    EXPECT_EQ(Add(kMonoBehaviourClassID, &broken), nullptr);
    EXPECT_EQ(error, "Can't add script behaviour Broken. The script class can't be abstract!");

    ASSERT_NE(Add(kMonoBehaviourClassID, &derived), nullptr);
    EXPECT_EQ(Add(kMonoBehaviourClassID, &single), nullptr);
    // The second sentence of the message appears because the component found, CarController,
    // differs from the class that sets the limit. The Solo case below, where both are the same
    // class, gets the first sentence alone.
    EXPECT_EQ(error, "Can't add 'Controller' to Ship because a 'CarController' is already added to the game object!\n"
                     "A GameObject can only contain one 'Controller' component");
    // Only Controller was given the limit in this test, so a second CarController is refused by
    // way of its parent class.
    EXPECT_EQ(Add(kMonoBehaviourClassID, &derived), nullptr);

    FakeScriptClass& solo = bridge.AddClass("Solo");
    solo.disallowing = &solo;
    ASSERT_NE(Add(kMonoBehaviourClassID, &solo), nullptr);
    EXPECT_EQ(Add(kMonoBehaviourClassID, &solo), nullptr);
    EXPECT_EQ(error, "Can't add 'Solo' to Ship because a 'Solo' is already added to the game object!");

    // A required abstract class can't be created on the script's behalf, so the add fails and the
    // message names concrete classes the user can add first.
    EXPECT_EQ(Add(kMonoBehaviourClassID, &needsAbstract), nullptr);
    EXPECT_EQ(error, "Adding component failed. Add required component of type 'BoxCollider' or 'SphereCollider' to the "
                     "game object 'Ship' first.");
}

TEST_F(AddComponentTest, ASecondTransformIsRefusedWhenAddedUnchecked)
{
    std::string message;
    // Even the unchecked path keeps the rule of one Transform per game object, with its own
    // wording for the refusal.
    EXPECT_EQ(AddComponentUnchecked(*gameObject, kTransformClassID, nullptr, &message), nullptr);
    EXPECT_EQ(message, "Can't add a Transform component because one is already added.");
}

TEST_F(AddComponentTest, AddingByName)
{
    Component* light = AddComponentByName(*gameObject, "OrvexEngine.Light", &error);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetClassID(), kLightClassID);
    EXPECT_TRUE(light->IsActiveInHierarchy());

    EXPECT_EQ(AddComponentByName(*gameObject, "Warp", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Warp' doesn't exist!");
    // The class is found here, unlike Warp, so the refusal is about its kind and not about a
    // missing name.
    EXPECT_EQ(AddComponentByName(*gameObject, "OrvexEngine.Material", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Material' is not derived from Component.");

    // From here on a name can also resolve to a script class; Lap is no engine class and is found
    // through the bridge.
    FakeScriptBridge bridge;
    FakeScriptClass& script = bridge.AddClass("Lap");
    Component* lap = AddComponentByName(*gameObject, "Lap", &error);
    ASSERT_NE(lap, nullptr);
    EXPECT_EQ(GetBehaviourScriptClass(*lap), &script);
}

TEST(CreateGameObject, AddsTheNamedComponentsAndLogsFailures)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    // The null pointer ends the variable-length name list and must not be left out. A name that
    // fails does not stop the ones after it: the unknown class and the repeated MeshRenderer each
    // log one entry, leaving a Transform and one MeshRenderer.
    GameObject& created = CreateGameObject("Pit", "Transform", "MeshRenderer", "Nothing", "MeshRenderer", nullptr);
    EXPECT_STREQ(created.GetName(), "Pit");
    EXPECT_TRUE(created.IsActiveInHierarchy());
    ASSERT_EQ(created.GetComponentCount(), 2);
    EXPECT_EQ(created.GetComponentClassIDAtIndex(1), kMeshRendererClassID);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.EntriesContaining("Can't add component because class 'Nothing' doesn't exist!"), 1u);
    EXPECT_EQ(log.EntriesContaining("such a component is already added"), 1u);
    DestroyHierarchy(created);

    GameObject& hidden = CreateGameObjectWithHideFlags("Hidden", false, 1, "Light", nullptr);
    EXPECT_FALSE(hidden.IsActive());
    EXPECT_EQ(hidden.GetHideFlags(), 1);
    ASSERT_EQ(hidden.GetComponentCount(), 2) << "the light brought its Transform";
    // The hide flags passed for the game object reach its components too.
    EXPECT_EQ(hidden.GetComponentAtIndex(1)->GetHideFlags(), 1);
    DestroyHierarchy(hidden);
}

} // namespace Orvex
