#pragma once

// Records of the leaderboard client: a score, a ranked score read from the
// service, a query, and their JSON forms: the form submitted to the service,
// the service's answers and the form kept in the local store. Submitted
// scores travel in ScoresBody, encrypted with a key made from the access
// token. The service decodes that body; it is a transport format, not a
// protection of the scores against the player.

#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/framework/util/JSON.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tmv::game
{

class Score
{
public:
    Score() = default;
    explicit Score(const std::string& levelId) : m_levelId(levelId) {}
    Score(const std::string& levelId, const std::string& accountId) : m_levelId(levelId), m_accountId(accountId) {}

    const std::string& getLevelId() const { return m_levelId; }
    const std::string& getAccountId() const { return m_accountId; }
    // -1 while not set.
    int64_t getPoints() const { return m_points; }
    void setPoints(int64_t points) { m_points = points; }
    const std::map<std::string, std::string>& getProperties() const { return m_properties; }
    void setProperty(const std::string& key, const std::string& value) { m_properties[key] = value; }

private:
    std::map<std::string, std::string> m_properties;
    std::string m_levelId;
    std::string m_accountId;
    int64_t m_points = -1;
};

class LeaderBoardScore
{
public:
    LeaderBoardScore() = default;
    LeaderBoardScore(const std::string& leaderBoardId, int32_t rank, const Score& score)
        : m_leaderBoardId(leaderBoardId), m_score(score), m_rank(rank)
    {
    }

    const std::string& getLeaderBoardId() const { return m_leaderBoardId; }
    // -1 when the service gave none.
    int32_t getRank() const { return m_rank; }
    const Score& getScore() const { return m_score; }

private:
    std::string m_leaderBoardId;
    Score m_score;
    int32_t m_rank = -1;
};

class LeaderBoardQueryParam
{
public:
    const std::string& getLeaderBoardId() const { return m_leaderBoardId; }
    void setLeaderBoardId(const std::string& id) { m_leaderBoardId = id; }
    const std::string& getLevelId() const { return m_levelId; }
    void setLevelId(const std::string& id) { m_levelId = id; }
    // Non-zero: the scores around the player's own; zero: the top scores.
    int32_t getNeighbors() const { return m_neighbors; }
    void setNeighbors(int32_t neighbors) { m_neighbors = neighbors; }
    int32_t getAmount() const { return m_amount; }
    void setAmount(int32_t amount) { m_amount = amount; }

private:
    std::string m_leaderBoardId;
    std::string m_levelId;
    int32_t m_neighbors = 0;
    int32_t m_amount = 0;
};

// {"level": levelId, "score": {"points": points, property: "value", ...}};
// a property named "points" replaces the points.
util::JSON scoreToSubmitJson(const Score& score);

// Answers {"scores": [{"accountId": ..., "score": {"points": n,
// "ranking": {"rank": r}, name: number, ...}}, ...]}. Leaderboard and
// level come from the caller. Malformed answers throw CloudServiceException
// with code -2; the single reader throws std::out_of_range for an empty list.
LeaderBoardScore parseLeaderBoardScore(const std::string& answer, const std::string& leaderBoardId,
                                       const std::string& levelId);
std::vector<LeaderBoardScore> parseLeaderBoardScores(const std::string& answer, const std::string& leaderBoardId,
                                                     const std::string& levelId);

// The local store's form; reading throws the JSON reader's exceptions for
// anything but the four members of the right types.
std::string scoreToStoredText(const Score& score);
Score scoreFromStoredText(const std::string& text);

// The submitted scores, AES-128-CBC (zero IV, PKCS#7) under the first 16
// bytes of SHA-1(access token), in URL-safe base 64, marked "EM: 1". Holds
// references: build it in the statement that attaches it.
class ScoresBody : public Body
{
public:
    ScoresBody(const std::string& scoresText, const std::string& accessToken)
        : m_scoresText(scoresText), m_accessToken(accessToken)
    {
    }
    HeaderSet getHeaders() const override;
    std::string getContent() const override;

private:
    const std::string& m_scoresText;
    const std::string& m_accessToken;
};

// Service "leaderboard", version "1.0".
class LeaderboardRequest : public HalveryRequest
{
public:
    explicit LeaderboardRequest(const std::string& path) : HalveryRequest("leaderboard", "1.0", path) {}
};

} // namespace tmv::game
