#include "engine/network/NetworkManager.h"
#include "engine/network/tests/NetworkTestSupport.h"

#include <gtest/gtest.h>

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

    FakeFacilitator() { EXPECT_TRUE(peer.Startup(4, 0)); }

    void Pump()
    {
        NetPacket packet;
        while (peer.Receive(packet))
        {
            if (packet.data.empty() || packet.data[0] != kNetNatPunchthroughRequest)
                continue;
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
