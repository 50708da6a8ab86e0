/*
 * Answers the scripts' social requests by calling an installed local store synchronously and
 * passing the results on to managed code. A request checks the store, reads or writes through it,
 * pushes data through the script calls table straight away, and in many cases ends by queueing a
 * signal that DeliverGameCenterCallbacks later hands to a script method. The default table builds
 * managed structures by field name and invokes methods by name through Mono. Requests share the
 * store pointer, the achievement cache and the two screen flags without a lock; the mutex covers
 * the signal queue alone. A store therefore has to be installed before requests can do anything
 * useful, and replacing it drops the achievement cache.
 */
#include "host/gamecenter/GameCenter.h"

#include "engine/base/Log.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/textures/Texture2D.h"
#include "host/gamecenter/GameCenterImages.h"
#include "platform/views/ModalScreen.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Orvex
{
namespace
{
namespace gc = platform::gamecenter;

constexpr const char* kPlatformNamespace = "OrvexEngine.SocialPlatforms.GameCenter";

struct QueuedCallback
{
    // The pointer is kept, not the text, so the name must outlive its stay in the queue. The
    // callers here pass string literals.
    const char* method;
    int argument;
};

// Guards g_Queue and nothing else. It is not recursive, so no script may run while it is held.
std::mutex g_QueueMutex;
std::deque<QueuedCallback> g_Queue;

// Does not own. It points either at g_OwnedService or at a store the caller of
// SetGameCenterService keeps alive, and null means no game center.
gc::LocalGameCenter* g_Service = nullptr;
std::unique_ptr<gc::LocalGameCenter> g_OwnedService;
// Identifier -> percent reported; made by the first progress report.
std::optional<std::map<std::string, double>> g_AchievementCache;
bool g_ShowCompletionBanner = false;
// The screens shown (the wrappers' view controllers).
bool g_AchievementsView = false;
bool g_LeaderboardController = false;

// --- Calls into the scripts' classes.

ScriptingClassPtr EngineClass(const char* name)
{
    return GetEngineImageScriptingClass(name, kPlatformNamespace, true);
}

// Calls a method of klass by name (static when target is null); a managed
// exception is logged, a missing method reported.
void CallByName(ScriptingClassPtr klass, ScriptingObjectPtr target, const char* method, void** arguments,
                int argumentCount)
{
    // The lookup matches the name and the number of parameters, not their types, so argumentCount
    // must agree with the length of the arguments array.
    MonoMethod* found = klass != nullptr ? mono_class_get_method_from_name(klass, method, argumentCount) : nullptr;
    if (found == nullptr)
    {
        ErrorStringFormat("Couldn't call method %s in class %s because it wasn't found.", method,
                          klass != nullptr ? mono_class_get_name(klass) : "GameCenterPlatform");
        return;
    }
    MonoObject* exception = nullptr;
    // Mono expects the address of the value for a value-type parameter and the object pointer
    // itself for a reference type. The argument arrays built below follow that rule. Passing
    // &exception makes the runtime hand a managed exception back here rather than treat it as
    // unhandled.
    mono_runtime_invoke(found, target, arguments, &exception);
    if (exception != nullptr)
        LogScriptException(exception, 0);
}

// A null target makes this a static call. The class is looked up again on each call, and a failed
// lookup ends in CallByName's error message.
void CallPlatform(const char* method, void** arguments = nullptr, int argumentCount = 0)
{
    CallByName(EngineClass("GameCenterPlatform"), nullptr, method, arguments, argumentCount);
}

// A marshalling structure of the managed platform, filled field by field by name.
class ManagedRecord
{
public:
    // m_Class is declared before m_Box and so is set first, which the box creation relies on. An
    // unknown class leaves both null and IsValid false. The box is held by a plain pointer that
    // the collector finds by scanning the stack, so keep records as locals and do not store them
    // on the heap.
    explicit ManagedRecord(const char* className)
        : m_Class(EngineClass(className)),
          m_Box(m_Class != nullptr ? mono_object_new(mono_domain_get(), m_Class) : nullptr)
    {
    }
    bool IsValid() const { return m_Box != nullptr; }
    ScriptingClassPtr Class() const { return m_Class; }
    // Points at the fields inside the box, past the object header. Call it only after IsValid, and
    // use the pointer only while the record is in scope.
    void* Data() const { return mono_object_unbox(m_Box); }

    // A string field holds a reference, so the string object itself is passed to Set, while SetInt
    // and SetDouble pass the address of their value.
    void SetString(const char* field, const std::string& text)
    {
        MonoString* value = CreateScriptingStringFromStdString(text);
        Set(field, value);
    }
    // The runtime copies as many bytes as the managed field's type needs, so the field must be a
    // 32-bit one. The parameter's address is enough because the copy is done before Set returns.
    void SetInt(const char* field, std::int32_t value) { Set(field, &value); }
    void SetDouble(const char* field, double value) { Set(field, &value); }

private:
    void Set(const char* field, void* value)
    {
        // A field name the class does not have is skipped silently, and the field keeps the zero
        // it was created with.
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
    // The elements are structures stored inline and start zeroed. The result is null when the
    // class is not found, which SetRecordElement accepts.
    ScriptingClassPtr klass = EngineClass(className);
    return klass != nullptr ? mono_array_new(mono_domain_get(), klass, count) : nullptr;
}

void SetRecordElement(MonoArray* array, size_t index, const ManagedRecord& record)
{
    // With no array or no record there is nothing to copy, and an existing element stays zeroed.
    if (array == nullptr || !record.IsValid())
        return;
    // The stride comes from the array's own class, since the elements are whole structures and not
    // pointers.
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    // The structures contain string references, so they are copied with the collector's write
    // barrier. With a plain memory copy a generational collection could miss those strings and
    // free them.
    mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, size, index), record.Data(), 1, record.Class());
}

ManagedRecord ScoreRecord(const gc::Score& score)
{
    ManagedRecord record("GcScoreData");
    if (record.IsValid())
    {
        // The 64-bit value travels as two 32-bit halves, split on the unsigned bits so the shift
        // brings in zeros. 4294967301 gives high 1 and low 5. 3000000000 gives high 0 and low
        // -1294967296, so whoever joins the halves must read the low one as unsigned.
        const std::uint64_t bits = static_cast<std::uint64_t>(score.value);
        record.SetString("m_Category", score.category);
        record.SetInt("m_ValueLow", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
        record.SetInt("m_ValueHigh", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
        record.SetInt("m_Date", static_cast<std::int32_t>(score.date));
        record.SetString("m_FormattedValue", score.formattedValue);
        record.SetString("m_PlayerID", score.playerID);
        record.SetInt("m_Rank", score.rank);
    }
    return record;
}

MonoArray* ScoreArray(const std::vector<gc::Score>& scores)
{
    MonoArray* array = MakeRecordArray("GcScoreData", scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        SetRecordElement(array, i, ScoreRecord(scores[i]));
    return array;
}

void CallUser(const char* method, const gc::Player& player, bool isFriend, int index)
{
    ManagedRecord record("GcUserProfileData");
    if (!record.IsValid())
        return;
    record.SetString("userName", player.alias);
    record.SetString("userID", player.playerID);
    record.SetInt("isFriend", isFriend ? 1 : 0);
    // Both parameters are value types, so both go by address: the structure inside the box and the
    // local index.
    void* arguments[] = {record.Data(), &index};
    CallPlatform(method, arguments, 2);
}

void CallAchievementDescription(const char* method, const gc::AchievementDescription& d, int index)
{
    ManagedRecord record("GcAchievementDescriptionData");
    if (!record.IsValid())
        return;
    record.SetString("m_Identifier", d.identifier);
    record.SetString("m_Title", d.title);
    record.SetString("m_AchievedDescription", d.achievedDescription);
    record.SetString("m_UnachievedDescription", d.unachievedDescription);
    record.SetInt("m_Hidden", d.hidden ? 1 : 0);
    record.SetInt("m_Points", d.maximumPoints);
    void* arguments[] = {record.Data(), &index};
    CallPlatform(method, arguments, 2);
}

void CallAchievements(const char* method, const std::vector<gc::Achievement>& achievements)
{
    MonoArray* array = MakeRecordArray("GcAchievementData", achievements.size());
    for (size_t i = 0; i < achievements.size(); ++i)
    {
        const gc::Achievement& a = achievements[i];
        ManagedRecord record("GcAchievementData");
        // A record that cannot be made abandons the whole call, so the scripts get no list rather
        // than a partial one. An empty list never reaches this check and is still sent as an array
        // of length zero.
        if (!record.IsValid())
            return;
        record.SetString("m_Identifier", a.identifier);
        record.SetDouble("m_PercentCompleted", a.percentComplete);
        record.SetInt("m_Completed", a.completed ? 1 : 0);
        record.SetInt("m_Hidden", a.hidden ? 1 : 0);
        record.SetInt("m_LastReportedDate", static_cast<std::int32_t>(a.lastReportedDate));
        SetRecordElement(array, i, record);
    }
    void* arguments[] = {array};
    CallPlatform(method, arguments, 1);
}

void CallScores(const char* method, const std::vector<gc::Score>& scores)
{
    void* arguments[] = {ScoreArray(scores)};
    CallPlatform(method, arguments, 1);
}

// Runs instance methods on the managed leaderboard, one per part, so a method that is missing or
// throws is logged and the later parts are still set.
void FillLeaderboard(void* leaderboard, const gc::Leaderboard& board)
{
    ScriptingObjectPtr owner = static_cast<ScriptingObjectPtr>(leaderboard);
    ScriptingClassPtr boardClass = EngineClass("GcLeaderboard");
    void* scores[] = {ScoreArray(board.scores)};
    CallByName(boardClass, owner, "SetScores", scores, 1);
    // Without a score for the local player SetLocalScore is not called, and the managed object
    // keeps what it held.
    if (board.localPlayerScore)
    {
        ManagedRecord localScore = ScoreRecord(*board.localPlayerScore);
        void* arguments[] = {localScore.Data()};
        CallByName(boardClass, owner, "SetLocalScore", arguments, 1);
    }
    // Copied into a 32-bit local so that its address can be passed with the width the managed
    // parameter is given.
    std::uint32_t maxRange = board.maxRange;
    void* range[] = {&maxRange};
    CallByName(boardClass, owner, "SetMaxRange", range, 1);
    void* title[] = {CreateScriptingStringFromStdString(board.title)};
    CallByName(boardClass, owner, "SetTitle", title, 1);
}

void CallImageScript(const char* method, Texture2D* texture, int index)
{
    // The texture's wrapper is an object and is passed as itself, while the index goes by address.
    void* arguments[] = {ScriptingWrapperFor(texture), &index};
    CallPlatform(method, arguments, 2);
}

GameCenterScriptCalls MakeDefaultCalls()
{
    GameCenterScriptCalls calls;
    calls.callInt = [](const char* method, int argument)
    {
        void* arguments[] = {&argument};
        CallPlatform(method, arguments, 1);
    };
    calls.callWithoutArguments = [](const char* method) { CallPlatform(method); };
    calls.callUser = &CallUser;
    calls.callAchievementDescription = &CallAchievementDescription;
    calls.callAchievements = &CallAchievements;
    calls.callScores = &CallScores;
    calls.fillLeaderboard = &FillLeaderboard;
    calls.callImage = &CallImageScript;
    return calls;
}

// --- The requests.

void CallInt(const char* method, int argument)
{
    // Runs the script method at once, inside the caller's request, unlike QueueGameCenterCallback.
    // The table is read at each call, so an entry replaced at run time takes effect on the next
    // one.
    if (const auto& call = GetGameCenterScriptCalls().callInt)
        call(method, argument);
}

void CallImage(const char* method, Texture2D* texture, int index)
{
    if (const auto& call = GetGameCenterScriptCalls().callImage)
        call(method, texture, index);
}

// Needs an installed store. A failed load is not reported here: the flag goes to PhotoTexture,
// which decides what texture to return, and the error text is dropped.
Texture2D* LoadPhoto(const std::string& playerID)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    const bool loaded = g_Service->LoadPlayerPhoto(playerID, bytes, error);
    return PhotoTexture(loaded, bytes);
}

// The friends signal carries 1 for success because GameCenterLoadFriends sends 0 through the same
// method when signed out. The users signal has no argument.
void TriggerUsersCallback(bool friends)
{
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

// Pushes the records, then the photos, then queues the completion, so the data is in place when
// the scripts hear of it. If the store returns two players for a users request, the calls are
// ClearUsers(2), SetUser with 0 and 1, SetUserImage with 0 and 1, and last the queued signal.
// Needs an installed store.
void LoadUsers(const std::vector<std::string>& playerIDs, bool friends)
{
    // Asking for nobody, or finding nobody, still signals completion but skips the Clear call, so
    // the scripts' earlier list is not touched.
    if (playerIDs.empty())
        return TriggerUsersCallback(friends);
    const std::vector<gc::Player> players = g_Service->LoadPlayers(playerIDs);
    if (players.empty())
        return TriggerUsersCallback(friends);
    const GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
    // The count is that of the players returned, not of the identifiers asked for, so it matches
    // the indices that follow.
    CallInt(friends ? "ClearFriends" : "ClearUsers", static_cast<int>(players.size()));
    for (std::size_t i = 0; i < players.size(); ++i)
        if (calls.callUser)
            calls.callUser(friends ? "SetFriends" : "SetUser", players[i], friends, static_cast<int>(i));
    // Each player's photo follows its record; the local store answers at once,
    // so every photo is in when the loop ends.
    for (std::size_t i = 0; i < players.size(); ++i)
        CallImage(friends ? "SetFriendImage" : "SetUserImage", LoadPhoto(players[i].playerID), static_cast<int>(i));
    TriggerUsersCallback(friends);
}

// Returns false only when signed out, leaving the cache as it was. Signed in with no achievements,
// it stores an empty map, which counts as loaded and is different from the unset optional.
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

bool IsDescribed(const std::string& identifier)
{
    const std::vector<gc::AchievementDescription> descriptions = g_Service->LoadAchievementDescriptions();
    return std::any_of(descriptions.begin(), descriptions.end(),
                       [&](const gc::AchievementDescription& d) { return d.identifier == identifier; });
}

// Ranks, dates and values only: player identifiers stay out of the log.
void PrintScores(const std::vector<gc::Score>& scores)
{
    for (std::size_t i = 0; i < scores.size(); ++i)
        PrintConsole("Nr %d: %d - %s - %lld\n", static_cast<int>(i), scores[i].rank, scores[i].formattedValue.c_str(),
                     static_cast<long long>(scores[i].date));
}

// Shows a game-center screen over the game; the wrapper's flag is cleared
// when the user closes it.
void PresentScreen(platform::ModalScreenKind kind, std::map<std::string, std::string> details, bool& shown)
{
    // A second request while the screen is up is ignored, along with its details.
    if (g_Service == nullptr || shown)
        return;
    // Set before presenting, so a screen that closes during the call still leaves the flag false.
    // The callback keeps a reference to the flag, which therefore has to be one of the file's
    // globals and never a local.
    shown = true;
    platform::ModalScreenRequest request;
    request.kind = kind;
    request.details = std::move(details);
    platform::PresentModalScreen(request, [&shown](const platform::ModalScreenResult&) { shown = false; });
}
} // namespace

void QueueGameCenterCallback(const char* methodName, int argument)
{
    std::lock_guard<std::mutex> lock(g_QueueMutex);
    g_Queue.push_back({methodName, argument});
}

// Delivers at most one signal per call, in the order they were queued.
void DeliverGameCenterCallbacks()
{
    QueuedCallback entry{};
    {
        // Taken off before the script runs, so what it queues waits for a later frame.
        std::lock_guard<std::mutex> lock(g_QueueMutex);
        if (g_Queue.empty())
            return;
        entry = g_Queue.front();
        g_Queue.pop_front();
    }
    // An entry without a method is dropped, but it has used up this call's turn.
    if (entry.method == nullptr)
        return;
    // The lock is released by now. A script method may queue another signal, which would deadlock
    // on the mutex if it were still held.
    const GameCenterScriptCalls& calls = GetGameCenterScriptCalls();
    // The marker is an ordinary int, -1000, so a real argument of that value would arrive as a
    // call without arguments. The signals queued here use 0 and 1.
    if (entry.argument == kGameCenterNoArgument)
    {
        if (calls.callWithoutArguments)
            calls.callWithoutArguments(entry.method);
    }
    else if (calls.callInt)
        calls.callInt(entry.method, entry.argument);
}

int GetQueuedGameCenterCallbackCount()
{
    std::lock_guard<std::mutex> lock(g_QueueMutex);
    return static_cast<int>(g_Queue.size());
}

void ClearGameCenterCallbacks()
{
    std::lock_guard<std::mutex> lock(g_QueueMutex);
    g_Queue.clear();
}

GameCenterScriptCalls& GetGameCenterScriptCalls()
{
    // Built on the first call and returned by reference, so a caller can replace single entries
    // for the rest of the run.
    static GameCenterScriptCalls calls = MakeDefaultCalls();
    return calls;
}

void SetGameCenterService(gc::LocalGameCenter* service)
{
    // The pointer moves first, so it never refers to an owned store that the next step destroys.
    // Passing the owned store itself keeps it alive.
    g_Service = service;
    if (g_OwnedService.get() != service)
        g_OwnedService.reset();
    // The cached percentages belong to the previous store, and the next progress report loads them
    // again.
    g_AchievementCache.reset();
}

void OpenGameCenterStore(const std::filesystem::path& file)
{
    // Destroys an earlier owned store before the new one opens, so two objects never work on the
    // same file. It also clears g_Service, which would otherwise dangle while the owner is
    // reassigned.
    SetGameCenterService(nullptr);
    g_OwnedService = std::make_unique<gc::LocalGameCenter>(file);
    SetGameCenterService(g_OwnedService.get());
}

void OpenDeviceGameCenterStore()
{
    const std::filesystem::path file = gc::LocalGameCenter::DefaultFile();
    OpenGameCenterStore(file);
    // The device's account store (the social sandbox, the local cloud's
    // when it names one) gives the first player its friends.
    const std::vector<gc::FirstFriend> friends =
        gc::LocalGameCenter::FriendsInSandbox(gc::LocalGameCenter::SandboxFile());
    // A false result with the file present is taken to mean the store already existed and stays
    // quiet. False with no file means that nothing could be written, and that is printed.
    if (!g_OwnedService->MakeFirstLocalPlayer(friends) && !std::filesystem::exists(file))
        std::fprintf(stderr, "The game center's first player could not be written to %s\n", file.string().c_str());
}

bool IsGameCenterAvailable()
{
    return g_Service != nullptr;
}

// The outcomes known beforehand, no store (0) and already signed in (1), call the script at once.
// A real sign-in attempt answers through the queue instead, so the script hears of it after this
// request has returned.
void GameCenterAuthenticate()
{
    if (g_Service == nullptr)
        return CallInt("AuthenticateCallbackWrapper", 0);
    if (g_Service->IsAuthenticated())
        return CallInt("AuthenticateCallbackWrapper", 1);
    // The local store answers at once; the answer arrives as a completion would.
    std::string error;
    if (!g_Service->Authenticate(error))
        return QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
    // The signed-in player's photo becomes the user's image.
    SetCachedUserImage(LoadPhoto(g_Service->LocalPlayer()->playerID));
    QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
}

bool GameCenterAuthenticated()
{
    // Also serves as the null check on g_Service for callers that go on to use the store.
    return g_Service != nullptr && g_Service->IsAuthenticated();
}

std::string GameCenterUserName()
{
    // No store and no signed-in player both give an empty optional, so the scripts see an empty
    // name. The identifier and underage queries work the same way, with an empty string and false.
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

Texture2D* GameCenterUserImage()
{
    // The kept image is reused signed out too: a new placeholder per call
    // would leave a texture behind each time a script asks.
    if (Texture2D* image = GetCachedUserImage())
        return image;
    Texture2D* placeholder = CreatePlaceholderUserImage();
    SetCachedUserImage(placeholder);
    return placeholder;
}

void GameCenterLoadFriends()
{
    // The signed-out answer is called directly, while the successful path ends in a queued signal.
    // Passing this check is also what allows the player to be dereferenced below.
    if (!GameCenterAuthenticated())
        return CallInt("TriggerFriendsCallbackWrapper", 0);
    LoadUsers(g_Service->LocalPlayer()->friendIDs, true);
}

// Does not ask for a signed-in player, only for a store. Without a store no completion signal is
// sent.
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
    // With no descriptions the scripts' list is left alone, but the completion signal below is
    // still queued.
    if (!descriptions.empty())
    {
        CallInt("ClearAchievementDescriptions", static_cast<int>(descriptions.size()));
        for (std::size_t i = 0; i < descriptions.size(); ++i)
            if (calls.callAchievementDescription)
                calls.callAchievementDescription("SetAchievementDescription", descriptions[i], static_cast<int>(i));
        // Only images that loaded reach the scripts.
        for (std::size_t i = 0; i < descriptions.size(); ++i)
        {
            std::vector<std::uint8_t> bytes;
            std::string error;
            // The index is that of the description, not a count of images sent. If the second of
            // three images fails to load, the scripts get indices 0 and 2.
            if (g_Service->LoadAchievementImage(descriptions[i].identifier, bytes, error))
                CallImage("SetAchievementDescriptionImage", TextureFromImageBytes(bytes), static_cast<int>(i));
        }
    }
    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
}

void GameCenterLoadAchievements()
{
    if (g_Service == nullptr)
        return;
    std::vector<gc::Achievement> achievements = g_Service->LoadAchievements();
    // Signed out, the scripts still get their callback, with an empty list, and the achievement
    // cache is left as it was.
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
        // Replaced as a whole, so an achievement the store no longer returns also leaves the
        // cache.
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
    // Checked before the cache, so an identifier without a description is answered with 0 and
    // never reaches the store.
    if (!IsDescribed(identifier))
        return QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    std::map<std::string, double>& cache = *g_AchievementCache;
    if (auto cached = cache.find(identifier); cached != cache.end())
    {
        // With 40 cached, a report of 40 or 30 is refused with 0 and one of 55 goes on. With 100
        // cached everything is refused. The negated form also refuses a progress that is not a
        // number. An achievement missing from the cache skips this test, so its first report goes
        // to the store whatever the value.
        if (!(cached->second < 100.0 && cached->second < progress))
            return QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    }
    std::string error;
    const bool reported = g_Service->ReportAchievement(identifier, progress, error);
    // Updated only on success, so a report that failed can be sent again with the same progress.
    if (reported)
        cache[identifier] = progress;
    QueueGameCenterCallback("ProgressCallbackWrapper", reported ? 1 : 0);
}

void GameCenterResetAllAchievements()
{
    if (g_Service == nullptr)
        return;
    std::string error;
    // A failed reset keeps the cache, which still matches what the store holds. After a successful
    // one the next progress report reloads it.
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
    // The store is called before the signal is queued, and the signal carries only success or
    // failure, not the error text.
    QueueGameCenterCallback("ScoreCallbackWrapper", g_Service->ReportScore(category, value, error) ? 1 : 0);
}

void GameCenterLoadScores(const std::string& category)
{
    if (g_Service == nullptr)
        return;
    gc::LeaderboardQuery query;
    query.category = category;
    query.timeScope = gc::kTimeScopeAllTime;
    // Ranks count from 1, so location 1 with length 1 asks for the first place alone.
    query.rangeLocation = 1;
    query.rangeLength = 1;
    const gc::Leaderboard board = g_Service->LoadScores(query);
    PrintScores(board.scores);
    // The scores go straight to the scripts and serve as the completion themselves, so no signal
    // is queued.
    if (const auto& call = GetGameCenterScriptCalls().callScores)
        call("ScoreLoaderCallbackWrapper", board.scores);
}

void GameCenterLoadLeaderboard(void* leaderboard, const gc::LeaderboardQuery& query)
{
    if (g_Service == nullptr)
        return;
    gc::Leaderboard board = g_Service->LoadScores(query);
    if (board.title.empty())
        board.title = query.category;
    PrintScores(board.scores);
    // Filled before the signal is queued, so the managed leaderboard is complete when its callback
    // runs. The signal is 1 even for a board without scores.
    if (const auto& fill = GetGameCenterScriptCalls().fillLeaderboard)
        fill(leaderboard, board);
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
}

void GameCenterShowAchievementsUI()
{
    PresentScreen(platform::ModalScreenKind::Achievements, {}, g_AchievementsView);
}

void GameCenterShowLeaderboardUI(const std::string& category, int timeScope)
{
    std::map<std::string, std::string> details;
    // The time scope is passed on only together with a category. With an empty category the
    // details stay empty and timeScope has no effect.
    if (!category.empty())
    {
        details["category"] = category;
        details["timeScope"] = std::to_string(timeScope);
    }
    PresentScreen(platform::ModalScreenKind::Leaderboard, std::move(details), g_LeaderboardController);
}

bool IsGameCenterAchievementsUIShown()
{
    return g_AchievementsView;
}

bool IsGameCenterLeaderboardUIShown()
{
    return g_LeaderboardController;
}

GameCenterLeaderboardQuery* GameCenterLeaderboardCreate(ScriptingObjectPtr owner)
{
    // The caller owns the result and ends it with GameCenterLeaderboardRelease. The owner is a
    // plain pointer in native memory, which does not keep the managed object alive.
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
    if (!GameCenterAuthenticated())
        return QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
    gc::LeaderboardQuery board;
    board.category = leaderboardID;
    board.timeScope = timeScope;
    board.playerScope = playerScope;
    board.rangeLocation = from;
    board.rangeLength = count;
    // Copied rather than moved, so the same query can be loaded again with its players intact.
    board.playerIDs = query.players;
    GameCenterLoadLeaderboard(query.owner, board);
}

bool GameCenterLeaderboardIsLoading(const GameCenterLeaderboardQuery& query)
{
    return query.loading;
}

void GameCenterLeaderboardRelease(GameCenterLeaderboardQuery* query)
{
    // Takes a pointer from either create function, once. Null does nothing.
    delete query;
}

// Leaves the installed store, the queued signals and the screen flags as they are.
// SetGameCenterService and ClearGameCenterCallbacks deal with the first two.
void ResetGameCenterGlue()
{
    g_AchievementCache.reset();
    g_ShowCompletionBanner = false;
    SetCachedUserImage(nullptr);
}

} // namespace Orvex
