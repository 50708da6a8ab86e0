#include "engine/network/MasterServerInterface.h"
#include "engine/network/MasterServerMessages.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/tests/NetworkTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Orvex;

namespace
{
// A NAT facilitator on 127.0.0.1 answering every punch-through request with
// one scripted reply; on success it reports the server's address.
struct FakeFacilitator
{
    NetPeer peer;
    std::vector<uint8_t> reply;
    uint64_t requestedGuid = 0;
    int connections = 0;
    int disconnections = 0;
    std::vector<uint8_t> otherMessages; // IDs of anything but requests and connection notices

    FakeFacilitator() { EXPECT_TRUE(peer.Startup(4, 0)); }
    NetAddress Address() const { return {0x0100007F, peer.GetExternalAddress().port}; }

    void Pump()
    {
        NetPacket packet;
        while (peer.Receive(packet))
        {
            const uint8_t id = packet.data.empty() ? 0 : packet.data[0];
            connections += id == kNetNewIncomingConnection;
            disconnections += id == kNetDisconnection || id == kNetConnectionLost;
            if (id != kNetNatPunchthroughRequest)
            {
                if (id != kNetNewIncomingConnection && id != kNetDisconnection && id != kNetConnectionLost)
                    otherMessages.push_back(id);
                continue;
            }
            BitStream in(packet.data.data() + 1, packet.data.size() - 1);
            in.ReadUInt64(requestedGuid);
            peer.Send(reply.data(), reply.size(), NetReliability::kReliableOrdered, 0, packet.sender);
        }
    }
};

std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.BytesUsed());
}

class NatPunchthroughTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client.SetMessageSink(&notices);
        client.SetFacilitator("127.0.0.1", facilitator.peer.GetExternalAddress().port);
    }

    void Step()
    {
        facilitator.Pump();
        client.NetworkUpdate();
        server.NetworkUpdate();
    }

    FakeFacilitator facilitator;
    NetworkManager client, server;
    NoticeRecorder notices;
};
} // namespace

TEST_F(NatPunchthroughTest, FacilitatorFailuresReachScripts)
{
    BitStream notConnected, failedHere, failedThere;
    notConnected.WriteUInt8(kNetNatTargetNotConnected);
    notConnected.WriteUInt64(77);
    failedHere.WriteUInt8(kNetNatPunchthroughFailed);
    failedHere.WriteBit(true);
    failedThere.WriteUInt8(kNetNatPunchthroughFailed);
    failedThere.WriteBit(false);
    const struct
    {
        std::vector<uint8_t> reply;
        const char* notice; // null: none
    } kCases[] = {{Bytes(notConnected), "OnFailedToConnect(69)"},
                  {Bytes(failedHere), "OnFailedToConnect(73)"},
                  {Bytes(failedThere), nullptr}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.notice ? c.notice : "none");
        notices.events.clear();
        facilitator.reply = c.reply;
        facilitator.requestedGuid = 0;
        ASSERT_EQ(client.ConnectThroughFacilitator("77", ""), 0);
        ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return facilitator.requestedGuid == 77; }));
        PumpUntil([&] { Step(); }, [&] { return !notices.events.empty(); });
        if (c.notice)
            EXPECT_EQ(notices.events, std::vector<std::string>{c.notice});
        else
            EXPECT_TRUE(notices.events.empty());
        client.Disconnect(0, true);
    }
}

TEST_F(NatPunchthroughTest, SuccessConnectsToTheReportedServer)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    BitStream success;
    success.WriteUInt8(kNetNatPunchthroughSucceeded);
    success.WriteUInt8(1);
    success.WriteAddress(server.GetPeer().GetExternalAddress());
    facilitator.reply = Bytes(success);
    ASSERT_EQ(client.ConnectThroughFacilitator(server.GetPeer().GetGuidText(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return notices.Has("OnConnectedToServer"); }));
    EXPECT_EQ(client.GetPlayerID(), 1);
}

TEST_F(NatPunchthroughTest, ResultsFromOtherPeersAreDropped)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    ASSERT_EQ(client.ConnectToServer("127.0.0.1", server.GetPeer().GetExternalAddress().port, ""), 0);
    ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return notices.Has("OnConnectedToServer"); }));
    // The server, not the facilitator, claims the punch-through failed.
    BitStream forged;
    forged.WriteUInt8(kNetNatPunchthroughFailed);
    forged.WriteBit(true);
    const NetAddress clientAddress = server.CopyPlayers().at(0).address;
    ASSERT_TRUE(server.GetPeer().Send(forged, NetReliability::kReliableOrdered, 0, clientAddress));
    PumpUntil([&] { Step(); }, [] { return false; });
    EXPECT_FALSE(notices.Has("OnFailedToConnect(73)"));
}

TEST_F(NatPunchthroughTest, MissingFacilitatorIsRefused)
{
    client.SetFacilitator("");
    EXPECT_EQ(client.ConnectThroughFacilitator("1", ""), -3);
}

// Steps for a while without waiting for anything in particular.
void PumpFor(const std::function<void()>& step, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(NatPunchthroughTest, ServerReconnectsToItsFacilitatorWhenTheConnectionDrops)
{
    engine_test::ConsoleCapture console;
    server.SetFacilitator("127.0.0.1", facilitator.Address().port);
    ASSERT_TRUE(server.InitializeServer(4, 0, "127.0.0.1", true));
    ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return facilitator.connections == 1; }));
    PumpFor([&] { Step(); }, 20);
    // The facilitator is no server: it is not asked for a player ID.
    EXPECT_TRUE(facilitator.otherMessages.empty());

    facilitator.peer.CloseConnection(server.GetPeer().GetExternalAddress(), true);
    ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return facilitator.connections == 2; }));
    EXPECT_TRUE(console.Contains("Connection lost to NAT facilitator, reconnecting.")) << console.Text();
    EXPECT_EQ(server.GetRole(), NetworkManager::kServer);
    EXPECT_EQ(server.GetPlayerCount(), 0);
}

TEST_F(NatPunchthroughTest, MasterServerRedirectionMovesTheServerToTheNewFacilitator)
{
    FakeFacilitator moved;
    MasterServerInterface master(server);
    master.SetMasterServerAddress("127.0.0.1", 9); // never reached: the redirection is fed in directly
    server.SetFacilitator("127.0.0.1", facilitator.Address().port);
    ASSERT_TRUE(server.InitializeServer(4, 0, "127.0.0.1", true));
    auto step = [&]
    {
        Step();
        moved.Pump();
    };
    ASSERT_TRUE(PumpUntil(step, [&] { return facilitator.connections == 1; }));

    BitStream redirect;
    redirect.WriteUInt8(kMsgMasterRedirect);
    redirect.WriteAddress({0x0100007F, 10});
    redirect.WriteAddress(moved.Address());
    NetPacket fromMaster;
    fromMaster.data.assign(redirect.Data(), redirect.Data() + redirect.BytesUsed());
    fromMaster.sender = master.GetAddress();
    master.ProcessPacket(fromMaster);

    ASSERT_TRUE(PumpUntil(step, [&] { return moved.connections == 1 && facilitator.disconnections == 1; }));
    PumpFor(step, 40);
    // The closed connection to the old facilitator is not restored.
    EXPECT_EQ(facilitator.connections, 1);
    EXPECT_EQ(server.GetFacilitatorPort(), moved.Address().port);
}

TEST_F(NatPunchthroughTest, InternalAddressesConnectToTheFirstThatAnswers)
{
    ASSERT_TRUE(server.InitializeServer(4, 0));
    // Nothing listens on the first address.
    ASSERT_EQ(client.ConnectToInternalAddresses({"127.0.0.2", "127.0.0.1"}, server.GetExternalPort(), ""), 0);
    ASSERT_TRUE(PumpUntil([&] { Step(); }, [&] { return notices.Has("OnConnectedToServer"); }));
    EXPECT_EQ(client.GetPlayerID(), 1);
    EXPECT_EQ(client.ConnectToInternalAddresses({}, 1, ""), -3);
}

TEST_F(NatPunchthroughTest, InternalAddressesThatNeverAnswerFailAfterFiveSeconds)
{
    NetPeer gone;
    ASSERT_TRUE(gone.Startup(0, 0));
    const uint16_t closedPort = gone.GetExternalAddress().port;
    gone.Shutdown(0);
    engine_test::ConsoleCapture console;
    ASSERT_EQ(client.ConnectToInternalAddresses({"127.0.0.1"}, closedPort, ""), 0);
    const auto start = std::chrono::steady_clock::now();
    while (!notices.Has("OnFailedToConnect(-5)") && std::chrono::steady_clock::now() - start < std::chrono::seconds(8))
    {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(notices.events, std::vector<std::string>{"OnFailedToConnect(-5)"});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    EXPECT_TRUE(console.Contains("Unable to connect internally to NAT target(s), no response.")) << console.Text();
}

TEST_F(NatPunchthroughTest, APongFromAnAddressNotPingedIsIgnored)
{
    NetPeer gone;
    ASSERT_TRUE(gone.Startup(0, 0));
    const uint16_t closedPort = gone.GetExternalAddress().port;
    gone.Shutdown(0);
    ASSERT_EQ(client.ConnectToInternalAddresses({"127.0.0.1"}, closedPort, "secret"), 0);

    // A stranger on another port answers in the target's place.
    const int stranger = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(stranger, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(client.GetExternalPort());
    const uint8_t pong[] = {0xFE, 0xED, 'o', 'r', 'v', 'e', 'x', '-', 'p', 'o', 'n', 'g'};
    ASSERT_EQ(sendto(stranger, pong, sizeof pong, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to),
              ssize_t(sizeof pong));
    PumpFor([&] { Step(); }, 40);

    // No connection request (which would carry the password) went to it.
    pollfd waiting{stranger, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 100), 0);
    close(stranger);
}

TEST_F(NatPunchthroughTest, QuittingTheApplicationForgetsTheServiceSettings)
{
    client.SetProxy("127.0.0.1", 4000);
    client.SetUseProxy(true);
    client.NetworkOnApplicationQuit();
    EXPECT_EQ(client.GetFacilitatorHost(), "");
    EXPECT_EQ(client.GetFacilitatorPort(), 50005);
    EXPECT_EQ(client.GetProxyHost(), "");
    EXPECT_EQ(client.GetProxyPort(), 10746);
    EXPECT_FALSE(client.GetUseProxy());
    EXPECT_EQ(client.ConnectThroughFacilitator("1", ""), -3);
}
