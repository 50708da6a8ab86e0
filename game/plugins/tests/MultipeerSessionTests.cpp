// The peer-to-peer Wi-Fi plug-in: browsing and advertising sessions that find
// each other, per-peer queues, sends to all or to named peers, the
// connection callbacks, and the exported functions.

#include "game/plugins/MultipeerSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

// These declarations are written out by hand, and C linkage carries no parameter types, so the
// linker does not notice a mismatch. They must be kept in step with the definitions.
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
// Returns the length of the next block and hands out a copy that the caller releases with
// std::free; 0 means there is none.
extern "C" std::int32_t _GetMessageData(std::uint8_t** out);
extern "C" void _SetPlayerConnectedCallback(game_plugins::PlayerStatusCallback callback);
extern "C" void _SetPlayerDisconnectedCallback(game_plugins::PlayerStatusCallback callback);

namespace
{
using game_plugins::MultipeerSession;
using Bytes = std::vector<std::uint8_t>;

// The callbacks are plain function pointers and can carry no state, so they record into this
// global: + for a connection and - for a loss, followed by the peer's name. All sessions in the
// process report through the same two callbacks.
std::vector<std::string> g_Events;
void Connected(const char* name)
{
    g_Events.push_back(std::string("+") + name);
}
void Disconnected(const char* name)
{
    g_Events.push_back(std::string("-") + name);
}

// Takes the next block off the session's queues. With none waiting, the pointer stays null and the
// length is 0, which gives an empty result, and freeing null does nothing.
Bytes Take(MultipeerSession& session)
{
    std::uint8_t* out = nullptr;
    std::int32_t length = session.GetMessageData(&out);
    Bytes block(out, out + length);
    std::free(out);
    return block;
}

// Sets up the local player Ann with service type race before any test starts browsing or
// advertising, since the local session is created with these values. The event list is global and
// has to be emptied for each test.
struct MultipeerTest : ::testing::Test
{
    void SetUp() override
    {
        g_Events.clear();
        _SetServiceType("race");
        _SetIdentifier("Ann");
        _SetPlayerConnectedCallback(&Connected);
        _SetPlayerDisconnectedCallback(&Disconnected);
    }
    void TearDown() override
    {
        _StopMCSession();
        MultipeerSession::ClearCallbacks();
    }
};

TEST_F(MultipeerTest, ABrowserConnectsToAnAdvertiserOfTheSameService)
{
    MultipeerSession other("Other", "another");
    other.StartAdvertising();
    MultipeerSession bo("Bo", "race");
    bo.StartAdvertising();
    _StartMCBrowser();
    MultipeerSession* local = game_plugins::CurrentMultipeerSession();
    ASSERT_NE(nullptr, local);
    EXPECT_EQ(std::vector<std::string>{"Bo"}, local->ConnectedPeers());
    EXPECT_EQ(std::vector<std::string>{"Ann"}, bo.ConnectedPeers());
    EXPECT_TRUE(other.ConnectedPeers().empty());
    // Both ends report, and the browsing side comes first: Ann's session names Bo, then Bo's names
    // Ann.
    EXPECT_EQ((std::vector<std::string>{"+Bo", "+Ann"}), g_Events);
}

TEST_F(MultipeerTest, AdvertisingTwiceKeepsTheFirstSession)
{
    _StartMCAdvertiser();
    MultipeerSession* first = game_plugins::CurrentMultipeerSession();
    EXPECT_TRUE(_IsAdvertising());
    _StartMCAdvertiser();
    // The same pointer means that the second start did not replace the session, which would have
    // dropped its peers.
    EXPECT_EQ(first, game_plugins::CurrentMultipeerSession());
    _StopMCAdvertiser();
    EXPECT_FALSE(_IsAdvertising());
}

TEST_F(MultipeerTest, SendsGoToAllPeersOrToTheKnownNamedOnes)
{
    MultipeerSession bo("Bo", "race");
    MultipeerSession cy("Cy", "race");
    _StartMCAdvertiser();
    bo.StartBrowsing();
    cy.StartBrowsing();
    MultipeerSession& local = *game_plugins::CurrentMultipeerSession();
    ASSERT_EQ((std::vector<std::string>{"Bo", "Cy"}), local.ConnectedPeers());

    const Bytes all{8, 1};
    _SendData(all.data(), 2, false);
    EXPECT_EQ(MultipeerSession::kUnreliable, local.LastSendMode());
    EXPECT_EQ(all, Take(bo));
    EXPECT_EQ(all, Take(cy));

    const Bytes named{3, 2};
    // The peers are a JSON array of names. Nobody is not connected and is skipped without holding
    // back the block for Cy.
    _SendDataToSpecificPeers(named.data(), 2, "[\"Nobody\", \"Cy\"]", true);
    EXPECT_EQ(MultipeerSession::kReliable, local.LastSendMode());
    EXPECT_EQ(named, Take(cy));
    EXPECT_TRUE(Take(bo).empty());

    // Text that is not JSON, an object instead of an array, and an array without strings all name
    // no peer, so nothing is sent.
    for (const char* peers : {"not json", "{\"Cy\": 1}", "[1, 2]"})
    {
        _SendDataToSpecificPeers(named.data(), 2, peers, true);
        EXPECT_TRUE(Take(cy).empty()) << peers;
    }
    // A negative length sends nothing either.
    _SendData(named.data(), -5, true);
    EXPECT_TRUE(Take(bo).empty());
}

TEST_F(MultipeerTest, EachSenderHasItsOwnQueue)
{
    MultipeerSession bo("Bo", "race");
    MultipeerSession cy("Cy", "race");
    _StartMCAdvertiser();
    // Cy connects first and also sends first, so the expected order below cannot come from the
    // order of connection or arrival.
    cy.StartBrowsing();
    bo.StartBrowsing();
    const Bytes fromCy1{1}, fromCy2{2}, fromBo{3};
    cy.SendData(fromCy1.data(), 1, 0);
    bo.SendData(fromBo.data(), 1, 0);
    cy.SendData(fromCy2.data(), 1, 0);
    std::vector<Bytes> order;
    std::uint8_t* out = nullptr;
    // Each block is copied in the body and freed in the loop step. When the length is 0 the loop
    // ends before that step, so the last pointer is not freed twice.
    for (std::int32_t length; (length = _GetMessageData(&out)) > 0; std::free(out))
        order.emplace_back(out, out + length);
    // Queues in name order, each first in first out.
    EXPECT_EQ((std::vector<Bytes>{fromBo, fromCy1, fromCy2}), order);
}

TEST_F(MultipeerTest, GetMessageDataWithoutSessionOrBlocksLeavesTheOutPointer)
{
    // A real address to start from, so the test can tell an untouched pointer from one set to
    // null.
    std::uint8_t marker = 0;
    std::uint8_t* out = &marker;
    EXPECT_EQ(0, _GetMessageData(&out));
    _StartMCAdvertiser();
    EXPECT_EQ(0, _GetMessageData(&out));
    EXPECT_EQ(&marker, out);
}

TEST_F(MultipeerTest, APeerThatLeavesIsReportedOnce)
{
    _StartMCAdvertiser();
    {
        MultipeerSession bo("Bo", "race");
        bo.StartBrowsing();
        // The destructor runs right after this at the end of the block and must not report the
        // loss again. The leaving side sends no event either: there is -Bo from Ann's session but
        // no -Ann.
        bo.Disconnect();
    }
    EXPECT_EQ((std::vector<std::string>{"+Ann", "+Bo", "-Bo"}), g_Events);
    EXPECT_TRUE(game_plugins::CurrentMultipeerSession()->ConnectedPeers().empty());
}

TEST_F(MultipeerTest, StoppingTheSessionClearsTheCallbacks)
{
    MultipeerSession bo("Bo", "race");
    bo.StartAdvertising();
    _StartMCBrowser();
    _StopMCSession();
    // The last event is Bo's session reporting that Ann left, so the callbacks are still in place
    // while the peers are told and are cleared only afterwards.
    EXPECT_EQ((std::vector<std::string>{"+Bo", "+Ann", "-Ann"}), g_Events);
    // Bo still advertises; Cy's connection finds no callback and is only logged.
    MultipeerSession cy("Cy", "race");
    cy.StartBrowsing();
    EXPECT_EQ(std::vector<std::string>{"Bo"}, cy.ConnectedPeers());
    // Bo and Cy did connect, as the line above shows, yet the list still holds just the three
    // earlier events.
    EXPECT_EQ(3u, g_Events.size());
}
} // namespace
