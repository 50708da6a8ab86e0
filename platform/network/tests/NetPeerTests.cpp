#include "platform/network/NetPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <thread>

using namespace Orvex;

namespace
{
// Packets taken from a peer while waiting for another one, kept for later.
std::map<NetPeer*, std::deque<NetPacket>> g_Backlog;

bool Take(NetPeer& at, uint8_t id, NetPacket* out)
{
    NetPacket p;
    while (at.Receive(p))
        g_Backlog[&at].push_back(p);
    auto& backlog = g_Backlog[&at];
    for (auto it = backlog.begin(); it != backlog.end(); ++it)
    {
        if (!it->data.empty() && it->data[0] == id)
        {
            if (out)
                *out = *it;
            backlog.erase(it);
            return true;
        }
    }
    return false;
}

// Pumps both peers until a packet with the wanted ID arrives at `at`, for at
// most two seconds.
bool WaitFor(NetPeer& at, uint8_t id, NetPeer& other, NetPacket* out = nullptr)
{
    for (int i = 0; i < 400; ++i)
    {
        if (Take(at, id, out))
            return true;
        NetPacket p;
        while (other.Receive(p))
            g_Backlog[&other].push_back(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

uint16_t PortOf(const NetPeer& peer)
{
    return peer.GetExternalAddress().port;
}
class NetPeerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Backlog.clear(); }
};
} // namespace

TEST_F(NetPeerTest, ConnectsSendsAndDisconnectsOnLoopback)
{
    NetPeer server, client;
    ASSERT_TRUE(server.Startup(4, 0));
    ASSERT_TRUE(client.Startup(0, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(server), "", 4, 250));
    NetPacket accepted, incoming;
    ASSERT_TRUE(WaitFor(client, kNetConnectionAccepted, server, &accepted));
    ASSERT_TRUE(WaitFor(server, kNetNewIncomingConnection, client, &incoming));
    EXPECT_EQ(accepted.senderGuid, server.GetGuidText());
    EXPECT_EQ(incoming.senderGuid, client.GetGuidText());

    const uint8_t message[3] = {130, 1, 2};
    ASSERT_TRUE(client.Send(message, 3, NetReliability::kReliableOrdered, 0, accepted.sender));
    NetPacket got;
    ASSERT_TRUE(WaitFor(server, 130, client, &got));
    EXPECT_EQ(got.data, (std::vector<uint8_t>{130, 1, 2}));
    EXPECT_EQ(got.sender, incoming.sender);

    server.Shutdown(200);
    EXPECT_TRUE(WaitFor(client, kNetDisconnection, server));
}

TEST_F(NetPeerTest, RejectsWrongPasswordAndFullServer)
{
    NetPeer server, wrong, first, second;
    ASSERT_TRUE(server.Startup(1, 0));
    server.SetIncomingPassword("secret");
    for (NetPeer* p : {&wrong, &first, &second})
        ASSERT_TRUE(p->Startup(0, 0));
    ASSERT_TRUE(wrong.Connect("127.0.0.1", PortOf(server), "nope", 4, 250));
    EXPECT_TRUE(WaitFor(wrong, kNetInvalidPassword, server));

    ASSERT_TRUE(first.Connect("127.0.0.1", PortOf(server), "secret", 4, 250));
    ASSERT_TRUE(WaitFor(first, kNetConnectionAccepted, server));
    ASSERT_TRUE(second.Connect("127.0.0.1", PortOf(server), "secret", 4, 250));
    EXPECT_TRUE(WaitFor(second, kNetNoFreeIncomingConnections, server));
}

TEST_F(NetPeerTest, RpcByNameCarriesPayloadAndTimestamp)
{
    NetPeer server, client;
    ASSERT_TRUE(server.Startup(2, 0));
    ASSERT_TRUE(client.Startup(0, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(server), "", 4, 250));
    NetPacket accepted;
    ASSERT_TRUE(WaitFor(client, kNetConnectionAccepted, server, &accepted));

    struct Seen
    {
        size_t bits = 0;
        int32_t value = 0;
        uint64_t timestamp = 0;
    } seen;
    server.RegisterRPC(
        "Hit",
        [](const NetRPCParameters& p)
        {
            auto* s = static_cast<Seen*>(p.user);
            BitStream in(p.input, (p.bitCount + 7) / 8, p.bitCount);
            s->bits = p.bitCount;
            in.ReadInt32(s->value);
            s->timestamp = p.timestamp;
        },
        &seen);

    BitStream payload;
    payload.WriteInt32(42);
    payload.WriteBit(true);
    uint64_t now = client.GetTime();
    ASSERT_TRUE(client.SendRPC("Hit", payload, &now, accepted.sender));
    ASSERT_TRUE(client.SendRPC("Missing", payload, nullptr, accepted.sender));
    NetPacket rpc;
    ASSERT_TRUE(WaitFor(server, kNetTimestamp, client, &rpc));
    EXPECT_EQ(server.HandleRPC(rpc), "");
    EXPECT_EQ(seen.bits, 33u);
    EXPECT_EQ(seen.value, 42);
    // Same machine, same clock: the converted time stays close to the sent one.
    EXPECT_LT(seen.timestamp > now ? seen.timestamp - now : now - seen.timestamp, 1000u);
    ASSERT_TRUE(WaitFor(server, kNetRPC, client, &rpc));
    EXPECT_EQ(server.HandleRPC(rpc), "Unknown RPC function 'Missing'");

    rpc.data.resize(4); // cut inside the name
    EXPECT_EQ(server.HandleRPC(rpc), "Malformed RPC message");
}

TEST_F(NetPeerTest, FailsToReachAClosedPort)
{
    NetPeer client, placeholder;
    ASSERT_TRUE(client.Startup(0, 0));
    ASSERT_TRUE(placeholder.Startup(1, 0));
    uint16_t port = PortOf(placeholder);
    placeholder.Shutdown(0);
    ASSERT_TRUE(client.Connect("127.0.0.1", port, "", 2, 200));
    NetPeer idle;
    EXPECT_TRUE(WaitFor(client, kNetConnectionAttemptFailed, idle));
}

TEST_F(NetPeerTest, AnUnconnectedPingIsAnsweredWithAPongFromThePingedAddress)
{
    NetPeer server, client, stopped;
    ASSERT_TRUE(server.Startup(1, 0));
    ASSERT_TRUE(client.Startup(0, 0));
    EXPECT_FALSE(stopped.Ping("127.0.0.1", PortOf(server)));
    ASSERT_TRUE(client.Ping("127.0.0.1", PortOf(server)));
    NetPacket pong;
    ASSERT_TRUE(WaitFor(client, kNetUnconnectedPong, server, &pong));
    EXPECT_EQ(pong.sender, server.GetExternalAddress());
    EXPECT_EQ(pong.data.size(), 1u);
    // No connection came of it.
    EXPECT_EQ(server.GetConnectionCount(), 0);
    EXPECT_EQ(client.GetConnectionCount(), 0);
}

TEST_F(NetPeerTest, DataThatStartsLikeANoticeIsMarkedAsSentByThePeer)
{
    NetPeer server, client;
    ASSERT_TRUE(server.Startup(4, 0));
    ASSERT_TRUE(client.Startup(0, 0));
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(server), "", 4, 250));
    NetPacket accepted, incoming, forged;
    ASSERT_TRUE(WaitFor(client, kNetConnectionAccepted, server, &accepted));
    ASSERT_TRUE(WaitFor(server, kNetNewIncomingConnection, client, &incoming));
    EXPECT_FALSE(accepted.remote);
    EXPECT_FALSE(incoming.remote);

    const uint8_t disconnection[] = {kNetDisconnection};
    ASSERT_TRUE(client.Send(disconnection, 1, NetReliability::kReliableOrdered, 0, accepted.sender));
    ASSERT_TRUE(WaitFor(server, kNetDisconnection, client, &forged));
    EXPECT_TRUE(forged.remote);
    EXPECT_TRUE(IsNetKitNotice(forged.data[0]));
    EXPECT_EQ(server.GetConnectionCount(), 1);
}
