/*
 * Checks how game objects are switched on and off through their hierarchy, how their components
 * are found and asked for messages, and how damaged component lists are repaired. BuildTree makes
 * a small tree whose recording components write their events to the shared log; TearDown destroys
 * it, while game objects outside the tree are destroyed by the test that made them. The repair
 * tests damage a list or a back pointer directly, run CheckConsistency or EnsureSingleTransform,
 * and then compare both the console messages and the remaining links.
 */
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { EventLog().clear(); }

    // root -> (a -> a1), b; every game object with one recording component tagged by its name.
    void BuildTree(bool active)
    {
        // Everything is created inactive, so the components can be added and tagged before
        // anything awakes.
        root = &NewGameObject("root", nullptr, false);
        a = &NewGameObject("a", root->QueryTransform(), false);
        a1 = &NewGameObject("a1", a->QueryTransform(), false);
        b = &NewGameObject("b", root->QueryTransform(), false);
        for (GameObject* gameObject : {root, a, a1, b})
        {
            AddNew<RecordingComponent>(*gameObject).m_Tag = gameObject->GetName();
            // Every game object except the root gets its active flag here. With the root still
            // inactive, none of them is active in the hierarchy until the root is activated.
            gameObject->SetActive(gameObject != root);
        }
        if (active)
            root->Activate();
        // Drops the events of the setup, so a test sees only what it causes itself.
        EventLog().clear();
    }
    void TearDown() override
    {
        // The pointer stays null in tests that don't call BuildTree.
        if (root)
            DestroyHierarchy(*root);
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
};
} // namespace

TEST_F(GameObjectTest, ActivationAwakesChildrenBeforeOwnComponentsAfterTheWalk)
{
    BuildTree(false);
    // IsActive reads the game object's own flag, while IsActiveInHierarchy also depends on its
    // parents. Here the first is true and the second false.
    EXPECT_TRUE(a1->IsActive());
    EXPECT_FALSE(a1->IsActiveInHierarchy()) << "under an inactive root";
    EXPECT_TRUE(EventLog().empty()) << "activating under an inactive parent awakes nothing";

    root->Activate();
    // Each game object awakes after its children, and siblings follow their order under the
    // parent: a1 before a, then b, and the root last.
    EXPECT_EQ(EventsStartingWith("awake"),
              (std::vector<std::string>{"awake a1 8", "awake a 8", "awake b 8", "awake root 8"}));
    EXPECT_TRUE(a1->IsActiveInHierarchy());
    EXPECT_TRUE(a1->IsInActiveList());
}

TEST_F(GameObjectTest, DeactivationReachesTheDeepestComponentsFirst)
{
    BuildTree(true);
    root->Deactivate(kDeactivateNormal);
    EXPECT_EQ(EventsStartingWith("deactivate"),
              (std::vector<std::string>{"deactivate a1", "deactivate a", "deactivate b", "deactivate root"}));
    EXPECT_FALSE(a1->IsActiveInHierarchy());
    EXPECT_FALSE(a1->IsInActiveList());

    EventLog().clear();
    a->Deactivate(kDeactivateNormal); // active flag set, but under an inactive root
    // The components were already told when the root was deactivated, so only the flag of "a"
    // changes and nothing is logged twice.
    EXPECT_TRUE(EventLog().empty());
    EXPECT_FALSE(a->IsActive());
}

TEST_F(GameObjectTest, NestedActivationFromDeactivateIsRefused)
{
    BuildTree(true);
    // Index 0 holds the transform, so 1 is the recording component added by BuildTree.
    auto* component = static_cast<RecordingComponent*>(a->GetComponentAtIndex(1));
    // This runs while "a" is still being deactivated. The nested call is refused with an error and
    // the outer deactivation finishes, which leaves "a" inactive.
    component->m_OnDeactivate = [this] { a->SetActive(true); };
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    a->Deactivate(kDeactivateNormal);
    EXPECT_EQ(log.EntriesContaining("GameObject is already being activated or deactivated."), 1u);
    EXPECT_FALSE(a->IsActiveInHierarchy());
    // Removed before TearDown, so destroying the tree can't run the callback again.
    component->m_OnDeactivate = nullptr;
}

TEST_F(GameObjectTest, ReparentingUnderAnActiveParentActivatesTheMovedHierarchy)
{
    BuildTree(true);
    GameObject& inactiveParent = NewGameObject("parked", nullptr, false);
    // Moving "a" under the inactive parent switches its whole branch off. Only then is the move
    // back to the active root a real change that awakes the branch.
    a->QueryTransform()->SetParent(inactiveParent.QueryTransform());
    EXPECT_FALSE(a1->IsActiveInHierarchy());
    EventLog().clear();
    a->QueryTransform()->SetParent(root->QueryTransform());
    EXPECT_TRUE(a1->IsActiveInHierarchy());
    EXPECT_EQ(EventsStartingWith("awake").front(), "awake a1 8");
    // "a" is back under the root by now, so this destroys the parked game object alone. Any
    // earlier, "a" and "a1" would go with it.
    DestroyHierarchy(inactiveParent);
}

TEST_F(GameObjectTest, PersistentGameObjectsAreNeverActiveInHierarchy)
{
    GameObject& prefab = NewGameObject("prefab", nullptr, false);
    prefab.SetIsPersistent(true);
    prefab.Activate();
    // Activate still sets the flag on a persistent game object; it is the state in the hierarchy
    // that stays false.
    EXPECT_TRUE(prefab.IsActive());
    EXPECT_FALSE(prefab.IsActiveInHierarchy());
    prefab.SetIsPersistent(false);
    DestroyHierarchy(prefab);
}

TEST_F(GameObjectTest, LayersAndTags)
{
    GameObject& gameObject = NewGameObject("tagged");
    AddNew<RecordingComponent>(gameObject);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    gameObject.SetLayer(31);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    // 31 is the last valid layer. The value one past it is reported and the old layer stays, with
    // no clamping or wrapping.
    gameObject.SetLayer(32);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    EXPECT_EQ(
        log.EntriesContaining("A game object can only be in one layer. The layer needs to be in the range [0...31]"),
        1u);

    // These are references to the live lists, so the tag change below shows up in them without
    // fetching them again.
    auto& tagged = Orvex::GetTaggedActiveGameObjects();
    auto& untagged = Orvex::GetUntaggedActiveGameObjects();
    // A newly activated game object without a tag is at the end of the untagged list. Setting a
    // tag moves it to the end of the tagged list.
    EXPECT_EQ(untagged.Last()->GetOwner(), &gameObject);
    gameObject.SetTag(5);
    EXPECT_EQ(tagged.Last()->GetOwner(), &gameObject);
    // The whole list is walked because looking at the last node alone would miss an entry left
    // further up.
    for (auto* node = untagged.First(); node; node = untagged.Next(*node))
        EXPECT_NE(node->GetOwner(), &gameObject);
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, ComponentQueriesUseTheStoredClassIDs)
{
    GameObject& gameObject = NewGameObject("queries");
    auto& recording = AddNew<RecordingComponent>(gameObject);
    auto& derived = AddNew<DerivedRecordingComponent>(gameObject);
    EXPECT_EQ(gameObject.QueryComponentExactClassID(DerivedRecordingComponent::kClassID), &derived);
    // This query returns the first match in list order, which is the recording component at index
    // 1 and not the derived one at index 2.
    EXPECT_EQ(gameObject.QueryComponentDerivedFrom(RecordingComponent::kClassID), &recording);
    // The transform counts as a component too: it makes three together with the two recording
    // ones.
    EXPECT_EQ(gameObject.CountDerivedComponents(kComponentClassID), 3);
    EXPECT_EQ(gameObject.QueryTransform(), gameObject.GetComponentAtIndex(0));
    EXPECT_EQ(gameObject.GetComponentIndex(&derived), 2);
    EXPECT_STREQ(recording.GetName(), "queries");

    // Removal detaches the component without destroying it. The test still reads it afterwards and
    // has to destroy it on its own, since no game object owns it any more.
    gameObject.RemoveComponentAtIndex(1);
    EXPECT_EQ(recording.GetGameObjectPtr(), nullptr);
    EXPECT_STREQ(recording.GetName(), "RecordingComponent") << "a detached component answers its class name";
    DestroySingleObject(&recording);
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, WantedMessagesAreUnitedAndZeroWhileDestroying)
{
    GameObject& gameObject = NewGameObject("wanting");
    auto& first = AddNew<RecordingComponent>(gameObject);
    first.m_Wanted = kWantsCollisionStay;
    auto& second = AddNew<RecordingComponent>(gameObject);
    second.m_Wanted = kWantsWillRender;
    gameObject.UpdateWantedMessages();
    // The result unites the masks of both components. kWantsTransformChanged is in neither
    // m_Wanted; it is there because the components handle that message.
    EXPECT_EQ(gameObject.GetWantedMessages(), kWantsCollisionStay | kWantsWillRender | kWantsTransformChanged);
    // A component is told the united mask and not just its own part, so the first one also sees
    // the bit that only the second asked for.
    EXPECT_EQ(first.m_SeenMask, gameObject.GetWantedMessages());
    EXPECT_TRUE(gameObject.QueryTransform()->GetNotifyTransformChanged())
        << "a recording component handles \"OnTransformChanged\"";

    gameObject.WillDestroyGameObject();
    // A marker that a notification would overwrite. It shows that the mask drops to 0 without the
    // component being told.
    first.m_SeenMask = -1;
    gameObject.UpdateWantedMessages();
    EXPECT_EQ(gameObject.GetWantedMessages(), 0);
    EXPECT_EQ(first.m_SeenMask, -1) << "nobody is told while destroying";
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, ConsistencyRepairAddsAMissingTransform)
{
    // Produced directly, because NewGameObject would already add the transform whose absence is
    // tested.
    GameObject& gameObject = *ProduceObject<GameObject>();
    gameObject.Reset();
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    gameObject.CheckConsistency();
    EXPECT_EQ(log.EntriesContaining("Transform component could not be found on game object. Adding one!"), 1u);
    ASSERT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_EQ(gameObject.GetComponentClassIDAtIndex(0), kTransformClassID);
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, ConsistencyRepairFixesBrokenAndForeignComponents)
{
    GameObject& owner = NewGameObject("owner");
    GameObject& other = NewGameObject("other");
    auto& broken = AddNew<RecordingComponent>(owner);
    auto& foreign = AddNew<RecordingComponent>(owner);
    // Two kinds of wrong back pointer: one is null, the other names a different game object. The
    // null one is set to the owner, while the other costs the component its entry in this list.
    broken.SetGameObjectInternal(nullptr);
    foreign.SetGameObjectInternal(&other);
    // An entry whose object is neither loaded nor loadable.
    GameObject::ComponentPair missing;
    missing.classID = RecordingComponent::kClassID;
    missing.component.SetUnresolvedInstanceID(98766);
    // Written straight into the list, since AppendComponentEntry takes a component and there is no
    // loaded object behind this entry.
    const_cast<GameObject::ComponentList&>(owner.GetComponentList()).push_back(missing);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    owner.CheckConsistency();
    EXPECT_EQ(log.EntriesContaining(
                  "Component RecordingComponent could not be loaded when loading game object. Cleaning up!"),
              1u);
    EXPECT_EQ(log.EntriesContaining("Component (RecordingComponent) has a broken GameObject reference. Fixing!"), 1u);
    EXPECT_EQ(log.EntriesContaining("Failed to load component (RecordingComponent)! Removing it!"), 1u);
    EXPECT_EQ(broken.GetGameObjectPtr(), &owner);
    // Only the entry is removed. The component itself lives on, still points to "other", and is
    // added there by its own check below.
    EXPECT_EQ(owner.GetComponentIndex(&foreign), -1);
    EXPECT_EQ(foreign.GetHideFlags(), 13);

    // Cleared so that the count below covers the component's own check alone.
    log.Clear();
    foreign.CheckConsistency(); // the component's side: its game object does not list it
    EXPECT_EQ(
        log.EntriesContaining("CheckConsistency: GameObject does not reference component RecordingComponent. Fixing."),
        1u);
    // This side of the repair goes by the back pointer and adds the missing entry. From here on
    // "other" owns the component and destroys it with its hierarchy.
    EXPECT_GE(other.GetComponentIndex(&foreign), 0);
    DestroyHierarchy(owner);
    DestroyHierarchy(other);
}

// Damaged data lists one component twice: the repair keeps one entry, so the
// game object owns it once and its hierarchy is destroyed once.
TEST_F(GameObjectTest, ConsistencyRepairKeepsOneEntryPerComponent)
{
    GameObject& parent = NewGameObject("parent");
    GameObject& doubled = NewGameObject("doubled", parent.QueryTransform());
    GameObject& child = NewGameObject("child", doubled.QueryTransform());
    auto& recording = AddNew<RecordingComponent>(doubled);
    Transform* transform = doubled.QueryTransform();
    // With the two extra entries the list holds transform, recording, transform, recording. The
    // repair has to bring these four entries down to two.
    doubled.AppendComponentEntry(*transform);
    doubled.AppendComponentEntry(recording);
    // The ID is kept so that the test can ask whether the transform still exists without touching
    // a pointer that may be dead.
    const int transformID = transform->GetInstanceID();
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    doubled.CheckConsistency();
    EXPECT_EQ(log.EntriesContaining("Component (Transform) is listed more than once. Removing the extra entry!"), 1u);
    EXPECT_EQ(log.EntriesContaining("Component (RecordingComponent) is listed more than once. Removing the extra "
                                    "entry!"),
              1u);
    ASSERT_EQ(doubled.GetComponentCount(), 2);
    ASSERT_EQ(InstanceIDToObjectNoLoad(transformID), transform) << "the transform survives its repair";
    EXPECT_EQ(doubled.QueryTransform(), transform);
    // The links to parent and child are compared because an extra entry must be dropped without
    // detaching the transform it names.
    EXPECT_EQ(child.QueryTransform()->GetParent(), transform);
    EXPECT_EQ(transform->GetParent(), parent.QueryTransform());
    DestroyHierarchy(parent);
    EXPECT_EQ(InstanceIDToObjectNoLoad(transformID), nullptr);
}

// Damaged data gives a game object's transform the slot of a rect transform:
// refused, it leaves the hierarchy with its game object, so no walk of the
// hierarchy meets a transform without one.
TEST_F(GameObjectTest, ATransformRefusedForItsSlotLeavesTheHierarchy)
{
    GameObject& parent = NewGameObject("parent");
    GameObject& damaged = NewGameObject("damaged", parent.QueryTransform());
    GameObject& child = NewGameObject("child", damaged.QueryTransform());
    Transform* refused = damaged.QueryTransform();
    // Only the class ID stored in the entry changes. The object behind it is still a plain
    // transform, so the two disagree.
    const_cast<GameObject::ComponentList&>(damaged.GetComponentList())[0].classID = kRectTransformClassID;
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    damaged.CheckConsistency();
    EXPECT_EQ(log.EntriesContaining("Failed to load component ("), 1u) << log.Text();
    EXPECT_EQ(refused->GetGameObjectPtr(), nullptr);
    // The refused transform is cut off in both directions: the parent no longer lists it and the
    // child is left without a parent.
    EXPECT_EQ(refused->GetParent(), nullptr);
    EXPECT_EQ(refused->GetChildrenCount(), 0);
    ASSERT_EQ(parent.QueryTransform()->GetChildrenCount(), 0);
    EXPECT_EQ(child.QueryTransform()->GetParent(), nullptr);
    // The game object does not stay without a transform: the repair gives it a new one.
    ASSERT_NE(damaged.QueryTransform(), nullptr);
    EXPECT_NE(damaged.QueryTransform(), refused);
    // After the repair these four are no longer linked to each other, so each needs its own
    // destroy call. The refused transform has no game object left that would destroy it.
    DestroySingleObject(refused);
    DestroyHierarchy(parent);
    DestroyHierarchy(damaged);
    DestroyHierarchy(child);
}

// The transform repair alone, given the same transform twice, keeps it.
TEST_F(GameObjectTest, TheSameTransformListedTwiceIsOneTransform)
{
    GameObject& gameObject = NewGameObject("doubled");
    Transform* transform = gameObject.QueryTransform();
    gameObject.AppendComponentEntry(*transform);
    const int transformID = transform->GetInstanceID();
    gameObject.EnsureSingleTransform(false, false);
    // Two entries name one object, so the extra entry goes and the object has to survive.
    // Destroying the "second" transform here would destroy the one being kept.
    ASSERT_EQ(gameObject.GetComponentCount(), 1);
    ASSERT_EQ(InstanceIDToObjectNoLoad(transformID), transform);
    EXPECT_EQ(gameObject.QueryTransform(), transform);
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, TwoTransformsKeepTheFirstWithTheSecondsChildren)
{
    GameObject& gameObject = NewGameObject("doubled");
    auto* first = gameObject.QueryTransform();
    first->SetLocalPosition(Vector3f(1, 2, 3));
    Transform& second = *ProduceObject<Transform>();
    second.Reset();
    gameObject.AppendComponentEntry(second);
    // The child hangs under the second transform, the one that will be dropped, so the test can
    // see whether children are handed over.
    GameObject& child = NewGameObject("child", &second);
    gameObject.EnsureSingleTransform(false, false);
    ASSERT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_EQ(gameObject.QueryTransform(), first);
    EXPECT_EQ(child.QueryTransform()->GetParent(), first);
    // The first transform keeps its own position. The next test shows the other case, where the
    // dropped transform's state is taken over.
    EXPECT_EQ(first->GetLocalPosition(), Vector3f(1, 2, 3)) << "no state copy between two Transforms";
    DestroyHierarchy(gameObject);
}

TEST_F(GameObjectTest, RectTransformBeforeTransformKeepsTheRectWithTheTransformsState)
{
    GameObject& gameObject = *ProduceObject<GameObject>();
    gameObject.Reset();
    // Added to a bare game object so that the rect transform gets index 0; NewGameObject would
    // have put a plain transform ahead of it.
    auto& rect = AddNew<TestRectTransform>(gameObject);
    auto& plain = AddNew<Transform>(gameObject);
    plain.SetLocalPosition(Vector3f(4, 5, 6));
    GameObject& child = NewGameObject("child", &plain);
    gameObject.EnsureSingleTransform(false, false);
    ASSERT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_EQ(gameObject.QueryTransform(), &rect);
    // The position (4, 5, 6) was set on the plain transform only, so finding it here proves that
    // the state was copied before that transform was dropped.
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(child.QueryTransform()->GetParent(), &rect);
    DestroyHierarchy(gameObject);
}

TEST(SharedString, CommonNamesAreSharedOthersAreCountedCopies)
{
    SharedString common;
    common.Assign("Main Camera", kMemBaseObject);
    EXPECT_FALSE(common.IsHeapCopy());
    SharedString own;
    own.Assign("Rider 7", kMemBaseObject);
    EXPECT_TRUE(own.IsHeapCopy());
    {
        SharedString copy(own);
        // Compares the two pointers and not the text, so an equal but separate copy would fail.
        EXPECT_EQ(copy.c_str(), own.c_str()) << "copies share one heap string";
    }
    // The copy has gone out of scope, and the text must still be readable: its destruction gives
    // up one reference and leaves the string to the remaining owner.
    EXPECT_STREQ(own.c_str(), "Rider 7");
    own.Assign("", kMemBaseObject);
    EXPECT_STREQ(own.c_str(), "");
    EXPECT_FALSE(own.IsHeapCopy());
}

} // namespace Orvex
