#include "game/plugins/GameCenterPlugin.h"

#include "engine/base/Log.h"
#include "engine/player/ScriptMessageQueue.h"
#include "platform/foundation/SystemURL.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace game_plugins
{

namespace gc = platform::gamecenter;
using namespace Orvex;

namespace
{
// The plug-in's notes go to the device console, as the platform's own
// logging does; they are no log entries of the engine's.
#define ConsoleFormat(...) printf_console("%s\n", LogFormat(__VA_ARGS__).c_str())

void ConsoleLine(const char* text)
{
    printf_console("%s\n", text);
}

constexpr const char* kDashboardURL = "gamecenter:";
std::unique_ptr<gc::LocalGameCenter> s_SharedCenter;
std::unique_ptr<GameCenterPlugin> s_SharedPlugin;

std::string Fields(const std::string& first, const std::string& second)
{
    return first + GameCenterPlugin::kFieldSeparator + second;
}

// A desktop has no dashboard: no application answers its address, and the
// developer is told so rather than left with a button that does nothing.
void NoteDashboardOpened(bool opened)
{
    if (opened)
        ConsoleFormat("Game Center: the dashboard (%s) opened", kDashboardURL);
    else
        ConsoleFormat("Game Center: no dashboard here: no application opens %s", kDashboardURL);
}
} // namespace

GameCenterPlugin::GameCenterPlugin(gc::LocalGameCenter& center, MessageSink sink, URLOpener opener)
    : m_Center(center), m_Sink(std::move(sink)), m_Opener(std::move(opener))
{
    if (!m_Sink)
        m_Sink = [](const std::string& method, const std::string& text)
        { QueueScriptMessage("StaticUtils", method.c_str(), text.c_str()); };
    if (!m_Opener)
        m_Opener = &platform::OpenURLWithSystem;
}

GameCenterPlugin& GameCenterPlugin::Shared()
{
    if (!s_SharedPlugin)
    {
        s_SharedCenter = std::make_unique<gc::LocalGameCenter>(gc::LocalGameCenter::DefaultFile());
        s_SharedPlugin = std::make_unique<GameCenterPlugin>(*s_SharedCenter);
    }
    return *s_SharedPlugin;
}

bool GameCenterPlugin::HasInstance()
{
    return s_SharedPlugin != nullptr;
}

void GameCenterPlugin::Send(const char* method, const std::string& text)
{
    m_Sink(method, text);
}

std::vector<std::string> GameCenterPlugin::SplitIDs(const std::string& text)
{
    std::vector<std::string> parts;
    const std::string separator = kFieldSeparator;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return parts;
}

// The local game center has no sign-in view: installing the handler signs
// the store's player in at once, as the platform does for a known player.
void GameCenterPlugin::SetAuthenticateHandler()
{
    ConsoleLine("[WyndleGameCenterDelegate] Setting Authenticate Handler");
    HandleAuthentication();
}

void GameCenterPlugin::HandleAuthentication()
{
    m_HandlerCalled = true;
    std::string error;
    if (!m_Center.IsAuthenticated() && !m_Center.Authenticate(error))
        ConsoleFormat("[WyndleGameCenterDelegate] Error when authenticating: %s", error.c_str());
    if (m_Center.IsAuthenticated())
    {
        const auto player = m_Center.LocalPlayer();
        Send("PlayerInformation", Fields(player->playerID, player->alias));
        LoadLocalPhoto(player->playerID);
        LoadAchievements();
        return;
    }
    ConsoleLine("[WyndleGameCenterDelegate] Authentication Failed");
    Send("AuthenticationFailed", "");
}

void GameCenterPlugin::Authenticate()
{
    ConsoleLine("[WyndleGameCenterDelegate] Authenticating");
    // No sign-in view is ever pending here. A player who is signed in already
    // had "PlayerInformation"; a failure on top of it would undo that sign-in.
    if (m_Center.IsAuthenticated())
        return;
    ConsoleLine("[WyndleGameCenterDelegate] AuthenticationView is nil");
    Send("AuthenticationFailed", "");
}

bool GameCenterPlugin::IsAuthenticated() const
{
    return m_Center.IsAuthenticated();
}

// A player without a photo is the usual case, nothing to report.
void GameCenterPlugin::ReportPhotoError(const std::string& error)
{
    if (error != platform::gamecenter::LocalGameCenter::kNoPicture)
        ConsoleFormat("Error loading photo for player: %s", error.c_str());
}

void GameCenterPlugin::LoadLocalPhoto(const std::string& playerID)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!m_Center.LoadPlayerPhoto(playerID, bytes, error))
    {
        ReportPhotoError(error);
        return;
    }
    if (!m_Center.IsAuthenticated())
    {
        Send("AuthenticationFailed", "");
        return;
    }
    m_Photos[playerID] = std::move(bytes);
    Send("PhotoInformationReady", playerID);
}

void GameCenterPlugin::SendScoresForPlayerIDs(const std::vector<std::string>& playerIDs)
{
    ConsoleFormat("LOADING SCORES FOR %u PLAYERIDS", static_cast<unsigned>(playerIDs.size()));
    if (m_SystemVersion < 7.0f)
        return;
    gc::LeaderboardQuery query;
    query.category = "scores";
    query.playerIDs = playerIDs;
    query.rangeLocation = 1; // the store's ranges start at 1
    query.rangeLength = 100000000;
    const gc::Leaderboard board = m_Center.LoadScores(query);
    ConsoleLine("Got Scores");
    for (const gc::Score& score : board.scores)
    {
        ConsoleFormat("Sending Score %" PRId64 " for playerID %s", score.value, score.playerID.c_str());
        Send("ScoreForPlayer", Fields(score.playerID, std::to_string(score.value)));
        m_Scores[score.playerID] = score;
    }
}

void GameCenterPlugin::SendScoreForPlayerID(const std::string& playerID)
{
    const auto cached = m_Scores.find(playerID);
    if (cached != m_Scores.end())
        Send("ScoreForPlayer", Fields(playerID, std::to_string(cached->second.value)));
}

void GameCenterPlugin::ReportScore(std::int32_t score, const std::string& leaderboard)
{
    const std::int64_t value = score;
    std::int64_t best = 0;
    if (const auto player = m_Center.LocalPlayer())
    {
        const auto cached = m_Scores.find(player->playerID);
        if (cached != m_Scores.end())
            best = cached->second.value;
    }
    if (value <= best)
    {
        ConsoleLine("Current score is less than high score.  Not reporting");
        return;
    }
    std::string error;
    if (m_Center.ReportScore(leaderboard, value, error))
        ConsoleLine("Scores successfully reported");
    else
        ConsoleFormat("Error reporting scores: %s", error.c_str());
}

void GameCenterPlugin::ReportAchievementProgress(const std::string& identifier, float percent)
{
    auto found = m_Achievements.find(identifier);
    if (found == m_Achievements.end())
    {
        ConsoleFormat("Allocating New Achievement: %s", identifier.c_str());
        gc::Achievement created;
        created.identifier = identifier;
        found = m_Achievements.emplace(identifier, created).first;
    }
    gc::Achievement& achievement = found->second;
    if (achievement.percentComplete >= percent)
    {
        ConsoleLine("Achievement is at a higher progress level than what we are trying to report. Not reporting");
        return;
    }
    achievement.percentComplete = percent;
    std::string error;
    if (m_Center.ReportAchievement(identifier, percent, error))
        ConsoleFormat("Reported Achievement:%s, with progress:%f", identifier.c_str(), static_cast<double>(percent));
    else
        ConsoleFormat("Error reporting achievement id: %s -- %s", identifier.c_str(), error.c_str());
}

void GameCenterPlugin::LoadAchievements()
{
    const std::vector<gc::Achievement> loaded = m_Center.LoadAchievements();
    m_Achievements.clear();
    for (const gc::Achievement& achievement : loaded)
    {
        m_Achievements[achievement.identifier] = achievement;
        Send("AchievementInformation", Fields(achievement.identifier, LogFormat("%f", achievement.percentComplete)));
    }
}

void GameCenterPlugin::ClearAchievements()
{
    m_Achievements.clear();
    std::string error;
    if (m_Center.ResetAchievements(error))
        ConsoleLine("Achievements Cleared");
    else
        ConsoleFormat("Error clearing achievements: %s", error.c_str());
}

const gc::Achievement* GameCenterPlugin::GetAchievementForIdentifier(const std::string& identifier) const
{
    const auto found = m_Achievements.find(identifier);
    return found != m_Achievements.end() ? &found->second : nullptr;
}

void GameCenterPlugin::RetrieveFriends()
{
    if (!IsAuthenticated())
        return;
    const auto player = m_Center.LocalPlayer();
    if (!player)
    {
        ConsoleLine("Error retrieving friend IDs: no local player");
        return;
    }
    ConsoleFormat("Loaded %u Friend IDs", static_cast<unsigned>(player->friendIDs.size()));
    LoadPlayerData(player->friendIDs);
}

void GameCenterPlugin::LoadPlayerData(const std::vector<std::string>& playerIDs)
{
    if (playerIDs.empty())
    {
        ConsoleLine("No playerIDs to query!");
        Send("FriendsInformation", "");
        return;
    }
    std::string list;
    for (const gc::Player& player : m_Center.LoadPlayers(playerIDs))
    {
        list += kRecordSeparator;
        list += Fields(player.playerID, player.alias);
        m_Friends[player.playerID] = player;
    }
    Send("FriendsInformation", list);
}

void GameCenterPlugin::LoadProfilePictureForPlayerID(const std::string& playerID)
{
    if (m_Friends.find(playerID) == m_Friends.end())
        return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!m_Center.LoadPlayerPhoto(playerID, bytes, error) || bytes.empty())
    {
        ReportPhotoError(error);
        return;
    }
    m_Photos[playerID] = std::move(bytes);
    Send("PhotoInformationReady", playerID);
}

const std::vector<std::uint8_t>* GameCenterPlugin::GetPictureBytesForPlayer(const std::string& playerID) const
{
    const auto found = m_Photos.find(playerID);
    return found != m_Photos.end() ? &found->second : nullptr;
}

void GameCenterPlugin::OpenDashboard()
{
    NoteDashboardOpened(m_Opener(kDashboardURL));
}

void GameCenterPlugin::OpenDashboardWithSystem()
{
    NoteDashboardOpened(platform::OpenURLWithSystem(kDashboardURL));
}

int GameCenterPlugin::CopyPhotoBytes(const GameCenterPlugin& plugin, const std::string& playerID, unsigned char** out)
{
    const std::vector<std::uint8_t>* bytes = plugin.GetPictureBytesForPlayer(playerID);
    if (bytes == nullptr || bytes->empty() || out == nullptr)
        return 0;
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes->size()));
    if (buffer == nullptr)
        return 0;
    std::memcpy(buffer, bytes->data(), bytes->size());
    *out = buffer;
    return static_cast<int>(bytes->size());
}

} // namespace game_plugins
