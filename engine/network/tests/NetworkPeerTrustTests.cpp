// A connected peer gains no role and no other player's rights by what it
// sends: forged layer notices, a client init message from a client, repeated
// join requests, removal of another player's buffered calls and a state
// update cut short all leave the session as it was.

#include "engine/network/NetworkManager.h"
#include "engine/network/ObservedStates.h"
#include "engine/network/tests/NetworkTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;

namespace
{
// Records the notices and the RPCs the manager invokes ("Mark[3 from 1]").
struct Peer
{
    NetworkManager manager;
    NoticeRecorder notices;

    Peer()
    {
        manager.SetMessageSink(&notices);
        manager.SetScriptRPCInvoker(&Invoke, &notices);
        manager.RegisterScriptRPC("Mark");
    }

    static void Invoke(void* user, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info)
    {
        int32_t value = 0;
        arguments.ReadInt32(value);
        static_cast<NoticeRecorder*>(user)->events.push_back(name + "[" + std::to_string(value) + " from " +
                                                             std::to_string(info.senderPlayerID) + "]");
    }
};

struct TransformSource : INetworkStateSource
{
    TransformState state;
    void SerializeState(StatePacker& packer, const NetworkMessageInfo&) override
    {
        SerializeTransformState(packer, state);
    }
};

// Receives a delta update in place first, as a network view observing a
// transform does, and through the packer only when that cannot take it.
struct InPlaceTransformSource : TransformSource
{
    bool ReceiveStateInPlace(BitStream::Reader& reader, KeptState& kept, bool overEmpty,
                             const NetworkMessageInfo&) override
    {
        return ReceiveTransformStateInPlace(reader, kept, overEmpty, state);
    }
};

const NetworkViewID kView = NetworkViewID::Scene(1);

BitStream Int(int32_t value)
{
    BitStream s;
    s.WriteInt32(value);
    return s;
}

class PeerTrustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.manager.InitializeServer(4, 0));
        port = server.manager.GetPeer().GetExternalAddress().port;
        for (Peer* p : {&server, &a, &b})
            p->manager.AddView(kView, 0);
    }

    bool Pump(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                for (Peer* p : {&server, &a, &b})
                    p->manager.NetworkUpdate();
            },
            done);
    }

    void Join(Peer& client)
    {
        ASSERT_EQ(client.manager.ConnectToServer("127.0.0.1", port, ""), 0);
        ASSERT_TRUE(Pump([&] { return client.notices.Has("OnConnectedToServer"); }));
    }

    // Raw bytes from a client to the server, as a hostile client sends them.
    static void SendToServer(Peer& client, const BitStream& message)
    {
        ASSERT_TRUE(client.manager.GetPeer().Send(message, NetReliability::kReliableOrdered, 0,
                                                  client.manager.CopyPlayers().front().address));
    }

    // A call sent after the forged packets on the same ordered channel: once
    // it has run on the server, they have been handled.
    void MarkOnServer(Peer& client, int32_t value)
    {
        client.manager.SendScriptRPC("Mark", kView, kRPCServer, Int(value));
        const std::string mark =
            "Mark[" + std::to_string(value) + " from " + std::to_string(client.manager.GetPlayerID()) + "]";
        ASSERT_TRUE(Pump([&] { return server.notices.Has(mark); })) << mark;
    }

    Peer server, a, b;
    uint16_t port = 0;
};
} // namespace

TEST_F(PeerTrustTest, ClientSendingDisconnectionNoticesStaysListedAndItsNextCallIsTaken)
{
    Join(a);
    for (uint8_t id : {kNetDisconnection, kNetConnectionLost, kNetConnectionAccepted, kNetNewIncomingConnection})
    {
        BitStream notice;
        notice.WriteUInt8(id);
        SendToServer(a, notice);
    }
    // The same behind a timestamp.
    BitStream stamped;
    stamped.WriteUInt8(kNetTimestamp);
    stamped.WriteUInt64(0);
    stamped.WriteUInt8(kNetDisconnection);
    SendToServer(a, stamped);

    MarkOnServer(a, 1);
    EXPECT_EQ(server.manager.GetPlayerCount(), 1);
    EXPECT_EQ(server.manager.FindPlayerID(server.manager.CopyPlayers().front().address), 1);
    EXPECT_FALSE(server.notices.Has("OnPlayerDisconnected(1)"));
}

TEST_F(PeerTrustTest, ClientInitMessageFromAClientLeavesTheServerAServer)
{
    Join(a);
    BitStream forged;
    forged.WriteUInt8(kMsgClientInit);
    ClientInitMessage init;
    init.serverPlayerID = 1;
    init.clientPlayerID = 9;
    init.batches = {0};
    WriteClientInit(forged, init);
    SendToServer(a, forged);
    MarkOnServer(a, 2);

    EXPECT_TRUE(server.manager.IsServer());
    EXPECT_EQ(server.manager.GetPlayerID(), 0);
    EXPECT_FALSE(server.notices.Has("OnConnectedToServer"));
    EXPECT_FALSE(server.notices.Has("OnDisconnectedFromServer(19)"));
    Join(b);
    EXPECT_EQ(b.manager.GetPlayerID(), 2);
}

// Random packets of IDs nothing handles: one line per sender, not one each.
TEST_F(PeerTrustTest, UnhandledMessagesAreReportedOncePerSender)
{
    Join(a);
    Join(b);
    engine_test::ConsoleCapture console;
    for (Peer* client : {&a, &b})
        for (int i = 0; i < 100; ++i)
        {
            BitStream junk;
            junk.WriteUInt8(static_cast<uint8_t>(160 + i % 30));
            junk.WriteInt32(i);
            SendToServer(*client, junk);
        }
    MarkOnServer(a, 1);
    MarkOnServer(b, 2);
    EXPECT_EQ(console.Count("Unhandled message"), 2) << console.Text();
}

TEST_F(PeerTrustTest, SecondClientInitRequestOnOneConnectionAddsNoPlayer)
{
    Join(a);
    for (int i = 0; i < 2; ++i)
    {
        BitStream again;
        again.WriteUInt8(kMsgClientInitRequest);
        again.WriteInt32(1);
        SendToServer(a, again);
    }
    MarkOnServer(a, 3);
    EXPECT_EQ(server.manager.GetPlayerCount(), 1);
    EXPECT_FALSE(server.notices.Has("OnPlayerConnected(2)"));
    // No batches were handed out for it: the next player gets the next ones.
    Join(b);
    EXPECT_EQ(b.manager.GetPlayerID(), 2);
    EXPECT_EQ(b.manager.GetViewIDAllocator().GetReceivedBatches(), (std::vector<int>{3, 4}));
}

TEST_F(PeerTrustTest, ClientRemovingAnotherPlayersBufferedCallsChangesNothing)
{
    Join(a);
    Join(b);
    b.manager.SendScriptRPC("Mark", kView, kRPCOthers | kRPCBuffered, Int(4));
    ASSERT_TRUE(Pump([&] { return server.manager.GetRPCBufferSize() == 1; }));

    a.manager.RemoveRPCs(b.manager.GetPlayerID(), NetworkViewID(), ~0u);
    a.manager.RemoveRPCs(-1, NetworkViewID(), ~0u); // "any player" is its own alone
    MarkOnServer(a, 5);
    EXPECT_EQ(server.manager.GetRPCBufferSize(), 1u);

    // The owner may.
    b.manager.RemoveRPCs(-1, NetworkViewID(), ~0u);
    EXPECT_TRUE(Pump([&] { return server.manager.GetRPCBufferSize() == 0; }));
}

// For a copy read through the packer and one read in place first, which
// hands a state it cannot take to the packer from where the state begins.
TEST_F(PeerTrustTest, StateUpdateCutShortLeavesTheCopyAndTheDeltaBaseAsTheyWere)
{
    const NetworkViewID cubes[] = {NetworkViewID::Scene(2), NetworkViewID::Scene(3)};
    TransformSource onServer[2], packed;
    InPlaceTransformSource inPlace;
    TransformSource* copies[2] = {&packed, &inPlace};
    for (int i = 0; i < 2; ++i)
    {
        server.manager.AddView(cubes[i], 0, &onServer[i]);
        a.manager.AddView(cubes[i], 0, copies[i]);
        onServer[i].state.position[0] = 1;
        onServer[i].state.position[1] = 2;
        onServer[i].state.position[2] = 3;
    }
    server.manager.SetSendRate(100);
    Join(a);
    ASSERT_TRUE(Pump([&] { return packed.state.position[2] == 3 && inPlace.state.position[2] == 3; }));

    // From the server's own address, so only its shape is wrong: a change
    // bit and a float twice, then the end.
    const NetAddress client = server.manager.CopyPlayers().front().address;
    auto stateMessage = [&](const NetworkViewID& cube)
    {
        BitStream message;
        message.WriteUInt8(kNetTimestamp);
        message.WriteUInt64(0);
        message.WriteUInt8(kMsgStateUpdate);
        WriteNetworkViewID(message, cube);
        return message;
    };
    engine_test::ConsoleCapture console;
    for (int i = 0; i < 2; ++i)
    {
        BitStream cut = stateMessage(cubes[i]);
        cut.WriteBit(true);
        cut.WriteFloat(7);
        cut.WriteBit(true);
        cut.WriteFloat(8);
        ASSERT_TRUE(server.manager.GetPeer().Send(cut, NetReliability::kReliableOrdered, 0, client));
    }
    server.manager.SendScriptRPC("Mark", kView, kRPCOthers, Int(6));
    ASSERT_TRUE(Pump([&] { return a.notices.Has("Mark[6 from 0]"); }));
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "through the packer" : "in place");
        const TransformState& copy = copies[i]->state;
        EXPECT_EQ(copy.position[0], 1);
        EXPECT_EQ(copy.position[1], 2);
        EXPECT_EQ(copy.position[2], 3);
        EXPECT_EQ(copy.rotation[3], 1);
        EXPECT_EQ(copy.scale[0], 1);
    }
    EXPECT_EQ(console.Count("ended early and was dropped"), 2);

    // A whole update over the base both ends hold: only the scale changed.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i == 0 ? "through the packer" : "in place");
        TransformState sent = onServer[i].state;
        std::vector<uint8_t> base, next;
        BitStream scratch;
        const std::vector<uint8_t> empty;
        StatePacker baseWriter(scratch, false, &empty, &base);
        SerializeTransformState(baseWriter, sent);
        sent.scale[0] = 5;
        BitStream whole = stateMessage(cubes[i]);
        StatePacker writer(whole, false, &base, &next);
        SerializeTransformState(writer, sent);
        ASSERT_TRUE(server.manager.GetPeer().Send(whole, NetReliability::kReliableOrdered, 0, client));
        const TransformState& copy = copies[i]->state;
        ASSERT_TRUE(Pump([&] { return copy.scale[0] == 5; }));
        EXPECT_EQ(copy.position[0], 1);
        EXPECT_EQ(copy.position[1], 2);
        EXPECT_EQ(copy.position[2], 3);
    }
}
