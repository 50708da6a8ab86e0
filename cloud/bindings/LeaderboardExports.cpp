// The leaderboard family: one leaderboard client for the identity service
// and trampolines into the scripts' six callbacks.

#include "cloud/bindings/LeaderboardExports.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/leaderboard/GameClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using tmv::game::GameClient;
using tmv::game::LeaderBoardScore;
using tmv::game::Score;

struct Callbacks
{
    HalveryLeaderboardSubmitted submitted = nullptr;
    HalveryLeaderboardText matchmade = nullptr;
    HalveryLeaderboardText fetchedScore = nullptr;
    HalveryLeaderboardText fetchedScores = nullptr;
    HalveryLeaderboardText queriedScores = nullptr;
    HalveryLeaderboardError error = nullptr;
};

Callbacks g_callbacks;
std::unique_ptr<GameClient> g_client;
tmv::HalveryIdentity* g_clientIdentity = nullptr;

GameClient* liveClient()
{
    if (!g_client || Halvery::Orvex::bridgeIdentity() != g_clientIdentity)
        return nullptr;
    return g_client.get();
}

std::string text(const char* value)
{
    return value ? value : "";
}

std::optional<Score> readScore(const std::string& scoreText)
{
    try
    {
        util::JSON json;
        json.parse(scoreText);
        json.checkType(util::JSON::TYPE_OBJECT);
        if (!json.hasKey("_levelId"))
            return std::nullopt;
        Score score(json.getValue("_levelId").getString());
        const util::JSON& points = json.getValue("_points");
        points.checkType(util::JSON::TYPE_NUMBER);
        score.setPoints(points.getLong());
        if (json.hasKey("_properties"))
            for (const auto& [name, value] : json.getValue("_properties").getObject())
                score.setProperty(name, value.getString());
        return score;
    }
    catch (const util::JSON::JSONException&)
    {
        return std::nullopt;
    }
}

util::JSON scoreObject(const LeaderBoardScore& entry)
{
    util::JSON json;
    json["_rank"] = entry.getRank();
    json["_levelId"] = entry.getScore().getLevelId();
    json["_accountId"] = entry.getScore().getAccountId();
    json["_points"] = entry.getScore().getPoints();
    util::JSON& properties = json["_properties"];
    properties = util::JSON::ObjectType();
    for (const auto& [name, value] : entry.getScore().getProperties())
        properties[name] = value;
    return json;
}

std::string scoresText(const std::vector<LeaderBoardScore>& entries)
{
    util::JSON::ArrayType list;
    for (const auto& entry : entries)
        list.push_back(scoreObject(entry));
    return util::JSON(list).toString();
}

GameClient::ErrorCallback onError(intptr_t success, intptr_t error)
{
    return [success, error](long long, GameClient::ErrorCode code) {
        if (g_callbacks.error)
            g_callbacks.error(code, success, error);
    };
}

GameClient::SubmitCallback onSubmitted(intptr_t success, intptr_t error)
{
    return [success, error](long long) {
        if (g_callbacks.submitted)
            g_callbacks.submitted(success, error);
    };
}

// Delivers a list to the slot as it is when the result arrives.
GameClient::ScoresCallback onScores(HalveryLeaderboardText Callbacks::*slot, intptr_t success, intptr_t error)
{
    return [slot, success, error](long long, const std::vector<LeaderBoardScore>& entries) {
        if (g_callbacks.*slot)
            (g_callbacks.*slot)(scoresText(entries).c_str(), success, error);
    };
}

} // namespace

extern "C" {

void _halvery_leaderboard_initalize()
{
    g_client.reset();
    g_clientIdentity = Halvery::Orvex::bridgeIdentity();
    if (g_clientIdentity && g_clientIdentity->getIdentityLevel2())
        g_client = std::make_unique<GameClient>(g_clientIdentity->getIdentityLevel2());
}

void _halvery_leaderboard_destroy()
{
    g_client.reset();
    g_clientIdentity = nullptr;
}

void _halvery_leaderboard_set_callbacks(HalveryLeaderboardSubmitted submitted, HalveryLeaderboardText matchmade,
                                        HalveryLeaderboardText fetchedScore, HalveryLeaderboardText fetchedScores,
                                        HalveryLeaderboardText queriedScores, HalveryLeaderboardError error)
{
    g_callbacks = Callbacks{submitted, matchmade, fetchedScore, fetchedScores, queriedScores, error};
}

void _halvery_leaderboard_submit_score(const char* scoreText, intptr_t successHandle, intptr_t errorHandle)
{
    GameClient* client = liveClient();
    const auto score = readScore(text(scoreText));
    if (!client || !score)
        return;
    client->submitScore(*score, onSubmitted(successHandle, errorHandle), onError(successHandle, errorHandle));
}

void _halvery_leaderboard_submit_scores(const char* batchText, intptr_t successHandle, intptr_t errorHandle)
{
    GameClient* client = liveClient();
    if (!client)
        return;
    std::vector<Score> scores;
    try
    {
        util::JSON batch;
        batch.parse(text(batchText));
        for (const auto& element : batch.getArray())
        {
            // An element that is not a text ends the walk.
            if (!element.isString())
                break;
            if (const auto score = readScore(element.getString()))
                scores.push_back(*score);
        }
    }
    catch (const util::JSON::JSONException&)
    {
    }
    if (scores.empty())
        return;
    client->submitScores(scores, onSubmitted(successHandle, errorHandle), onError(successHandle, errorHandle));
}

void _halvery_leaderboard_matchmake(const char* leaderboardId, const char* levelId, int32_t offset, uint32_t amount,
                                    intptr_t successHandle, intptr_t errorHandle)
{
    if (GameClient* client = liveClient())
        client->matchmaking(text(leaderboardId), text(levelId), offset, amount,
                            onScores(&Callbacks::matchmade, successHandle, errorHandle),
                            onError(successHandle, errorHandle));
}

void _halvery_leaderboard_fetch_score(const char* leaderboardId, const char* levelId, intptr_t successHandle,
                                      intptr_t errorHandle)
{
    if (GameClient* client = liveClient())
        client->fetchScore(
            text(leaderboardId), text(levelId),
            [successHandle, errorHandle](long long, const LeaderBoardScore& entry) {
                if (g_callbacks.fetchedScore)
                    g_callbacks.fetchedScore(scoreObject(entry).toString().c_str(), successHandle, errorHandle);
            },
            onError(successHandle, errorHandle));
}

void _halvery_leaderboard_fetch_scores(const char* accountIdsText, const char* leaderboardId, const char* levelId,
                                       intptr_t successHandle, intptr_t errorHandle)
{
    GameClient* client = liveClient();
    if (!client)
        return;
    std::vector<std::string> accounts;
    Halvery::Orvex::jsonArrayToStringVector(accountIdsText, accounts);
    client->fetchScores(accounts, text(leaderboardId), text(levelId),
                        onScores(&Callbacks::fetchedScores, successHandle, errorHandle),
                        onError(successHandle, errorHandle));
}

void _halvery_leaderboard_query_scores(const HalveryLeaderboardQueryParam* param, intptr_t successHandle,
                                       intptr_t errorHandle)
{
    GameClient* client = liveClient();
    if (!client || !param)
        return;
    tmv::game::LeaderBoardQueryParam query;
    query.setLeaderBoardId(text(param->leaderboardId));
    query.setLevelId(text(param->levelId));
    query.setAmount(param->amount);
    query.setNeighbors(param->neighbors);
    client->queryLeaderBoardScores(query, onScores(&Callbacks::queriedScores, successHandle, errorHandle),
                                   onError(successHandle, errorHandle));
}

} // extern "C"
