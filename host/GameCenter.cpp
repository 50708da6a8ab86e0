/*
 * Answers social platform calls from a local service and passes the results to managed classes,
 * whose methods are found by name. Data goes over at once, as managed records filled field by
 * field, while most completion answers wait in a queue. DeliverGameCenterCallbacks takes one entry
 * from it per call, so it has to be called repeatedly, and a load's data is handed over before its
 * queued trigger. Sign-in state and queue live in one shared State; loads and reports check
 * GameCenterIsAuthenticated before they use the service.
 */
#include "host/GameCenter.h"

#include "engine/base/Log.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "host/LocalSocialService.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

namespace Orvex
{
namespace
{
// Marks a queue entry whose method takes no argument. It has to differ from real values; those
// queued here are 0 and 1.
constexpr int kNoArgument = -1000;
constexpr const char* kPlatformNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

// One instance serves the whole process. queueMutex guards queue alone; the flags are read and
// written without it.
struct State
{
    bool authenticated = false;
    bool showCompletionBanner = false;
    bool viewsReported = false;
    std::mutex queueMutex;
    std::deque<std::pair<std::string, int>> queue;
};

State& GetState()
{
    static State state;
    return state;
}

// Whole seconds, the unit in which RankedScores computes its day and week limits and in which
// reports are stamped.
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

LocalSocialService& Service()
{
    return LocalSocialService::Shared();
}

ScriptingClassPtr EngineClass(const char* name)
{
    return GetEngineImageScriptingClass(name, kPlatformNamespace, true);
}

// Calls a method of klass by name (static when target is null); a managed
// exception is logged, a missing method reported.
void CallByName(ScriptingClassPtr klass, ScriptingObjectPtr target, const char* method, void** arguments,
                int argumentCount)
{
    // The lookup goes by name and argument count, so a method with another count is not found. A
    // null class takes the same error path as a missing method.
    MonoMethod* found = klass != nullptr ? mono_class_get_method_from_name(klass, method, argumentCount) : nullptr;
    if (found == nullptr)
    {
        ErrorStringFormat("Couldn't call method %s in class %s because it wasn't found.", method,
                          klass != nullptr ? mono_class_get_name(klass) : "GameCenterPlatform");
        return;
    }
    MonoObject* exception = nullptr;
    // Mono puts a managed exception into the last argument instead of letting it pass into native
    // code.
    mono_runtime_invoke(found, target, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception, 0);
}

void CallNow(const char* method, void** arguments = nullptr, int argumentCount = 0)
{
    CallByName(EngineClass("GameCenterPlatform"), nullptr, method, arguments, argumentCount);
}

void CallNowInt(const char* method, int value)
{
    // mono_runtime_invoke expects the address of a value-type argument, so the parameter's own
    // address is passed; it stays valid until the call returns.
    void* arguments[] = {&value};
    CallNow(method, arguments, 1);
}

// The name is copied into a std::string, so the entry does not depend on the caller's pointer.
// Entries are delivered in the order they were queued.
void Queue(const char* method, int value = kNoArgument)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.queueMutex);
    state.queue.emplace_back(method, value);
}

// A marshalling structure of the managed platform, filled field by field by name.
class ManagedRecord
{
public:
    // m_Class is declared before m_Box and is therefore set first, which the box's initialiser
    // relies on. A class that is not found leaves the box null, so IsValid has to be checked
    // before Data or a setter is used.
    explicit ManagedRecord(const char* className)
        : m_Class(EngineClass(className)),
          m_Box(m_Class != nullptr ? mono_object_new(mono_domain_get(), m_Class) : nullptr)
    {
    }
    bool IsValid() const { return m_Box != nullptr; }
    ScriptingClassPtr Class() const { return m_Class; }
    void* Data() const { return mono_object_unbox(m_Box); }

    void SetString(const char* field, const std::string& text)
    {
        MonoString* value = CreateScriptingStringFromStdString(text);
        // A reference field takes the object pointer itself, while SetInt and SetDouble pass the
        // address of their number, as mono_field_set_value expects for value types.
        Set(field, value);
    }
    void SetInt(const char* field, std::int32_t value) { Set(field, &value); }
    void SetDouble(const char* field, double value) { Set(field, &value); }

private:
    void Set(const char* field, void* value)
    {
        if (MonoClassField* f = mono_class_get_field_from_name(m_Class, field))
            mono_field_set_value(m_Box, f, value);
    }

    ScriptingClassPtr m_Class;
    MonoObject* m_Box;
};

// A managed array of count records of the class. Records are copied in as
// they are made: the runtime's collector does not see native containers.
MonoArray* MakeRecordArray(const char* className, size_t count)
{
    ScriptingClassPtr klass = EngineClass(className);
    return klass != nullptr ? mono_array_new(mono_domain_get(), klass, count) : nullptr;
}

void SetRecordElement(MonoArray* array, size_t index, const ManagedRecord& record)
{
    if (array == nullptr || !record.IsValid())
        return;
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    // The elements are structs stored inline, so the record's content is copied into the slot. The
    // write barrier tells the collector about the string references that the copy brings into the
    // array.
    mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, size, index), record.Data(), 1, record.Class());
}

ManagedRecord ProfileRecord(const SocialPlayer& player)
{
    ManagedRecord record("GcUserProfileData");
    if (record.IsValid())
    {
        record.SetString("userName", player.alias);
        record.SetString("userID", player.id);
        record.SetInt("isFriend", player.isFriend ? 1 : 0);
    }
    return record;
}

ManagedRecord ScoreRecord(const SocialScore& score, int rank)
{
    ManagedRecord record("GcScoreData");
    if (record.IsValid())
    {
        // The value is split as unsigned bits into two 32-bit halves: 5000000000 gives a high half
        // of 1 and a low half of 705032704, and -1 gives -1 in both.
        const std::uint64_t bits = static_cast<std::uint64_t>(score.value);
        record.SetString("m_Category", score.leaderboard);
        record.SetInt("m_ValueLow", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
        record.SetInt("m_ValueHigh", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
        record.SetInt("m_Date", static_cast<std::int32_t>(score.date));
        record.SetString("m_FormattedValue", std::to_string(score.value));
        record.SetString("m_PlayerID", score.player);
        record.SetInt("m_Rank", rank);
    }
    return record;
}

// Clear, one set per profile, then the trigger (queued).
void DeliverProfiles(const std::vector<const SocialPlayer*>& players, const char* clear, const char* set)
{
    // The clear call carries the number of profiles and each set call an index from 0. For three
    // players that is a clear with 3, then sets with 0, 1 and 2. Queuing the trigger is left to
    // the caller.
    CallNowInt(clear, static_cast<int>(players.size()));
    for (size_t i = 0; i < players.size(); ++i)
    {
        ManagedRecord record = ProfileRecord(*players[i]);
        if (!record.IsValid())
            return;
        int index = static_cast<int>(i);
        void* arguments[] = {record.Data(), &index};
        CallNow(set, arguments, 2);
    }
}

// Each player's best score within the time scope, best first (earlier date first on ties).
std::vector<SocialScore> RankedScores(const std::string& leaderboard, const std::vector<std::string>& players,
                                      int playerScope, int timeScope)
{
    const LocalSocialService& service = Service();
    const std::int64_t now = Now();
    // Scope 0 reaches back 86400 seconds, scope 1 reaches back 604800, and other values set no
    // limit. A score dated exactly at the limit still counts.
    const std::int64_t since = timeScope == 0 ? now - 24 * 3600 : timeScope == 1 ? now - 7 * 24 * 3600 : INT64_MIN;
    std::vector<SocialScore> best;
    for (const SocialScore& score : service.Scores(leaderboard))
    {
        if (score.date < since)
            continue;
        // An empty player list means no filter by id, not an empty result.
        if (!players.empty() && std::find(players.begin(), players.end(), score.player) == players.end())
            continue;
        // Scope 1 keeps the local player and friends. A score whose player the service does not
        // know is dropped, as nothing marks that player as a friend.
        if (playerScope == 1 && score.player != service.Configuration().localPlayer)
        {
            const SocialPlayer* player = service.FindPlayer(score.player);
            if (player == nullptr || !player->isFriend)
                continue;
        }
        // Each player keeps one entry. Only a strictly higher value replaces it, so of two equal
        // scores by one player the one the service lists first stays.
        auto same =
            std::find_if(best.begin(), best.end(), [&](const SocialScore& s) { return s.player == score.player; });
        if (same == best.end())
            best.push_back(score);
        else if (score.value > same->value)
            *same = score;
    }
    // A with 70 at date 15, B with 90 and C with 70 at date 10 come out as B, C, A. Callers report
    // a position in this list plus 1 as the rank.
    std::stable_sort(best.begin(), best.end(),
                     [](const SocialScore& a, const SocialScore& b)
                     { return a.value != b.value ? a.value > b.value : a.date < b.date; });
    return best;
}
} // namespace

void GameCenterAuthenticate()
{
    State& state = GetState();
    // The two answers known beforehand, service unavailable and already signed in, are delivered
    // inside this call, so the callback can run before the function returns. Only a fresh sign-in
    // is queued.
    if (!Service().IsAvailable())
    {
        CallNowInt("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (state.authenticated)
    {
        CallNowInt("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The local service answers at once; the answer arrives as a completion would.
    state.authenticated = Service().LocalPlayer() != nullptr;
    Queue("AuthenticateCallbackWrapper", state.authenticated ? 1 : 0);
}

bool GameCenterIsAuthenticated()
{
    // Availability is asked each time, so an unavailable service counts as signed out even while
    // the flag is still set.
    return Service().IsAvailable() && GetState().authenticated;
}

bool GameCenterIsUnderage()
{
    const SocialPlayer* player = GameCenterIsAuthenticated() ? Service().LocalPlayer() : nullptr;
    return player != nullptr && player->underage;
}

std::string GameCenterLocalPlayerName()
{
    const SocialPlayer* player = GameCenterIsAuthenticated() ? Service().LocalPlayer() : nullptr;
    return player != nullptr ? player->alias : std::string();
}

std::string GameCenterLocalPlayerID()
{
    const SocialPlayer* player = GameCenterIsAuthenticated() ? Service().LocalPlayer() : nullptr;
    return player != nullptr ? player->id : std::string();
}

void GameCenterLoadFriends()
{
    if (!GameCenterIsAuthenticated())
    {
        CallNowInt("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    std::vector<const SocialPlayer*> friends;
    for (const SocialPlayer& player : Service().Configuration().players)
        if (player.isFriend)
            friends.push_back(&player);
    if (!friends.empty())
        DeliverProfiles(friends, "ClearFriends", "SetFriends");
    Queue("TriggerFriendsCallbackWrapper", 1);
}

void GameCenterLoadUsers(const std::vector<std::string>& playerIDs)
{
    std::vector<const SocialPlayer*> players;
    // Ids the service does not know are left out, and the indices follow the players found, not
    // playerIDs: for a, x, b with x unknown, a gets 0 and b gets 1.
    if (GameCenterIsAuthenticated())
        for (const std::string& id : playerIDs)
            if (const SocialPlayer* player = Service().FindPlayer(id))
                players.push_back(player);
    if (!players.empty())
        DeliverProfiles(players, "ClearUsers", "SetUser");
    Queue("TriggerUsersCallbackWrapper");
}

void GameCenterLoadAchievementDescriptions()
{
    if (!GameCenterIsAuthenticated())
    {
        // Signed out, the clear is queued too, so that it stays ahead of the trigger. The pair
        // takes two DeliverGameCenterCallbacks calls to arrive.
        Queue("ClearAchievementDescriptions", 0);
        Queue("TriggerAchievementDescriptionCallback");
        return;
    }
    const std::vector<SocialAchievementDescription>& descriptions = Service().Configuration().achievements;
    CallNowInt("ClearAchievementDescriptions", static_cast<int>(descriptions.size()));
    for (size_t i = 0; i < descriptions.size(); ++i)
    {
        const SocialAchievementDescription& d = descriptions[i];
        ManagedRecord record("GcAchievementDescriptionData");
        if (!record.IsValid())
            break;
        record.SetString("m_Identifier", d.id);
        record.SetString("m_Title", d.title);
        record.SetString("m_AchievedDescription", d.achievedDescription);
        record.SetString("m_UnachievedDescription", d.unachievedDescription);
        record.SetInt("m_Hidden", d.hidden ? 1 : 0);
        record.SetInt("m_Points", d.points);
        int index = static_cast<int>(i);
        void* arguments[] = {record.Data(), &index};
        CallNow("SetAchievementDescription", arguments, 2);
    }
    Queue("TriggerAchievementDescriptionCallback");
}

void GameCenterLoadAchievements()
{
    std::vector<SocialAchievement> achievements;
    if (GameCenterIsAuthenticated())
        achievements = Service().Achievements();
    MonoArray* array = MakeRecordArray("GcAchievementData", achievements.size());
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        const SocialAchievement& a = achievements[i];
        ManagedRecord record("GcAchievementData");
        if (!record.IsValid())
            return;
        record.SetString("m_Identifier", a.id);
        record.SetDouble("m_PercentCompleted", a.percent);
        record.SetInt("m_Completed", a.completed ? 1 : 0);
        record.SetInt("m_Hidden", 0);
        record.SetInt("m_LastReportedDate", static_cast<std::int32_t>(a.lastReported));
        SetRecordElement(array, i, record);
    }
    void* arguments[] = {array};
    CallNow("AchievementCallbackWrapper", arguments, 1);
}

void GameCenterReportProgress(const std::string& achievementID, double percent)
{
    // When signed out, the && stops before the service is touched, and the callback gets 0, the
    // same answer as for a report the service turns down.
    const bool reported = GameCenterIsAuthenticated() && Service().ReportProgress(achievementID, percent, Now());
    Queue("ProgressCallbackWrapper", reported ? 1 : 0);
}

void GameCenterReportScore(std::int64_t score, const std::string& leaderboardID)
{
    const bool reported = GameCenterIsAuthenticated() && Service().ReportScore(leaderboardID, score, Now());
    Queue("ScoreCallbackWrapper", reported ? 1 : 0);
}

void GameCenterLoadScores(const std::string& leaderboardID)
{
    std::vector<SocialScore> ranked;
    if (GameCenterIsAuthenticated())
        ranked = RankedScores(leaderboardID, {}, 0, 2);
    // Scopes 0 and 2 above set no friend filter and no time limit, so the front entry is the
    // board's best score overall. The array holds just that one, or nothing.
    MonoArray* array = MakeRecordArray("GcScoreData", ranked.empty() ? 0 : 1);
    if (!ranked.empty())
        SetRecordElement(array, 0, ScoreRecord(ranked.front(), 1));
    void* arguments[] = {array};
    CallNow("ScoreLoaderCallbackWrapper", arguments, 1);
}

void GameCenterResetAllAchievements()
{
    const bool reset = GameCenterIsAuthenticated() && Service().ResetAchievements();
    Queue("TriggerResetAchievementCallback", reset ? 1 : 0);
}

void GameCenterSetShowCompletionBanner(bool show)
{
    GetState().showCompletionBanner = show;
}

namespace
{
void ReportNoViews()
{
    State& state = GetState();
    if (!state.viewsReported)
        LogString("The local social service has no achievement or leaderboard views to show.");
    state.viewsReported = true;
}
} // namespace

void GameCenterShowAchievementsUI()
{
    ReportNoViews();
}

void GameCenterShowLeaderboardUI()
{
    ReportNoViews();
}

void GameCenterShowSpecificLeaderboardUI(const std::string&, int)
{
    ReportNoViews();
}

// The query is allocated here and freed by GameCenterLeaderboardRelease. Its owner is the object
// on which GameCenterLeaderboardLoadScores later calls the Set methods.
GameCenterLeaderboardQuery* GameCenterLeaderboardCreate(ScriptingObjectPtr owner)
{
    GameCenterLeaderboardQuery* query = new GameCenterLeaderboardQuery;
    query->owner = owner;
    return query;
}

GameCenterLeaderboardQuery* GameCenterLeaderboardCreateWithPlayers(ScriptingObjectPtr owner,
                                                                   std::vector<std::string> playerIDs)
{
    GameCenterLeaderboardQuery* query = GameCenterLeaderboardCreate(owner);
    query->players = std::move(playerIDs);
    return query;
}

void GameCenterLeaderboardLoadScores(GameCenterLeaderboardQuery& query, const std::string& leaderboardID, int from,
                                     int count, int playerScope, int timeScope)
{
    if (!GameCenterIsAuthenticated())
    {
        Queue("LeaderboardCallbackWrapper", 0);
        return;
    }
    const std::vector<SocialScore> ranked = RankedScores(leaderboardID, query.players, playerScope, timeScope);
    const std::string& local = Service().Configuration().localPlayer;
    int localIndex = -1;
    std::vector<size_t> inRange;
    // from is a rank counted from 1: from 3 with count 2 keeps ranks 3 and 4, at indices 2 and 3.
    // The local player's index is noted outside that range too, so that score is sent even when it
    // is not among those listed.
    for (size_t i = 0; i < ranked.size(); ++i)
    {
        const int rank = static_cast<int>(i) + 1;
        if (ranked[i].player == local)
            localIndex = static_cast<int>(i);
        if (rank >= from && rank - from < count)
            inRange.push_back(i);
    }
    MonoArray* array = MakeRecordArray("GcScoreData", inRange.size());
    for (size_t i = 0; i < inRange.size(); ++i)
        SetRecordElement(array, i, ScoreRecord(ranked[inRange[i]], static_cast<int>(inRange[i]) + 1));
    ScriptingClassPtr boardClass = EngineClass("GcLeaderboard");
    void* scores[] = {array};
    CallByName(boardClass, query.owner, "SetScores", scores, 1);
    if (localIndex >= 0)
    {
        ManagedRecord localScore = ScoreRecord(ranked[static_cast<size_t>(localIndex)], localIndex + 1);
        void* arguments[] = {localScore.Data()};
        CallByName(boardClass, query.owner, "SetLocalScore", arguments, 1);
    }
    // Counts the ranked players, not the scores sent: with 50 ranked and 10 in range it is 50.
    std::uint32_t maxRange = static_cast<std::uint32_t>(ranked.size());
    void* range[] = {&maxRange};
    CallByName(boardClass, query.owner, "SetMaxRange", range, 1);
    const auto& titles = Service().Configuration().leaderboardTitles;
    // A leaderboard without a configured title gets its id as the title.
    const auto title = titles.find(leaderboardID);
    void* titleArgument[] = {CreateScriptingStringFromStdString(title != titles.end() ? title->second : leaderboardID)};
    CallByName(boardClass, query.owner, "SetTitle", titleArgument, 1);
    Queue("LeaderboardCallbackWrapper", 1);
}

bool GameCenterLeaderboardIsLoading(const GameCenterLeaderboardQuery& query)
{
    return query.loading;
}

void GameCenterLeaderboardRelease(GameCenterLeaderboardQuery* query)
{
    delete query;
}

void DeliverGameCenterCallbacks()
{
    // The entry is moved out under the lock and the managed method is called after the lock is
    // released. That method may start another request, whose Queue call locks the same
    // non-recursive mutex and would otherwise hang.
    std::pair<std::string, int> entry;
    {
        State& state = GetState();
        std::lock_guard<std::mutex> lock(state.queueMutex);
        if (state.queue.empty())
            return;
        entry = std::move(state.queue.front());
        state.queue.pop_front();
    }
    if (entry.second == kNoArgument)
        CallNow(entry.first.c_str());
    else
        CallNowInt(entry.first.c_str(), entry.second);
}

int GetQueuedGameCenterCallbackCount()
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.queueMutex);
    return static_cast<int>(state.queue.size());
}

void ResetGameCenterState()
{
    State& state = GetState();
    state.authenticated = false;
    state.showCompletionBanner = false;
    state.viewsReported = false;
    // Entries not yet delivered are dropped, so the requests behind them get no callback.
    std::lock_guard<std::mutex> lock(state.queueMutex);
    state.queue.clear();
}

} // namespace Orvex
