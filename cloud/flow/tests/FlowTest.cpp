#include "cloud/flow/Flow.h"
#include "cloud/flow/NetClient.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "tests/fake_cloud/FakeFlowRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using fakecloud::FakeFlowRouter;
using tmv::flow::Flow;
using Bytes = std::vector<uint8_t>;

namespace
{

using storagetest::pumpUntil;

// The identity's shared (public) account id.
const char OWN[] = "pub-1";

class FlowFixture : public storagetest::SignedInFixture
{
protected:
    FlowFixture()
    {
        router.addSession("s1", 0);
        router.addSession("s2", 1);
        router.serveFlow(cloud, "api", "f1", {OWN, "acc-2"}, "s1");
    }

    std::unique_ptr<Flow> makeFlow()
    {
        return std::make_unique<Flow>(identity.get(), [this](Flow::ConnectionState s) { states.push_back(s); });
    }

    // Lets the network catch up without update time passing.
    void settle(int rounds = 30)
    {
        for (int i = 0; i < rounds; ++i)
        {
            tmv::Cloud::update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }

    // Lets `seconds` of update time pass, one second at a time.
    void pass(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            tmv::Cloud::update(1.0f);
            settle(5);
        }
    }

    Flow::Response joinOk(Flow& flow)
    {
        Flow::Response result;
        bool done = false;
        flow.join("f1", [&](const Flow::Response& r) {
            result = r;
            done = true;
        });
        EXPECT_TRUE(pumpUntil([&] { return done; }));
        settle();
        return result;
    }

    size_t pingsOn(size_t connection) const { return router.framesOf(connection, 5).size(); }

    FakeFlowRouter router;
    std::vector<Flow::ConnectionState> states;
};

// A second participant speaking the protocol by hand.
struct Peer
{
    explicit Peer(FakeFlowRouter& router)
    {
        client.connect("127.0.0.1", router.port(), 5000, nullptr, [this](const Bytes& chunk) {
            std::lock_guard<std::mutex> lock(mutex);
            bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        });
        client.send(FakeFlowRouter::frame(0, FakeFlowRouter::stringField("s2")));
    }
    Bytes received()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bytes;
    }
    tmv::flow::NetClient client;
    std::mutex mutex;
    Bytes bytes;
};

} // namespace

TEST_F(FlowFixture, CreatesJoinsAndExchangesData)
{
    auto flow = makeFlow();
    EXPECT_EQ(flow->getConnectionState(), Flow::Idle);
    EXPECT_EQ(flow->getFlowId(), "");
    // Sent before any connection: written ahead of the handshake, in order.
    flow->send({'e', '1'});
    flow->send({'e', '2'});

    Flow::Response result;
    std::string createdId;
    bool done = false;
    flow->create({OWN, "acc-2"}, 30, [&](const Flow::Response& r, const std::string& id) {
        result = r;
        createdId = id;
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    settle();
    EXPECT_EQ(result.code, Flow::Response::Success) << result.message;
    EXPECT_EQ(createdId, "f1");
    EXPECT_EQ(states, (std::vector<Flow::ConnectionState>{Flow::Connecting, Flow::Connected}));
    const auto posts = cloud.received("POST", "/api/flowrouter/1.0/flow");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].body.find("\"ttl\":30000"), std::string::npos) << posts[0].body;
    EXPECT_EQ(flow->getFlowId(), "f1");
    ASSERT_EQ(flow->getParticipants().size(), 1u);
    EXPECT_EQ(flow->getParticipants()[0].accountId, "acc-2");

    const auto first = router.connection(0).received;
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0].type, 1);
    EXPECT_EQ(first[0].payload, (Bytes{'e', '1'}));
    EXPECT_EQ(first[1].payload, (Bytes{'e', '2'}));
    EXPECT_EQ(first[2].type, 0);
    EXPECT_EQ(FakeFlowRouter::stringOfField1(first[2].payload), "s1");
    EXPECT_EQ(first[3].type, 5); // a ping at once

    // Data both ways, recipients by index.
    Peer peer(router);
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) {
        return r.connectionCount() == 2 && r.connection(1).participant == 1;
    }));
    std::vector<Bytes> data;
    flow->setDataReceivedHandler([&](const Bytes& bytes) { data.push_back(bytes); });
    flow->setRecipients({"acc-2", "nobody", "acc-2"});
    flow->send({'h', 'i'});
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) { return !r.framesOf(0, 2).empty(); }));
    EXPECT_EQ(FakeFlowRouter::varintsOfField1(router.framesOf(0, 2)[0].payload), (std::vector<int32_t>{1, 1}));
    const Bytes expected = FakeFlowRouter::frame(1, {'h', 'i'});
    ASSERT_TRUE(router.waitFor([&](const FakeFlowRouter&) {
        const Bytes got = peer.received();
        return got.size() >= expected.size() &&
               std::search(got.begin(), got.end(), expected.begin(), expected.end()) != got.end();
    }));
    peer.client.send(FakeFlowRouter::frame(1, {'y', 'o'}));
    ASSERT_TRUE(pumpUntil([&] { return !data.empty(); }));
    EXPECT_EQ(data[0], (Bytes{'y', 'o'}));
    flow->clearRecipients();
    ASSERT_TRUE(router.waitFor([](const FakeFlowRouter& r) { return r.framesOf(0, 2).size() == 2; }));
    EXPECT_TRUE(router.framesOf(0, 2)[1].payload.empty());

    // Join and leave notices reach the callback only for other accounts.
    std::vector<std::pair<std::string, Flow::ConnectionState>> notices;
    flow->setParticipantStateChangedHandler(
        [&](const Flow::Participant& p) { notices.emplace_back(p.accountId, p.connectionState); });
    router.sendNotice(0, true, 0);
    router.sendNotice(0, true, 1);
    router.sendNotice(0, true, 7);
    router.sendNotice(0, false, 1);
    router.sendNotice(0, false, -1);
    ASSERT_TRUE(pumpUntil([&] { return notices.size() == 2; }));
    settle();
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, Flow::ConnectionState>>{
                           {"acc-2", Flow::Connected}, {"acc-2", Flow::Disconnected}}));

    // A ping every 5 s of update time.
    const size_t pings = pingsOn(0);
    pass(5);
    EXPECT_TRUE(router.waitFor([&](const FakeFlowRouter&) { return pingsOn(0) == pings + 1; }));
    EXPECT_EQ(flow->getConnectionState(), Flow::Connected);

    // Unanswered pings end the connection at the 10 s keep-alive deadline.
    router.setAnswerPings(false);
    pass(9);
    EXPECT_EQ(flow->getConnectionState(), Flow::Connected);
    pass(3);
    settle();
    EXPECT_EQ(flow->getConnectionState(), Flow::Disconnected);
    EXPECT_EQ(states.back(), Flow::Disconnected);
    EXPECT_TRUE(router.waitFor([](const FakeFlowRouter& r) { return r.connection(0).closed; }));
}

TEST_F(FlowFixture, MisuseIsAnsweredWithTheInstanceState)
{
    auto flow = makeFlow();
    std::vector<Flow::Response> answers;
    flow->join("", [&](const Flow::Response& r) { answers.push_back(r); });
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].message, "Attempt to join flow without specifying a flow Id.");
    EXPECT_EQ(answers[0].code, Flow::Response::FlowNotFound);
    EXPECT_TRUE(states.empty());

    bool done = false;
    flow->join("f1", [&](const Flow::Response&) { done = true; });
    flow->join("f2", [&](const Flow::Response& r) { answers.push_back(r); });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].message, "Failed to join flow with ID: f2. This instance is currently connecting or already "
                                  "connected to a flow.");
    EXPECT_EQ(answers[1].code, Flow::Response::Busy);

    // A failed session step uses the instance up.
    auto second = makeFlow();
    cloud.script("GET", "/api/flowrouter/1.0/flow/f1/session", {identitytest::answer(500, "down")});
    Flow::Response failed;
    done = false;
    second->join("f1", [&](const Flow::Response& r) {
        failed = r;
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failed.code, Flow::Response::Failed);
    EXPECT_EQ(second->getConnectionState(), Flow::Disconnected);
    std::string createdId = "unset";
    done = false;
    second->create({"x"}, 1, [&](const Flow::Response& r, const std::string& id) {
        failed = r;
        createdId = id;
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failed.message, "Flow creation failed. This instance has already been used in a connection attempt "
                              "and cannot be used again. Create a new instance to connect to another flow.");
    EXPECT_EQ(failed.code, Flow::Response::InstanceUsed);
    EXPECT_EQ(createdId, "");

    // 404 on the flow information falls back to Idle; the instance can join again.
    auto third = makeFlow();
    cloud.script("GET", "/api/flowrouter/1.0/flow/gone", {identitytest::answer(404, "no such flow")});
    done = false;
    third->join("gone", [&](const Flow::Response& r) {
        failed = r;
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(failed.code, Flow::Response::FlowNotFound);
    EXPECT_EQ(third->getConnectionState(), Flow::Idle);
    router.serveFlow(cloud, "api", "f1", {OWN, "acc-2"}, "s1");
    EXPECT_EQ(joinOk(*third).code, Flow::Response::Success);
}

TEST_F(FlowFixture, HandshakesThatFailEndTheAttempt)
{
    {
        SCOPED_TRACE("refused");
        cloud.handle("GET", "/api/flowrouter/1.0/flow/f1/session", [](const fakecloud::ReceivedRequest&) {
            return identitytest::answer(200, R"({"sessionId":"unknown"})");
        });
        auto flow = makeFlow();
        const Flow::Response result = joinOk(*flow);
        EXPECT_EQ(result.code, Flow::Response::HandshakeRejected);
        EXPECT_EQ(result.message, "The server handshake failed: (3) unknown session");
        EXPECT_EQ(flow->getConnectionState(), Flow::Connecting);
        pass(6);
        EXPECT_EQ(flow->getConnectionState(), Flow::Disconnected);
        router.serveFlow(cloud, "api", "f1", {OWN, "acc-2"}, "s1");
    }
    {
        SCOPED_TRACE("never answered");
        router.setAnswerHandshakes(false);
        auto flow = makeFlow();
        Flow::Response result;
        bool done = false;
        flow->join("f1", [&](const Flow::Response& r) {
            result = r;
            done = true;
        });
        ASSERT_TRUE(pumpUntil([&] { return router.connectionCount() == 2 && !router.framesOf(1, 0).empty(); }));
        settle();
        pass(4);
        EXPECT_FALSE(done);
        pass(2);
        ASSERT_TRUE(done);
        EXPECT_EQ(result.message, "Response to handshake was never received.");
        EXPECT_EQ(result.code, Flow::Response::ConnectionFailed);
        EXPECT_EQ(flow->getConnectionState(), Flow::Disconnected);
    }
}

TEST_F(FlowFixture, SwitchoverMovesQuietlyAndFlushesHeldFrames)
{
    FakeFlowRouter second;
    second.addSession("s1", 0);
    auto flow = makeFlow();
    ASSERT_EQ(joinOk(*flow).code, Flow::Response::Success);
    states.clear();

    router.orderSwitchover(0, "127.0.0.1:" + std::to_string(second.port()));
    ASSERT_TRUE(pumpUntil([&] { return !router.framesOf(0, 4).empty(); }));
    settle();
    const auto ack = router.framesOf(0, 4)[0].payload;
    EXPECT_EQ(ack, (Bytes{0x08, 0, 0x10, 3}));
    flow->send({'a'});
    flow->send({'b'});
    settle();
    EXPECT_TRUE(router.framesOf(0, 1).empty());
    router.close(0);
    ASSERT_TRUE(pumpUntil([&] { return second.connectionCount() == 1 && second.framesOf(0, 1).size() == 2; }));
    flow->send({'c'});
    ASSERT_TRUE(second.waitFor([](const FakeFlowRouter& r) { return r.framesOf(0, 1).size() == 3; }));
    const auto frames = second.connection(0).received;
    std::string order;
    for (const auto& frame : frames)
        order += frame.type == 1 ? char(frame.payload.at(0)) : char('0' + frame.type);
    EXPECT_EQ(order.substr(0, 1), "0"); // the handshake first
    EXPECT_NE(order.find("ab"), std::string::npos) << order;
    EXPECT_LT(order.find("ab"), order.find('c')) << order;
    settle();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(flow->getConnectionState(), Flow::Connected);
}

TEST_F(FlowFixture, UnusableRouterInputEndsTheConnection)
{
    struct Case
    {
        const char* name;
        std::function<void(FakeFlowRouter&, size_t)> act;
    };
    const Case cases[] = {
        {"switchover to port 0", [](FakeFlowRouter& r, size_t i) { r.orderSwitchover(i, "127.0.0.1:0"); }},
        {"switchover without port", [](FakeFlowRouter& r, size_t i) { r.orderSwitchover(i, "router"); }},
        {"frame above the cap", [](FakeFlowRouter& r, size_t i) { r.sendRaw(i, {1, 1, 0, 0, 0, 0x10, 0, 1}); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        auto flow = makeFlow();
        ASSERT_EQ(joinOk(*flow).code, Flow::Response::Success);
        ASSERT_EQ(router.connectionCount(), i + 1);
        cases[i].act(router, i);
        ASSERT_TRUE(pumpUntil([&] { return flow->getConnectionState() == Flow::Disconnected; }));
        EXPECT_TRUE(router.waitFor([&](const FakeFlowRouter& r) { return r.connection(i).closed; }));
        EXPECT_TRUE(router.framesOf(i, 4).empty());
    }
}

TEST_F(FlowFixture, DestroyingWhileConnectingRunsNoMoreCallbacks)
{
    router.setAnswerHandshakes(false);
    bool called = false;
    {
        auto flow = makeFlow();
        flow->join("f1", [&](const Flow::Response&) { called = true; });
        ASSERT_TRUE(pumpUntil([&] { return router.connectionCount() == 1; }));
    }
    pass(7);
    EXPECT_FALSE(called);
    EXPECT_EQ(states, (std::vector<Flow::ConnectionState>{Flow::Connecting}));
}
