/*
 * Checks the bit widths and failure results of the compact view ID form, the way batches of IDs
 * decide who owns a view, and the round trip of two network messages. The cases sit on the limits
 * where an encoding changes width or an ID changes owner. Each test builds its own streams and
 * allocators, so none depends on another.
 */
#include "engine/network/NetworkMessages.h"
#include "engine/network/ViewIDAllocator.h"

#include <gtest/gtest.h>

using namespace Orvex;

// A scene ID takes 16 bits while its number is at most 1023 and its prefix at most 15; passing
// either limit doubles the width. An ID too large for 32 bits is refused, and the stream must stay
// empty.
TEST(NetworkViewID, CompactFormWidths)
{
    struct Case
    {
        NetworkViewID id;
        size_t bits; // 0: not writable
    } cases[] = {
        {NetworkViewID::Scene(1023, 15), 16},    {NetworkViewID::Scene(5, 16), 32},
        {NetworkViewID::Scene(1024, 0), 32},     {NetworkViewID::Scene(16383, 32767), 32},
        {NetworkViewID::Scene(16384, 0), 0},     {NetworkViewID::Allocated(16383), 16},
        {NetworkViewID::Allocated(16384), 32},   {NetworkViewID::Allocated((1u << 29) - 1), 32},
        {NetworkViewID::Allocated(1u << 29), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id.ToString());
        BitStream s;
        EXPECT_EQ(WriteNetworkViewID(s, c.id), c.bits != 0);
        EXPECT_EQ(s.BitsUsed(), c.bits);
        if (c.bits == 0)
            continue;
        NetworkViewID back;
        ASSERT_TRUE(ReadNetworkViewID(s, back));
        EXPECT_EQ(back, c.id);
    }
}

TEST(NetworkViewID, ShortAndWideFormsRead)
{
    BitStream s;
    WriteNetworkViewID(s, NetworkViewID::Allocated(20000)); // 32 bits
    BitStream cut(s.Data(), 3, 24);
    // Starts as a nonzero ID, so the zero seen afterwards shows that a failed read clears its
    // output.
    NetworkViewID id = NetworkViewID::Allocated(7);
    EXPECT_FALSE(ReadNetworkViewID(cut, id));
    EXPECT_TRUE(id.IsZero());

    const uint8_t tiny[1] = {0x40};
    BitStream one(tiny, 1);
    EXPECT_FALSE(ReadNetworkViewID(one, id));

    // A 64-bit form is accepted and carries no values.
    const uint8_t wide[8] = {0xE0, 0, 0, 0, 0, 0, 0, 0};
    BitStream w(wide, 8);
    ASSERT_TRUE(ReadNetworkViewID(w, id));
    EXPECT_EQ(id, NetworkViewID::Allocated(0));
    EXPECT_EQ(NetworkViewID::Scene(3, 2).ToString(), "SceneID: 3 Level Prefix: 2");
    EXPECT_EQ(NetworkViewID::Allocated(9).ToString(), "AllocatedID: 9");
}

TEST(ViewIDAllocator, OwnersOnServerAndClient)
{
    ViewIDAllocator server;
    server.Initialize(50, 100, 0, 0);
    EXPECT_EQ(server.AllocateBatch(0), 0);
    EXPECT_EQ(server.AllocateBatch(1), 1);
    // With 50 IDs to a batch the owner follows from the division: 60 / 50 is batch 1, held by
    // player 1, and 149 / 50 is batch 2.
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(60)), 1);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(149)), -1); // batch 2, not handed out
    EXPECT_EQ(server.FindOwner(NetworkViewID::Scene(149)), 0);

    ViewIDAllocator client;
    client.Initialize(50, 100, 0, 4);
    client.FeedBatch(2);
    client.FeedBatch(5);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(149)), 4);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(60)), 0); // somebody else's: the server
    EXPECT_EQ(client.AvailableCount(), 100);
    // The first ID of batch 2 is 2 * 50 = 100. Taking it leaves 99 available, and the allocator
    // then wants another batch until one is marked as pending.
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(100));
    EXPECT_TRUE(client.ShouldRequestBatch());
    client.AddPendingBatch();
    EXPECT_FALSE(client.ShouldRequestBatch());
}

TEST(NetworkMessages, ClientInitAndRemoveRPCsRoundTrip)
{
    BitStream s;
    WriteClientInit(s, {1, 0, 3, 50, {4, 5}});
    ClientInitMessage init;
    ASSERT_TRUE(ReadClientInit(s, init));
    EXPECT_EQ(init.clientPlayerID, 3);
    EXPECT_EQ(init.batches, (std::vector<int32_t>{4, 5}));

    // A batch count larger than the message is refused, not trusted.
    BitStream lying;
    WriteClientInit(lying, {1, 0, 3, 50, {}});
    std::vector<uint8_t> bytes(lying.Data(), lying.Data() + lying.BytesUsed());
    // Byte 19 belongs to the batch count, so this claims a huge number of batches with none behind
    // it.
    bytes[19] = 0x7F;
    BitStream bad(bytes.data(), bytes.size());
    EXPECT_FALSE(ReadClientInit(bad, init));

    BitStream r;
    WriteRemoveRPCs(r, {-1, NetworkViewID(), ~0u});
    RemoveRPCsMessage remove;
    ASSERT_TRUE(ReadRemoveRPCs(r, remove));
    EXPECT_EQ(remove.playerID, -1);
    EXPECT_TRUE(remove.viewID.IsZero());
    EXPECT_EQ(remove.groupMask, ~0u);

    // After a leading 27 the ID is looked for behind nine bytes. With exactly nine there is
    // nothing to find and 27 itself is returned; a tenth byte, 11, becomes the result.
    EXPECT_EQ(PacketMessageID({27, 0, 0, 0, 0, 0, 0, 0, 0}), 27);
    EXPECT_EQ(PacketMessageID({27, 0, 0, 0, 0, 0, 0, 0, 0, 11}), 11);
    EXPECT_EQ(PacketMessageID({129}), 129);
}
