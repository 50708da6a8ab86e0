/*
 * Checks NetClient against a FakeFlowRouter on the local address: queued sends, refused and failed
 * connects, chunked delivery, and the ways a connection ends. Frames pass from send() to the
 * router, where waitFor() watches for them; bytes from the router pass through the data callback
 * into a Received. A close by the peer shows only once lang::event::process() runs, which
 * pumpUntil() calls while it waits.
 */
#include "cloud/flow/NetClient.h"
#include "cloud/framework/lang/Event.h"
#include "tests/fake_cloud/FakeFlowRouter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using fakecloud::FakeFlowRouter;
using tmv::flow::NetClient;
using Bytes = std::vector<uint8_t>;

namespace
{

// Keeps the chunks apart, so that a test can check their sizes as well as the joined bytes. The
// mutex covers them whichever thread delivers.
struct Received
{
    std::mutex mutex;
    std::vector<Bytes> chunks;

    NetClient::DataCallback callback()
    {
        return [this](const Bytes& chunk) {
            std::lock_guard<std::mutex> lock(mutex);
            chunks.push_back(chunk);
        };
    }
    Bytes all()
    {
        std::lock_guard<std::mutex> lock(mutex);
        Bytes bytes;
        for (const auto& chunk : chunks)
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        return bytes;
    }
};

// Pumps the update queue until the condition holds (or 5 s pass).
template <class Condition>
bool pumpUntil(Condition condition)
{
    // The steady clock ignores changes to the wall time. The condition is tested before the
    // deadline, so one that already holds succeeds without pumping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        lang::event::process(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Builds count empty frames of type 5 back to back. The 3000 bytes expected of 375 frames mean 8
// bytes each.
Bytes pings(size_t count)
{
    Bytes bytes;
    for (size_t i = 0; i < count; ++i)
    {
        const Bytes frame = FakeFlowRouter::frame(5, {});
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

} // namespace

TEST(NetClient, BuffersSentBeforeAConnectionGoOutAfterItInOrder)
{
    FakeFlowRouter router;
    // An answer to the type 5 frame sent below would add bytes to received and upset the exact
    // count of 3000.
    router.setAnswerPings(false);
    NetClient client;
    Received received;
    std::vector<NetClient::ConnectionState> states;

    client.send(FakeFlowRouter::frame(5, {}));
    client.send(FakeFlowRouter::frame(2, {0x08, 1}));
    EXPECT_EQ(client.getConnectionState(), NetClient::NotConnected);
    const auto result = client.connect("127.0.0.1", router.port(), 10000,
                                       [&](NetClient::ConnectionState s) { states.push_back(s); }, received.callback());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.message, "");
    // Nothing has pumped the update queue yet, so connect() itself must have reported Connected
    // before returning.
    EXPECT_EQ(states, (std::vector<NetClient::ConnectionState>{NetClient::Connected}));
    // Sent on the live connection, this frame must still arrive behind the two queued ones.
    client.send(FakeFlowRouter::frame(1, {'d'}));
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) {
        return r.connectionCount() == 1 && r.connection(0).received.size() == 3;
    }));
    const auto frames = router.connection(0).received;
    EXPECT_EQ(frames[0].type, 5);
    EXPECT_EQ(frames[1].type, 2);
    EXPECT_EQ(frames[2].type, 1);

    // Refused while connected, and without a data callback; the connection stays.
    EXPECT_EQ(client.connect("127.0.0.1", router.port(), 1000, nullptr, received.callback()).status, 2);
    NetClient other;
    EXPECT_EQ(other.connect("127.0.0.1", router.port(), 1000, nullptr, nullptr).status, 2);
    EXPECT_EQ(other.getConnectionState(), NetClient::NotConnected);
    EXPECT_EQ(client.getConnectionState(), NetClient::Connected);

    // A burst arrives in chunks of at most 1024 bytes, in order.
    router.sendRaw(0, pings(375)); // 3000 bytes
    ASSERT_TRUE(pumpUntil([&] { return received.all().size() == 3000; }));
    EXPECT_EQ(received.all(), pings(375));
    {
        // Locked by hand because chunks is read directly. The mutex is not recursive, so all()
        // must not be called in this block.
        std::lock_guard<std::mutex> lock(received.mutex);
        // 3000 bytes in pieces of at most 1024 need at least three, such as 1024 + 1024 + 952.
        EXPECT_GE(received.chunks.size(), 3u);
        for (const auto& chunk : received.chunks)
            EXPECT_LE(chunk.size(), 1024u);
    }

    client.disconnect();
    EXPECT_EQ(client.getConnectionState(), NetClient::Disconnected);
    client.disconnect();
    EXPECT_EQ(states.size(), 1u);
}

TEST(NetClient, QueuedBuffersLeadTheNextConnection)
{
    FakeFlowRouter router;
    NetClient client;
    Received received;
    ASSERT_EQ(client.connect("127.0.0.1", router.port(), 10000, nullptr, received.callback()).status, 1);
    client.disconnect();
    client.send(FakeFlowRouter::frame(1, {'a'}));
    client.send(FakeFlowRouter::frame(1, {'b'}));
    ASSERT_EQ(client.connect("127.0.0.1", router.port(), 10000, nullptr, received.callback()).status, 1);
    client.send(FakeFlowRouter::frame(1, {'c'}));
    // The ended connection keeps index 0, so the new one is at index 1.
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) {
        return r.connectionCount() == 2 && r.connection(1).received.size() == 3;
    }));
    std::string order;
    for (const auto& frame : router.connection(1).received)
        order += char(frame.payload.at(0));
    EXPECT_EQ(order, "abc");
}

TEST(NetClient, APeerClosingIsReportedOnTheUpdateThread)
{
    FakeFlowRouter router;
    NetClient client;
    Received received;
    // Has no lock, so the callback must run on the test thread, inside connect() or while
    // pumpUntil() pumps.
    std::vector<NetClient::ConnectionState> states;
    ASSERT_EQ(client
                  .connect("127.0.0.1", router.port(), 10000,
                           [&](NetClient::ConnectionState s) { states.push_back(s); }, received.callback())
                  .status,
              1);
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) { return r.connectionCount() == 1; }));
    router.close(0);
    ASSERT_TRUE(pumpUntil([&] { return client.getConnectionState() == NetClient::Disconnected; }));
    EXPECT_EQ(states, (std::vector<NetClient::ConnectionState>{NetClient::Connected, NetClient::Disconnecting,
                                                               NetClient::Disconnected}));
}

TEST(NetClient, FailedConnectsLeaveTheState)
{
    NetClient client;
    std::atomic<int> calls{0};
    // The .invalid domain is reserved and does not resolve, so this connect fails without reaching
    // a host.
    const auto result = client.connect("host.invalid", 4000, 2000, [&](NetClient::ConnectionState) { ++calls; },
                                       [](const Bytes&) {});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(client.getConnectionState(), NetClient::NotConnected);

    // A port nobody listens on: take one from a router that is gone.
    int port;
    {
        FakeFlowRouter gone;
        port = gone.port();
    }
    EXPECT_EQ(client.connect("127.0.0.1", port, 2000, nullptr, [](const Bytes&) {}).status, 2);
    EXPECT_EQ(calls, 0);
}

TEST(NetClient, DestroyingAConnectedClientJoinsItsThreads)
{
    FakeFlowRouter router;
    {
        // The inner scope destroys the client while it is still connected and the router is alive
        // to notice the close.
        NetClient client;
        ASSERT_EQ(client.connect("127.0.0.1", router.port(), 10000, nullptr, [](const Bytes&) {}).status, 1);
        client.send(FakeFlowRouter::frame(5, {}));
        ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) {
            return r.connectionCount() == 1 && !r.connection(0).received.empty();
        }));
    }
    EXPECT_TRUE(router.waitFor([](const FakeFlowRouter& r) { return r.connection(0).closed; }));
    // A loss posted before the end reaches nobody.
    lang::event::process(0.01f);
}
