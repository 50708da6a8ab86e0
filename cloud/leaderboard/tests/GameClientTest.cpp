/*
 * Drives GameClient over HTTP answers chosen by the test and checks both ends: the paths, query
 * pairs and decoded score bodies that reach the cloud, and the ids and error codes that reach the
 * callbacks. The fixture's POST handler decodes each submission with the token sent along and
 * records its text, while reads are answered from scripts set per path. A test makes its calls,
 * pumps until the expected number of reports has come in, and only then looks at the results.
 */
#include "cloud/leaderboard/GameClient.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/identity/HalveryFriends.h"
#include "cloud/storage/LocalStorage.h"
#include "cloud/storage/tests/StorageTestSupport.h"
#include "tests/fake_cloud/ScoreBodyDecoder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace tmv::game;

namespace
{

using storagetest::pumpUntil;

const char SCORE_PATH[] = "/api/leaderboard/1.0/score";

class GameClientTest : public storagetest::SignedInFixture
{
protected:
    GameClientTest()
    {
        // The service's side: decode the body with the caller's token.
        cloud.handle("POST", SCORE_PATH, [this](const fakecloud::ReceivedRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            fakecloud::Answer answer;
            answer.status = submitStatus;
            const auto text = fakecloud::decodeScoreBody(request.body, request.header("X-Access-Token"));
            // A body that lacks the mark or does not decode is answered with 400 and not recorded,
            // so a broken encoding shows up as a missing entry in submitted.
            if (request.header("EM") != "1" || !text)
            {
                answer.status = 400;
                return answer;
            }
            // Recorded whatever status is answered, so a send that gets a 500 still counts as an
            // attempt.
            submitted.push_back(*text);
            return answer;
        });
    }

    tmv::IdentityLevel2* level2() { return identity->getIdentityLevel2(); }

    // Returns a copy made under the lock, so the caller can index it while the handler goes on
    // adding.
    std::vector<std::string> bodies()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return submitted;
    }

    // Holds for each submission handled from now on, until it is set again. A body that fails to
    // decode gets 400 regardless.
    void setSubmitStatus(int status)
    {
        std::lock_guard<std::mutex> lock(mutex);
        submitStatus = status;
    }

    static Score score(const std::string& level, int64_t points)
    {
        Score s(level);
        s.setPoints(points);
        return s;
    }

    // Collects the reports of one or more calls, with the id each report came with. The callbacks
    // keep a pointer to this object, so it has to outlive the calls it is passed to.
    struct Outcome
    {
        std::vector<long long> successes;
        std::vector<std::pair<long long, GameClient::ErrorCode>> errors;
        GameClient::SubmitCallback onSuccess()
        {
            return [this](long long id) { successes.push_back(id); };
        }
        GameClient::ErrorCallback onError()
        {
            return [this](long long id, GameClient::ErrorCode code) { errors.emplace_back(id, code); };
        }
        size_t count() const { return successes.size() + errors.size(); }
    };

    // Guards submitted and submitStatus, which the cloud's handler uses while the test body reads
    // or changes them.
    std::mutex mutex;
    std::vector<std::string> submitted;
    int submitStatus = 200;
};

} // namespace

TEST_F(GameClientTest, ScoresTravelEncryptedAndUnsentOnesSurviveARestart)
{
    // Declared outside the block so that it outlives the first client, and can show later that the
    // second client does not report the old score to it.
    Outcome outcome;
    {
        GameClient client(level2());
        // Three submissions that send nothing: no scores at all, points left at -1, and an empty
        // level. Each still takes the next id and gets one report through a callback.
        EXPECT_EQ(client.submitScores({}, outcome.onSuccess(), outcome.onError()), 1);
        EXPECT_EQ(client.submitScore(Score("track"), outcome.onSuccess(), outcome.onError()), 2);
        EXPECT_EQ(client.submitScore(score("", 5), outcome.onSuccess(), outcome.onError()), 3);
        ASSERT_TRUE(pumpUntil([&] { return outcome.count() == 3; }));
        for (const auto& [id, code] : outcome.errors)
            EXPECT_EQ(code, GameClient::InvalidArguments) << id;
        EXPECT_TRUE(bodies().empty());

        // The service fails: reported once, the score stays queued.
        setSubmitStatus(500);
        EXPECT_EQ(client.submitScore(score("track", 120), outcome.onSuccess(), outcome.onError()), 4);
        ASSERT_TRUE(pumpUntil([&] { return outcome.count() == 4; }));
        // A failed submission gives ServiceUnavailable for a 500. A fetch with nothing cached
        // gives RequestFailed for the same status, as the cache test shows.
        EXPECT_EQ(outcome.errors.back(), (std::pair<long long, GameClient::ErrorCode>{4, GameClient::ServiceUnavailable}));
    }
    // The first client is gone by now. A single body shows that neither the failure nor the
    // client's end sent the score a second time.
    ASSERT_EQ(bodies().size(), 1u);
    EXPECT_EQ(bodies()[0], R"({"level":"track","score":{"points":120}})");

    // After a restart: the queue is back, not sent at construction, and goes
    // out with the next read without a callback of its own.
    setSubmitStatus(200);
    // Board "lb" and level "track" are joined by a hyphen into one path segment.
    cloud.script("GET", "/api/leaderboard/1.0/lb-track/query/top",
                 {identitytest::answer(200, R"({"scores":[{"accountId":"a","score":{"points":3}}]})")});
    GameClient client(level2());
    Outcome later;
    std::vector<LeaderBoardScore> top;
    LeaderBoardQueryParam query;
    query.setLeaderBoardId("lb");
    query.setLevelId("track");
    query.setAmount(5);
    // The new client continues with 5 after the first one's 4, so ids do not start again with each
    // client.
    EXPECT_EQ(client.queryLeaderBoardScores(
                  query, [&](long long, const std::vector<LeaderBoardScore>& scores) { top = scores; },
                  later.onError()),
              5);
    ASSERT_TRUE(pumpUntil([&] { return top.size() == 1; }));
    // There is no further wait here: the queued score has to have arrived by the time the read is
    // reported.
    ASSERT_EQ(bodies().size(), 2u);
    EXPECT_EQ(bodies()[1], R"({"level":"track","score":{"points":120}})");
    EXPECT_EQ(outcome.count(), 4u);
    EXPECT_EQ(later.count(), 0u);
    EXPECT_EQ(cloud.received("GET", "/api/leaderboard/1.0/lb-track/query/top")[0].query,
              (fakecloud::Pairs{{"amount", "5"}}));

    // Several scores in one request, reported once; a rejection drops the queue.
    Score first = score("a", 1);
    first.setProperty("car", "red");
    Outcome batch;
    const long long id = client.submitScores({first, score("b", 2)}, batch.onSuccess(), batch.onError());
    ASSERT_TRUE(pumpUntil([&] { return batch.count() == 1; }));
    EXPECT_EQ(batch.successes, (std::vector<long long>{id}));
    // The scores follow each other as separate JSON objects, with no comma between them and no
    // array around them. A property sits beside the points.
    EXPECT_EQ(bodies().back(), R"({"level":"a","score":{"car":"red","points":1}}{"level":"b","score":{"points":2}})");
    setSubmitStatus(403);
    client.submitScore(score("c", 3), batch.onSuccess(), batch.onError());
    ASSERT_TRUE(pumpUntil([&] { return batch.count() == 2; }));
    // A 403 is reported as InvalidArguments, unlike the 500 above, which counted as the service
    // being unavailable.
    EXPECT_EQ(batch.errors.back().second, GameClient::InvalidArguments);
}

TEST_F(GameClientTest, OwnScoresAreCachedForFetchesWithoutNetwork)
{
    // The target as sent: the space and the slash inside the names are escaped, so "level/1" stays
    // within one path segment. The cloud matches its scripts against the unescaped form in routed.
    const std::string path = "/api/leaderboard/1.0/my%20board-level%2F1";
    const std::string routed = "/api/leaderboard/1.0/my board-level/1";
    // One answer for each of the three fetches: the 200 fills the cache, the 503 is covered by it,
    // and the 404 is reported as NotFound although a score is cached.
    cloud.script("GET", routed,
                 {identitytest::answer(200, R"({"scores":[{"accountId":"acc-1","score":{"points":9,"ranking":{"rank":2}}}]})"),
                  identitytest::answer(503, ""), identitytest::answer(404, "")});
    GameClient client(level2());
    std::vector<LeaderBoardScore> got;
    Outcome outcome;
    const auto onScore = [&](long long, const LeaderBoardScore& s) { got.push_back(s); };
    client.fetchScore("my board", "level/1", onScore, outcome.onError());
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(cloud.received("GET", routed)[0].target, path);
    EXPECT_EQ(got[0].getRank(), 2);
    client.fetchScore("my board", "level/1", onScore, outcome.onError());
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    // The 503 came with no body, so these 9 points can only be the ones kept from the first
    // answer.
    EXPECT_EQ(got[1].getScore().getPoints(), 9);
    client.fetchScore("my board", "level/1", onScore, outcome.onError());
    ASSERT_TRUE(pumpUntil([&] { return outcome.count() == 1; }));
    EXPECT_EQ(outcome.errors[0].second, GameClient::NotFound);
    // Nothing was ever fetched for this board and level, so there is no cached score to fall back
    // on and the failure reaches the caller.
    cloud.script("GET", "/api/leaderboard/1.0/other-x", {identitytest::answer(500, "")});
    client.fetchScore("other", "x", onScore, outcome.onError());
    ASSERT_TRUE(pumpUntil([&] { return outcome.count() == 2; }));
    EXPECT_EQ(outcome.errors[1].second, GameClient::RequestFailed);
}

TEST_F(GameClientTest, ListReadsSendTheirQueries)
{
    const std::string friends = "/api/leaderboard/1.0/lb-v/query/friends";
    const std::string neighbors = "/api/leaderboard/1.0/lb-v/query/neighbors";
    const std::string match = "/api/leaderboard/1.0/lb-v/match";
    const auto empty = identitytest::answer(200, R"({"scores":[]})");
    cloud.script("GET", friends, {empty, empty, empty});
    cloud.script("GET", neighbors, {empty});
    cloud.script("GET", match, {empty, identitytest::answer(500, "")});
    GameClient client(level2());
    Outcome outcome;
    size_t lists = 0;
    const auto onList = [&](long long, const std::vector<LeaderBoardScore>&) { ++lists; };

    // The notice is used up by one friends read: of the two identical reads that follow, the first
    // carries nocache=1 and the second has no query at all.
    client.onSocialNetworkConnected();
    client.fetchScores({}, "lb", "v", onList, outcome.onError());
    client.fetchScores({}, "lb", "v", onList, outcome.onError());
    client.fetchScores({"a", "b"}, "lb", "v", onList, outcome.onError());
    LeaderBoardQueryParam query;
    query.setLeaderBoardId("lb");
    query.setLevelId("v");
    query.setNeighbors(1);
    query.setAmount(-1);
    client.queryLeaderBoardScores(query, onList, outcome.onError());
    client.matchmaking("lb", "v", -5, 10, onList, outcome.onError());
    client.matchmaking("lb", "v", 0, 10, onList, outcome.onError());
    client.matchmaking("lb", "v", 0, 0, onList, outcome.onError());
    // Seven calls, seven reports. Three friends reads, the neighbors read and the first match give
    // five lists; the second match gets the scripted 500, and the third asks for 0 scores and is
    // refused without a request.
    ASSERT_TRUE(pumpUntil([&] { return lists + outcome.count() == 7; }));
    EXPECT_EQ(lists, 5u);
    const auto sent = cloud.received("GET", friends);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].query, (fakecloud::Pairs{{"nocache", "1"}}));
    EXPECT_TRUE(sent[1].query.empty());
    EXPECT_EQ(sent[2].query, (fakecloud::Pairs{{"friends", "a"}, {"friends", "b"}}));
    // The amount is sent as an unsigned 32-bit number, so -1 goes out as 4294967296 - 1 =
    // 4294967295.
    EXPECT_EQ(cloud.received("GET", neighbors)[0].query, (fakecloud::Pairs{{"amount", "4294967295"}}));
    const auto matches = cloud.received("GET", match);
    ASSERT_EQ(matches.size(), 2u);
    // The offset keeps its sign. An offset of 0 is left out of the query, as the next match shows.
    EXPECT_EQ(matches[0].query, (fakecloud::Pairs{{"amount", "10"}, {"offset", "-5"}}));
    EXPECT_EQ(matches[1].query, (fakecloud::Pairs{{"amount", "10"}}));
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_EQ(outcome.errors[0].second, GameClient::RequestFailed);
    // The refused call made no request, yet its report comes after that of the failed call made
    // before it.
    EXPECT_EQ(outcome.errors[1].second, GameClient::InvalidArguments);
    // With no scores queued, the reads have nothing to send along.
    EXPECT_TRUE(bodies().empty());
}

TEST_F(GameClientTest, AConnectedSocialNetworkMakesTheNextFriendsReadSkipTheCache)
{
    const std::string friends = "/api/leaderboard/1.0/lb-v/query/friends";
    const auto empty = identitytest::answer(200, R"({"scores":[]})");
    cloud.script("GET", friends, {empty, empty, empty});
    Outcome outcome;
    size_t lists = 0;
    const auto onList = [&](long long, const std::vector<LeaderBoardScore>&) { ++lists; };
    {
        GameClient client(level2());
        client.fetchScores({}, "lb", "v", onList, outcome.onError());
        ASSERT_TRUE(pumpUntil([&] { return lists == 1; }));
        // The client learns of the connection through the event it listens to; the test above
        // calls onSocialNetworkConnected directly. Both lead to the same nocache read.
        lang::event::call(tmv::friends::socialNetworkConnectedEvent, int32_t(2));
        client.fetchScores({}, "lb", "v", onList, outcome.onError());
        // One read at a time: two in flight reach the cloud in either order.
        ASSERT_TRUE(pumpUntil([&] { return lists == 2; }));
        client.fetchScores({}, "lb", "v", onList, outcome.onError());
        ASSERT_TRUE(pumpUntil([&] { return lists == 3; }));
    }
    // A client that is gone no longer listens.
    lang::event::call(tmv::friends::socialNetworkConnectedEvent, int32_t(2));
    const auto sent = cloud.received("GET", friends);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].query.empty());
    EXPECT_EQ(sent[1].query, (fakecloud::Pairs{{"nocache", "1"}}));
    EXPECT_TRUE(sent[2].query.empty());
    EXPECT_EQ(outcome.count(), 0u);
}

TEST_F(GameClientTest, AClientOutlivingItsIdentityStillKeepsItsQueue)
{
    // The SDK deletes the identity before the bindings drop their client.
    setSubmitStatus(500);
    // Taken while the identity still exists, because the name of the store is made from it after
    // the identity is gone.
    const std::string accountId = level2()->getUserProfile().getAccountId();
    auto client = std::make_unique<GameClient>(level2());
    // Both callbacks are null, so the 500 is reported to nobody and the queue is the only place
    // where the score remains.
    client->submitScore(score("track", 9), nullptr, nullptr);
    // Tasks run in order: once the refused one is reported the send is over.
    Outcome refused;
    client->submitScore(score("", 1), refused.onSuccess(), refused.onError());
    ASSERT_TRUE(pumpUntil([&] { return refused.count() == 1; }));
    ASSERT_EQ(bodies().size(), 1u);
    identity.reset();
    client.reset();

    // Opened under the client's own storage name once the client is destroyed, so this reads what
    // the client left behind.
    tmv::LocalStorage store(GameClient::storageName(accountId));
    EXPECT_NE(store.getContent().find("track"), std::string::npos) << store.getContent();
}
