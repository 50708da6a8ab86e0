#include "host/LocalSocialService.h"

#include "engine/base/Log.h"
#include "platform/foundation/DataHome.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Orvex
{
namespace
{
using nlohmann::json;

constexpr const char* kConfigurationFile = "SocialConfiguration.json";
constexpr const char* kProgressFile = "SocialProgress.json";

std::unique_ptr<LocalSocialService>& SharedSlot()
{
    static std::unique_ptr<LocalSocialService> shared;
    return shared;
}

SocialConfiguration DefaultConfiguration()
{
    SocialConfiguration configuration;
    configuration.localPlayer = "local:1";
    configuration.players.push_back({"local:1", "Player", false, false});
    return configuration;
}

json ToJson(const SocialConfiguration& c)
{
    json players = json::array();
    for (const SocialPlayer& p : c.players)
        players.push_back({{"id", p.id}, {"alias", p.alias}, {"friend", p.isFriend}, {"underage", p.underage}});
    json achievements = json::array();
    for (const SocialAchievementDescription& a : c.achievements)
        achievements.push_back({{"id", a.id},
                                {"title", a.title},
                                {"achievedDescription", a.achievedDescription},
                                {"unachievedDescription", a.unachievedDescription},
                                {"hidden", a.hidden},
                                {"points", a.points}});
    return {{"available", c.available},
            {"localPlayer", c.localPlayer},
            {"players", players},
            {"achievements", achievements},
            {"leaderboards", c.leaderboardTitles}};
}

SocialConfiguration ConfigurationFromJson(const json& j)
{
    SocialConfiguration c;
    c.available = j.value("available", true);
    c.localPlayer = j.value("localPlayer", std::string());
    for (const json& p : j.value("players", json::array()))
        c.players.push_back({p.value("id", std::string()), p.value("alias", std::string()), p.value("friend", false),
                             p.value("underage", false)});
    for (const json& a : j.value("achievements", json::array()))
        c.achievements.push_back({a.value("id", std::string()), a.value("title", std::string()),
                                  a.value("achievedDescription", std::string()),
                                  a.value("unachievedDescription", std::string()), a.value("hidden", false),
                                  a.value("points", 0)});
    c.leaderboardTitles = j.value("leaderboards", std::map<std::string, std::string>());
    return c;
}

bool ReadJson(const std::filesystem::path& path, json& out)
{
    std::ifstream in(path);
    if (!in)
        return false;
    out = json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object())
    {
        ErrorStringFormat("The social service could not read %s; it starts without it", path.string().c_str());
        return false;
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

LocalSocialService& LocalSocialService::Shared()
{
    std::unique_ptr<LocalSocialService>& slot = SharedSlot();
    if (!slot)
        slot = std::make_unique<LocalSocialService>(platform::DataHome() / "Social");
    return *slot;
}

void LocalSocialService::ResetShared()
{
    SharedSlot().reset();
}

LocalSocialService::LocalSocialService(std::filesystem::path folder) : m_Folder(std::move(folder))
{
    Load();
}

void LocalSocialService::Load()
{
    json configuration;
    if (ReadJson(m_Folder / kConfigurationFile, configuration))
        m_Configuration = ConfigurationFromJson(configuration);
    else if (!std::filesystem::exists(m_Folder / kConfigurationFile))
    {
        m_Configuration = DefaultConfiguration();
        if (!WriteFileAtomically(m_Folder / kConfigurationFile, ToJson(m_Configuration).dump(2)))
            WarningStringFormat("The social service could not write its configuration into %s",
                                m_Folder.string().c_str());
    }
    json progress;
    if (!ReadJson(m_Folder / kProgressFile, progress))
        return;
    const json achievements = progress.value("achievements", json::object());
    for (const auto& [player, list] : achievements.items())
        for (const json& a : list)
            m_Achievements[player].push_back({a.value("id", std::string()), a.value("percent", 0.0),
                                              a.value("completed", false), a.value("date", std::int64_t(0))});
    for (const json& s : progress.value("scores", json::array()))
        m_Scores.push_back({s.value("leaderboard", std::string()), s.value("player", std::string()),
                            s.value("value", std::int64_t(0)), s.value("date", std::int64_t(0))});
}

bool LocalSocialService::SaveProgress() const
{
    json achievements = json::object();
    for (const auto& [player, list] : m_Achievements)
    {
        json entries = json::array();
        for (const SocialAchievement& a : list)
            entries.push_back(
                {{"id", a.id}, {"percent", a.percent}, {"completed", a.completed}, {"date", a.lastReported}});
        achievements[player] = entries;
    }
    json scores = json::array();
    for (const SocialScore& s : m_Scores)
        scores.push_back({{"leaderboard", s.leaderboard}, {"player", s.player}, {"value", s.value}, {"date", s.date}});
    const json progress = {{"achievements", achievements}, {"scores", scores}};
    return WriteFileAtomically(m_Folder / kProgressFile, progress.dump(2));
}

bool LocalSocialService::Configure(SocialConfiguration configuration)
{
    m_Configuration = std::move(configuration);
    return WriteFileAtomically(m_Folder / kConfigurationFile, ToJson(m_Configuration).dump(2));
}

const SocialPlayer* LocalSocialService::FindPlayer(const std::string& id) const
{
    for (const SocialPlayer& player : m_Configuration.players)
        if (player.id == id)
            return &player;
    return nullptr;
}

std::vector<SocialAchievement> LocalSocialService::Achievements() const
{
    const auto found = m_Achievements.find(m_Configuration.localPlayer);
    return found != m_Achievements.end() ? found->second : std::vector<SocialAchievement>();
}

bool LocalSocialService::ReportProgress(const std::string& id, double percent, std::int64_t now)
{
    bool known = false;
    for (const SocialAchievementDescription& description : m_Configuration.achievements)
        known = known || description.id == id;
    if (!known || LocalPlayer() == nullptr)
        return false;
    std::vector<SocialAchievement>& list = m_Achievements[m_Configuration.localPlayer];
    SocialAchievement* entry = nullptr;
    for (SocialAchievement& a : list)
        if (a.id == id)
            entry = &a;
    if (entry == nullptr)
        entry = &list.emplace_back(SocialAchievement{id, 0, false, now});
    else if (!(entry->percent < 100.0 && entry->percent < percent))
        return false;
    entry->percent = percent;
    entry->completed = percent >= 100.0;
    entry->lastReported = now;
    return SaveProgress();
}

bool LocalSocialService::ResetAchievements()
{
    m_Achievements.erase(m_Configuration.localPlayer);
    return SaveProgress();
}

bool LocalSocialService::ReportScore(const std::string& leaderboard, std::int64_t value, std::int64_t now)
{
    if (leaderboard.empty() || LocalPlayer() == nullptr)
        return false;
    m_Scores.push_back({leaderboard, m_Configuration.localPlayer, value, now});
    return SaveProgress();
}

std::vector<SocialScore> LocalSocialService::Scores(const std::string& leaderboard) const
{
    std::vector<SocialScore> result;
    for (const SocialScore& score : m_Scores)
        if (score.leaderboard == leaderboard)
            result.push_back(score);
    return result;
}

} // namespace Orvex
