/*
 * Checks which destruction requests are refused, what they log, and in which order the accepted
 * ones delete objects. Most cases build a small hierarchy under the fixture's ship, call one of
 * the destroy functions, then compare the captured console entries and ask by instance ID whether
 * the objects still exist. IDs are used because a pointer to a deleted object can no longer be
 * read, so they must be taken before the destruction. Deletion order comes from event callbacks
 * that append to one shared list, which the fixture empties before each test.
 */
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/tests/rules/ComponentRulesTestSupport.h"
#include "engine/core/tests/rules/RuleTestClasses.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
using namespace ruletest;

namespace
{
const char kMultipleTimes[] =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
const char kMidActivation[] = "Cannot destroy GameObject while it is being activated or deactivated.";

template <class T>
T& Add(GameObject& gameObject)
{
    std::string error;
    Component* component = AddComponent(gameObject, T::kClassID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return *static_cast<T*>(component);
}

// Looks in the loaded objects and loads nothing, so a deleted object cannot be brought back by the
// question.
bool Alive(int instanceID)
{
    return InstanceIDToObjectNoLoad(instanceID) != nullptr;
}

// Records the order in which objects are deleted.
std::vector<int>& Deleted()
{
    static std::vector<int> deleted;
    return deleted;
}

// Runs while the sender can still be read, so its ID is taken here and the pointer is not kept.
void RecordDeletion(void*, Object* sender, int)
{
    Deleted().push_back(sender->GetInstanceID());
}

// Gives each test a fresh ship and a console capture. Tests may destroy the ship themselves;
// TearDown looks it up by ID and cleans up what is left.
class DestroyRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Deleted().clear();
        ship = &NewGameObject("Ship");
    }
    void TearDown() override
    {
        // The flag outlives a test, and the test that forbids immediate destruction leaves it on,
        // so it is cleared before the clean-up. TearDown also runs after a failed ASSERT.
        SetDisableImmediateDestruction(false);
        if (Alive(shipID()))
            DestroyHierarchy(*ship);
    }
    // Reads the ID from the ship once and keeps it; zero means not read yet. A test that destroys
    // the ship must call this first, or the read would go through a dangling pointer.
    int shipID() const { return shipInstanceID ? shipInstanceID : (shipInstanceID = ship->GetInstanceID()); }

    GameObject* ship = nullptr;
    mutable int shipInstanceID = 0;
    engine_test::ConsoleCapture log{engine_test::LogEntries::kCollect};
};
} // namespace

TEST_F(DestroyRulesTest, TransformAndRectTransformAreNotDestroyedAlone)
{
    // Called for its side effect: it stores the ID while the ship is alive.
    shipID();
    Transform* transform = ship->QueryTransform();
    DestroyObjectHighLevel(transform, false);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(
        log.Entries()[0].message,
        "Can't destroy Transform component of 'Ship'. If you want to destroy the game object, please call 'Destroy' "
        "on the game object instead. Destroying the transform component is not allowed.");
    // The entry points at the transform, not at the game object named in the text.
    EXPECT_EQ(log.Entries()[0].instanceID, transform->GetInstanceID());
    EXPECT_EQ(ship->QueryTransform(), transform);

    GameObject& panel = NewGameObject("Panel");
    const int panelID = panel.GetInstanceID();
    Component* rect = AddComponentUnchecked(panel, kRectTransformClassID, nullptr, nullptr);
    ASSERT_NE(rect, nullptr);
    log.Clear();
    DestroyObjectHighLevel(rect, true);
    EXPECT_EQ(log.EntriesContaining("Can't destroy RectTransform component of 'Panel'."), 1u) << "even when forced";
    EXPECT_TRUE(Alive(rect->GetInstanceID()));
    // The transform that could not go alone goes with its game object.
    DestroyObjectHighLevel(&panel);
    EXPECT_FALSE(Alive(panelID));
}

TEST_F(DestroyRulesTest, ComponentsOthersDependOnStay)
{
    Rigidbody& body = Add<Rigidbody>(*ship);
    // The joint needs a Rigidbody on the same game object, so the body added above is now held in
    // place.
    Add<HingeJoint>(*ship);
    DestroyObjectHighLevel(&body);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Can't remove Rigidbody because HingeJoint depends on it");
    EXPECT_TRUE(Alive(body.GetInstanceID()));

    // A requirement on a base class does not hold back a derived component.
    AudioSource& source = Add<AudioSource>(*ship);
    Add<AudioLowPassFilter>(*ship);
    const int sourceID = source.GetInstanceID();
    log.Clear();
    DestroyObjectHighLevel(&source);
    // Unlike the joint case, nothing is logged and the source goes, although the filter is still
    // on the ship.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(Alive(sourceID));
    EXPECT_EQ(ship->CountDerivedComponents(kAudioSourceClassID), 0);
}

TEST_F(DestroyRulesTest, AScriptRequiredByAnotherGoesWhenASecondOfItsClassRemains)
{
    // Local to the test body, so the bridge is gone, and the default hooks are back, when TearDown
    // destroys the ship.
    FakeScriptBridge bridge;
    FakeScriptClass& engine = bridge.AddClass("Engine");
    FakeScriptClass& car = bridge.AddClass("Car");
    car.required = {&engine};
    std::string error;
    // Adding Car alone brings in the Engine it requires. Engine is placed ahead of Car: the
    // transform is at index 0, Engine at index 1.
    ASSERT_NE(AddComponent(*ship, kMonoBehaviourClassID, &car, &error), nullptr) << error;
    Component* firstEngine = ship->GetComponentAtIndex(1);
    ASSERT_EQ(GetBehaviourScriptClass(*firstEngine), &engine);

    // Asks without destroying, so the same component can be asked about again below.
    EXPECT_FALSE(CanRemoveComponent(*firstEngine, &error));
    EXPECT_EQ(error, "Can't remove Engine (Script) because Car (Script) depends on it");

    Component* secondEngine = AddComponent(*ship, kMonoBehaviourClassID, &engine, &error);
    ASSERT_NE(secondEngine, nullptr) << error;
    // Either Engine satisfies Car. With two present, removing the first still leaves one, and the
    // text of the earlier refusal is gone from the error string.
    EXPECT_TRUE(CanRemoveComponent(*firstEngine, &error));
    EXPECT_TRUE(error.empty());
}

TEST_F(DestroyRulesTest, AHierarchyIsDeletedChildrenFirstComponentsBeforeTheirGameObject)
{
    shipID();
    Transform* root = ship->QueryTransform();
    std::vector<GameObject*> children;
    for (const char* name : {"a", "b", "c"})
        children.push_back(&NewGameObject(name, root));
    // Gives b a second component, so the order within one game object is checked as well.
    Add<Light>(*children[1]);
    GameObject& grandChild = NewGameObject("b1", children[1]->QueryTransform());

    // Gathers what will be watched. The order here does not matter, since it just decides where
    // callbacks are attached.
    std::vector<Object*> objects;
    for (GameObject* gameObject : {ship, children[0], children[1], &grandChild, children[2]})
    {
        objects.push_back(gameObject);
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            objects.push_back(gameObject->GetComponentAtIndex(i));
    }
    auto idOf = [](Object* object) { return object->GetInstanceID(); };
    // Built before the destruction, while the objects can be read. For b it holds b1's entries
    // first, then b's transform, b's light and b itself.
    std::vector<int> expected;
    // a, b1, b, c, then the ship: each game object's components before it.
    for (GameObject* gameObject : {children[0], &grandChild, children[1], children[2], ship})
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            expected.push_back(idOf(gameObject->GetComponentAtIndex(i)));
        expected.push_back(idOf(gameObject));
    }
    // Each object reports its own deletion, so a missing, repeated or misplaced one makes the
    // lists differ.
    for (Object* object : objects)
        AddEventCallback(*object, &RecordDeletion, nullptr);

    DestroyObjectHighLevel(ship);
    EXPECT_EQ(Deleted(), expected);
    EXPECT_EQ(log.Entries().size(), 0u);
    for (int instanceID : expected)
        EXPECT_FALSE(Alive(instanceID));
}

TEST_F(DestroyRulesTest, DestroyingAgainFromWillDestroyIsRefused)
{
    shipID();
    Referencer& referencer = Add<Referencer>(*ship);
    // Runs from WillDestroyComponent, so the second request for the ship arrives while the first
    // is still at work.
    referencer.m_OnWillDestroy = [this] { DestroyObjectHighLevel(ship); };
    DestroyObjectHighLevel(ship);
    // The inner call logs once and returns; the outer one then finishes, so the ship is gone in
    // the end.
    EXPECT_EQ(log.EntriesContaining(kMultipleTimes), 1u);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(Alive(shipID()));
}

TEST_F(DestroyRulesTest, NothingIsDestroyedImmediatelyWhileForbiddenExceptAssets)
{
    shipID();
    Light& light = Add<Light>(*ship);
    Texture* texture = ProduceObject<Texture>();
    const int textureID = texture->GetInstanceID();
    // Stays on to the end of the test, so the bundle below is tried under it too.
    SetDisableImmediateDestruction(true);

    DestroyObjectHighLevel(&light);
    DestroyObjectHighLevel(ship);
    // Neither a component nor a game object, so it is deleted at once and adds no entry to the two
    // above.
    DestroyObjectHighLevel(texture);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message,
              "Destroying components immediately is not permitted during physics "
              "trigger/contact, animation event callbacks or OnValidate. You must use Destroy "
              "instead.");
    EXPECT_EQ(log.Entries()[1].message,
              "Destroying GameObjects immediately is not permitted during physics "
              "trigger/contact, animation event callbacks or OnValidate. You must use Destroy "
              "instead.");
    EXPECT_TRUE(Alive(light.GetInstanceID()));
    EXPECT_TRUE(Alive(shipID()));
    EXPECT_FALSE(Alive(textureID));

    AssetBundle* bundle = ProduceObject<AssetBundle>();
    DestroyObjectHighLevel(bundle);
    EXPECT_EQ(log.EntriesContaining("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle"),
              1u);
    // The high-level call refused the bundle, so the test frees it through the lower-level one.
    DestroySingleObject(bundle);
}

TEST_F(DestroyRulesTest, GameObjectsMidActivationAreRefused)
{
    shipID();
    GameObject& child = NewGameObject("child", ship->QueryTransform());
    RecordingComponent& recorder = AddNew<RecordingComponent>(child);
    // Called from inside SetActive(false), when the child is in the middle of deactivation. Both
    // requests, one for the game object and one for a component on it, must be turned down.
    recorder.m_OnDeactivate = [&]
    {
        DestroyObjectHighLevel(&child);
        // The child has no children, so the condition picks the recorder.
        DestroyObjectHighLevel(child.QueryTransform()->GetChildrenCount() ? nullptr : &recorder);
    };
    child.SetActive(false);
    EXPECT_EQ(log.EntriesContaining(kMidActivation), 1u);
    EXPECT_EQ(log.EntriesContaining("Cannot destroy Component while GameObject is being activated or deactivated."),
              1u);
    EXPECT_TRUE(Alive(child.GetInstanceID()));
}

// A game object mid-activation inside a hierarchy survives, detached; its descendants, which the
// first count skipped, are still collected and deleted.
TEST_F(DestroyRulesTest, TheDestructionListGrowsPastTheFirstCount)
{
    shipID();
    GameObject& middle = NewGameObject("middle", ship->QueryTransform());
    std::vector<int> descendants;
    // Each new object becomes the next one's parent, which gives the chain middle, d1, d2, d3, d4,
    // each descendant with a light.
    Transform* parent = middle.QueryTransform();
    for (const char* name : {"d1", "d2", "d3", "d4"})
    {
        GameObject& descendant = NewGameObject(name, parent);
        Add<Light>(descendant);
        descendants.push_back(descendant.GetInstanceID());
        parent = descendant.QueryTransform();
    }
    RecordingComponent& recorder = AddNew<RecordingComponent>(middle);
    // Starts destroying the whole ship while middle, one of its children, is being deactivated.
    recorder.m_OnDeactivate = [this] { DestroyGameObjectHierarchy(*ship); };

    middle.SetActive(false);
    EXPECT_FALSE(Alive(shipID()));
    for (int instanceID : descendants)
        EXPECT_FALSE(Alive(instanceID));
    // Middle is left as a lone root: its parent and its descendants are gone.
    EXPECT_TRUE(Alive(middle.GetInstanceID()));
    EXPECT_EQ(middle.QueryTransform()->GetParent(), nullptr);
    EXPECT_EQ(middle.QueryTransform()->GetChildrenCount(), 0);
    EXPECT_GE(log.EntriesContaining(kMidActivation), 2u) << "once while preparing, once while collecting";
    // The callback refers to the ship, which no longer exists, so it is removed before middle
    // itself is destroyed.
    recorder.m_OnDeactivate = nullptr;
    DestroyHierarchy(middle);
}

// A component list read from damaged data can name one component twice: it is deleted once.
TEST_F(DestroyRulesTest, AComponentListedTwiceIsDeletedOnce)
{
    shipID();
    GameObject& child = NewGameObject("child", ship->QueryTransform());
    Light& light = Add<Light>(child);
    GameObject::ComponentPair again;
    again.classID = Light::kClassID;
    again.component = &light;
    // The const_cast gets past the read-only accessor to add a second entry for the same light,
    // leaving the list as transform, light, light.
    const_cast<GameObject::ComponentList&>(child.GetComponentList()).push_back(again);
    AddEventCallback(light, &RecordDeletion, nullptr);
    const int lightID = light.GetInstanceID();

    DestroyGameObjectHierarchy(*ship);
    EXPECT_FALSE(Alive(shipID()));
    // The callback list shows repeats, which a check for being alive could not.
    EXPECT_EQ(std::count(Deleted().begin(), Deleted().end(), lightID), 1);
}

TEST_F(DestroyRulesTest, DelayedDestructionRunsInTheNextPassAfterUpdate)
{
    // Static, so the captureless lambda can read it and the test can move time by hand.
    static double now = 50.0;
    SetDelayedCallClock(DelayedCallClock{[] { return now; }, [] { return 7; }});
    auto* manager = ProduceObject<DelayedCallManager>();
    SetManagerPtrInContext(kDelayedCallManager, manager);

    shipID();
    Light& light = Add<Light>(*ship);
    // Shows that the light starts enabled, so the check after the request proves a change.
    ASSERT_TRUE(light.GetEnabled());
    DestroyObjectDelayed(ship, 0.0f);
    EXPECT_FALSE(light.GetEnabled()) << "behaviours are disabled at once";
    EXPECT_TRUE(Alive(shipID()));

    GameObject& trail = NewGameObject("Trail");
    const int trailID = trail.GetInstanceID();
    // A negative delay is accepted and is due in the same pass as a zero one.
    ScheduleDestroyObject(&trail, -100.0f);
    manager->Update(kRunStartupFrame);
    EXPECT_TRUE(Alive(shipID())) << "not in the start-up pass";
    manager->Update(kRunDynamicFrameRate);
    EXPECT_FALSE(Alive(shipID()));
    EXPECT_FALSE(Alive(trailID));

    GameObject& later = NewGameObject("Later");
    const int laterID = later.GetInstanceID();
    // Requested at time 50 with a delay of 2, so it is due at 52. The first fixed pass still runs
    // at 50 and leaves it alone.
    DestroyObjectDelayed(&later, 2.0f);
    manager->Update(kRunFixedFrameRate);
    EXPECT_TRUE(Alive(laterID));
    // Moves the clock to 52.5, past the due time, so the next fixed pass deletes the object.
    now += 2.5;
    manager->Update(kRunFixedFrameRate);
    EXPECT_FALSE(Alive(laterID));

    // The context lets go of the manager before it is deleted, so it is not left with a dangling
    // pointer. The default clock then replaces the one driven by this test.
    SetManagerPtrInContext(kDelayedCallManager, nullptr);
    DestroySingleObject(manager);
    SetDelayedCallClock(DelayedCallClock{});
}

TEST(DestroyObjectsByInstanceID, SkipsIDsThatAreNotLoaded)
{
    Texture* a = ProduceObject<Texture>();
    Texture* b = ProduceObject<Texture>();
    // An ID with no object sits between the two textures, so the second one going as well shows
    // that a miss does not end the loop.
    const int ids[] = {a->GetInstanceID(), 123456, b->GetInstanceID(), 0};
    DestroyObjectsByInstanceID(ids, 4);
    EXPECT_FALSE(Alive(ids[0]));
    EXPECT_FALSE(Alive(ids[2]));
}

} // namespace Orvex
