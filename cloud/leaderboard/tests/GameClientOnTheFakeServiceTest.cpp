/*
 * Runs GameClient against a fake leaderboard service that ranks and keeps what it is sent, so an
 * expectation covers submitting and reading together. The fixture signs a player in and serves
 * board "race" for level "track". The tests submit and query through the client, pump until the
 * callbacks have reported, then compare the answers with what the boards hold. The callbacks write
 * into locals of the test, so each wait has to finish before those locals are read.
 */
#include "cloud/leaderboard/GameClient.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "tests/fake_cloud/FakeLeaderboards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tmv::game;

namespace
{

using storagetest::pumpUntil;

// The client against the fake cloud's own leaderboard service: what it
// submits is what the boards then answer.
class GameClientOnTheFakeServiceTest : public storagetest::SignedInFixture
{
protected:
    GameClientOnTheFakeServiceTest() : boards(cloud, "api")
    {
        // The submitted form names a level but no account, so the boards are told here whose
        // scores they receive.
        boards.setAccount(ACCOUNT);
        boards.serveBoard("race", "track");
    }

    tmv::IdentityLevel2* level2() { return identity->getIdentityLevel2(); }

    static Score score(const std::string& level, int64_t points)
    {
        Score s(level);
        s.setPoints(points);
        return s;
    }

    // Collects the reports of list reads, answers and errors apart. The callbacks keep a pointer
    // to this object, so it has to stay in place until the reads are over.
    struct Lists
    {
        std::vector<std::vector<LeaderBoardScore>> lists;
        std::vector<GameClient::ErrorCode> errors;
        GameClient::ScoresCallback onList()
        {
            return [this](long long, const std::vector<LeaderBoardScore>& scores) { lists.push_back(scores); };
        }
        GameClient::ErrorCallback onError()
        {
            return [this](long long, GameClient::ErrorCode code) { errors.push_back(code); };
        }
        size_t count() const { return lists.size() + errors.size(); }
    };

    // Reduces an answer to (account, points) pairs in the order received, so one comparison checks
    // both content and order. Ranks are left out and checked separately.
    static std::vector<std::pair<std::string, int64_t>> entries(const std::vector<LeaderBoardScore>& scores)
    {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& s : scores)
            out.emplace_back(s.getScore().getAccountId(), s.getScore().getPoints());
        return out;
    }

    fakecloud::FakeLeaderboards boards;
};

TEST_F(GameClientOnTheFakeServiceTest, ASubmittedScoreIsRankedAmongTheOthersAndOnlyTheBestIsKept)
{
    // One score on each side of the player's coming 120: the board then reads rival 200, player
    // 120, slow 50, which are ranks 1, 2 and 3.
    boards.put("rival", "track", 200);
    boards.put("slow", "track", 50);
    GameClient client(level2());
    int submitted = 0;
    std::vector<GameClient::ErrorCode> errors;
    const auto onError = [&](long long, GameClient::ErrorCode code) { errors.push_back(code); };
    client.submitScore(score("track", 120), [&](long long) { ++submitted; }, onError);
    client.submitScore(score("track", 90), [&](long long) { ++submitted; }, onError);
    // Errors count towards the two reports as well, so a failed submission ends the wait and shows
    // in the next check.
    ASSERT_TRUE(pumpUntil([&] { return submitted + errors.size() == 2; }));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(boards.best(ACCOUNT, "track"), 120) << "a worse score leaves the best";

    bool fetched = false;
    LeaderBoardScore own;
    client.fetchScore("race", "track", [&](long long, const LeaderBoardScore& s) { own = s, fetched = true; }, onError);
    ASSERT_TRUE(pumpUntil([&] { return fetched || !errors.empty(); }));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(own.getScore().getPoints(), 120);
    EXPECT_EQ(own.getRank(), 2);

    Lists lists;
    LeaderBoardQueryParam top;
    top.setLeaderBoardId("race");
    top.setLevelId("track");
    // With three entries on the board, an amount of 2 cuts off the last one, slow.
    top.setAmount(2);
    client.queryLeaderBoardScores(top, lists.onList(), lists.onError());
    LeaderBoardQueryParam around = top;
    // The copy keeps board and level. A non-zero neighbors turns it into a read around the
    // player's own score, and an amount of 3 has room for the whole board.
    around.setNeighbors(1);
    around.setAmount(3);
    client.queryLeaderBoardScores(around, lists.onList(), lists.onError());
    client.fetchScores({"slow", ACCOUNT}, "race", "track", lists.onList(), lists.onError());
    ASSERT_TRUE(pumpUntil([&] { return lists.count() == 3; }));
    ASSERT_TRUE(lists.errors.empty());
    using Entries = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(entries(lists.lists[0]), (Entries{{"rival", 200}, {ACCOUNT, 120}}));
    EXPECT_EQ(lists.lists[0][1].getRank(), 2);
    EXPECT_EQ(entries(lists.lists[1]), (Entries{{"rival", 200}, {ACCOUNT, 120}, {"slow", 50}}));
    // The ids were given as slow, then the player, but the answer comes in rank order. Ranks are
    // those of the whole board: slow is second in this list and still has rank 3.
    EXPECT_EQ(entries(lists.lists[2]), (Entries{{ACCOUNT, 120}, {"slow", 50}}));
    EXPECT_EQ(lists.lists[2][1].getRank(), 3);
}

TEST_F(GameClientOnTheFakeServiceTest, NoOwnScoreIsNotFoundAndScoresOutliveTheServiceInItsState)
{
    GameClient client(level2());
    std::vector<GameClient::ErrorCode> errors;
    client.fetchScore("race", "track", [](long long, const LeaderBoardScore&) {},
                      [&](long long, GameClient::ErrorCode code) { errors.push_back(code); });
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], GameClient::NotFound);

    Score withLap = score("track", 77);
    // Both values are submitted as JSON text. The client keeps a property of an answer only if it
    // is a number there, which decides what is left of these two at the end.
    withLap.setProperty("lap", "31.5");
    withLap.setProperty("car", "red");
    bool sent = false;
    client.submitScore(withLap, [&](long long) { sent = true; }, [&](long long, GameClient::ErrorCode) { sent = true; });
    ASSERT_TRUE(pumpUntil([&] { return sent; }));
    EXPECT_EQ(boards.submissions(), 1u);

    // The local cloud keeps the boards in its state folder between runs.
    fakecloud::FakeCloud other;
    // A second cloud with boards of its own, so the 77 found below can only have come through the
    // state text.
    fakecloud::FakeLeaderboards restored(other, "api");
    restored.loadStateJson(boards.stateJson());
    EXPECT_EQ(restored.best(ACCOUNT, "track"), 77);
    // Neither text may throw. In the second one the points are not a number, so "x" gets no entry
    // and best answers -1.
    restored.loadStateJson("not json");
    restored.loadStateJson(R"({"track":{"x":{"points":"many"}}})");
    EXPECT_EQ(restored.best("x", "track"), -1) << "a damaged state is skipped";

    bool fetched = false;
    LeaderBoardScore own;
    client.fetchScore("race", "track", [&](long long, const LeaderBoardScore& s) { own = s, fetched = true; },
                      [&](long long, GameClient::ErrorCode) { fetched = true; });
    ASSERT_TRUE(pumpUntil([&] { return fetched; }));
    EXPECT_EQ(own.getScore().getPoints(), 77);
    EXPECT_EQ(own.getRank(), 1);
    EXPECT_EQ(own.getScore().getProperties().count("lap"), 1u) << "a number comes back";
    EXPECT_EQ(own.getScore().getProperties().count("car"), 0u) << "a text does not";
}

} // namespace
