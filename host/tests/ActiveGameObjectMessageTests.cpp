#include "host/ActiveGameObjectMessages.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/Component.h"
#include "engine/core/messages/EngineMessages.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/messages/MessageHandler.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_Received;

// Records the application messages its game object receives.
class ApplicationMessageRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(ApplicationMessageRecorder, Orvex::Component, 234)
public:
    ApplicationMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass()
    {
        RegisterMessageHandler<ApplicationMessageRecorder, &ApplicationMessageRecorder::OnFocus>(kApplicationFocus,
                                                                                                  kMessageBool);
        RegisterMessageHandler<ApplicationMessageRecorder, &ApplicationMessageRecorder::OnPause>(kApplicationPause,
                                                                                                  kMessageBool);
        RegisterMessageHandler<ApplicationMessageRecorder, &ApplicationMessageRecorder::OnQuit>(kApplicationQuit);
    }
    void OnFocus(MessageData& data) { Record("focus", data); }
    void OnPause(MessageData& data) { Record("pause", data); }
    void OnQuit()
    {
        g_Received.push_back(m_Tag + " quit");
        if (onQuit)
            onQuit();
    }

    std::string m_Tag;
    std::function<void()> onQuit;

private:
    void Record(const char* what, MessageData& data)
    {
        g_Received.push_back(m_Tag + " " + what + (data.GetInt() != 0 ? " true" : " false"));
    }
};

} // namespace

ORVEX_TRANSFER_BASE_FIELDS_ONLY(ApplicationMessageRecorder)
ORVEX_IMPLEMENT_CLASS(ApplicationMessageRecorder)

namespace
{
// Registered before the test environment starts the object model.
const bool kRecorderRegistered =
    (RegisterClassWithCallbacks<ApplicationMessageRecorder>(&ApplicationMessageRecorder::InitializeClass), true);

struct Recorded
{
    Orvex::GameObject* gameObject;
    ApplicationMessageRecorder* recorder;
};

Recorded MakeGameObject(const char* tag, bool active)
{
    Orvex::GameObject& gameObject = engine_test::NewGameObject(tag, nullptr, active);
    ApplicationMessageRecorder& recorder = engine_test::AddNew<ApplicationMessageRecorder>(gameObject);
    recorder.m_Tag = tag;
    return {&gameObject, &recorder};
}

TEST(ActiveGameObjectMessages, ReachEveryActiveGameObjectWithTheirArgument)
{
    ASSERT_TRUE(kRecorderRegistered);
    g_Received.clear();
    Recorded first = MakeGameObject("first", true);
    Recorded inactive = MakeGameObject("inactive", false);
    Recorded second = MakeGameObject("second", true);

    const bool no = false;
    const bool yes = true;
    SendMessageToActiveGameObjects("OnApplicationFocus", &no);
    SendMessageToActiveGameObjects("OnApplicationPause", &yes);
    SendMessageToActiveGameObjects("OnApplicationQuit", nullptr);
    SendMessageToActiveGameObjects("NotAnApplicationMessage", &yes);
    // Ascending instance IDs: objects made later at run time have lower IDs.
    ASSERT_LT(second.gameObject->GetInstanceID(), first.gameObject->GetInstanceID());
    EXPECT_EQ(g_Received, (std::vector<std::string>{"second focus false", "first focus false", "second pause true",
                                                    "first pause true", "second quit", "first quit"}));

    // A receiver that destroys a later target: the later one is skipped, nothing breaks.
    g_Received.clear();
    second.recorder->onQuit = [&] { engine_test::DestroyHierarchy(*first.gameObject); };
    SendMessageToActiveGameObjects("OnApplicationQuit", nullptr);
    EXPECT_EQ(g_Received, std::vector<std::string>{"second quit"});

    engine_test::DestroyHierarchy(*second.gameObject);
    engine_test::DestroyHierarchy(*inactive.gameObject);
}

} // namespace
