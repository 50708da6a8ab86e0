#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The local game center: players, friends, scores and achievements on disk.
// Answers come back at once, on the calling thread. Not thread-safe: one
// owner calls it.
namespace platform::gamecenter
{

struct Player
{
    std::string playerID;
    std::string alias;
    bool underage = false;
    std::vector<std::string> friendIDs;
    std::string photo; // file name of a PNG beside the store, or empty
};

// A friend the device's account store gives the machine's first player,
// with its best score on one leaderboard.
struct FirstFriend
{
    std::string playerID;
    std::string alias;
    std::string category;
    std::int64_t best = 0;
};

struct Score
{
    std::string category;
    std::string playerID;
    std::int64_t value = 0;
    std::int64_t date = 0; // seconds since 1970
    std::string formattedValue;
    int rank = 0; // 1-based within the loaded leaderboard
};

struct Achievement
{
    std::string identifier;
    double percentComplete = 0;
    bool completed = false;
    bool hidden = false;
    std::int64_t lastReportedDate = 0;
};

struct AchievementDescription
{
    std::string identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int maximumPoints = 0;
    std::string image; // file name of a PNG beside the store, or empty
};

enum TimeScope
{
    kTimeScopeToday = 0,
    kTimeScopeWeek = 1,
    kTimeScopeAllTime = 2,
};

enum PlayerScope
{
    kPlayerScopeGlobal = 0,
    kPlayerScopeFriendsOnly = 1,
};

struct LeaderboardQuery
{
    std::string category;
    int timeScope = kTimeScopeAllTime;
    int playerScope = kPlayerScopeGlobal;
    int rangeLocation = 1; // 1-based
    int rangeLength = 10;
    std::vector<std::string> playerIDs; // when not empty: only these players
};

struct Leaderboard
{
    std::vector<Score> scores; // the range asked for, best first
    std::optional<Score> localPlayerScore;
    unsigned maxRange = 0; // how many players have a score
    std::string title;
};

class LocalGameCenter
{
public:
    // The error of a photo or image load when the entry names none (a
    // player without a photo), which is no fault.
    static constexpr const char* kNoPicture = "no picture";
    // The store is read from the file when it exists.
    explicit LocalGameCenter(std::filesystem::path file);
    // <data home>/GameCenter/GameCenter.json.
    static std::filesystem::path DefaultFile();

    // The machine's first start: a store not on disk yet gets a local player
    // of its own (alias "Player") with the friends given, written at once; a
    // store that exists keeps what it holds, with or without a local player.
    // True when the store has its local player afterwards.
    bool MakeFirstLocalPlayer(const std::vector<FirstFriend>& friends = {});
    // The friends the device's social sandbox file lists for its game
    // centre: {"gameCenter": {"friends": [{"playerID", "alias", "category",
    // "best"}]}}. None when the file or the list is missing or damaged;
    // entries without a player ID or alias are left out.
    static std::vector<FirstFriend> FriendsInSandbox(const std::filesystem::path& file);
    // The device's social sandbox: the file ORVEX_SOCIAL_SANDBOX_FILE names
    // (the local cloud's), else <data home>/SocialNetworks/Sandbox.json.
    static std::filesystem::path SandboxFile();

    // Signs the store's local player in; false with an error text when the
    // store has none.
    bool Authenticate(std::string& error);
    bool IsAuthenticated() const { return m_Authenticated; }
    // The signed-in player.
    std::optional<Player> LocalPlayer() const;
    // The known players among the IDs, in the IDs' order.
    std::vector<Player> LoadPlayers(const std::vector<std::string>& playerIDs) const;

    // Needs a signed-in player. Every report is kept; a leaderboard ranks each
    // player's best within its time scope.
    bool ReportScore(const std::string& category, std::int64_t value, std::string& error);
    Leaderboard LoadScores(const LeaderboardQuery& query) const;

    // The signed-in player's achievements (none when signed out).
    std::vector<Achievement> LoadAchievements() const;
    // Stores the progress (0 to 100) as given.
    bool ReportAchievement(const std::string& identifier, double percentComplete, std::string& error);
    bool ResetAchievements(std::string& error);
    std::vector<AchievementDescription> LoadAchievementDescriptions() const;

    // A player's photo or an achievement's image: the bytes of its file.
    // False with an error text when there is none, the name is not a plain
    // file name beside the store, or the file cannot be read.
    bool LoadPlayerPhoto(const std::string& playerID, std::vector<std::uint8_t>& bytes, std::string& error) const;
    bool LoadAchievementImage(const std::string& identifier, std::vector<std::uint8_t>& bytes,
                              std::string& error) const;

    // Set-up by tools and tests; each writes the file.
    bool AddPlayer(const Player& player);
    bool SetLocalPlayer(const std::string& playerID);
    bool SetLeaderboardTitle(const std::string& category, const std::string& title);
    bool AddAchievementDescription(const AchievementDescription& description);

    // The clock scores and achievements are dated with (tests).
    void SetClock(std::int64_t (*now)()) { m_Now = now; }

private:
    struct StoredScore
    {
        std::int64_t value = 0;
        std::int64_t date = 0;
    };
    bool Save();
    bool SignedIn(std::string& error) const;
    bool ReadPicture(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& error) const;

    std::filesystem::path m_File;
    std::map<std::string, Player> m_Players;
    std::string m_LocalPlayerID;
    std::map<std::string, std::string> m_LeaderboardTitles;
    std::map<std::string, std::map<std::string, std::vector<StoredScore>>> m_Scores; // category -> player
    std::map<std::string, std::map<std::string, Achievement>> m_Achievements;        // player -> identifier
    std::vector<AchievementDescription> m_Descriptions;
    bool m_Authenticated = false;
    bool m_Stored = false; // the file was read or written
    std::int64_t (*m_Now)() = nullptr;
};

} // namespace platform::gamecenter
