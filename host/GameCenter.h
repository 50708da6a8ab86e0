#pragma once

// The native side of the scripts' game-center platform: sign-in, the local
// user, friends and other users, achievements, scores and leaderboards over
// the local game center (platform/gamecenter). Without an installed game
// center it is unavailable, as on a device without the service.
//
// Results reach scripts two ways: data is pushed at once through the script
// calls table, and completion signals go through the callback queue, which
// the player loop delivers one per frame at its very end.

#include "platform/gamecenter/LocalGameCenter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Orvex
{

// The argument that means: call without arguments.
inline constexpr int kGameCenterNoArgument = -1000;

// Appends a signal; any thread.
void QueueGameCenterCallback(const char* methodName, int argument = kGameCenterNoArgument);
// The front signal, if any, goes to its script method (under the queue's lock).
void DeliverGameCenterCallbacks();
// Drops every queued signal (shutdown, tests).
void ClearGameCenterCallbacks();

// How data reaches the scripts' game-center classes. The int and no-argument
// calls default to the static methods of the scripts' platform class; the
// script-side social platform fills the record pushes. An empty entry is
// skipped.
struct GameCenterScriptCalls
{
    std::function<void(const char* method, int argument)> callInt;
    std::function<void(const char* method)> callWithoutArguments;
    // "SetFriends" / "SetUser" with (record, index).
    std::function<void(const char* method, const platform::gamecenter::Player& player, bool isFriend, int index)>
        callUser;
    std::function<void(const char* method, const platform::gamecenter::AchievementDescription&, int index)>
        callAchievementDescription;
    std::function<void(const char* method, const std::vector<platform::gamecenter::Achievement>&)> callAchievements;
    std::function<void(const char* method, const std::vector<platform::gamecenter::Score>&)> callScores;
    // A script leaderboard's instance methods.
    std::function<void(void* leaderboard, const platform::gamecenter::Leaderboard&)> fillLeaderboard;
};
GameCenterScriptCalls& GetGameCenterScriptCalls();

// The game center the glue talks to; null (the default): unavailable. The
// caller keeps it alive while installed.
void SetGameCenterService(platform::gamecenter::LocalGameCenter* service);
bool IsGameCenterAvailable();

void GameCenterAuthenticate();
bool GameCenterAuthenticated();
std::string GameCenterUserName();
std::string GameCenterUserID();
bool GameCenterUnderage();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
void GameCenterReportProgress(const std::string& identifier, double progress);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
void GameCenterReportScore(std::int64_t value, const std::string& category);
void GameCenterLoadScores(const std::string& category);
// A script leaderboard's load: its scores, local score, range and title go
// to it, then ("LeaderboardCallbackWrapper", 1).
void GameCenterLoadLeaderboard(void* leaderboard, const platform::gamecenter::LeaderboardQuery& query);
// There is no game-center screen here: nothing is shown.
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI(const std::string& category, int timeScope);

// Forgets the achievement cache and the banner flag (tests, shutdown).
void ResetGameCenterGlue();

} // namespace Orvex
