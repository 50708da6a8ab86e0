/*
 * Drives the matchmaker, leaderboard and flow exports against a fake cloud and checks what comes
 * back through their callbacks. SetUp registers callbacks that write each answer as one line into
 * g_events, then starts the SDK, logs in and waits for the session request; the flow test
 * registers its own callbacks. A test makes its calls, pumps _halvery_update until the expected
 * number of lines is there and compares them. Where answers may overtake each other the lines are
 * sorted first. TearDown destroys the services and then the SDK.
 */
#include "cloud/bindings/FlowExports.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/bindings/LeaderboardExports.h"
#include "cloud/bindings/MatchmakerExports.h"
#include "cloud/identity/tests/IdentityTestSupport.h"
#include "tests/fake_cloud/FakeFlowRouter.h"
#include "tests/fake_cloud/FakeMatchmaking.h"
#include "tests/fake_cloud/ScoreBodyDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Kept at file level because the callbacks are plain function pointers, and lambdas turned into
// those cannot capture the fixture.
std::vector<std::string> g_events;

class ServicesBridgeTest : public identitytest::IdentityFixture
{
protected:
    ServicesBridgeTest() : lobbies(cloud, "api") {}

    void SetUp() override
    {
        g_events.clear();
        // The id given to a call comes back as the callback's first argument, so a line such as
        // "get 4 0" names the call it answers and its code.
        _halvery_offlinematchmaker_setCallbacks(
            [](intptr_t id, int32_t code, const char* json) {
                g_events.push_back("get " + std::to_string(id) + " " + std::to_string(code) + " " + json);
            },
            [](intptr_t id, int32_t code) { g_events.push_back("set " + std::to_string(id) + " " + std::to_string(code)); },
            [](intptr_t id, int32_t code, const char* json) {
                g_events.push_back("match " + std::to_string(id) + " " + std::to_string(code) + " " + json);
            });
        _halvery_onlinematchmaker_setCallbacks(
            [](intptr_t id, HalveryMatchmakerResponse r, const char* ids, const char* flow) {
                g_events.push_back("join " + std::to_string(id) + " " + std::to_string(r.code) + " " + r.message +
                                   " " + ids + " " + flow);
            },
            [](intptr_t id, HalveryMatchmakerResponse r) {
                g_events.push_back("leave " + std::to_string(id) + " " + std::to_string(r.code));
            },
            [](intptr_t id, HalveryMatchmakerResponse r, const char* names) {
                g_events.push_back("lobbies " + std::to_string(id) + " " + std::to_string(r.code) + " " + names);
            });
        _halvery_leaderboard_set_callbacks(
            [](intptr_t s, intptr_t e) { g_events.push_back("submitted " + std::to_string(s) + std::to_string(e)); },
            [](const char* t, intptr_t s, intptr_t) { g_events.push_back("matched " + std::to_string(s) + " " + t); },
            [](const char* t, intptr_t s, intptr_t) { g_events.push_back("score " + std::to_string(s) + " " + t); },
            [](const char* t, intptr_t s, intptr_t) { g_events.push_back("scores " + std::to_string(s) + " " + t); },
            [](const char* t, intptr_t s, intptr_t) { g_events.push_back("queried " + std::to_string(s) + " " + t); },
            [](int32_t code, intptr_t s, intptr_t e) {
                g_events.push_back("error " + std::to_string(code) + " " + std::to_string(s) + std::to_string(e));
            });
        cloud.setSessionProfile(R"({"accountId":"acc-1","publicAccountId":"pub-1"})");
        // Held in a member so that the address passed on through params stays valid after SetUp
        // returns.
        serverUrl = cloud.baseUrl("api");
        IdentityParams params{serverUrl.c_str(), identitytest::CLIENT_ID, identitytest::CLIENT_SECRET, "", "", "", "",
                              ""};
        _halvery_initializeSdk(&params, false, "", "", home.documents().c_str());
        _halvery_identity_login_by_method(1);
        // The count shows that the cloud has received the session request, not that the client has
        // handled the answer, so some further updates follow.
        ASSERT_TRUE(pumpUntil([this] { return cloud.count("POST", sessionPath()) == 1; }));
        for (int i = 0; i < 20; ++i)
            _halvery_update(0.0f);
    }

    void TearDown() override
    {
        // The services are taken down while the SDK they were used with still exists.
        _halvery_offlinematchmaker_destroy();
        _halvery_onlinematchmaker_destroy();
        _halvery_leaderboard_destroy();
        _halvery_flow_destroy();
        _halvery_destroySdk();
    }

    // Tests done before the first update, so a condition that already holds costs no turn. The
    // deadline is looked at between updates, and false tells the caller that 20 seconds went by
    // without success.
    static bool pumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            _halvery_update(0.0f);
            std::this_thread::yield();
        }
        return true;
    }

    fakecloud::FakeMatchmaking lobbies;
    std::string serverUrl;
};

} // namespace

TEST_F(ServicesBridgeTest, OfflineAttributesGoThroughJsonTexts)
{
    // Before initialise nothing happens.
    _halvery_offlinematchmaker_getAttributes(1);
    _halvery_offlinematchmaker_initialize();
    // A second initialise must leave the first one working; each call below still gets one answer.
    _halvery_offlinematchmaker_initialize();
    cloud.script("POST", "/api/matchmaking/1.0/attributes", {identitytest::answer(200, "{}")});
    cloud.script("GET", "/api/matchmaking/1.0/attributes",
                 {identitytest::answer(200, R"({"attributes":{"a":3,"s":"x"}})")});
    cloud.script("POST", "/api/matchmaking/1.0/match/m",
                 {identitytest::answer(200, R"({"accounts":[{"id":"A"}]})")});
    // The attribute n is null and is left out of the request: the body checked below holds a and s
    // alone.
    _halvery_offlinematchmaker_setAttributes(R"({"a":3,"s":"x","n":null})", 2);
    // An empty set is answered with 0 without a request, which is why "set 3" comes before "set 2"
    // and one POST is counted.
    _halvery_offlinematchmaker_setAttributes("{}", 3);
    _halvery_offlinematchmaker_getAttributes(4);
    // Arguments that cannot be read do not stop the match; they go out as null beside the amount
    // 2.
    _halvery_offlinematchmaker_matchUsers("m", "not json", 5, 2);
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 4; }));
    // Compared unsorted, so the order of the answers is part of the test. The call with id 1, made
    // before initialise, has no line.
    EXPECT_EQ(g_events, (std::vector<std::string>{"set 3 0", "set 2 0", R"(get 4 0 {"a":3,"s":"x"})",
                                                  R"(match 5 0 ["A"])"}));
    const auto posts = cloud.received("POST", "/api/matchmaking/1.0/attributes");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, R"({"attributes":{"a":3,"s":"x"}})");
    EXPECT_EQ(cloud.received("POST", "/api/matchmaking/1.0/match/m")[0].body, R"({"amount":2,"arguments":null})");
}

TEST_F(ServicesBridgeTest, OnlineLobbiesReachTheCallbacks)
{
    lobbies.addLobby("lobby");
    _halvery_onlinematchmaker_initialize();
    // The first join stays waiting in the lobby. The second is refused with 6 because of it, and
    // the third with 5: its timeout of 31 is reported although a join is already running.
    _halvery_onlinematchmaker_joinlobby("lobby", 30, 1);
    _halvery_onlinematchmaker_joinlobby("lobby", 30, 2);
    _halvery_onlinematchmaker_joinlobby("lobby", 31, 3);
    // Leaving must meet a join that has reached the cloud, so besides the two refusals this waits
    // until the lobby holds one waiting player.
    ASSERT_TRUE(pumpUntil([&] { return g_events.size() == 2 && lobbies.waiting("lobby") == 1; }));
    _halvery_onlinematchmaker_fetchLobbies(4);
    // Leaving also ends the waiting join, which then reports its cancellation. With the two
    // refusals, the lobby names and the leave itself that makes five lines.
    _halvery_onlinematchmaker_leavelobby("lobby", 5);
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 5; }));
    // The last three answers have no fixed order among themselves, so the whole list is sorted.
    std::sort(g_events.begin(), g_events.end());
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"join 1 1 The request was cancelled [] ",
                                        "join 2 6 This instance has already joined or is currently joining a lobby [] ",
                                        "join 3 5 Timeout value 31 is not valid. The maximum allowed timeout is 30 "
                                        "seconds. [] ",
                                        "leave 5 0", R"(lobbies 4 0 ["lobby"])"}));
}

TEST_F(ServicesBridgeTest, LeaderboardScoresGoThroughJsonTexts)
{
    std::vector<std::string> decoded;
    // Guards decoded, which the cloud's handler fills and the test reads at the end.
    std::mutex lock;
    cloud.handle("POST", "/api/leaderboard/1.0/score", [&](const fakecloud::ReceivedRequest& request) {
        std::lock_guard<std::mutex> guard(lock);
        // The body is decoded with the access token from its own request. One that cannot be
        // decoded is kept as "?", so it fails the comparison instead of going unnoticed.
        decoded.push_back(fakecloud::decodeScoreBody(request.body, request.header("X-Access-Token")).value_or("?"));
        return identitytest::answer(200, "");
    });
    cloud.script("GET", "/api/leaderboard/1.0/lb-v",
                 {identitytest::answer(200, R"({"scores":[{"accountId":"acc-1","score":{"points":7,"ranking":{"rank":1},"p":2}}]})")});
    _halvery_leaderboard_initalize();

    // Unreadable texts send nothing and call nothing back.
    _halvery_leaderboard_submit_score("not json", 1, 2);
    // Readable JSON, but without a level id it is refused just like the broken text above.
    _halvery_leaderboard_submit_score(R"({"_points":5})", 1, 2);
    _halvery_leaderboard_submit_scores("[7]", 1, 2);
    // A batch walk ends at the first element that is not a text.
    _halvery_leaderboard_submit_scores(
        R"(["{\"_levelId\":\"A\",\"_points\":1,\"_properties\":{\"car\":\"red\"}}", 7, "{\"_levelId\":\"B\",\"_points\":2}"])",
        3, 4);
    // Board "lb" and level "v" make the path lb-v scripted above.
    _halvery_leaderboard_fetch_score("lb", "v", 5, 6);
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 2; }));
    EXPECT_EQ(g_events[0], "submitted 34");
    // The answer is renamed on the way: points becomes _points, the nested rank becomes _rank, and
    // the remaining number p turns into the text "2" under _properties.
    EXPECT_EQ(g_events[1],
              R"(score 5 {"_accountId":"acc-1","_levelId":"v","_points":7,"_properties":{"p":"2"},"_rank":1})");
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(decoded, (std::vector<std::string>{R"({"level":"A","score":{"car":"red","points":1}})"}));
}

TEST_F(ServicesBridgeTest, FlowsConnectAndCarryBytes)
{
    fakecloud::FakeFlowRouter router;
    router.addSession("s1", 0);
    // pub-1 is the public id of the session set up in SetUp, so the flow holds the player and one
    // other account.
    router.serveFlow(cloud, "api", "f1", {"pub-1", "acc-2"}, "s1");
    _halvery_flow_setCallbacks(
        [](const uint8_t* data, int32_t length) {
            g_events.push_back("data " + std::string(reinterpret_cast<const char*>(data), size_t(length)));
        },
        [](int32_t state) { g_events.push_back("state " + std::to_string(state)); },
        [](intptr_t handle, HalveryFlowResponse r, const char* id) {
            g_events.push_back("created " + std::to_string(handle) + " " + std::to_string(r.code) + " " + id);
        },
        [](intptr_t handle, HalveryFlowResponse r) {
            g_events.push_back("joined " + std::to_string(handle) + " " + std::to_string(r.code) + " " + r.message);
        },
        [](const char* account, int32_t state) {
            g_events.push_back("participant " + std::string(account) + " " + std::to_string(state));
        });

    // The state reads 3 without a service and 0 once it is initialised; after the disconnect at
    // the end it is 3 again.
    EXPECT_EQ(_halvery_flow_getConnectionState(), 3);
    _halvery_flow_initialize();
    EXPECT_EQ(_halvery_flow_getConnectionState(), 0);
    // A missing id is refused through the callback with code 1, so the caller still gets an answer
    // for its handle.
    _halvery_flow_join(nullptr, 1);
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 1; }));
    EXPECT_EQ(g_events[0], "joined 1 1 Attempt to join flow without specifying a flow Id.");

    // Sent before the connection: written ahead of the handshake.
    const uint8_t early[] = {'h', 'i'};
    _halvery_flow_join("f1", 2);
    _halvery_flow_send(early, 2);
    // Four lines: the refusal from before, state 1, the join result and state 2.
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 4; }));
    // The result comes before the notice of the state it reached.
    EXPECT_EQ(g_events[1], "state 1");
    EXPECT_EQ(g_events[2], "joined 2 0 ");
    EXPECT_EQ(g_events[3], "state 2");
    EXPECT_EQ(router.connection(0).received.at(0).payload, (std::vector<uint8_t>{'h', 'i'}));
    char* id = _halvery_flow_getFlowId();
    EXPECT_STREQ(id, "f1");
    // The returned text belongs to the caller and is released with free, as is the participants
    // text below.
    std::free(id);
    char* participants = _halvery_flow_getParticipantsJson();
    // The player's own account is left out; acc-2 is listed with state 0 until the notice below
    // changes it.
    EXPECT_STREQ(participants, R"([{"accountId":"acc-2","connectionState":0}])");
    std::free(participants);

    router.sendFrame(0, 1, {'y', 'o'});
    router.sendNotice(0, true, 1);
    ASSERT_TRUE(pumpUntil([] { return g_events.size() == 6; }));
    // The first four lines were checked by position and stay put. The frame and the notice may
    // arrive either way round, and sorting puts "data" before "participant".
    std::sort(g_events.begin() + 4, g_events.end());
    EXPECT_EQ(g_events[4], "data yo");
    EXPECT_EQ(g_events[5], "participant acc-2 2");

    _halvery_flow_disconnect();
    EXPECT_EQ(_halvery_flow_getConnectionState(), 3);
}
