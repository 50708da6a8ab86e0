#pragma once

// The game-services network of this platform: a local service. Who plays,
// which achievements exist and what the leaderboards are called come from
// "SocialConfiguration.json" in the data home's "Social" folder (written with
// one local player on first use, edited to configure more); the achievements
// and scores players earn are kept in "SocialProgress.json" beside it,
// written through at every change. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
struct SocialPlayer
{
    std::string id;
    std::string alias;
    bool isFriend = false; // a friend of the local player
    bool underage = false;
};

struct SocialAchievementDescription
{
    std::string id;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int points = 0;
};

struct SocialConfiguration
{
    bool available = true; // false: the service answers as if the network did not exist
    std::string localPlayer;
    std::vector<SocialPlayer> players;
    std::vector<SocialAchievementDescription> achievements;
    std::map<std::string, std::string> leaderboardTitles; // by leaderboard id
};

struct SocialAchievement
{
    std::string id;
    double percent = 0;
    bool completed = false;
    std::int64_t lastReported = 0; // seconds since 1970
};

struct SocialScore
{
    std::string leaderboard;
    std::string player;
    std::int64_t value = 0;
    std::int64_t date = 0; // seconds since 1970
};

class LocalSocialService
{
public:
    // The service over <data home>/Social, opened on first use.
    static LocalSocialService& Shared();
    static void ResetShared();

    explicit LocalSocialService(std::filesystem::path folder);

    const SocialConfiguration& Configuration() const { return m_Configuration; }
    // Replaces the configuration and writes it; false when it could not be written.
    bool Configure(SocialConfiguration configuration);

    bool IsAvailable() const { return m_Configuration.available; }
    const SocialPlayer* FindPlayer(const std::string& id) const;
    const SocialPlayer* LocalPlayer() const { return FindPlayer(m_Configuration.localPlayer); }

    // The local player's achievements, in the order first reported.
    std::vector<SocialAchievement> Achievements() const;
    // Raises the local player's progress; false when there was nothing to
    // report (an unknown achievement, or no increase) or it was not stored.
    bool ReportProgress(const std::string& id, double percent, std::int64_t now);
    bool ResetAchievements();
    // Records a score of the local player; false for an empty leaderboard id or when not stored.
    bool ReportScore(const std::string& leaderboard, std::int64_t value, std::int64_t now);
    // Every score reported to the leaderboard, in report order.
    std::vector<SocialScore> Scores(const std::string& leaderboard) const;

private:
    void Load();
    bool SaveProgress() const;

    std::filesystem::path m_Folder;
    SocialConfiguration m_Configuration;
    std::map<std::string, std::vector<SocialAchievement>> m_Achievements; // by player
    std::vector<SocialScore> m_Scores;
};

// Writes text to path through a temporary file renamed into place.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

} // namespace Orvex
