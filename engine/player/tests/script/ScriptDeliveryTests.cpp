// Queued messages reach a compiled test script through the script runtime.
// The runtime starts once per process, so this executable has its own main.

#include "engine/player/ScriptMessageQueue.h"
#include "engine/player/internal/ScriptMessageConversion.h"

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestAssemblies.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

namespace Orvex
{
namespace
{

// Index into the list main passes to SetAssemblyNames, counted from 0: the engine assembly is 0,
// the empty name 1 and the test scripts 2. Reordering that list means changing this value, or
// ReceiverClass looks in another image.
constexpr int kTestScriptsAssembly = 2;

ScriptingClassPtr ReceiverClass()
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(kTestScriptsAssembly), "PlayerTests",
                                "MessageReceiver");
}

// Stands in for the script components of the target: one receiver object
// whose methods are looked up by name.
bool SendToReceiverScript(Orvex::GameObject&, const char* methodName, const ScriptMessageArgument& argument)
{
    // Static, so every message of every test in the process reaches the same receiver object; 0
    // means not created yet. The garbage collection handle keeps that object alive between calls,
    // and its target is fetched again for each message.
    static std::uint32_t receiverHandle = 0;
    if (receiverHandle == 0)
    {
        ScriptingObjectPtr receiver = mono_object_new(mono_domain_get(), ReceiverClass());
        // mono_object_new only allocates the object; this call runs its default constructor.
        mono_runtime_object_init(receiver);
        receiverHandle = ScriptingGCHandleNew(receiver, false);
    }
    ScriptingInvocation invocation(ReceiverClass(), methodName);
    // A method name the class does not have ends here with false, before the argument is converted
    // or anything is invoked.
    if (invocation.method == nullptr)
        return false;
    invocation.object = ScriptingGCHandleGetTarget(receiverHandle);
    invocation.Arguments().AddObject(ConvertScriptMessageArgument(argument));
    invocation.Invoke();
    return true;
}

// No object is set on this invocation, unlike in SendToReceiverScript. Callers rely on the read
// also emptying the log: SetUp drops the result so that entries from an earlier test do not show
// up in the next.
std::string TakeScriptLog()
{
    ScriptingInvocation invocation(ReceiverClass(), "TakeLog");
    return ScriptingStringToStdString(reinterpret_cast<ScriptingStringPtr>(invocation.Invoke()));
}

class ScriptDeliveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetScriptMessageSender(&SendToReceiverScript);
        m_Target = &engine_test::NewGameObject("Receiver");
        TakeScriptLog();
    }
    void TearDown() override
    {
        SetScriptMessageSender(nullptr);
        engine_test::DestroyHierarchy(*m_Target);
    }

    Orvex::GameObject* m_Target = nullptr;
};

TEST_F(ScriptDeliveryTest, AScriptReceivesAMessageQueuedOnAnotherThread)
{
    // The join makes sure both messages are queued before the log is read. The log must still be
    // empty then, since queueing alone runs no script; delivery happens in SendMessages, on the
    // test's own thread.
    std::thread sender(
        []
        {
            QueueScriptMessage("Receiver", "OnNativeMessage", "hello from a plug-in");
            QueueScriptMessage("Receiver", "OnNativeMessage", "");
        });
    sender.join();
    EXPECT_EQ(TakeScriptLog(), "");
    GetScriptMessageQueue().SendMessages();
    // Messages arrive in the order they were queued, and an empty text is still delivered, as
    // "text:;".
    EXPECT_EQ(TakeScriptLog(), "text:hello from a plug-in;text:;");
}

TEST_F(ScriptDeliveryTest, EveryArgumentKindConverts)
{
    // Ten rounds of wrapping put the integer 7 inside ten lists, and the message's own list adds
    // the eleventh. The expected log therefore ends in null and shows no Int32:7.
    ScriptMessageArgument deep;
    deep.kind = ScriptMessageArgument::kInteger;
    deep.integerValue = 7;
    for (int level = 0; level < 10; ++level)
    {
        ScriptMessageArgument outer;
        outer.kind = ScriptMessageArgument::kList;
        outer.list.push_back(deep);
        deep = outer;
    }
    ScriptMessage message;
    message.objectName = "Receiver";
    message.methodName = "OnAnything";
    message.argument.kind = ScriptMessageArgument::kList;
    message.argument.list.resize(5);
    message.argument.list[0].kind = ScriptMessageArgument::kInteger;
    message.argument.list[0].integerValue = 5;
    message.argument.list[1].kind = ScriptMessageArgument::kFloat;
    message.argument.list[1].floatValue = 1.5f;
    // The text is left unset here and is expected as an empty string, which the log tells apart
    // from the null that kNone gives.
    message.argument.list[2].kind = ScriptMessageArgument::kText;
    message.argument.list[3].kind = ScriptMessageArgument::kNone;
    message.argument.list[4] = deep; // the value eleven levels down is too deep
    GetScriptMessageQueue().Push(message);
    GetScriptMessageQueue().SendMessages();
    EXPECT_EQ(TakeScriptLog(), "[Int32:5,Single:1.5,String:,null,[[[[[[[[[null]]]]]]]]]];");
}

} // namespace

} // namespace Orvex

using namespace Orvex;

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests runs none of them, so it returns before any assembly is copied or the
    // runtime started.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    Orvex::StartObjectModel({&RegisterCoreClassCallbacks, &RegisterScriptingClassCallbacks});

    const engine_test::ScopedDataHome home; // the test player's data lives here too
    const std::string dataFolder = home.Path() + "/Data";
    const std::string managedFolder = dataFolder + "/Managed";
    // The target names must match those given to SetAssemblyNames below. The copy comes before the
    // runtime starts, since that folder is the one handed to it.
    if (!engine_test::CopyAssemblies(managedFolder, {{ORVEX_TEST_ENGINE_ASSEMBLY, "OrvexEngine.dll"},
                                                     {ORVEX_TEST_SCRIPTS_ASSEMBLY, "PlayerTestScripts.dll"}}))
        return 1;
    if (!InitializeScriptRuntime({managedFolder}, managedFolder))
    {
        std::fprintf(stderr, "the script runtime did not start\n");
        return 1;
    }
    MonoManager* manager = ProduceObject<MonoManager>();
    // The empty name keeps slot 1 taken, so that the test scripts land at kTestScriptsAssembly.
    manager->SetAssemblyNames({"OrvexEngine.dll", "", "PlayerTestScripts.dll"});
    SetWorkingDirectory(dataFolder);
    manager->AwakeAfterLoad(kAwakeDefault);

    // No runtime shutdown: it waits for the runtime's threads; the process ends here.
    return RUN_ALL_TESTS();
}
