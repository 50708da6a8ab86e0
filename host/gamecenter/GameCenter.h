#pragma once

// The native side of the scripts' game-center platform: sign-in, the local
// user, friends and other users, achievements, scores and leaderboards over
// the local game center (platform/gamecenter). Without an installed game
// center it is unavailable, as on a device without the service.
//
// Results reach scripts two ways: data is pushed at once through the script
// calls table, and completion signals go through the callback queue, which
// the player loop delivers one per frame at its very end. Requests are made
// on the main thread; nothing here logs player identifiers.

#include "engine/scripting/ScriptingTypes.h"
#include "platform/gamecenter/LocalGameCenter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Orvex
{
class Texture2D;

// The argument that means: call without arguments.
inline constexpr int kGameCenterNoArgument = -1000;

// Appends a signal; any thread.
void QueueGameCenterCallback(const char* methodName, int argument = kGameCenterNoArgument);
// The front signal, if any, goes to its script method.
void DeliverGameCenterCallbacks();
int GetQueuedGameCenterCallbackCount();
// Drops every queued signal (shutdown, tests).
void ClearGameCenterCallbacks();

// How data reaches the scripts' game-center classes. By default every entry
// calls the scripts' platform class (static methods by name, records built
// field by field) or, for a leaderboard, its instance methods. An empty entry
// is skipped.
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
    // A script leaderboard's SetScores, SetLocalScore, SetMaxRange and SetTitle.
    std::function<void(void* leaderboard, const platform::gamecenter::Leaderboard&)> fillLeaderboard;
    // "SetFriendImage", "SetUserImage", "SetAchievementDescriptionImage" with (texture, index).
    std::function<void(const char* method, Texture2D* texture, int index)> callImage;
};
GameCenterScriptCalls& GetGameCenterScriptCalls();

// The game center the glue talks to; null (the default): unavailable. The
// caller keeps it alive while installed.
void SetGameCenterService(platform::gamecenter::LocalGameCenter* service);
// Installs a game center of the glue's own over the file (read again, nobody
// signed in); it lives until another is installed.
void OpenGameCenterStore(const std::filesystem::path& file);
// The data home's store, as the player opens it at its start: on the
// machine's first start (no store yet) it gets a local player of its own,
// so the game signs in.
void OpenDeviceGameCenterStore();
bool IsGameCenterAvailable();

void GameCenterAuthenticate();
bool GameCenterAuthenticated();
std::string GameCenterUserName();
std::string GameCenterUserID();
bool GameCenterUnderage();
// The local user's photo once signed in; before that a placeholder, made on
// the first call and kept as the user's image.
Texture2D* GameCenterUserImage();
void GameCenterLoadFriends();
void GameCenterLoadUsers(const std::vector<std::string>& playerIDs);
void GameCenterLoadAchievementDescriptions();
void GameCenterLoadAchievements();
// Reported only for a described achievement whose progress grows.
void GameCenterReportProgress(const std::string& identifier, double progress);
void GameCenterResetAllAchievements();
void GameCenterShowDefaultAchievementBanner(bool show);
void GameCenterReportScore(std::int64_t value, const std::string& category);
// The all-time top score of the leaderboard.
void GameCenterLoadScores(const std::string& category);
// A script leaderboard's load: its scores, local score, range and title go
// to it (the title defaults to the category), then
// ("LeaderboardCallbackWrapper", 1).
void GameCenterLoadLeaderboard(void* leaderboard, const platform::gamecenter::LeaderboardQuery& query);
// The achievement and leaderboard screens, presented over the game (one of
// each at a time) until the user closes them; not without a game center.
// An empty category shows every leaderboard.
void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI(const std::string& category, int timeScope);
bool IsGameCenterAchievementsUIShown();
bool IsGameCenterLeaderboardUIShown();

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
// Ranks the players' best scores (from 1, count entries) into the owner, as
// GameCenterLoadLeaderboard; signed out: ("LeaderboardCallbackWrapper", 0).
// Player scope 1: the local player and friends; time scope 0 today, 1 this
// week, 2 all time.
void GameCenterLeaderboardLoadScores(GameCenterLeaderboardQuery& query, const std::string& leaderboardID, int from,
                                     int count, int playerScope, int timeScope);
bool GameCenterLeaderboardIsLoading(const GameCenterLeaderboardQuery& query);
void GameCenterLeaderboardRelease(GameCenterLeaderboardQuery* query);

// Forgets the achievement cache, the banner flag and the user image (tests, shutdown).
void ResetGameCenterGlue();

} // namespace Orvex
