#include "host/GameCenter.h"

#include "engine/base/Log.h"
#include "engine/base/Mutex.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"

#include <deque>
#include <map>
#include <optional>

namespace Orvex
{
namespace
{
namespace gc = platform::gamecenter;

struct QueuedCallback
{
    const char* method;
    int argument;
};

Mutex& QueueMutex()
{
    static Mutex mutex;
    return mutex;
}
std::deque<QueuedCallback> g_Queue;

gc::LocalGameCenter* g_Service = nullptr;
// Identifier -> percent reported; made by the first progress report.
std::optional<std::map<std::string, double>> g_AchievementCache;
bool g_ShowCompletionBanner = false;

ScriptingClassPtr PlatformClass()
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? common->Class(kCommonGameCenterPlatform) : nullptr;
}

void InvokePlatformMethod(const char* method, const int* argument)
{
    ScriptingClassPtr klass = PlatformClass();
    if (klass == nullptr)
        return;
    ScriptingInvocation invocation(klass, method);
    if (invocation.method == nullptr)
    {
        ErrorStringFormat("Couldn't call method %s in class %s because it wasn't found.", method, "GameCenterPlatform");
        return;
    }
    if (argument != nullptr)
        invocation.Arguments().AddInt(*argument);
    invocation.InvokeChecked();
}

GameCenterScriptCalls MakeDefaultCalls()
{
    GameCenterScriptCalls calls;
    calls.callInt = [](const char* method, int argument) { InvokePlatformMethod(method, &argument); };
    calls.callWithoutArguments = [](const char* method) { InvokePlatformMethod(method, nullptr); };
    return calls;
}

void CallInt(const char* method, int argument)
{
    if (const auto& call = GetGameCenterScriptCalls().callInt)
        call(method, argument);
}

void TriggerUsersCallback(bool friends)
{
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void LoadUsers(const std::vector<std::string>& playerIDs, bool friends)
{
    if (playerIDs.empty())
        return TriggerUsersCallback(friends);
    const std::vector<gc::Player> players = g_Service->LoadPlayers(playerIDs);
    if (players.empty())
        return TriggerUsersCallback(friends);
    const GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
    CallInt(friends ? "ClearFriends" : "ClearUsers", static_cast<int>(players.size()));
    for (std::size_t i = 0; i < players.size(); ++i)
        if (calls.callUser)
            calls.callUser(friends ? "SetFriends" : "SetUser", players[i], friends, static_cast<int>(i));
    // There are no photos to wait for.
    TriggerUsersCallback(friends);
}

bool LoadAchievementCache()
{
    if (!g_Service->IsAuthenticated())
        return false;
    std::map<std::string, double> cache;
    for (const gc::Achievement& achievement : g_Service->LoadAchievements())
        cache[achievement.identifier] = achievement.percentComplete;
    g_AchievementCache = std::move(cache);
    return true;
}
} // namespace

void QueueGameCenterCallback(const char* methodName, int argument)
{
    Mutex::AutoLock lock(QueueMutex());
    g_Queue.push_back({methodName, argument});
}

void DeliverGameCenterCallbacks()
{
    // The lock is held while the script runs: a completion queued meanwhile waits.
    Mutex::AutoLock lock(QueueMutex());
    if (g_Queue.empty())
        return;
    const QueuedCallback entry = g_Queue.front();
    if (entry.method != nullptr)
    {
        const GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
        if (entry.argument == kGameCenterNoArgument)
        {
            if (calls.callWithoutArguments)
                calls.callWithoutArguments(entry.method);
        }
        else if (calls.callInt)
            calls.callInt(entry.method, entry.argument);
    }
    g_Queue.pop_front();
}

void ClearGameCenterCallbacks()
{
    Mutex::AutoLock lock(QueueMutex());
    g_Queue.clear();
}

GameCenterScriptCalls& GetGameCenterScriptCalls()
{
    static GameCenterScriptCalls calls = MakeDefaultCalls();
    return calls;
}

void SetGameCenterService(gc::LocalGameCenter* service)
{
    g_Service = service;
    g_AchievementCache.reset();
}

bool IsGameCenterAvailable()
{
    return g_Service != nullptr;
}

void GameCenterAuthenticate()
{
    if (g_Service == nullptr)
        return CallInt("AuthenticateCallbackWrapper", 0);
    if (g_Service->IsAuthenticated())
        return CallInt("AuthenticateCallbackWrapper", 1);
    std::string error;
    QueueGameCenterCallback("AuthenticateCallbackWrapper", g_Service->Authenticate(error) ? 1 : 0);
}

bool GameCenterAuthenticated()
{
    return g_Service != nullptr && g_Service->IsAuthenticated();
}

std::string GameCenterUserName()
{
    const auto player = g_Service != nullptr ? g_Service->LocalPlayer() : std::nullopt;
    return player ? player->alias : std::string();
}

std::string GameCenterUserID()
{
    const auto player = g_Service != nullptr ? g_Service->LocalPlayer() : std::nullopt;
    return player ? player->playerID : std::string();
}

bool GameCenterUnderage()
{
    const auto player = g_Service != nullptr ? g_Service->LocalPlayer() : std::nullopt;
    return player && player->underage;
}

void GameCenterLoadFriends()
{
    if (!GameCenterAuthenticated())
        return CallInt("FriendsCallbackWrapper", 0);
    LoadUsers(g_Service->LocalPlayer()->friendIDs, true);
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    if (g_Service != nullptr)
        LoadUsers(playerIDs, false);
}

void GameCenterLoadAchievementDescriptions()
{
    if (g_Service == nullptr)
        return;
    const std::vector<gc::AchievementDescription> descriptions = g_Service->LoadAchievementDescriptions();
    const GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
    if (!descriptions.empty())
    {
        CallInt("ClearAchievementDescriptions", static_cast<int>(descriptions.size()));
        for (std::size_t i = 0; i < descriptions.size(); ++i)
            if (calls.callAchievementDescription)
                calls.callAchievementDescription("SetAchievementDescription", descriptions[i], static_cast<int>(i));
    }
    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
}

void GameCenterLoadAchievements()
{
    if (g_Service == nullptr)
        return;
    std::vector<gc::Achievement> achievements = g_Service->LoadAchievements();
    if (!g_Service->IsAuthenticated())
    {
        PrintConsole("Failed to load achievements %s\n", "The local player is not signed in.");
        achievements.clear();
    }
    else
    {
        std::map<std::string, double> cache;
        for (std::size_t i = 0; i < achievements.size(); ++i)
        {
            const gc::Achievement& a = achievements[i];
            PrintConsole("Nr %d: %s - %d - %lld\n", static_cast<int>(i), a.identifier.c_str(), a.completed ? 1 : 0,
                         static_cast<long long>(a.lastReportedDate));
            cache[a.identifier] = a.percentComplete;
        }
        g_AchievementCache = std::move(cache);
    }
    if (const auto& call = GetGameCenterScriptCalls().callAchievements)
        call("AchievementCallbackWrapper", achievements);
}

void GameCenterReportProgress(const std::string& identifier, double progress)
{
    if (g_Service == nullptr)
        return;
    // A failed first load reports nothing and signals nothing. An existing
    // cache is used as it is, without a reload.
    if (!g_AchievementCache && !LoadAchievementCache())
        return;
    std::map<std::string, double>& cache = *g_AchievementCache;
    if (auto cached = cache.find(identifier); cached != cache.end())
    {
        if (!(cached->second < 100.0 && cached->second < progress))
            return QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    }
    std::string error;
    const bool reported = g_Service->ReportAchievement(identifier, progress, error);
    if (reported)
        cache[identifier] = progress;
    QueueGameCenterCallback("ProgressCallbackWrapper", reported ? 1 : 0);
}

void GameCenterResetAllAchievements()
{
    if (g_Service == nullptr)
        return;
    std::string error;
    const bool reset = g_Service->ResetAchievements(error);
    // The cache would otherwise refuse progress the reset took back.
    if (reset)
        g_AchievementCache.reset();
    QueueGameCenterCallback("TriggerResetAchievementCallback", reset ? 1 : 0);
}

void GameCenterShowDefaultAchievementBanner(bool show)
{
    g_ShowCompletionBanner = show;
}

void GameCenterReportScore(std::int64_t value, const std::string& category)
{
    if (g_Service == nullptr)
        return;
    std::string error;
    QueueGameCenterCallback("ScoreCallbackWrapper", g_Service->ReportScore(category, value, error) ? 1 : 0);
}

void GameCenterLoadScores(const std::string& category)
{
    if (g_Service == nullptr)
        return;
    gc::LeaderboardQuery query;
    query.category = category;
    query.timeScope = gc::kTimeScopeAllTime;
    query.rangeLocation = 1;
    query.rangeLength = 1;
    const gc::Leaderboard board = g_Service->LoadScores(query);
    for (std::size_t i = 0; i < board.scores.size(); ++i)
    {
        const gc::Score& s = board.scores[i];
        PrintConsole("Nr %d: %s - %s - %lld\n", static_cast<int>(i), s.playerID.c_str(), s.formattedValue.c_str(),
                     static_cast<long long>(s.date));
    }
    if (const auto& call = GetGameCenterScriptCalls().callScores)
        call("ScoreLoaderCallbackWrapper", board.scores);
}

void GameCenterLoadLeaderboard(void* leaderboard, const gc::LeaderboardQuery& query)
{
    if (g_Service == nullptr)
        return;
    const gc::Leaderboard board = g_Service->LoadScores(query);
    for (std::size_t i = 0; i < board.scores.size(); ++i)
    {
        const gc::Score& s = board.scores[i];
        PrintConsole("Nr %d: %s - %s - %lld\n", static_cast<int>(i), s.playerID.c_str(), s.formattedValue.c_str(),
                     static_cast<long long>(s.date));
    }
    if (const auto& fill = GetGameCenterScriptCalls().fillLeaderboard)
        fill(leaderboard, board);
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
}

void GameCenterShowAchievementsUI()
{
    PrintConsole("Game center: no achievements screen on this platform\n");
}

void GameCenterShowLeaderboardUI(const std::string& category, int timeScope)
{
    PrintConsole("Game center: no leaderboard screen on this platform (%s, %d)\n", category.c_str(), timeScope);
}

void ResetGameCenterGlue()
{
    g_AchievementCache.reset();
    g_ShowCompletionBanner = false;
}

} // namespace Orvex
