/*
 * Drives a NetworkManager against a scripted proxy on the loopback address, from both sides: a
 * server that registers with a proxy and a client that joins through one. The tests advance the
 * two ends by hand, turn by turn, until a recorded notice or a captured message shows that the
 * exchange got through. The proxy's fields are the evidence: Pump fills them from incoming packets
 * and the tests read them afterwards. A test that sends to the server through the proxy must first
 * wait for the registration, which is where the proxy learns the server's address.
 */
#include "engine/network/NetworkManager.h"
#include "engine/network/tests/NetworkTestSupport.h"

#include <gtest/gtest.h>

using namespace Orvex;

namespace
{
// A relay proxy on 127.0.0.1: answers the server's registration with the
// given relay port and keeps what the server sends through it (134).
struct FakeProxy
{
    NetPeer peer;
    uint16_t relayPort = 4567;
    // Stays unassigned until a registration arrives, so tests can wait on it before they send
    // anything through the proxy.
    NetAddress server = NetAddress::Unassigned();
    std::vector<std::pair<NetAddress, std::vector<uint8_t>>> relayed; // destination, message
    NetAddress clientTarget = NetAddress::Unassigned();               // from a client's 132
    std::string clientPassword;

    FakeProxy() { EXPECT_TRUE(peer.Startup(4, 0)); }

    // Empties the receive queue in one call and branches on each packet's first byte. The function
    // returns void because a failed ASSERT_TRUE leaves it at once, with later packets still
    // queued.
    void Pump()
    {
        NetPacket packet;
        while (peer.Receive(packet))
        {
            // Without this check an empty packet would be indexed at data[0] below.
            if (packet.data.empty())
                continue;
            if (packet.data[0] == kMsgProxyServerInit)
            {
                server = packet.sender;
                BitStream reply;
                reply.WriteUInt8(kMsgProxyServerInit);
                reply.WriteInt32(3);
                reply.WriteUInt16(relayPort);
                peer.Send(reply, NetReliability::kReliableOrdered, 0, server);
            }
            else if (packet.data[0] == kMsgProxyClientInitRequest)
            {
                // Answers for the server: player 5 with one batch.
                BitStream in(packet.data.data() + 1, packet.data.size() - 1);
                int32_t protocol = 0, length = 0;
                bool hasPassword = false;
                // The fields sit in the stream in this order, and && both keeps the order and
                // stops at the first failed read.
                ASSERT_TRUE(in.ReadInt32(protocol) && in.ReadAddress(clientTarget) && in.ReadBit(hasPassword));
                // The length comes from the wire, so it is bounded to 0 to 63 before it becomes a
                // size_t; a negative one would otherwise turn into a huge resize. "open sesame"
                // arrives with length 11.
                if (hasPassword && in.ReadInt32(length) && length >= 0 && length < 64)
                {
                    clientPassword.resize(size_t(length));
                    in.ReadBytes(reinterpret_cast<uint8_t*>(clientPassword.data()), clientPassword.size());
                }
                BitStream init;
                init.WriteUInt8(kMsgClientInit);
                ClientInitMessage message;
                message.clientPlayerID = 5;
                message.batches = {1};
                WriteClientInit(init, message);
                peer.Send(init, NetReliability::kReliableOrdered, 0, packet.sender);
            }
            else if (packet.data[0] == kMsgRelayToTarget)
            {
                BitStream in(packet.data.data() + 1, packet.data.size() - 1);
                NetAddress destination;
                ASSERT_TRUE(in.ReadAddress(destination));
                // The inner message starts at byte 7, after one type byte and the six of the
                // address. The address has been read by now, so the packet holds at least these
                // seven bytes.
                relayed.push_back({destination, std::vector<uint8_t>(packet.data.begin() + 7, packet.data.end())});
            }
        }
    }

    // A player's message as the proxy forwards it (135).
    static BitStream Relay(const NetAddress& source, const BitStream& message)
    {
        // The mirror of what Pump unpacks: type byte, address, then the message in whole bytes
        // with its own type byte still in front.
        BitStream out;
        out.WriteUInt8(kMsgRelayedFromProxy);
        out.WriteAddress(source);
        out.WriteBytes(message.Data(), message.BytesUsed());
        return out;
    }
};

BitStream ClientInitRequest()
{
    BitStream request;
    request.WriteUInt8(kMsgClientInitRequest);
    request.WriteInt32(1);
    return request;
}

class ProxyRelayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink and the proxy settings go in before any test calls InitializeServer. The proxy
        // member is already listening, as its constructor ran before SetUp, so its port can be
        // asked for here.
        server.SetMessageSink(&notices);
        server.SetProxy("127.0.0.1", proxy.peer.GetExternalAddress().port);
        server.SetUseProxy(true);
    }

    // One turn serves the proxy first, then the server, so what the server sends in a turn is
    // answered in a later one. Returns false when PumpUntil gives up before done holds.
    bool Run(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                proxy.Pump();
                server.NetworkUpdate();
            },
            done);
    }

    FakeProxy proxy;
    NetworkManager server;
    NoticeRecorder notices;
};
} // namespace

TEST_F(ProxyRelayTest, ServerRegistersAndLearnsItsRelayPort)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    // The notice's argument tells the outcomes apart: -2 after a reply with a relay port, -1 in
    // the next test, where the port is zero.
    ASSERT_TRUE(Run([&] { return notices.Has("OnServerInitialized(-2)"); }));
    EXPECT_EQ(server.GetProxyRelayPort(), 4567);
}

TEST_F(ProxyRelayTest, ProxyWithoutAPortIsReported)
{
    proxy.relayPort = 0;
    ASSERT_TRUE(server.InitializeServer(4, 0));
    ASSERT_TRUE(Run([&] { return notices.Has("OnServerInitialized(-1)"); }));
    EXPECT_EQ(server.GetProxyRelayPort(), 0);
}

TEST_F(ProxyRelayTest, RelayedPlayerJoinsAndIsAnsweredThroughTheProxy)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    ASSERT_TRUE(Run([&] { return !proxy.server.IsUnassigned(); }));
    NetAddress player;
    ASSERT_TRUE(NetPeer::ResolveAddress("10.1.2.3", 7000, player));
    ASSERT_TRUE(proxy.peer.Send(FakeProxy::Relay(player, ClientInitRequest()), NetReliability::kReliableOrdered, 0,
                                proxy.server));
    // Both conditions are needed: the notice is raised inside the server, while its answer reaches
    // the proxy only on a later pump. Waiting for the notice alone could leave relayed empty when
    // its first element is read below.
    ASSERT_TRUE(Run([&] { return notices.Has("OnPlayerConnected(1)") && !proxy.relayed.empty(); }));
    const std::vector<PlayerRecord> players = server.CopyPlayers();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_TRUE(players[0].relayed);
    EXPECT_EQ(players[0].address, player);
    EXPECT_EQ(proxy.relayed[0].first, player);
    EXPECT_EQ(proxy.relayed[0].second.at(0), kMsgClientInit);
}

TEST_F(ProxyRelayTest, RelayedMessagesFromAnyoneButTheProxyAreIgnored)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    // This client connects directly, which makes it a known peer of the server but not its proxy.
    NetworkManager client;
    ASSERT_EQ(client.ConnectToServer("127.0.0.1", server.GetPeer().GetExternalAddress().port, ""), 0);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            server.NetworkUpdate();
            client.NetworkUpdate();
        },
        [&] { return server.GetPlayerCount() == 1; }));
    NetAddress forged;
    ASSERT_TRUE(NetPeer::ResolveAddress("10.9.9.9", 7000, forged));
    ASSERT_TRUE(client.GetPeer().Send(FakeProxy::Relay(forged, ClientInitRequest()), NetReliability::kReliableOrdered,
                                      0, server.GetPeer().GetExternalAddress()));
    // The condition never holds, so this pumps until PumpUntil gives up, and its result is
    // ignored. Stopping sooner could pass the test merely because the forged message had not been
    // handled yet.
    PumpUntil(
        [&]
        {
            server.NetworkUpdate();
            client.NetworkUpdate();
        },
        [] { return false; });
    // The direct client is the one player; accepting the forged request would have made it two.
    EXPECT_EQ(server.GetPlayerCount(), 1);
}

TEST_F(ProxyRelayTest, ClientIntroducesItselfThroughTheProxy)
{
    // The fixture's server is never started here. The proxy itself answers the request as player
    // 5, so nothing has to exist at 10.1.2.3.
    NetworkManager client;
    NoticeRecorder clientNotices;
    client.SetMessageSink(&clientNotices);
    client.SetProxy("127.0.0.1", proxy.peer.GetExternalAddress().port);
    client.SetUseProxy(true);
    ASSERT_EQ(client.ConnectToServer("10.1.2.3", 25000, "open sesame"), 0);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            proxy.Pump();
            client.NetworkUpdate();
        },
        [&] { return clientNotices.Has("OnConnectedToServer"); }));
    NetAddress expected;
    ASSERT_TRUE(NetPeer::ResolveAddress("10.1.2.3", 25000, expected));
    EXPECT_EQ(proxy.clientTarget, expected);
    EXPECT_EQ(proxy.clientPassword, "open sesame");
    EXPECT_EQ(client.GetPlayerID(), 5);
}
