/*
 * Checks which numbered queue a class ID is sent to and in what order the queued objects awake.
 * The two order tests produce objects with chosen instance IDs, add them to a local queue and run
 * one of its awake calls, then compare either the shared event log or the queue's own item list.
 * Both clear the log before they start and destroy what they produced at the end.
 */
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/tests/support/CoreTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex
{
TEST(AwakeFromLoadQueue, ClassesGoToTheirQueues)
{
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kMonoBehaviourClassID), 7);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kRigidbodyClassID), 2);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kAnimatorClassID), 5);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kCanvasClassID), 3);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kGameObjectClassID), 4);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kTransformClassID), 4);
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(TestSettings::kClassID), 1);
}

TEST(AwakeFromLoadQueue, SortedAwakeGoesByInstanceIDAndSkipsDestroyedObjects)
{
    EventLog().clear();
    AwakeFromLoadQueue queue(kMemBaseObject);
    std::vector<Object*> objects;
    // The IDs go in unsorted, so the ascending 4, 8, 10 expected below has to come from
    // AwakeSorted and not from the order of adding.
    for (int instanceID : {10, 4, 8, 6})
    {
        auto* component = static_cast<RecordingComponent*>(
            Object::Produce(RecordingComponent::kClassID, instanceID, kMemBaseObject, kCreateObjectFromNonMainThread));
        component->m_Tag = std::to_string(instanceID);
        queue.Add(*component);
        objects.push_back(component);
    }
    queue.RegisterObjectInstanceIDs();
    DestroySingleObject(objects[3]); // ID 6, destroyed after it was added
    queue.AwakeSorted(kAwakeFromFileThreaded);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"awake 4 3", "awake 8 3", "awake 10 3"}));
    // objects[3] was destroyed above, so cleanup stops after the first three.
    for (int i = 0; i < 3; ++i)
        DestroySingleObject(objects[i]);
}

TEST(AwakeFromLoadQueue, ScriptsAwakeByExecutionOrderThenDescendingID)
{
    EventLog().clear();
    AwakeFromLoadQueue queue(kMemBaseObject);
    std::vector<TestScriptBehaviour*> scripts;
    // Each pair is an instance ID and its execution order. The -100 brings -6 to the front
    // although it is added last; -2 and -4 tie at order 0.
    const std::pair<int, int> idsAndOrders[] = {{-2, 0}, {-4, 0}, {-6, -100}};
    for (const auto& [instanceID, order] : idsAndOrders)
    {
        auto* script = static_cast<TestScriptBehaviour*>(
            Object::Produce(kMonoBehaviourClassID, instanceID, kMemBaseObject, kCreateObjectDefault));
        script->m_ExecutionOrder = order;
        queue.Add(*script);
        scripts.push_back(script);
    }
    EXPECT_TRUE(CompareByExecutionOrder(-6, -2));
    // On a tie the comparison puts -4 before -2, yet the queue below ends with -2 before -4. Both
    // orders are pinned here, so neither can be changed to match the other.
    EXPECT_TRUE(CompareByExecutionOrder(-4, -2)) << "equal order: the smaller ID first";
    queue.AwakeInQueueOrder(kAwakeActivated);
    const auto& items = queue.GetQueue(AwakeFromLoadQueue::kScriptsQueue);
    // The items are still in the queue after the awake call, which lets the test read their final
    // order. The size is asserted first because the indexes below would otherwise run past the
    // end.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].instanceID, -6);
    EXPECT_EQ(items[1].instanceID, -2);
    EXPECT_EQ(items[2].instanceID, -4);
    for (TestScriptBehaviour* script : scripts)
        DestroySingleObject(script);
}

TEST(AwakeFromLoadQueue, GameManagersComeFirst)
{
    EXPECT_TRUE(Object::IsDerivedFromClassID(kLevelGameManagerClassID, kGameManagerClassID));
    EXPECT_EQ(AwakeFromLoadQueue::QueueForClass(kLevelGameManagerClassID), AwakeFromLoadQueue::kManagersQueue);
}

} // namespace Orvex
