// The Bluetooth plug-in: pickers that find each other, the session's byte
// blocks and their bounds, the notifications, and the exported functions.

#include "game/plugins/BluetoothDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

// Under C linkage the linker does not compare parameter types, so a signature changed in the
// plug-in has to be changed in these declarations too.
extern "C" void _StartBTWithPeerPicker(const char* sessionIdentifier);
extern "C" void _StopBT();
extern "C" void _SendBTDataReliable(const std::uint8_t* bytes, std::int32_t length);
extern "C" void _SendBTDataUnreliable(const std::uint8_t* bytes, std::int32_t length);
extern "C" const char* _GetPeerID();
extern "C" std::int32_t _GetMessage(std::uint8_t** out);

namespace
{
using game_plugins::BluetoothDelegate;
using Message = std::pair<std::string, std::string>;
using Bytes = std::vector<std::uint8_t>;

// One device of a pair: its delegate and a record of each notification in arrival order. The
// callback captures this, so a Side has to stay at the address where it was built.
struct Side
{
    explicit Side(std::string id)
        : delegate(std::move(id), [this](const std::string& method, const std::string& text)
                   { messages.emplace_back(method, text); })
    {
    }
    // Declared ahead of the delegate so that it is built first and destroyed last; a notification
    // sent while the delegate is built or torn down still finds a live vector.
    std::vector<Message> messages;
    BluetoothDelegate delegate;
};

struct BluetoothDelegateTest : ::testing::Test
{
    // Runs before a and b are destroyed, so the shared delegate lets go of a session with b while
    // b still exists. Tests that never start the shared delegate get here too, so stopping nothing
    // has to be harmless.
    void TearDown() override { _StopBT(); }
    Side a{"20"};
    Side b{"10"};
};

TEST_F(BluetoothDelegateTest, PickersForTheSameSessionConnectAndTellBothSides)
{
    // The first picker finds no partner and stays open. The second one connects both sides within
    // its own call, which is why nothing here waits or pumps.
    a.delegate.ShowPicker();
    EXPECT_TRUE(a.delegate.IsPickerActive());
    EXPECT_FALSE(a.delegate.HasSession());
    b.delegate.ShowPicker();
    EXPECT_TRUE(a.delegate.HasSession());
    EXPECT_TRUE(b.delegate.HasSession());
    EXPECT_FALSE(a.delegate.IsPickerActive());
    // Each side first hears its own id and then the id of the other, so the scripts know who they
    // are before they learn of a peer.
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "20"}, {"BTPeerConnected", "10"}}), a.messages);
    EXPECT_EQ((std::vector<Message>{{"SetPeerID", "10"}, {"BTPeerConnected", "20"}}), b.messages);
}

TEST_F(BluetoothDelegateTest, PickersForOtherSessionsDoNotConnect)
{
    // Only a changes its identifier, b keeps the default one. The empty message list also shows
    // that SetPeerID comes with a connection and not with the opening of a picker.
    a.delegate.SetGameIDString("race");
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    EXPECT_FALSE(a.delegate.HasSession());
    EXPECT_TRUE(a.messages.empty());
}

TEST_F(BluetoothDelegateTest, BlocksArriveInOrderAndOnlyWithASession)
{
    const Bytes first{1, 2, 3};
    const Bytes second{14, 0, 0, 128, 63};
    // Sent without a session, this block is dropped and not kept for later: after the two sends
    // below, b holds two blocks and not three.
    a.delegate.SendBTData(first.data(), first.size(), 0);
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    a.delegate.SendBTData(first.data(), first.size(), 0);
    // The last argument differs from that of the send before, yet both blocks share one queue and
    // keep their order.
    a.delegate.SendBTData(second.data(), second.size(), 1);
    ASSERT_EQ(2u, b.delegate.MessageCountInBuffer());
    Bytes block;
    ASSERT_TRUE(b.delegate.GetNextMessageFromBuffer(block));
    EXPECT_EQ(first, block);
    ASSERT_TRUE(b.delegate.GetNextMessageFromBuffer(block));
    EXPECT_EQ(second, block);
    EXPECT_FALSE(b.delegate.GetNextMessageFromBuffer(block));
    EXPECT_EQ(0u, a.delegate.MessageCountInBuffer());
}

TEST_F(BluetoothDelegateTest, ReceivedBlocksAreBounded)
{
    // One byte over the limit drops the whole block; it is not cut to size. ReceiveData is called
    // directly, so the bounds are tested without a session.
    const Bytes oversized(game_plugins::ReceivedBlockQueue::kMaxBlockSize + 1, 7);
    b.delegate.ReceiveData(oversized.data(), oversized.size());
    EXPECT_EQ(0u, b.delegate.MessageCountInBuffer());

    const Bytes largest(game_plugins::ReceivedBlockQueue::kMaxBlockSize, 7);
    b.delegate.ReceiveData(largest.data(), largest.size());
    const Bytes small{8};
    // The largest block already holds one place, so kMaxBlocks - 1 of the small ones fit and the
    // last 11 are dropped.
    for (std::size_t i = 0; i < game_plugins::ReceivedBlockQueue::kMaxBlocks + 10; ++i)
        b.delegate.ReceiveData(small.data(), small.size());
    EXPECT_EQ(game_plugins::ReceivedBlockQueue::kMaxBlocks, b.delegate.MessageCountInBuffer());

    // Drained, the buffer takes blocks again.
    Bytes block;
    // The largest block went in first and is still at the front: a full queue refuses new blocks
    // and does not push out old ones.
    ASSERT_TRUE(b.delegate.GetNextMessageFromBuffer(block));
    EXPECT_EQ(largest.size(), block.size());
    b.delegate.ReceiveData(small.data(), small.size());
    EXPECT_EQ(game_plugins::ReceivedBlockQueue::kMaxBlocks, b.delegate.MessageCountInBuffer());
}

TEST_F(BluetoothDelegateTest, EndingTheSessionTellsThePeerOnceAndEmptiesTheBuffer)
{
    a.delegate.ShowPicker();
    b.delegate.ShowPicker();
    const Bytes bytes{5, 1, 0, 0, 0};
    // Leaves an unread block with a, so that the empty buffer below is the work of EndSession.
    b.delegate.SendBTData(bytes.data(), bytes.size(), 0);
    a.delegate.EndSession();
    // The repeat must not reach b again: its three messages are SetPeerID, BTPeerConnected and a
    // single BTPeerDisconnected.
    a.delegate.EndSession();
    EXPECT_EQ(0u, a.delegate.MessageCountInBuffer());
    EXPECT_FALSE(b.delegate.HasSession());
    ASSERT_EQ(3u, b.messages.size());
    EXPECT_EQ(Message("BTPeerDisconnected", "20"), b.messages[2]);
    b.delegate.SendBTData(bytes.data(), bytes.size(), 0);
    EXPECT_EQ(0u, a.delegate.MessageCountInBuffer());
}

TEST_F(BluetoothDelegateTest, CancellingThePickerTellsTheScripts)
{
    a.delegate.ShowPicker();
    a.delegate.CancelPicker();
    EXPECT_FALSE(a.delegate.IsPickerActive());
    EXPECT_EQ((std::vector<Message>{{"PlayerDismissedPeerPicker", ""}}), a.messages);
    // A closed picker is no longer found.
    b.delegate.ShowPicker();
    EXPECT_FALSE(b.delegate.HasSession());
}

TEST_F(BluetoothDelegateTest, ExportsBeforeAnyStartDoNothing)
{
    _StopBT();
    EXPECT_FALSE(BluetoothDelegate::SharedInstanceExists());
    // The address of marker stands in for a caller's old pointer; with no message to hand over,
    // _GetMessage must leave it as it is.
    std::uint8_t marker = 0;
    std::uint8_t* out = &marker;
    EXPECT_EQ(0, _GetMessage(&out));
    EXPECT_EQ(&marker, out);
    EXPECT_EQ(0, _GetMessage(nullptr));
    const Bytes bytes{1};
    _SendBTDataReliable(bytes.data(), 1);
    EXPECT_STREQ("", _GetPeerID());
}

TEST_F(BluetoothDelegateTest, TheSharedDelegateSendsAndHandsOverCopies)
{
    // The identifier has to equal the one given to _StartBTWithPeerPicker. As b's picker is
    // already open, that call connects at once.
    b.delegate.SetGameIDString("race");
    b.delegate.ShowPicker();
    _StartBTWithPeerPicker("race");
    ASSERT_TRUE(b.delegate.HasSession());
    EXPECT_EQ(BluetoothDelegate::SharedInstance().GetPeerID(), _GetPeerID());

    const Bytes sent{8, 1, 0, 0, 0, 0};
    _SendBTDataReliable(sent.data(), static_cast<std::int32_t>(sent.size()));
    // A negative length must be ignored and not turned into a huge unsigned size; b ends up with
    // the one block sent above.
    _SendBTDataUnreliable(sent.data(), -1);
    ASSERT_EQ(1u, b.delegate.MessageCountInBuffer());

    const Bytes empty;
    const Bytes answer{15, 1, 2, 3, 4, 5, 6, 7, 8};
    // An empty block goes ahead of the answer. It must not surface as a length of 0, because 0
    // tells the caller that nothing is waiting.
    b.delegate.SendBTData(empty.data(), 0, 0);
    b.delegate.SendBTData(answer.data(), answer.size(), 0);
    std::uint8_t* out = nullptr;
    const std::int32_t length = _GetMessage(&out);
    ASSERT_EQ(static_cast<std::int32_t>(answer.size()), length);
    EXPECT_EQ(answer, Bytes(out, out + length));
    // The block is a copy owned by the caller, who releases it with free.
    std::free(out);
    EXPECT_EQ(0, _GetMessage(&out));

    _StopBT();
    EXPECT_FALSE(BluetoothDelegate::SharedInstanceExists());
    EXPECT_FALSE(b.delegate.HasSession());
    // The id of the shared delegate is not fixed by the test, so it is taken from the
    // BTPeerConnected message, the second one b received.
    EXPECT_EQ(Message("BTPeerDisconnected", b.messages[1].second), b.messages.back());
}
} // namespace
