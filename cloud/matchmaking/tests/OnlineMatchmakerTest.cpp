#include "cloud/matchmaking/OnlineMatchmaker.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "tests/fake_cloud/FakeMatchmaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tmv::matchmaking::OnlineMatchmaker;

namespace
{

using storagetest::pumpUntil;

struct JoinResult
{
    OnlineMatchmaker::Response response;
    std::vector<std::string> accounts;
    std::string flowId;
    bool done = false;

    OnlineMatchmaker::JoinCallback callback()
    {
        return [this](const OnlineMatchmaker::Response& r, const std::vector<std::string>& ids, const std::string& f) {
            response = r;
            accounts = ids;
            flowId = f;
            done = true;
        };
    }
};

class OnlineMatchmakerTest : public storagetest::SignedInFixture
{
protected:
    OnlineMatchmakerTest() : lobbies(cloud, "api")
    {
        lobbies.addLobby("race one");
        lobbies.addLobby("quick");
    }
    fakecloud::FakeMatchmaking lobbies;
};

} // namespace

TEST_F(OnlineMatchmakerTest, TimeoutsAndSecondJoinsAreRefusedLater)
{
    OnlineMatchmaker matchmaker(identity.get());
    JoinResult tooLong, negative, first, second, third;
    matchmaker.joinLobby("quick", 31, tooLong.callback());
    matchmaker.joinLobby("quick", -1, negative.callback());
    matchmaker.joinLobby("race one", 30, first.callback());
    matchmaker.joinLobby("race one", 10, second.callback());
    matchmaker.joinLobby("race one", 99, third.callback());
    EXPECT_FALSE(tooLong.done || negative.done || second.done || third.done);
    ASSERT_TRUE(pumpUntil([&] { return tooLong.done && negative.done && second.done && third.done; }));
    EXPECT_EQ(tooLong.response.code, OnlineMatchmaker::InvalidTimeout);
    EXPECT_EQ(tooLong.response.message, "Timeout value 31 is not valid. The maximum allowed timeout is 30 seconds.");
    EXPECT_EQ(negative.response.message, "Timeout value -1 is not valid. The maximum allowed timeout is 30 seconds.");
    EXPECT_EQ(second.response.code, OnlineMatchmaker::AlreadyInProgress);
    EXPECT_EQ(second.response.message, "This instance has already joined or is currently joining a lobby");
    EXPECT_EQ(third.response.code, OnlineMatchmaker::InvalidTimeout);

    // The first wait goes on and is matched with a flow.
    ASSERT_TRUE(pumpUntil([&] { return lobbies.waiting("race one") == 1; }));
    const auto sent = cloud.received("POST", "/api/matchmaking/1.0/lobby/race one/match");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"timeout":30000})");
    EXPECT_EQ(sent[0].target, "/api/matchmaking/1.0/lobby/race%20one/match");
    lobbies.match("race one", {"A", "B"}, "flow-7");
    ASSERT_TRUE(pumpUntil([&] { return first.done; }));
    EXPECT_EQ(first.response.code, OnlineMatchmaker::Success);
    EXPECT_EQ(first.response.message, "ok");
    EXPECT_EQ(first.accounts, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(first.flowId, "flow-7");

    const tmv::Request join = OnlineMatchmaker::makeJoinRequest("x", 7).buildRequest(*user());
    EXPECT_EQ(join.getTimeout(), 12000);
    EXPECT_EQ(OnlineMatchmaker::makeJoinRequest("x", 0).buildRequest(*user()).getTimeout(), 5000);
}

TEST_F(OnlineMatchmakerTest, LeavingEndsTheWaitingJoin)
{
    OnlineMatchmaker matchmaker(identity.get());
    JoinResult join;
    matchmaker.joinLobby("quick", 20, join.callback());
    ASSERT_TRUE(pumpUntil([&] { return lobbies.waiting("quick") == 1; }));
    // The second leave is refused while the first runs; the first's answer
    // comes from its thread, before or after the refusal.
    std::vector<OnlineMatchmaker::Response> first, second;
    matchmaker.leaveLobby("quick", [&](const OnlineMatchmaker::Response& r) { first.push_back(r); });
    matchmaker.leaveLobby("quick", [&](const OnlineMatchmaker::Response& r) { second.push_back(r); });
    ASSERT_TRUE(pumpUntil([&] { return join.done && first.size() == 1 && second.size() == 1; }));
    EXPECT_EQ(join.response.code, OnlineMatchmaker::Cancelled);
    EXPECT_EQ(join.response.message, "The request was cancelled");
    EXPECT_TRUE(join.accounts.empty());
    EXPECT_EQ(join.flowId, "");
    EXPECT_EQ(first[0].code, OnlineMatchmaker::Success);
    EXPECT_EQ(second[0].code, OnlineMatchmaker::AlreadyInProgress);
    EXPECT_EQ(second[0].message, "This instance is already leaving a lobby");

    // Nobody waits now: 404, then a failing service.
    std::vector<OnlineMatchmaker::Response> leaves;
    const auto onLeave = [&](const OnlineMatchmaker::Response& r) { leaves.push_back(r); };
    matchmaker.leaveLobby("quick", onLeave);
    ASSERT_TRUE(pumpUntil([&] { return leaves.size() == 1; }));
    EXPECT_EQ(leaves[0].code, OnlineMatchmaker::InvalidLobby);
    EXPECT_EQ(leaves[0].message, "The player was not in the lobby or the lobby doesn't exist");
    cloud.script("GET", "/api/matchmaking/1.0/lobby/quick/cancel", {identitytest::answer(500, "boom")});
    matchmaker.leaveLobby("quick", onLeave);
    ASSERT_TRUE(pumpUntil([&] { return leaves.size() == 2; }));
    EXPECT_EQ(leaves[1].code, OnlineMatchmaker::UnexpectedError);
    EXPECT_EQ(leaves[1].message, "An error occurred while invoking url with method 'lobby/quick/cancel'. Error message "
                                 "was: 'boom'. HTTP Response code was: 500");
}

TEST_F(OnlineMatchmakerTest, AnswersAreReadOrRefused)
{
    OnlineMatchmaker matchmaker(identity.get());
    const std::string path = "/api/matchmaking/1.0/lobby/odd/match";
    struct Case
    {
        fakecloud::Answer answer;
        int32_t code;
        const char* message;
        std::vector<std::string> accounts;
        // What was read before a failure is handed over.
        const char* flowId = "";
    };
    const std::vector<Case> cases = {
        {identitytest::answer(200, R"({"accounts":[{"id":"A"}],"flow":"x"})"), 0, "ok", {"A"}},
        {identitytest::answer(200, R"({"flow":{"flowId":"f"}})"), 7,
         "An error occurred while interpreting the message from the server", {}, "f"},
        {identitytest::answer(200, "not json"), 7, "An unexpected error occurred while attempting to join the lobby.", {}},
        {identitytest::answer(404, ""), 3, "There were no other players to match with in the lobby", {}},
        {identitytest::answer(400, ""), 2, "The lobby name was invalid", {}},
        {identitytest::answer(503, ""), 7, "An unexpected error occurred while attempting to join the lobby.", {}},
    };
    for (const auto& c : cases)
    {
        cloud.script("POST", path, {c.answer});
        JoinResult join;
        matchmaker.joinLobby("odd", 1, join.callback());
        ASSERT_TRUE(pumpUntil([&] { return join.done; }));
        EXPECT_EQ(join.response.code, c.code) << c.message;
        EXPECT_EQ(join.response.message, c.message);
        EXPECT_EQ(join.accounts, c.accounts);
        EXPECT_EQ(join.flowId, c.flowId);
    }

    std::vector<std::string> names;
    OnlineMatchmaker::Response fetched;
    bool done = false;
    matchmaker.fetchLobbies([&](const OnlineMatchmaker::Response& r, const std::vector<std::string>& n) {
        fetched = r;
        names = n;
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    EXPECT_EQ(fetched.code, OnlineMatchmaker::Success);
    EXPECT_EQ(names, (std::vector<std::string>{"race one", "quick"}));
}

TEST_F(OnlineMatchmakerTest, DestroyingCancelsTheWaitSilently)
{
    JoinResult join;
    {
        OnlineMatchmaker matchmaker(identity.get());
        matchmaker.joinLobby("quick", 30, join.callback());
        ASSERT_TRUE(pumpUntil([&] { return lobbies.waiting("quick") == 1; }));
    }
    ASSERT_TRUE(pumpUntil([&] {
        return !cloud.received("GET", "/api/matchmaking/1.0/lobby/quick/cancel").empty() &&
               lobbies.waiting("quick") == 0;
    }));
    for (int i = 0; i < 50; ++i)
    {
        tmv::Cloud::update(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(join.done);
}
