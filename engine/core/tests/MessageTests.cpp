/*
 * Checks the message system from registration to delivery: how names become IDs, which classes
 * accept which messages, and which components hear them. IDs and support bits belong to a handler
 * shared by the process, so a test that switches a bit or registers extra identifiers has to undo
 * it. Delivery is observed through EventLog, a shared list of strings that the MessageTest fixture
 * empties before each test.
 */
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/tests/support/CoreTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
namespace
{
class MessageTest : public ::testing::Test
{
protected:
    void SetUp() override { EventLog().clear(); }
};
} // namespace

TEST(MessageRegistry, IDsFollowTheByteOrderOfTheNames)
{
    const MessageHandler& handler = GetMessageHandler();
    // IDs are positions in the sorted list of names, so 59 messages occupy 0 to 58. A new or
    // renamed message can shift the IDs after it, and the numbers below then have to follow.
    EXPECT_EQ(handler.GetMessageCount(), 59);
    EXPECT_EQ(kForceRecreateCollider.messageID, 0);
    EXPECT_EQ(kShiftLightmapIndex.messageID, 58);
    EXPECT_EQ(kCollisionEnter.messageID, 11);
    EXPECT_EQ(kCollisionEnter2D.messageID, 12);
    EXPECT_EQ(kTransformChanged.messageID, 46);
    EXPECT_EQ(kDidAddComponent.messageID, 19);
    // This identifier gets no ID. Code may still ask about -1, so the loop below checks that every
    // class answers false for it.
    EXPECT_EQ(kDestroyedComponent.messageID, -1);
    EXPECT_STREQ(handler.GetMessageName(46), "OnTransformChanged");
    EXPECT_EQ(handler.MessageNameToID("OnDestroyedComponent"), -1);
    for (int classID = 0; classID < handler.GetClassCount(); ++classID)
        EXPECT_FALSE(handler.HasMessageCallback(classID, kDestroyedComponent.messageID));
}

TEST(MessageRegistry, HandlersAreInheritedAndScriptsOnlyGetScriptMessages)
{
    const MessageHandler& handler = GetMessageHandler();
    EXPECT_TRUE(handler.HasMessageCallback(RecordingComponent::kClassID, kTransformChanged.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(DerivedRecordingComponent::kClassID, kTransformChanged.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(kTransformClassID, kTransformChanged.messageID));

    // Options 1 reach the generic handler; options 0 never do.
    EXPECT_TRUE(handler.HasMessageCallback(kMonoBehaviourClassID, kCollisionEnter.messageID));
    EXPECT_TRUE(handler.HasMessageCallback(kMonoBehaviourClassID, kWillRenderObject.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(kMonoBehaviourClassID, kTransformChanged.messageID));
    EXPECT_FALSE(handler.HasMessageCallback(kMonoBehaviourClassID, kDidAddComponent.messageID));
    // 5 is 4 + 1: the bit that sends to scripts is set together with another one, so the options
    // have to be tested by bit and not compared with 1.
    EXPECT_EQ(kWillRenderObject.options, 5);
}

TEST_F(MessageTest, DeliveryReachesComponentsAddedDuringTheWalk)
{
    GameObject& gameObject = NewGameObject("messages");
    auto& first = AddNew<RecordingComponent>(gameObject);
    first.m_Tag = "first";
    bool added = false;
    first.m_OnAdded = [&](RecordingComponent& component)
    {
        // Without the flag, a further delivery to first would append yet another component.
        if (added || &component != &first)
            return;
        added = true; // add a component while "OnDidAddComponent" is being delivered
        auto& late = *ProduceObject<RecordingComponent>();
        late.m_Tag = "late";
        // The component list grows while the walk is running, so the walk has to notice the longer
        // list and go on to late.
        gameObject.AppendComponentEntry(late);
    };
    // Setting up the object may already have logged something; only the delivery below is
    // compared.
    EventLog().clear();
    MessageData data = MessageData::ObjectOf(&first, kComponentClassID);
    gameObject.SendMessageAny(kDidAddComponent, data);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"added first", "added late"}));
    DestroyHierarchy(gameObject);
}

TEST_F(MessageTest, SendingToADetachedComponentDoesNothing)
{
    RecordingComponent& detached = *ProduceObject<RecordingComponent>();
    MessageData data = MessageData::Int(3);
    // A component passes the message on by way of its GameObject, and this one has none, so
    // nothing is logged. SendMessageToObject addresses the object itself, which is why the same
    // message arrives further down.
    detached.SendMessageAny(kTransformChanged, data);
    EXPECT_TRUE(EventLog().empty());
    SendMessageToObject(detached, kTransformChanged, data);
    // The two spaces stand around the tag, which this component never got.
    EXPECT_EQ(EventLog(), std::vector<std::string>{"changed  3"});
    DestroySingleObject(&detached);
}

TEST_F(MessageTest, WillHandleAsksTheScriptWhetherItDefinesTheMethod)
{
    GameObject& gameObject = NewGameObject("script host");
    auto& script = AddNew<TestScriptBehaviour>(gameObject);
    script.m_Tag = "s";
    EXPECT_TRUE(gameObject.WillHandleMessage(kTransformParentChanged));
    // Scripts as a class accept kCollisionEnter, but this script does not define the method, so
    // the answer is false. kTransformChanged is false for another reason: it is not sent to
    // scripts.
    EXPECT_FALSE(gameObject.WillHandleMessage(kCollisionEnter));
    EXPECT_FALSE(gameObject.WillHandleMessage(kTransformChanged));
    EventLog().clear();
    MessageData empty;
    gameObject.SendMessageAny(kApplicationQuit, empty);
    EXPECT_EQ(EventLog(), std::vector<std::string>{"script s OnApplicationQuit"});
    DestroyHierarchy(gameObject);
}

TEST(MessageRegistry, PhysicsCanSwitchSupportBitsOffAndOn)
{
    MessageHandler& handler = GetMessageHandler();
    // This is the shared handler, so the bit has to be on again before the test ends, or later
    // tests would find the message unsupported.
    handler.SetSupportedMessage(RecordingComponent::kClassID, kTransformChanged.messageID, false);
    EXPECT_FALSE(handler.HasMessageCallback(RecordingComponent::kClassID, kTransformChanged.messageID));
    handler.SetSupportedMessage(RecordingComponent::kClassID, kTransformChanged.messageID, true);
    EXPECT_TRUE(handler.HasMessageCallback(RecordingComponent::kClassID, kTransformChanged.messageID));
}

TEST(MessageRegistry, ConflictingDefinitionsAreReportedAndTheFirstIsKept)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    {
        MessageIdentifier otherParameter("OnTransformChanged", kMessageNoParameter, MessageIdentifier::kNoOptions);
        MessageIdentifier otherOptions("OnLayersChanged", kMessageNoParameter, MessageIdentifier::kSendToScripts);
        MessageHandler registry;
        registry.InitializeIdentifiers();
        // A repeated name shares the ID of the message it repeats, so the count stays 59, and the
        // parameter type stays that of the first definition.
        EXPECT_EQ(registry.GetMessageCount(), 59);
        EXPECT_EQ(registry.GetParameterType(kTransformChanged.messageID), kMessageInt);
        EXPECT_EQ(otherParameter.messageID, kTransformChanged.messageID);
        // The global list holds bare pointers, and these two identifiers are locals, so they are
        // taken out before their scope ends.
        auto& all = MessageIdentifier::GetAllIdentifiers();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](MessageIdentifier* m) { return m == &otherParameter || m == &otherOptions; }),
                  all.end());
    }
    EXPECT_EQ(
        log.EntriesContaining("There are conflicting definitions of the message: OnTransformChanged. The parameter "
                              "of one message has to be the same across all definitions of that message."),
        1u);
    EXPECT_EQ(log.EntriesContaining("There are conflicting options of the message: OnLayersChanged"), 1u);
    // The second registry numbered the same identifiers again; they must come out as before,
    // because the shared handler is indexed by them.
    EXPECT_EQ(kTransformChanged.messageID, 46);
}

TEST(MessageRegistry, AHandlerWithAnotherParameterTypeIsRefused)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    // The tables are indexed by class ID, so class 201 needs 202 entries.
    std::vector<ClassMessageTable> tables(RecordingComponent::kClassID + 1);
    ClassMessageTable& table = tables[RecordingComponent::kClassID];
    table.handlers.assign(GetMessageHandler().GetMessageCount(), nullptr);
    table.parameterTypes.assign(GetMessageHandler().GetMessageCount(), 0);
    table.handlers[kTransformChanged.messageID] = [](Object*, int, MessageData&) {};
    // The handler claims bool (100001) while the message carries int (100000). The log prints the
    // handler's type first.
    table.parameterTypes[kTransformChanged.messageID] = kMessageBool;
    MessageHandler registry;
    registry.InitializeIdentifiers();
    // Runs after InitializeIdentifiers, since the matrix is indexed by the message IDs assigned
    // there.
    registry.BuildSupportMatrix(tables);
    EXPECT_FALSE(registry.HasMessageCallback(RecordingComponent::kClassID, kTransformChanged.messageID));
    EXPECT_EQ(log.EntriesContaining("The message: OnTransformChanged in the class with classID: 201 uses a parameter "
                                    "type that is different from the message's parameter type: 100001 != 100000."),
              1u);
}

} // namespace Orvex
