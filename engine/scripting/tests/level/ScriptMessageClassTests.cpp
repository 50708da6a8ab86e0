// A component list whose slot names the script component class while the
// object there is of another class (a damaged file): messages skip it with an
// error, and the consistency repair removes the entry.

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

// A hinge joint listed under the script component class, as four changed bytes of a scene make it.
HingeJoint2D& PutJointInABehavioursSlot(GameObject& holder)
{
    HingeJoint2D* joint = ProduceObject<HingeJoint2D>();
    joint->Reset();
    joint->SetGameObjectInternal(&holder);
    GameObject::ComponentPair entry;
    entry.classID = kMonoBehaviourClassID;
    entry.component = joint;
    const_cast<GameObject::ComponentList&>(holder.GetComponentList()).push_back(entry);
    return *joint;
}
} // namespace

TEST(ScriptMessageClass, AJointInABehavioursSlotIsSkippedWithAnError)
{
    GameObject& holder = engine_test::NewGameObject("holder");
    HingeJoint2D& joint = PutJointInABehavioursSlot(holder);
    ConsoleCapture log(LogEntries::kCollect);
    MessageData empty;
    holder.SendMessageAny(kBecameVisible, empty);
    EXPECT_EQ(log.EntriesContaining("Message \"OnBecameVisible\" is not delivered to HingeJoint2D"), 1u);
    EXPECT_FALSE(holder.WillHandleMessage(kBecameVisible));

    // The repair refuses the entry and the joint no longer claims the holder.
    log.Clear();
    holder.CheckConsistency();
    EXPECT_EQ(log.EntriesContaining("Failed to load component (MonoBehaviour)! Removing it!"), 1u);
    EXPECT_EQ(holder.GetComponentIndex(&joint), -1);
    EXPECT_EQ(joint.GetGameObjectPtr(), nullptr);
    holder.SendMessageAny(kBecameVisible, empty);
    EXPECT_EQ(log.EntriesContaining("is not delivered"), 0u);

    engine_test::DestroyHierarchy(holder);
    DestroySingleObject(&joint);
}

} // namespace Orvex
