/*
 * Checks the text forms of the score records with no client or network involved: the submitted
 * JSON, the service's answers, the stored text and the encrypted body. Written forms are compared
 * with exact text, read back, or decoded by the fake cloud's decoder. Bad input is checked by the
 * type of exception it raises, since that is what callers can tell apart.
 */
#include "cloud/leaderboard/LeaderboardRecords.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "tests/fake_cloud/ScoreBodyDecoder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tmv::game;

namespace
{

// Fails if the answer is accepted or the code is not -2. An exception of another type is not
// caught here and fails the calling test.
void expectMalformed(const std::string& answer)
{
    try
    {
        parseLeaderBoardScores(answer, "L", "V");
        ADD_FAILURE() << "accepted " << answer;
    }
    catch (const tmv::CloudServiceException& e)
    {
        EXPECT_EQ(e.getCode(), -2) << answer;
    }
}

} // namespace

TEST(LeaderboardRecords, ScoresSubmitLevelPointsAndProperties)
{
    // The writer does not check the score: points that were never set go out as -1.
    EXPECT_EQ(scoreToSubmitJson(Score()).toString(), R"({"level":"","score":{"points":-1}})");

    Score score("track 1");
    score.setPoints(120);
    score.setProperty("p", "35");
    EXPECT_EQ(scoreToSubmitJson(score).toString(), R"({"level":"track 1","score":{"p":"35","points":120}})");

    // The replacement keeps the property's type, so the points are now the text "9" and no longer
    // a number.
    score.setProperty("points", "9");
    EXPECT_EQ(scoreToSubmitJson(score).getValue("score").getValue("points").getString(), "9");
}

TEST(LeaderboardRecords, AnswersReadIntoRankedScores)
{
    // Entry A mixes property types: the number 35 is kept as the text "35", while the text and the
    // boolean are dropped without an error. B has no score and C no ranking, which leaves the -1
    // defaults in place.
    const std::string answer = R"({"scores": [
        {"accountId": "A", "score": {"points": 120, "ranking": {"rank": 3}, "p": 35, "q": "text", "r": true}},
        {"accountId": "B"},
        {"accountId": "C", "score": {"points": 7}}]})";
    const auto scores = parseLeaderBoardScores(answer, "L", "V");
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].getLeaderBoardId(), "L");
    EXPECT_EQ(scores[0].getRank(), 3);
    EXPECT_EQ(scores[0].getScore().getLevelId(), "V");
    EXPECT_EQ(scores[0].getScore().getAccountId(), "A");
    EXPECT_EQ(scores[0].getScore().getPoints(), 120);
    EXPECT_EQ(scores[0].getScore().getProperties(), (std::map<std::string, std::string>{{"p", "35"}}));
    EXPECT_EQ(scores[1].getRank(), -1);
    EXPECT_EQ(scores[1].getScore().getPoints(), -1);
    EXPECT_EQ(scores[2].getRank(), -1);
    EXPECT_EQ(scores[2].getScore().getPoints(), 7);

    // The single reader takes the first entry and ignores the rest.
    EXPECT_EQ(parseLeaderBoardScore(answer, "L", "V").getScore().getAccountId(), "A");
    EXPECT_TRUE(parseLeaderBoardScores(R"({"scores": []})", "L", "V").empty());
    // An empty list is well formed, so the list reader returns no scores, while the single reader
    // has no first entry to give.
    EXPECT_THROW(parseLeaderBoardScore(R"({"scores": []})", "L", "V"), std::out_of_range);

    // The cases go from the outside in: the text, the outer object, the list, an entry, its
    // account, then score, points and ranking. A missing score or ranking is accepted above; one
    // that is present with the wrong shape is not.
    for (const char* bad : {"not json", "[]", R"({"other": 1})", R"({"scores": {}})", R"({"scores": [1]})",
                            R"({"scores": [{"score": {}}]})", R"({"scores": [{"accountId": 5}]})",
                            R"({"scores": [{"accountId": "A", "score": {"points": "120"}}]})",
                            R"({"scores": [{"accountId": "A", "score": []}]})",
                            R"({"scores": [{"accountId": "A", "score": {"ranking": 3}}]})",
                            R"({"scores": [{"accountId": "A", "score": {"ranking": {}}}]})"})
        expectMalformed(bad);
}

TEST(LeaderboardRecords, StoredFormGoesThereAndBack)
{
    Score score("level/1", "acc");
    // More than 32 bits can hold (4294967296 values), so points cut to that size on the way would
    // not compare equal. The quotes in the property below test escaping in the same way.
    score.setPoints(5000000000LL);
    score.setProperty("car", "red \"one\"");
    const Score back = scoreFromStoredText(scoreToStoredText(score));
    EXPECT_EQ(back.getLevelId(), "level/1");
    EXPECT_EQ(back.getAccountId(), "acc");
    EXPECT_EQ(back.getPoints(), 5000000000LL);
    EXPECT_EQ(back.getProperties(), score.getProperties());

    EXPECT_TRUE(scoreFromStoredText(scoreToStoredText(Score())).getProperties().empty());
    // After the two empty inputs, each text breaks one thing: no level, a property that is a
    // number, points given as text.
    for (const char* bad : {"", "{}", R"({"properties":{},"points":1,"accountId":"a"})",
                            R"({"properties":{"x":1},"points":1,"accountId":"a","level":"l"})",
                            R"({"properties":{},"points":"1","accountId":"a","level":"l"})"})
        EXPECT_THROW(scoreFromStoredText(bad), util::JSON::JSONException) << bad;
}

TEST(LeaderboardRecords, TheServiceDecodesTheScoresBody)
{
    const std::string token = "access-token-1";
    // Lengths 0, 16, 13 and 1000 cover no text, exactly one block, part of a block and many
    // blocks.
    for (const std::string& text : {std::string(), std::string(16, 'x'), std::string(R"({"level":"a"})"),
                                   std::string(1000, 'y')})
    {
        const ScoresBody body(text, token);
        const std::string content = body.getContent();
        EXPECT_EQ(content.size() % 4, 0u);
        EXPECT_EQ(content.find_first_of("+/"), std::string::npos);
        // The padding adds 1 to 16 bytes, so a full block gains another: 16 characters make 2
        // blocks, 32 bytes, and (32 + 2) / 3 * 4 = 44 characters of base 64.
        const size_t blocks = text.size() / 16 + 1;
        EXPECT_EQ(content.size(), (blocks * 16 + 2) / 3 * 4) << text.size();
        EXPECT_EQ(fakecloud::decodeScoreBody(content, token), text);
        EXPECT_EQ(fakecloud::decodeScoreBody(content, "another token"), std::nullopt);
    }
    const std::string empty;
    const std::string content = ScoresBody(empty, token).getContent();
    // One block of 16 bytes is five groups of three and one byte over: 6 * 4 = 24 characters, the
    // last two of them padding.
    EXPECT_EQ(content.size(), 24u);
    EXPECT_EQ(content.substr(22), "==");
    EXPECT_EQ(ScoresBody(empty, token).getHeaders(), (tmv::HeaderSet{"Content-type: application/json", "EM: 1"}));
}

TEST(LeaderboardRecords, RequestsGoToTheLeaderboardService)
{
    // The path is kept as given. Escapes have to be in it already and are not escaped again.
    const LeaderboardRequest request("score/a%20b");
    EXPECT_EQ(request.getService(), "leaderboard");
    EXPECT_EQ(request.getVersion(), "1.0");
    EXPECT_EQ(request.getPath(), "score/a%20b");
}
