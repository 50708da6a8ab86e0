/*
 * Checks the script message queue: the order of delivery, the console lines for messages that
 * cannot be delivered, and the fate of messages queued while a pass is running. The fixture
 * installs RecordingSender, so SendMessages hands it the messages and the accepted ones land in
 * gDelivered for the test to read. Through gOnDelivery a test can act from inside a delivery. Both
 * globals outlive a single test, so SetUp resets them.
 */
#include "engine/player/ScriptMessageQueue.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace Orvex
{
using engine_test::ConsoleCapture;
using engine_test::DestroyHierarchy;
using engine_test::NewGameObject;

namespace
{

struct Delivery
{
    std::string object;
    std::string method;
    std::string text;
    int kind;
};

std::vector<Delivery> gDelivered;
std::function<void(const Delivery&)> gOnDelivery;

bool RecordingSender(Orvex::GameObject& target, const char* method, const ScriptMessageArgument& argument)
{
    // A false result plays the part of an object without a matching receiver, which the queue
    // reports on the console. Such a message is not recorded.
    if (std::string(method) == "Unknown")
        return false;
    gDelivered.push_back({target.GetName(), method, argument.text, argument.kind});
    // The callback gets a reference into gDelivered, so it must not add to that vector: growth
    // could move the elements. Queueing a message is fine, as delivery comes later in the pass.
    if (gOnDelivery)
        gOnDelivery(gDelivered.back());
    return true;
}

class ScriptMessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDelivered.clear();
        gOnDelivery = nullptr;
        SetScriptMessageSender(&RecordingSender);
        m_Root = &NewGameObject("Root", nullptr, false);
        // Car is switched on while Root is still inactive and becomes active along with it below.
        // Hidden is not switched on, so it stays inactive under an active parent.
        NewGameObject("Car", m_Root->QueryTransform(), false).SetActive(true);
        NewGameObject("Hidden", m_Root->QueryTransform(), false); // never activated
        m_Root->Activate();
    }
    void TearDown() override
    {
        // The flush has to come first, while the recording sender and the objects it may be handed
        // still exist.
        GetScriptMessageQueue().SendMessages(); // leave nothing for the next test
        SetScriptMessageSender(nullptr);
        DestroyHierarchy(*m_Root);
    }

    Orvex::GameObject* m_Root = nullptr;
};

// Of the six messages two arrive, one addressed by name and one by path. Three find no object, and
// the sixth finds Car but is refused by the sender.
TEST_F(ScriptMessageQueueTest, DeliversInQueueOrderAndReportsMissingObjects)
{
    QueueScriptMessage("Car", "OnFirst", "1");
    QueueScriptMessage("Ghost", "OnLost", "x");
    QueueScriptMessage("Hidden", "OnHidden", "x"); // inactive objects are not found
    QueueScriptMessage("", "OnNothing", "x");
    QueueScriptMessage("/Root/Car", "OnSecond", "");
    QueueScriptMessage("Car", "Unknown", "x");
    EXPECT_TRUE(gDelivered.empty()) << "nothing runs before the frame delivers";

    ConsoleCapture capture;
    GetScriptMessageQueue().SendMessages();
    ASSERT_EQ(gDelivered.size(), 2u);
    EXPECT_EQ(gDelivered[0].method, "OnFirst");
    EXPECT_EQ(gDelivered[0].text, "1");
    EXPECT_EQ(gDelivered[0].kind, ScriptMessageArgument::kText);
    EXPECT_EQ(gDelivered[1].method, "OnSecond");
    EXPECT_EQ(gDelivered[1].text, "");
    EXPECT_EQ(capture.Count("SendMessage: object Ghost not found!\n"), 1);
    EXPECT_EQ(capture.Count("SendMessage: object Hidden not found!\n"), 1);
    EXPECT_EQ(capture.Count("SendMessage: object  not found!\n"), 1);
    EXPECT_EQ(capture.Count("SendMessage: object Car does not have receiver for function Unknown!\n"), 1);
    EXPECT_EQ(GetScriptMessageQueue().GetCount(), 0u);
}

TEST_F(ScriptMessageQueueTest, MessageQueuedByAReceiverArrivesInTheSamePass)
{
    // OnSecond is already waiting when OnFirst queues its message, so the new one comes third, yet
    // still within the same SendMessages call.
    gOnDelivery = [](const Delivery& delivery)
    {
        if (delivery.method == "OnFirst")
            QueueScriptMessage("Car", "OnReentrant", "r");
    };
    QueueScriptMessage("Car", "OnFirst", "");
    QueueScriptMessage("Car", "OnSecond", "");
    GetScriptMessageQueue().SendMessages();
    ASSERT_EQ(gDelivered.size(), 3u);
    EXPECT_EQ(gDelivered[0].method, "OnFirst");
    EXPECT_EQ(gDelivered[1].method, "OnSecond");
    EXPECT_EQ(gDelivered[2].method, "OnReentrant");
}

TEST_F(ScriptMessageQueueTest, OrderIsKeptPerSenderThread)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back(
            [t]
            {
                for (int i = 0; i < kPerThread; ++i)
                    QueueScriptMessage("Car", ("T" + std::to_string(t)).c_str(), std::to_string(i).c_str());
            });
    // All senders finish before the single pass, so exactly 4 * 500 = 2000 messages are waiting.
    for (std::thread& sender : senders)
        sender.join();
    GetScriptMessageQueue().SendMessages();
    ASSERT_EQ(gDelivered.size(), static_cast<std::size_t>(kThreads * kPerThread));
    int next[kThreads] = {};
    for (const Delivery& delivery : gDelivered)
    {
        // The method is "T" plus one digit, so this reading holds for up to ten threads. Each
        // thread's texts must count up from 0; how the threads interleave is left open.
        const int thread = delivery.method[1] - '0';
        EXPECT_EQ(std::stoi(delivery.text), next[thread]++);
    }
}

TEST_F(ScriptMessageQueueTest, WorkerMessageDuringDeliveryWaitsForTheNextFrame)
{
    std::thread worker;
    gOnDelivery = [&worker](const Delivery& delivery)
    {
        if (delivery.method == "OnFirst")
            worker = std::thread([] { QueueScriptMessage("Car", "OnFromWorker", ""); });
    };
    QueueScriptMessage("Car", "OnFirst", "");
    GetScriptMessageQueue().SendMessages();
    // Joining after the first pass and before the second makes sure the message is queued by then.
    // Whether it arrived during the first pass or just after it, that pass must not deliver it.
    worker.join();
    ASSERT_EQ(gDelivered.size(), 1u);
    GetScriptMessageQueue().SendMessages();
    ASSERT_EQ(gDelivered.size(), 2u);
    EXPECT_EQ(gDelivered[1].method, "OnFromWorker");
}

} // namespace

} // namespace Orvex
