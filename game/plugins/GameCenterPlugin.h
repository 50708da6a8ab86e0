#pragma once

#include "platform/gamecenter/LocalGameCenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The native side of the game's Game Center script: signs the player in to the
// local game center, reads the player's and friends' identities, scores and
// photos, reports scores and achievement progress, and answers the scripts
// with text messages to the scene object "StaticUtils". What it learns is
// cached here so that later calls answer from memory. Main thread only; the
// answers go through the script message queue (delivered in a later frame).
namespace game_plugins
{

class GameCenterPlugin
{
public:
    static constexpr const char* kFieldSeparator = "//!!//";
    static constexpr const char* kRecordSeparator = "[[]][[";

    // (method name, text) of one message to "StaticUtils".
    using MessageSink = std::function<void(const std::string& method, const std::string& text)>;
    using URLOpener = std::function<bool(const std::string& url)>;

    // The default sink queues to the player's script message queue.
    explicit GameCenterPlugin(platform::gamecenter::LocalGameCenter& center, MessageSink sink = {},
                              URLOpener opener = {});

    // The process's plug-in over the data home's game center.
    static GameCenterPlugin& Shared();
    static bool HasInstance();

    // The system version the score requests are gated on (7.0 here).
    void SetSystemVersion(float version) { m_SystemVersion = version; }

    void SetAuthenticateHandler();
    void Authenticate();
    bool IsAuthenticated() const;
    bool HasAuthenticationView() const { return m_HandlerCalled; }

    void SendScoresForPlayerIDs(const std::vector<std::string>& playerIDs);
    void SendScoreForPlayerID(const std::string& playerID);
    void ReportScore(std::int32_t score, const std::string& leaderboard);

    void ReportAchievementProgress(const std::string& identifier, float percent);
    void LoadAchievements();
    void ClearAchievements();
    const platform::gamecenter::Achievement* GetAchievementForIdentifier(const std::string& identifier) const;
    void ShowCompletionBanner(bool show) { m_ShowCompletionBanner = show; }
    bool CompletionBannerWillShow() const { return m_ShowCompletionBanner; }

    void RetrieveFriends();
    void LoadPlayerData(const std::vector<std::string>& playerIDs);
    void LoadProfilePictureForPlayerID(const std::string& playerID);
    const std::vector<std::uint8_t>* GetPictureBytesForPlayer(const std::string& playerID) const;

    void OpenDashboard();
    // The dashboard needs no plug-in: the desktop's opener gets the URL.
    static void OpenDashboardWithSystem();

    // The cached photo copied into a buffer from malloc that the caller frees;
    // its length, or 0 with `out` untouched when no bytes are cached.
    static int CopyPhotoBytes(const GameCenterPlugin& plugin, const std::string& playerID, unsigned char** out);

    // The texts split at the field separator (empty parts kept out).
    static std::vector<std::string> SplitIDs(const std::string& text);

private:
    void HandleAuthentication();
    void LoadLocalPhoto(const std::string& playerID);
    static void ReportPhotoError(const std::string& error);
    void Send(const char* method, const std::string& text);

    platform::gamecenter::LocalGameCenter& m_Center;
    MessageSink m_Sink;
    URLOpener m_Opener;
    float m_SystemVersion = 7.0f;
    bool m_HandlerCalled = false;
    bool m_ShowCompletionBanner = true;
    std::map<std::string, platform::gamecenter::Score> m_Scores;
    std::map<std::string, platform::gamecenter::Achievement> m_Achievements;
    std::map<std::string, platform::gamecenter::Player> m_Friends;
    std::map<std::string, std::vector<std::uint8_t>> m_Photos;
};

} // namespace game_plugins
