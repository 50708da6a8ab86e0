#pragma once

// The game-services layer behind the scripts' social platform, over the
// local social service. Requests return at once; results reach the managed
// GameCenterPlatform by calls of its static methods by name, either at once
// or through the callback queue, of which DeliverGameCenterCallbacks
// delivers one entry per frame. Main thread only; nothing here logs player
// identifiers.

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
void GameCenterAuthenticate();
bool GameCenterIsAuthenticated();
bool GameCenterIsUnderage();
std::string GameCenterLocalPlayerName();
std::string GameCenterLocalPlayerID();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& achievementID, double percent);
void GameCenterReportScore(std::int64_t score, const std::string& leaderboardID);
// The all-time top score of the leaderboard.
void GameCenterLoadScores(const std::string& leaderboardID);
void GameCenterResetAllAchievements();
void GameCenterSetShowCompletionBanner(bool show);
// This platform has no system views for them: asking is logged once.
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterShowSpecificLeaderboardUI(const std::string& leaderboardID, int timeScope);

// One load of a leaderboard for a managed GcLeaderboard (kept alive by the
// managed platform's list of them).
struct GameCenterLeaderboardQuery
{
    ScriptingObjectPtr owner = nullptr;
    std::vector<std::string> players; // empty: every player
    bool loading = false;
};
GameCenterLeaderboardQuery* GameCenterLeaderboardCreate(ScriptingObjectPtr owner);
GameCenterLeaderboardQuery* GameCenterLeaderboardCreateWithPlayers(ScriptingObjectPtr owner,
                                                                   std::vector<std::string> playerIDs);
// Ranks the players' best scores (from 1, count entries), then calls
// SetScores, SetLocalScore, SetMaxRange and SetTitle on the owner and queues
// the leaderboard callback. Player scope 1: the local player and friends;
// time scope 0 today, 1 this week, 2 all time.
void GameCenterLeaderboardLoadScores(GameCenterLeaderboardQuery& query, const std::string& leaderboardID, int from,
                                     int count, int playerScope, int timeScope);
bool GameCenterLeaderboardIsLoading(const GameCenterLeaderboardQuery& query);
void GameCenterLeaderboardRelease(GameCenterLeaderboardQuery* query);

// The frame loop's step: calls the first queued result, if any.
void DeliverGameCenterCallbacks();
int GetQueuedGameCenterCallbackCount();
// Signs the local player out and drops queued results (shutdown, tests).
void ResetGameCenterState();

} // namespace Orvex
