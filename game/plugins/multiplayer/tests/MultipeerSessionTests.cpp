// The peer-to-peer Wi-Fi plug-in over the local network: browsing and
// advertising sessions that find each other, per-peer queues, sends to all or
// to named peers, the connection callbacks on the reading thread, the
// exported functions, and a second process as the peer.

#include "game/plugins/multiplayer/MultipeerSession.h"
#include "game/plugins/multiplayer/tests/NearbyTestSupport.h"

#include "platform/views/Alert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

// Drives one process-wide session through the exported C functions, as the player "Ann" with id
// 10, while further MultipeerSession objects, or a second process, play the peers with ids 20 and
// 30. The fixture gives each test a port of its own and sets the service type and identifier
// before a test starts anything. Connection changes become "+name" and "-name" entries in one
// shared list, but only when a session is read or told to deliver them. A test therefore has to
// keep reading, or call DeliverConnectionChanges, before it looks at the list.
extern "C" void _SetServiceType(const char* serviceType);
extern "C" void _SetIdentifier(const char* identifier);
extern "C" void _StartMCBrowser();
extern "C" void _StartMCAdvertiser();
extern "C" void _StopMCAdvertiser();
extern "C" bool _IsAdvertising();
extern "C" void _StopMCSession();
extern "C" void _SendData(const std::uint8_t* bytes, std::int32_t length, bool reliable);
extern "C" void _SendDataToSpecificPeers(const std::uint8_t* bytes, std::int32_t length, const char* peers,
                                         bool reliable);
extern "C" std::int32_t _GetMessageData(std::uint8_t** out);
extern "C" void _SetPlayerConnectedCallback(game_plugins::PlayerStatusCallback callback);
extern "C" void _SetPlayerDisconnectedCallback(game_plugins::PlayerStatusCallback callback);

namespace
{
using game_plugins::MultipeerSession;
using nearby_test::Bytes;
using nearby_test::WaitFor;
using namespace std::chrono_literals;

// Shared by every session in this process, since the callbacks are static. It needs no lock: the
// callbacks run on the thread that reads or delivers, which here is the test's own.
std::vector<std::string> g_Events;
void Connected(const char* name)
{
    g_Events.push_back(std::string("+") + name);
}
void Disconnected(const char* name)
{
    g_Events.push_back(std::string("-") + name);
}

// The next block `read` gives, waiting for it a while.
Bytes TakeWith(const std::function<std::int32_t(std::uint8_t**)>& read, std::chrono::milliseconds timeout)
{
    std::uint8_t* out = nullptr;
    std::int32_t length = 0;
    // The lambda stores each result in `length`, so the last read outlives the wait. After a
    // timeout `length` is 0 and `out` still null, which makes the block empty and the free a
    // no-op.
    WaitFor([&] { return (length = read(&out)) > 0; }, timeout);
    // Copied first, because the buffer belongs to the caller and is freed on the next line.
    Bytes block(out, out + length);
    std::free(out);
    return block;
}

Bytes Take(MultipeerSession& session, std::chrono::milliseconds timeout = 5s)
{
    return TakeWith([&session](std::uint8_t** out) { return session.GetMessageData(out); }, timeout);
}

Bytes TakeExported(std::chrono::milliseconds timeout = 5s)
{
    return TakeWith(&_GetMessageData, timeout);
}

// Reads blocks (and with them the connection changes) until the event came.
bool WaitForEvent(const std::string& event, std::chrono::milliseconds timeout = 10s)
{
    // The whole history is searched, so an event recorded earlier satisfies the wait at once.
    return WaitFor(
        [&]
        {
            std::uint8_t* out = nullptr;
            // Blocks read here are thrown away; a test that wants to check a block must not wait
            // for an event while that block may be queued. The read matters even when it gives
            // nothing, as it runs the callbacks.
            if (_GetMessageData(&out) > 0)
                std::free(out);
            return std::find(g_Events.begin(), g_Events.end(), event) != g_Events.end();
        },
        timeout);
}

// Keeps reading for a while, so that a late event would show.
void Pump(std::chrono::milliseconds duration)
{
    // Recorded events start with "+" or "-", so "none" never matches and the wait lasts its full
    // duration.
    WaitForEvent("none", duration);
}

struct MultipeerTest : ::testing::Test
{
    void SetUp() override
    {
        platform::SetAlertResponder({});
        g_Events.clear();
        nearby_test::SetEnvironmentSettings(10, "unused", port);
        _SetServiceType("race");
        _SetIdentifier("Ann");
        _SetPlayerConnectedCallback(&Connected);
        _SetPlayerDisconnectedCallback(&Disconnected);
    }
    void TearDown() override
    {
        _StopMCSession();
        // Callbacks are static and would otherwise carry over into the next test.
        MultipeerSession::ClearCallbacks();
    }
    game_plugins::nearby::NearbySettings Settings(std::int32_t id)
    {
        return nearby_test::LoopbackSettings(id, "unused", port);
    }
    // Valid only after a browser or advertiser was started, as it dereferences the current
    // session.
    MultipeerSession& Local() { return *game_plugins::CurrentMultipeerSession(); }
    // This process's exported session advertises; both browse and connect to it.
    void ConnectBrowsers(MultipeerSession& first, MultipeerSession& second)
    {
        _StartMCAdvertiser();
        first.StartBrowsing();
        second.StartBrowsing();
        ASSERT_TRUE(WaitFor([&] { return Local().ConnectedPeers().size() == 2; }));
        // Each side learns of the connection on its own, so both are awaited before a test sends.
        ASSERT_TRUE(WaitFor([&] { return first.ConnectedPeers().size() == 1 && second.ConnectedPeers().size() == 1; }));
    }
    // Chosen anew for each test's fixture object, which keeps sessions of different tests from
    // finding each other.
    std::uint16_t port = nearby_test::UnusedPort();
};

TEST_F(MultipeerTest, ABrowserConnectsToAnAdvertiserOfTheSameService)
{
    // Same port but another service: this one must stay without peers.
    MultipeerSession other(Settings(30), "Other", "another");
    other.StartAdvertising();
    MultipeerSession bo(Settings(20), "Bo", "race");
    bo.StartAdvertising();
    _StartMCBrowser();
    ASSERT_NE(nullptr, game_plugins::CurrentMultipeerSession());
    ASSERT_TRUE(WaitForEvent("+Bo"));
    ASSERT_TRUE(WaitFor([&] { return bo.ConnectedPeers().size() == 1; }));
    EXPECT_EQ(std::vector<std::string>{"Bo"}, Local().ConnectedPeers());
    EXPECT_EQ(std::vector<std::string>{"Ann"}, bo.ConnectedPeers());
    // Nobody reads from `bo`, so its "+Ann" waits until this call and lands after "+Bo".
    bo.DeliverConnectionChanges();
    // Time for a wrong connection to `other` to show.
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(other.ConnectedPeers().empty());
    EXPECT_EQ((std::vector<std::string>{"+Bo", "+Ann"}), g_Events);
}

TEST_F(MultipeerTest, AdvertisingTwiceKeepsTheFirstSession)
{
    _StartMCAdvertiser();
    MultipeerSession* first = game_plugins::CurrentMultipeerSession();
    EXPECT_TRUE(_IsAdvertising());
    _StartMCAdvertiser();
    EXPECT_EQ(first, game_plugins::CurrentMultipeerSession());
    _StopMCAdvertiser();
    EXPECT_FALSE(_IsAdvertising());
}

TEST_F(MultipeerTest, SendsGoToAllPeersOrToTheKnownNamedOnes)
{
    MultipeerSession bo(Settings(20), "Bo", "race");
    MultipeerSession cy(Settings(30), "Cy", "race");
    ConnectBrowsers(bo, cy);
    ASSERT_EQ((std::vector<std::string>{"Bo", "Cy"}), Local().ConnectedPeers());

    const Bytes all{8, 1};
    _SendData(all.data(), 2, false);
    EXPECT_EQ(MultipeerSession::kUnreliable, Local().LastSendMode());
    EXPECT_EQ(all, Take(bo));
    EXPECT_EQ(all, Take(cy));

    const Bytes named{3, 2};
    _SendDataToSpecificPeers(named.data(), 2, "[\"Nobody\", \"Cy\"]", true);
    EXPECT_EQ(MultipeerSession::kReliable, Local().LastSendMode());
    EXPECT_EQ(named, Take(cy));
    // The unknown "Nobody" is passed over without stopping the send to Cy, and Bo, not named, gets
    // nothing.
    EXPECT_TRUE(Take(bo, 300ms).empty());

    // Broken JSON, an object and an array of numbers name no peer, so nothing is sent; nor is it
    // for the negative length below.
    for (const char* peers : {"not json", "{\"Cy\": 1}", "[1, 2]"})
        _SendDataToSpecificPeers(named.data(), 2, peers, true);
    _SendData(named.data(), -5, true);
    EXPECT_TRUE(Take(cy, 300ms).empty());
    // A short wait is enough, as the read from Cy has already waited 300 ms.
    EXPECT_TRUE(Take(bo, 10ms).empty());
}

TEST_F(MultipeerTest, EachSenderHasItsOwnQueue)
{
    MultipeerSession bo(Settings(20), "Bo", "race");
    MultipeerSession cy(Settings(30), "Cy", "race");
    // Cy starts browsing first, so that the expected order, Bo before Cy, does not simply follow
    // the order of starting.
    ConnectBrowsers(cy, bo);
    const Bytes fromCy1{1}, fromCy2{2}, fromBo{3};
    cy.SendData(fromCy1.data(), 1, 0);
    bo.SendData(fromBo.data(), 1, 0);
    cy.SendData(fromCy2.data(), 1, 0);
    // All three blocks must be queued before the first read. Sent as 1, 3, 2, they are then read
    // as 3, 1, 2: Bo's queue, then Cy's two in order.
    std::this_thread::sleep_for(500ms);
    std::vector<Bytes> order;
    std::uint8_t* out = nullptr;
    for (std::int32_t length; (length = _GetMessageData(&out)) > 0; std::free(out))
        order.emplace_back(out, out + length);
    // Queues in name order, each first in first out.
    EXPECT_EQ((std::vector<Bytes>{fromBo, fromCy1, fromCy2}), order);
}

TEST_F(MultipeerTest, GetMessageDataWithoutSessionOrBlocksLeavesTheOutPointer)
{
    std::uint8_t marker = 0;
    std::uint8_t* out = &marker;
    EXPECT_EQ(0, _GetMessageData(&out));
    _StartMCAdvertiser();
    EXPECT_EQ(0, _GetMessageData(&out));
    // Neither call may touch the pointer, without a session or with an empty one.
    EXPECT_EQ(&marker, out);
}

TEST_F(MultipeerTest, APeerThatLeavesIsReportedOnce)
{
    _StartMCAdvertiser();
    {
        MultipeerSession bo(Settings(20), "Bo", "race");
        bo.StartBrowsing();
        ASSERT_TRUE(WaitForEvent("+Bo"));
        // The destructor follows at the end of the scope; the two together must still give a
        // single "-Bo".
        bo.Disconnect();
    }
    ASSERT_TRUE(WaitForEvent("-Bo"));
    Pump(300ms);
    EXPECT_EQ((std::vector<std::string>{"+Bo", "-Bo"}), g_Events);
    EXPECT_TRUE(Local().ConnectedPeers().empty());
}

TEST_F(MultipeerTest, StoppingTheSessionClearsTheCallbacks)
{
    MultipeerSession bo(Settings(20), "Bo", "race");
    bo.StartAdvertising();
    _StartMCBrowser();
    ASSERT_TRUE(WaitForEvent("+Bo"));
    _StopMCSession();
    ASSERT_TRUE(WaitFor([&] { return bo.ConnectedPeers().empty(); }));
    // Bo still advertises; its changes find no callback and are only logged.
    MultipeerSession cy(Settings(30), "Cy", "race");
    cy.StartBrowsing();
    ASSERT_TRUE(WaitFor([&] { return cy.ConnectedPeers().size() == 1; }));
    // Bo has delivered nothing so far, so its changes about Ann and Cy are still pending. A
    // callback left in place would add them to the list, and Cy's own "+Bo" as well.
    bo.DeliverConnectionChanges();
    cy.DeliverConnectionChanges();
    EXPECT_EQ(std::vector<std::string>{"Bo"}, cy.ConnectedPeers());
    EXPECT_EQ(std::vector<std::string>{"+Bo"}, g_Events);
}

TEST_F(MultipeerTest, APeerInAnotherProcessConnectsExchangesBlocksAndIsReportedGoneOnce)
{
    _StartMCAdvertiser();
    // The peer program gets its role, service and name as arguments, and its id, interface and
    // port through the environment.
    nearby_test::PeerProcess peer{{GAME_NEARBY_PEER, "browse", "race", "Bo"},
                                  {"ORVEX_PEER_ID=20", "ORVEX_NEARBY_INTERFACE=127.0.0.1",
                                   "ORVEX_NEARBY_PORT=" + std::to_string(port)}};
    ASSERT_TRUE(WaitForEvent("+Bo"));
    EXPECT_EQ("+Ann", peer.WaitForLine("+"));

    const Bytes named{3, 2, 1};
    _SendDataToSpecificPeers(named.data(), 3, "[\"Nobody\", \"Bo\"]", true);
    // The peer prints a block as two hex digits per byte, so {3, 2, 1} reads 030201.
    EXPECT_EQ("block 030201", peer.WaitForLine("block "));
    // The peer also sends each block back, which tests the receiving direction.
    EXPECT_EQ(named, TakeExported());
    const Bytes all{9};
    _SendData(all.data(), 1, false);
    EXPECT_EQ(MultipeerSession::kUnreliable, Local().LastSendMode());
    EXPECT_EQ(all, TakeExported());

    EXPECT_EQ(0, peer.Finish());
    ASSERT_TRUE(WaitForEvent("-Bo"));
    Pump(300ms);
    EXPECT_EQ((std::vector<std::string>{"+Bo", "-Bo"}), g_Events);
}
} // namespace
