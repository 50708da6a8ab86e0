// The Bluetooth plug-in over the local network: pickers that find each other,
// one session per pair, the session's byte blocks, the notifications, the
// exported functions, and a second process as the peer.

#include "game/plugins/multiplayer/BluetoothDelegate.h"
#include "game/plugins/multiplayer/tests/NearbyTestSupport.h"

#include "platform/views/Alert.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

// C linkage leaves the parameter types out of the symbol name, so a changed definition must be
// copied here by hand; the linker would not notice a difference.
extern "C" void _StartBTWithPeerPicker(const char* sessionIdentifier);
extern "C" void _StopBT();
extern "C" void _SendBTDataReliable(const std::uint8_t* bytes, std::int32_t length);
extern "C" void _SendBTDataUnreliable(const std::uint8_t* bytes, std::int32_t length);
extern "C" const char* _GetPeerID();
extern "C" std::int32_t _GetMessage(std::uint8_t** out);

namespace
{
using game_plugins::BluetoothDelegate;
using nearby_test::Bytes;
using nearby_test::WaitFor;
using Message = std::pair<std::string, std::string>;
using namespace std::chrono_literals;

// One player: a delegate with its own id and name, and a record of each notice it sends to its
// scripts. The notices can arrive on another thread, so the record is read and written under the
// mutex.
struct Side
{
    Side(std::int32_t id, const std::string& name, std::uint16_t port)
        : delegate(nearby_test::LoopbackSettings(id, name, port),
                   [this](const std::string& method, const std::string& text)
                   {
                       // The callback holds this object's address, so a Side must stay where it
                       // was built.
                       std::lock_guard<std::mutex> lock(mutex);
                       messages.emplace_back(method, text);
                   })
    {
    }
    std::vector<Message> Messages()
    {
        // Returns a copy, so a test can compare the list while more notices arrive.
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    bool Got(const Message& message)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }
    Bytes Next()
    {
        Bytes block;
        // The result of the wait is not looked at: a block that fails to come shows up as a
        // mismatch in the test's comparison.
        WaitFor([&] { return delegate.GetNextMessageFromBuffer(block); }, 5s);
        return block;
    }
    std::mutex mutex;
    std::vector<Message> messages;
    // Declared last so that it is destroyed first: its callback uses the mutex and the list above,
    // which must outlive it.
    BluetoothDelegate delegate;
};

struct BluetoothDelegateTest : ::testing::Test
{
    // The alert responder belongs to the process, so one set by an earlier test must not answer
    // here.
    void SetUp() override { platform::SetAlertResponder({}); }
    void TearDown() override
    {
        // Ends the shared delegate some tests start; otherwise it would live on into the next
        // test.
        _StopBT();
        platform::SetAlertResponder({});
    }
    // Both sides have a session and have told their scripts of it (the
    // session is set before the notices go out).
    void Connect()
    {
        a.delegate.ShowPicker();
        b.delegate.ShowPicker();
        ASSERT_TRUE(WaitFor([&] { return a.delegate.HasSession() && b.delegate.HasSession(); }));
        // Each side is told the other's id: Ann, who is 20, hears "10".
        ASSERT_TRUE(WaitFor([&] { return a.Got({"BTPeerConnected", "10"}) && b.Got({"BTPeerConnected", "20"}); }));
    }
    // Must stay above the two sides, whose initializers use it. Both get the same port, which is
    // how their pickers come to hear each other.
    std::uint16_t port = nearby_test::UnusedPort();
    Side a{20, "Ann", port};
    Side b{10, "Bo", port};
};

TEST_F(BluetoothDelegateTest, PickersForTheSameSessionKeepOneConnectionAndTellBothSides)
{
    Connect();
    EXPECT_FALSE(a.delegate.IsPickerActive());
    EXPECT_FALSE(b.delegate.IsPickerActive());
    // Both pickers chose each other at once: one session survives, nobody is told of the other.
    std::this_thread::sleep_for(1500ms);
    // The whole list is compared, so a second or misplaced notice fails too. SetPeerID carries the
    // side's own id, BTPeerConnected the peer's.
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "20"}, {"BTPeerConnected", "10"}}), a.Messages());
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "10"}, {"BTPeerConnected", "20"}}), b.Messages());
    // Looks below the notices: a second connection that was kept without telling the scripts would
    // show here.
    ASSERT_EQ(1u, a.delegate.Node()->Peers().size());
    ASSERT_EQ(1u, b.delegate.Node()->Peers().size());
    EXPECT_EQ("Bo", a.delegate.Node()->Peers()[0].displayName);
}

TEST_F(BluetoothDelegateTest, PickersForOtherSessionsDoNotConnect)
{
    // Only Ann's game id is changed; Bo keeps the default, so the two pickers look for different
    // sessions.
    a.delegate.SetGameIDString("race");
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    // There is no event to wait for when nothing should happen, so a connection gets 1.5 seconds
    // to show up wrongly.
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(a.delegate.HasSession());
    // Opening a picker alone sends no notice, not even SetPeerID.
    EXPECT_TRUE(a.Messages().empty());
    EXPECT_TRUE(b.delegate.IsPickerActive());
}

TEST_F(BluetoothDelegateTest, BlocksArriveInOrderInBothModesAndOnlyWithASession)
{
    const Bytes first{1, 2, 3};
    const Bytes second{14, 0, 0, 128, 63};
    // Sent without a session, this must vanish rather than wait for one. Were it kept, Bo would
    // read first twice and the check for second would fail.
    a.delegate.SendBTData(first.data(), first.size(), 0);
    Connect();
    a.delegate.SendBTData(first.data(), first.size(), 0);
    a.delegate.SendBTData(second.data(), second.size(), 0);
    EXPECT_EQ(first, b.Next());
    EXPECT_EQ(second, b.Next());
    // Sent only after both earlier blocks were read, so the test does not depend on the order
    // between the two modes.
    a.delegate.SendBTData(second.data(), second.size(), 1);
    EXPECT_EQ(second, b.Next());
    // The largest block goes through; a larger one is not sent.
    const Bytes largest(game_plugins::ReceivedBlockQueue::kMaxBlockSize, 9);
    const Bytes larger(largest.size() + 1, 9);
    // The larger block goes first on purpose: if it were sent, it and not largest would be what
    // Ann reads next.
    b.delegate.SendBTData(larger.data(), larger.size(), 0);
    b.delegate.SendBTData(largest.data(), largest.size(), 0);
    EXPECT_EQ(largest, a.Next());
    EXPECT_EQ(0u, a.delegate.MessageCountInBuffer());
    EXPECT_EQ(0u, b.delegate.MessageCountInBuffer());
}

TEST_F(BluetoothDelegateTest, ReceivedBlocksAreBounded)
{
    game_plugins::ReceivedBlockQueue& buffer = b.delegate.Buffer();
    const Bytes oversized(game_plugins::ReceivedBlockQueue::kMaxBlockSize + 1, 7);
    // One byte over the limit, and the buffer is still empty, so only the size can be the reason
    // for the refusal.
    EXPECT_FALSE(buffer.Push(oversized.data(), oversized.size()));
    const Bytes largest(game_plugins::ReceivedBlockQueue::kMaxBlockSize, 7);
    EXPECT_TRUE(buffer.Push(largest.data(), largest.size()));
    const Bytes small{8};
    // The large block already takes one place, so of these 1034 small ones 1023 fit and 11 are
    // dropped.
    for (std::size_t i = 0; i < game_plugins::ReceivedBlockQueue::kMaxBlocks + 10; ++i)
        buffer.Push(small.data(), small.size());
    EXPECT_EQ(game_plugins::ReceivedBlockQueue::kMaxBlocks, b.delegate.MessageCountInBuffer());

    // Drained, the buffer takes blocks again.
    Bytes block;
    // The large block comes out first: a full queue gives up its newest blocks, not its oldest.
    ASSERT_TRUE(b.delegate.GetNextMessageFromBuffer(block));
    EXPECT_EQ(largest.size(), block.size());
    EXPECT_TRUE(buffer.Push(small.data(), small.size()));
    EXPECT_EQ(game_plugins::ReceivedBlockQueue::kMaxBlocks, b.delegate.MessageCountInBuffer());
}

TEST_F(BluetoothDelegateTest, EndingTheSessionTellsThePeerOnceAndEmptiesTheBuffer)
{
    Connect();
    const Bytes bytes{5, 1, 0, 0, 0};
    b.delegate.SendBTData(bytes.data(), bytes.size(), 0);
    // The block has to be waiting in Ann's buffer before she ends the session, or the check that
    // it is emptied would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return a.delegate.MessageCountInBuffer() == 1; }));
    a.delegate.EndSession();
    // The second call finds no session and must not cause another notice to Bo.
    a.delegate.EndSession();
    EXPECT_EQ(0u, a.delegate.MessageCountInBuffer());
    // The session ends before the notice goes out; then room for a second notice to show.
    ASSERT_TRUE(WaitFor([&] { return !b.delegate.HasSession() && b.Got({"BTPeerDisconnected", "20"}); }));
    std::this_thread::sleep_for(300ms);
    // SetPeerID, BTPeerConnected and one BTPeerDisconnected.
    ASSERT_EQ(3u, b.Messages().size());
    EXPECT_EQ(Message("BTPeerDisconnected", "20"), b.Messages()[2]);
    // Ann ended the session herself and is not told of it: she keeps the two notices from the
    // start.
    EXPECT_EQ(2u, a.Messages().size());
    // Sending after the end must simply do nothing.
    b.delegate.SendBTData(bytes.data(), bytes.size(), 0);
}

TEST_F(BluetoothDelegateTest, APickerThatIsDeclinedTellsTheScriptsAndConnectsNobody)
{
    // Each picker is answered "Cancel" when it offers the other. A declined
    // picker stops announcing, so on a loaded machine the other side may not
    // have heard it yet and is then never offered it: each side that offered
    // the other is dismissed, and nobody connects.
    std::vector<platform::AlertRequest> asked;
    std::mutex askedMutex;
    platform::SetAlertResponder(
        [&](const platform::AlertRequest& request)
        {
            // Both pickers may ask at the same time from different threads.
            std::lock_guard<std::mutex> lock(askedMutex);
            asked.push_back(request);
            // The index of the second button, "Cancel".
            return 1;
        });
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    ASSERT_TRUE(WaitFor([&] { return a.Got({"PlayerDismissedPeerPicker", ""}) || b.Got({"PlayerDismissedPeerPicker", ""}); }));
    // Leaves time for a late connection to show before checking that there is none.
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(a.delegate.HasSession());
    EXPECT_FALSE(b.delegate.HasSession());
    std::lock_guard<std::mutex> lock(askedMutex);
    // At least one picker asked, and neither asked again after its answer.
    ASSERT_GE(asked.size(), 1u);
    ASSERT_LE(asked.size(), 2u);
    for (Side* side : {&a, &b})
    {
        const std::string other = side == &a ? "Bo" : "Ann";
        // The first button names the peer on offer, so a request with "Bo" came from Ann's picker
        // and one with "Ann" from Bo's.
        const bool offered = std::any_of(asked.begin(), asked.end(), [&](const platform::AlertRequest& request)
                                         { return request.buttons == std::vector<std::string>{other, "Cancel"}; });
        EXPECT_FALSE(side->delegate.IsPickerActive() && offered);
        if (offered)
            EXPECT_EQ((std::vector<Message>{{"PlayerDismissedPeerPicker", ""}}), side->Messages());
        else
            EXPECT_TRUE(side->Messages().empty());
    }
}

// Bo stops looking while Ann's player is asked about him, and Ann's player
// takes him before the picker let him go: Ann finds nobody, her picker looks
// on, and her player is told Bo is gone.
TEST_F(BluetoothDelegateTest, APlayerWhoTookAPeerThatStoppedLookingIsToldAndLooksOn)
{
    std::mutex askedMutex;
    std::vector<std::string> asked;
    std::atomic<bool> boGone{false};
    std::atomic<bool> annAsked{false};
    platform::SetAlertResponder(
        [&](const platform::AlertRequest& request)
        {
            {
                std::lock_guard<std::mutex> lock(askedMutex);
                asked.push_back(request.message);
            }
            if (request.message == "Bo is nearby.")
            {
                annAsked = true;
                // Holds Ann's answer back until Bo's search has ended, so that her press on his
                // name comes too late.
                WaitFor([&] { return boGone.load(); });
                return 0;
            }
            // Bo, asked about Ann too, closes his search instead.
            if (request.message == "Ann is nearby.")
            {
                // Bo may not cancel before Ann has been asked; otherwise she might never be
                // offered him.
                WaitFor([&] { return annAsked.load(); });
                return 1;
            }
            // Answers the remaining alert, the one saying that Bo is gone.
            return 0;
        });
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    // Bo's search may end only once Ann's question is up, the moment this test is about.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(askedMutex);
            return std::find(asked.begin(), asked.end(), "Bo is nearby.") != asked.end();
        }));
    b.delegate.EndSession();
    // Set after EndSession has returned, so Ann's answer cannot overtake the end of Bo's search.
    boGone = true;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            std::lock_guard<std::mutex> lock(askedMutex);
            return std::find(asked.begin(), asked.end(), "Bo is no longer nearby.") != asked.end();
        }));
    // A peer that is gone is not a refusal: the picker stays open and the scripts hear of no
    // dismissal.
    EXPECT_TRUE(a.delegate.IsPickerActive());
    EXPECT_FALSE(a.delegate.HasSession());
    EXPECT_FALSE(a.Got({"PlayerDismissedPeerPicker", ""}));
}

TEST_F(BluetoothDelegateTest, ExportsBeforeAnyStartDoNothing)
{
    // Makes sure that no shared delegate exists, and also that stopping without one is harmless.
    _StopBT();
    EXPECT_FALSE(BluetoothDelegate::SharedInstanceExists());
    std::uint8_t marker = 0;
    // Points at a real byte, so a write to the out pointer would show as a changed address.
    std::uint8_t* out = &marker;
    EXPECT_EQ(0, _GetMessage(&out));
    EXPECT_EQ(&marker, out);
    EXPECT_EQ(0, _GetMessage(nullptr));
    const Bytes bytes{1};
    _SendBTDataReliable(bytes.data(), 1);
    EXPECT_STREQ("", _GetPeerID());
}

TEST_F(BluetoothDelegateTest, TheSharedDelegateTakesTheHostSettingsSendsAndHandsOverCopies)
{
    // The shared delegate takes its id, name and port from the environment, so these must be set
    // before the start below creates it.
    nearby_test::SetEnvironmentSettings(30, "Cy", port);
    b.delegate.SetGameIDString("race");
    b.delegate.ShowPicker();
    _StartBTWithPeerPicker("race");
    // Each side learns of the session on its own thread: send only once both
    // have, and the scripts have been told.
    ASSERT_TRUE(WaitFor([&] { return b.delegate.HasSession() && BluetoothDelegate::SharedInstance().HasSession(); }));
    ASSERT_TRUE(WaitFor([&] { return b.Got({"BTPeerConnected", "30"}); }));
    EXPECT_STREQ("30", _GetPeerID());
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "10"}, {"BTPeerConnected", "30"}}), b.Messages());

    const Bytes sent{8, 1, 0, 0, 0, 0};
    // A negative length must send nothing: the next block Bo reads is the reliable one.
    _SendBTDataUnreliable(sent.data(), -1);
    _SendBTDataReliable(sent.data(), static_cast<std::int32_t>(sent.size()));
    EXPECT_EQ(sent, b.Next());

    const Bytes empty;
    const Bytes answer{15, 1, 2, 3, 4, 5, 6, 7, 8};
    // The empty block goes first. If it reached the reader as length 0 it would look like an empty
    // queue, yet answer must still come out.
    b.delegate.SendBTData(empty.data(), 0, 0);
    b.delegate.SendBTData(answer.data(), answer.size(), 0);
    std::uint8_t* out = nullptr;
    std::int32_t length = 0;
    // The predicate stores the length because a successful call also removes the block; asking
    // again would not return it.
    ASSERT_TRUE(WaitFor([&] { return (length = _GetMessage(&out)) > 0; }));
    ASSERT_EQ(static_cast<std::int32_t>(answer.size()), length);
    EXPECT_EQ(answer, Bytes(out, out + length));
    // The copy belongs to the caller, and is compared before it is released.
    std::free(out);
    EXPECT_EQ(0, _GetMessage(&out));

    _StopBT();
    EXPECT_FALSE(BluetoothDelegate::SharedInstanceExists());
    // Stopping the shared delegate ends the session for the peer as well.
    ASSERT_TRUE(WaitFor([&] { return !b.delegate.HasSession(); }));
    EXPECT_TRUE(WaitFor([&] { return b.Got({"BTPeerDisconnected", "30"}); }));
}

// --- a second process as the peer

std::vector<std::string> PeerEnvironment(std::int32_t id, const std::string& name, std::uint16_t port)
{
    return {"ORVEX_PEER_ID=" + std::to_string(id), "ORVEX_PEER_NAME=" + name, "ORVEX_NEARBY_INTERFACE=127.0.0.1",
            "ORVEX_NEARBY_PORT=" + std::to_string(port)};
}

// Runs the peer as a program of its own that prints a line for each event, which the tests wait
// for. SetUp returns only when both processes have the session and have reported it.
struct BluetoothProcessTest : ::testing::Test
{
    void SetUp() override
    {
        platform::SetAlertResponder({});
        local.delegate.SetGameIDString("race");
        local.delegate.ShowPicker();
        // The peer prints this line itself, so a program that failed to start is noticed here and
        // not as a missing session.
        ASSERT_FALSE(peer.WaitForLine("ports ").empty());
        // Allows 15 seconds, since another process has to start and find this one.
        ASSERT_TRUE(WaitFor([&] { return local.delegate.HasSession() && local.Got({"BTPeerConnected", "10"}); }, 15s));
        ASSERT_EQ("SetPeerID 10", peer.WaitForLine("SetPeerID"));
        ASSERT_EQ("BTPeerConnected 20", peer.WaitForLine("BTPeerConnected"));
    }
    // The peer echoes every block back.
    void ExpectEcho(const Bytes& block, int mode)
    {
        local.delegate.SendBTData(block.data(), block.size(), mode);
        // Checks both directions: the peer's printed line shows what arrived there, and the echo
        // shows what came back.
        EXPECT_EQ("block " + nearby_test::Hex(block), peer.WaitForLine("block "));
        EXPECT_EQ(block, local.Next());
    }
    std::uint16_t port = nearby_test::UnusedPort();
    Side local{20, "Ann", port};
    // Declared after the port, which its environment is built from.
    nearby_test::PeerProcess peer{{GAME_NEARBY_PEER, "bluetooth", "race"}, PeerEnvironment(10, "Bo", port)};
};

TEST_F(BluetoothProcessTest, TwoProcessesConnectExchangeBlocksAndReportTheEndOnce)
{
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "20"}, {"BTPeerConnected", "10"}}), local.Messages());
    ExpectEcho({8, 1, 2, 3}, 0);
    ExpectEcho({14, 0, 0, 128, 63}, 1);
    // The peer's process ends: its socket closes.
    EXPECT_EQ(0, peer.Finish());
    ASSERT_TRUE(WaitFor([&] { return !local.delegate.HasSession() && local.Got({"BTPeerDisconnected", "10"}); }));
    // Time for a second notice, which the comparison of the whole list would catch.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "20"}, {"BTPeerConnected", "10"}, {"BTPeerDisconnected", "10"}}),
              local.Messages());
}

TEST_F(BluetoothProcessTest, HostileInputFromAThirdProcessLeavesTheSessionUsable)
{
    const game_plugins::nearby::NearbyNode& node = *local.delegate.Node();
    // Gets the real ports of the running node, so that it can reach the sockets directly without
    // being chosen in a picker.
    nearby_test::PeerProcess hostile{
        {GAME_NEARBY_PEER, "hostile", "race", std::to_string(node.TcpPort()), std::to_string(node.UdpPort())},
        PeerEnvironment(77, "Mallory", port)};
    ASSERT_EQ("done", hostile.WaitForLine("done", 30s));
    // The session must still carry blocks in both modes, not merely be reported as open.
    ExpectEcho({8, 9}, 0);
    ExpectEcho({7}, 1);
    EXPECT_TRUE(peer.Running());
    EXPECT_EQ(0, hostile.Finish());
    // Nothing was added: no notice about id 77, and none that the session ended.
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "20"}, {"BTPeerConnected", "10"}}), local.Messages());
    // Bo's process must not have lost the session either; an empty line means that no such notice
    // came within 100 ms.
    EXPECT_TRUE(peer.WaitForLine("BTPeerDisconnected", 100ms).empty());
}
} // namespace

// 20,000 blocks into a full queue over three seconds: one line a second
// counts them, not one per overflow.
TEST_F(BluetoothDelegateTest, DropsOfAFloodAreCountedInOneLineASecond)
{
    Orvex::engine_test::ConsoleCapture log(Orvex::engine_test::LogEntries::kCollect);
    game_plugins::ReceivedBlockQueue queue("Peer");
    double now = 100;
    // The queue reads this variable as its clock, so three seconds pass without waiting.
    queue.SetClock([&now] { return now; });
    const Bytes small{8};
    // Fills the queue first, so that the very first block of the flood is dropped.
    for (std::size_t i = 0; i < game_plugins::ReceivedBlockQueue::kMaxBlocks; ++i)
        ASSERT_TRUE(queue.Push(small.data(), small.size()));
    Bytes block;
    std::size_t dropped = 0;
    for (int i = 0; i < 20000; ++i)
    {
        now += 3.0 / 20000;
        if (!queue.Push(small.data(), small.size()))
            ++dropped;
        // The reader takes one now and then: the queue fills and drains.
        if (i % 7 == 0)
            queue.Pop(block);
    }
    // More than a second after the last line, so the next Pop must report the drops still held.
    now += 1.5;
    queue.Pop(block);
    EXPECT_GT(dropped, 15000u);
    const std::size_t lines = log.EntriesContaining("blocks wait unread");
    // About one line at the first drop, one for each further second, and one from the last Pop;
    // the range leaves room for rounding in the added-up clock.
    EXPECT_GE(lines, 3u);
    EXPECT_LE(lines, 5u);
    EXPECT_EQ(queue.UnreportedDrops(), 0u) << "every drop was counted in a line";
}
