/*
 * Checks how game objects and components are looked up: by tag, by class through children and
 * parents, by script class, and as the targets of a broadcast message, along with the display
 * strings made for them. Each test builds its own objects and destroys them at the end, because
 * tag and main camera lookups search the active objects as a whole and leftovers would change
 * later results. The script and tag-name cases replace global hooks and put the defaults back.
 */
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObjectQueries.h"
#include "engine/core/scene/TagManager.h"
#include "engine/core/tests/rules/ComponentRulesTestSupport.h"
#include "engine/core/tests/rules/RuleTestClasses.h"

#include <gtest/gtest.h>

namespace Orvex
{
using namespace ruletest;

namespace
{
// Creates the object inactive, so that the test decides the activation order, and sets the
// camera's enabled state before that.
GameObject& Tagged(const char* name, int tag, bool withCamera, bool cameraEnabled = true)
{
    GameObject& gameObject = NewGameObject(name, nullptr, false);
    gameObject.SetTag(static_cast<std::uint16_t>(tag));
    if (withCamera)
        static_cast<Behaviour*>(AddComponent(gameObject, kCameraClassID))->SetEnabled(cameraEnabled);
    return gameObject;
}
} // namespace

TEST(GameObjectQueries, TagsAndTheMainCameraFollowActivationOrder)
{
    GameObject& disabled = Tagged("Disabled", kMainCameraTag, true, false);
    GameObject& second = Tagged("Second", kMainCameraTag, true);
    GameObject& first = Tagged("First", kMainCameraTag, true);
    GameObject& bare = Tagged("Bare", kMainCameraTag, false);
    GameObject& untagged = Tagged("Untagged", 0, true);
    // Differs from the creation order on purpose: Second was created before First but is activated
    // after it, so the results below can tell the two orders apart.
    for (GameObject* gameObject : {&bare, &disabled, &first, &second, &untagged})
        gameObject->Activate();

    EXPECT_EQ(FindGameObjectWithTag(kMainCameraTag), &bare);
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr) << "untagged objects live in the other list";
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(kMainCameraTag, found);
    EXPECT_EQ(found, (std::vector<GameObject*>{&bare, &disabled, &first, &second}));
    ASSERT_NE(FindMainCamera(), nullptr);
    // Bare comes first but has no camera, and Disabled has its camera switched off, so First is
    // the earliest that qualifies.
    EXPECT_EQ(&FindMainCamera()->GetGameObject(), &first);

    first.Deactivate(kDeactivateNormal);
    // With First inactive the choice moves on to Second. The untagged object's camera is enabled
    // too but is not taken.
    EXPECT_EQ(&FindMainCamera()->GetGameObject(), &second);
    for (GameObject* gameObject : {&bare, &disabled, &first, &second, &untagged})
        DestroyObjectHighLevel(gameObject);
    EXPECT_EQ(FindMainCamera(), nullptr);
}

TEST(GameObjectQueries, ComponentsInChildrenAndParents)
{
    // The root starts inactive while its children are active themselves, which sets up the first
    // check.
    GameObject& root = NewGameObject("root", nullptr, false);
    GameObject& a = NewGameObject("a", root.QueryTransform());
    GameObject& a1 = NewGameObject("a1", a.QueryTransform());
    GameObject& b = NewGameObject("b", root.QueryTransform());
    Component* rootLight = AddComponent(root, kLightClassID);
    Component* a1Light = AddComponent(a1, kLightClassID);
    Component* bCamera = AddComponent(b, kCameraClassID);

    std::vector<Component*> found;
    CollectComponentsInChildren(root, false, kBehaviourClassID, found);
    EXPECT_TRUE(found.empty()) << "an inactive root gives nothing, even with active children";
    CollectComponentsInChildren(root, true, kBehaviourClassID, found);
    EXPECT_EQ(found, (std::vector<Component*>{rootLight, a1Light, bCamera})) << "pre-order, derived classes";
    // Emptied between queries, so each comparison sees the results of one call.
    found.clear();
    root.Activate();
    // Hides a1 along with its parent, so the light on a1 drops out although a1 was not switched
    // off itself.
    a.Deactivate(kDeactivateNormal);
    CollectComponentsInChildren(root, false, kBehaviourClassID, found);
    EXPECT_EQ(found, (std::vector<Component*>{rootLight, bCamera}));
    found.clear();
    // Asks for the light class, so b's camera is left out although both are behaviours. The light
    // under the inactive a is back.
    CollectComponentsOfClassInHierarchy(root, kLightClassID, found);
    EXPECT_EQ(found, (std::vector<Component*>{rootLight, a1Light})) << "active or not, exact class";

    EXPECT_EQ(FindComponentInParents(a1, kLightClassID), a1Light) << "its own component first";
    DestroyObjectHighLevel(a1Light);
    // Without its own light, a1's search climbs past a, which has none and is inactive, up to the
    // root.
    EXPECT_EQ(FindComponentInParents(a1, kLightClassID), rootLight);
    EXPECT_EQ(FindComponentInParents(a1, kCameraClassID), nullptr);
    DestroyObjectHighLevel(&root);
}

TEST(GameObjectQueries, ScriptComponentsAreFoundByClassWhenTheyHaveAPeer)
{
    FakeScriptBridge bridge;
    FakeScriptClass& vehicle = bridge.AddClass("Vehicle");
    FakeScriptClass& car = bridge.AddClass("Car", &vehicle);
    car.nameSpace = "Race";
    GameObject& gameObject = NewGameObject("Car");
    Component* script = AddComponent(gameObject, kMonoBehaviourClassID, &car);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kMonoBehaviourClassID, &vehicle), nullptr) << "no managed peer";
    // The address of a local int plays the managed peer; the test needs just a non-null pointer.
    int peer = 0;
    script->SetCachedScriptingObject(&peer);
    // Asked for Vehicle and given the Car component, so a derived script class matches its base.
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kMonoBehaviourClassID, &vehicle), script);
    // A script component needs a script class to match, while a built-in class, as in the next
    // check, is found by its ID alone.
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kMonoBehaviourClassID, nullptr), nullptr);
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kTransformClassID, nullptr), gameObject.QueryTransform());
    // The first Car is the game object's name; the part in brackets is the script class with its
    // namespace.
    EXPECT_EQ(GetObjectDisplayString(script), "Car (Race.Car)");
    EXPECT_EQ(GetComponentDisplayName(*script), "Car (Script)");
    EXPECT_EQ(ToMonoBehaviour(script), script);
    EXPECT_EQ(ToMonoBehaviour(&gameObject), nullptr);
    // Taken away before destruction, so the component is not deleted while it holds the address of
    // a local.
    script->SetCachedScriptingObject(nullptr);
    DestroyObjectHighLevel(&gameObject);
}

TEST(GameObjectQueries, DisplayStrings)
{
    GameObject& lamp = NewGameObject("Lamp");
    Component* light = AddComponent(lamp, kLightClassID);
    // No bridge is installed in this test, so the namespace does not come from the fake classes.
    EXPECT_EQ(GetObjectDisplayString(light), "Lamp (OrvexEngine.Light)");
    EXPECT_EQ(GetObjectDisplayString(nullptr), "null");
    EXPECT_EQ(GetComponentDisplayName(*light), "Light");
    DestroyObjectHighLevel(&lamp);
}

TEST(GameObjectQueries, BroadcastSkipsGameObjectsDeactivatedByEarlierHandlers)
{
    GameObject& first = NewGameObject("first");
    GameObject& second = NewGameObject("second");
    GameObject& inactive = NewGameObject("inactive", nullptr, false);
    for (GameObject* gameObject : {&first, &second, &inactive})
        AddNew<RecordingComponent>(*gameObject).m_Tag = gameObject->GetName();
    // Whichever handler runs first deactivates the other game object, which is then skipped.
    auto recorder = [](GameObject& gameObject)
    { return static_cast<RecordingComponent*>(gameObject.GetComponentAtIndex(1)); };
    // The two handlers switch off each other's game object, so the test does not depend on which
    // one is reached first.
    recorder(first)->m_OnAdded = [&](RecordingComponent&) { second.Deactivate(kDeactivateNormal); };
    recorder(second)->m_OnAdded = [&](RecordingComponent&) { first.Deactivate(kDeactivateNormal); };
    // Drops what was recorded during set-up, so the counts below cover the broadcast alone.
    EventLog().clear();
    MessageData data = MessageData::ObjectOf(recorder(first), kComponentClassID);
    SendMessageToActiveGameObjects(kDidAddComponent, data);
    // One handler ran: the first one reached switched the other off before its turn.
    EXPECT_EQ(EventsStartingWith("added").size(), 1u);
    EXPECT_EQ(EventsStartingWith("added inactive").size(), 0u);
    for (GameObject* gameObject : {&first, &second, &inactive})
        DestroyObjectHighLevel(gameObject);
}

TEST(GameObjectQueries, UnknownTagNamesRaise)
{
    struct Raised
    {
        std::string message;
    };
    // Starts from the default tags, so tags defined elsewhere cannot affect the lookups.
    ResetTagsAndLayers();
    EXPECT_EQ(StringToTagOrRaise("MainCamera"), kMainCameraTag);
    // Throws a type local to this test, so control leaves the function as it would on a raised
    // script exception and the catch cannot take some other error for it.
    GetScriptComponentHooks().raiseOrvexException = [](const std::string& message) { throw Raised{message}; };
    try
    {
        StringToTagOrRaise("Pitlane");
        // Reached when the call returns normally, which would otherwise let the test pass without
        // a check.
        ADD_FAILURE() << "an unknown tag raises";
    }
    catch (const Raised& raised)
    {
        EXPECT_EQ(raised.message, "Tag: Pitlane is not defined!");
    }
    // The hook table is global, so the throwing hook must not stay in place for later tests.
    GetScriptComponentHooks() = ScriptComponentHooks{};
}

} // namespace Orvex
