/*
 * Checks which game objects an application message reaches, in what order and with what argument.
 * Each object carries a MessageRecorder that writes its tag and the message into one shared list,
 * which the test compares as a whole. That list outlives a test, so it is cleared before each
 * round of messages.
 */
#include "host/messages/ActiveGameObjectMessages.h"

#include "engine/core/scene/GameObject.h"
#include "tests/support/engine/MessageRecorder.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex
{
namespace
{
using engine_test::MessageRecorder;

// Registered before the test environment starts the object model.
const bool kRecorderRegistered = (engine_test::RegisterMessageRecorder(), true);

struct Recorded
{
    Orvex::GameObject* gameObject;
    MessageRecorder* recorder;
};

// The recorder's tag equals the object's name, so an entry such as "second quit" shows who
// received it.
Recorded MakeGameObject(const char* tag, bool active)
{
    Orvex::GameObject& gameObject = engine_test::NewGameObject(tag, nullptr, active);
    MessageRecorder& recorder = engine_test::AddNew<MessageRecorder>(gameObject);
    recorder.m_Tag = tag;
    return {&gameObject, &recorder};
}

TEST(ActiveGameObjectMessages, ReachEveryActiveGameObjectWithTheirArgument)
{
    ASSERT_TRUE(kRecorderRegistered);
    MessageRecorder::Received().clear();
    Recorded first = MakeGameObject("first", true);
    Recorded inactive = MakeGameObject("inactive", false);
    Recorded second = MakeGameObject("second", true);

    const bool no = false;
    const bool yes = true;
    SendMessageToActiveGameObjects("OnApplicationFocus", &no);
    SendMessageToActiveGameObjects("OnApplicationPause", &yes);
    SendMessageToActiveGameObjects("OnApplicationQuit", nullptr);
    // This name must add no entry: three known messages to two active objects make the six entries
    // expected below.
    SendMessageToActiveGameObjects("NotAnApplicationMessage", &yes);
    // Ascending instance IDs: objects made later at run time have lower IDs.
    ASSERT_LT(second.gameObject->GetInstanceID(), first.gameObject->GetInstanceID());
    EXPECT_EQ(MessageRecorder::Received(),
              (std::vector<std::string>{"second focus false", "first focus false", "second pause true",
                                        "first pause true", "second quit", "first quit"}));

    // A receiver that destroys a later target: the later one is skipped, nothing breaks.
    MessageRecorder::Received().clear();
    // The second object has the lower ID and is reached first, so its callback removes the first
    // object while the send is still under way.
    second.recorder->m_OnQuit = [&] { engine_test::DestroyHierarchy(*first.gameObject); };
    SendMessageToActiveGameObjects("OnApplicationQuit", nullptr);
    EXPECT_EQ(MessageRecorder::Received(), std::vector<std::string>{"second quit"});

    // The first object is already gone, destroyed by the callback, so just the other two are left
    // to remove.
    engine_test::DestroyHierarchy(*second.gameObject);
    engine_test::DestroyHierarchy(*inactive.gameObject);
}

} // namespace

} // namespace Orvex
