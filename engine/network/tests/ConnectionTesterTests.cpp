#include "engine/network/ConnectionTester.h"
#include "engine/network/NetworkManager.h"
#include "engine/network/tests/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Orvex;

namespace
{
// A connection tester on 127.0.0.1: answers the NAT-type request with the
// given type, and the port request with 254 or by connecting to the port.
struct FakeTester
{
    NetPeer peer;
    int natType = 0;
    bool connectBack = false;
    std::vector<uint8_t> natReply; // replaces the reply when not empty

    FakeTester() { EXPECT_TRUE(peer.Startup(4, 0)); }
    NetAddress Address() const { return peer.GetExternalAddress(); }

    void Pump()
    {
        NetPacket packet;
        while (peer.Receive(packet))
        {
            if (packet.data.empty())
                continue;
            if (packet.data[0] == kNetNatTypeDetectionRequest)
            {
                std::vector<uint8_t> reply =
                    natReply.empty() ? std::vector<uint8_t>{kNetNatTypeDetectionResult, uint8_t(natType)} : natReply;
                peer.Send(reply.data(), reply.size(), NetReliability::kReliableOrdered, 0, packet.sender);
            }
            else if (packet.data[0] == kConnectionTestRequest)
            {
                BitStream in(packet.data.data() + 1, packet.data.size() - 1);
                int32_t port = 0;
                in.ReadInt32(port);
                if (connectBack)
                    peer.Connect("127.0.0.1", uint16_t(port), "", 12, 500);
                else
                {
                    const uint8_t reply = kConnectionTestReply;
                    peer.Send(&reply, 1, NetReliability::kReliableOrdered, 0, packet.sender);
                }
            }
        }
    }
};

bool RunToEnd(FakeTester& fake, ConnectionTester& tester)
{
    return PumpUntil(
        [&]
        {
            fake.Pump();
            tester.Update(1.0);
        },
        [&] { return tester.IsFinished(); });
}
} // namespace

TEST(ConnectionTesterTest, NatTypesMapToStatuses)
{
    const struct
    {
        int natType;
        int status;
    } kCases[] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {9, -2}};
    FakeTester fake;
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.natType);
        fake.natType = c.natType;
        ConnectionTester tester(fake.Address(), true, 0, 0.0);
        ASSERT_TRUE(RunToEnd(fake, tester));
        EXPECT_EQ(tester.GetStatus(), c.status);
    }
}

TEST(ConnectionTesterTest, ResultWithoutItsTypeByteIsAnError)
{
    FakeTester fake;
    fake.natReply = {kNetNatTypeDetectionResult};
    ConnectionTester tester(fake.Address(), true, 0, 0.0);
    ASSERT_TRUE(RunToEnd(fake, tester));
    EXPECT_EQ(tester.GetStatus(), ConnectionTester::kError);
}

TEST(ConnectionTesterTest, PortTestAnsweredByTheTesterMeansBlocked)
{
    FakeTester fake;
    ConnectionTester tester(fake.Address(), false, 4000, 0.0);
    ASSERT_TRUE(RunToEnd(fake, tester));
    EXPECT_EQ(tester.GetStatus(), ConnectionTester::kPublicIPPortBlocked);
}

TEST(ConnectionTesterTest, SilentTesterTimesOutAfterSixtySeconds)
{
    FakeTester fake; // never pumped: no answer
    ConnectionTester tester(fake.Address(), true, 0, 100.0);
    EXPECT_EQ(tester.Update(160.0), ConnectionTester::kUndetermined);
    EXPECT_FALSE(tester.IsFinished());
    EXPECT_EQ(tester.Update(161.5), ConnectionTester::kError);
    EXPECT_TRUE(tester.IsFinished());
}

TEST(ConnectionTesterTest, TesterReachingTheServerMeansConnectable)
{
    NetworkManager server;
    ASSERT_TRUE(server.InitializeServer(4, 0));
    FakeTester fake;
    fake.connectBack = true;
    const NetAddress address = fake.Address();
    const std::string host = "127.0.0.1";
    EXPECT_EQ(server.TestConnection(host, address.port, false, false), ConnectionTester::kUndetermined);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            fake.Pump();
            server.NetworkUpdate();
        },
        [&] { return server.GetConnectionTestResult() != ConnectionTester::kUndetermined; }));
    EXPECT_EQ(server.GetConnectionTestResult(), ConnectionTester::kPublicIPIsConnectable);
    EXPECT_EQ(server.GetPlayerCount(), 0); // the tester is no player
    // A known result is answered again without a new test.
    EXPECT_EQ(server.TestConnection(host, address.port, false, false), ConnectionTester::kPublicIPIsConnectable);
}

TEST(ConnectionTesterTest, MissingTesterHostIsAnError)
{
    NetworkManager manager;
    EXPECT_EQ(manager.TestConnection("", 10737, true, false), ConnectionTester::kError);
}
