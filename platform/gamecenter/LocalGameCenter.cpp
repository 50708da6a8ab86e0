/*
 * Keeps a game center for one machine in a single JSON file: players, scores, achievements and
 * their descriptions. The constructor reads the whole file into maps, queries answer from those
 * maps, and each change to the stored data ends in Save, which writes everything out again. On a
 * machine without a store, MakeFirstLocalPlayer has to run before Authenticate can succeed, and
 * reporting scores or achievements needs Authenticate first. SetLocalPlayer drops the sign-in, so
 * Authenticate must follow it again. Pictures are not in the JSON; they are files in the same
 * folder, read on demand by name.
 */
#include "platform/gamecenter/LocalGameCenter.h"

#include "platform/foundation/DataHome.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

namespace platform::gamecenter
{
namespace
{
// Whole seconds since the system clock's epoch. Every stored date has this unit, so the day
// lengths used in LoadScores must be in seconds too.
std::int64_t SystemNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kDay = 24 * 60 * 60;
// The name a machine's first player goes by until a tool renames it.
constexpr const char* kFirstPlayerAlias = "Player";
// Pictures larger than this are not read.
constexpr std::uintmax_t kMaximumPictureBytes = 16u << 20;

// A name from the store names a file beside it, never one elsewhere.
bool IsPlainFileName(const std::string& name)
{
    // The NUL check is separate because the character list given to find_first_of is a C string
    // and ends at its own terminator. A name such as "../a.png" is refused for its slash, and "."
    // and ".." are refused because they name folders.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}
} // namespace

std::filesystem::path LocalGameCenter::DefaultFile()
{
    return DataHome() / "GameCenter" / "GameCenter.json";
}

// An absent file leaves all maps empty and m_Stored false, which is what allows
// MakeFirstLocalPlayer to fill the store. Missing fields take the defaults given to each value
// call, so a store without, say, "photo" still loads.
LocalGameCenter::LocalGameCenter(std::filesystem::path file) : m_File(std::move(file)), m_Now(&SystemNow)
{
    std::ifstream in(m_File);
    if (!in)
        return;
    m_Stored = true;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it takes the same branch as valid JSON of the wrong kind, such as a bare array.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object())
    {
        // Kept aside, so the next write does not destroy what may be recovered.
        in.close();
        std::filesystem::path aside = m_File;
        aside += ".damaged";
        std::error_code error;
        // The stream is closed before this because Windows does not normally rename a file that is
        // still open. The error_code overload keeps a failed rename from throwing out of the
        // constructor.
        std::filesystem::rename(m_File, aside, error);
        std::fprintf(stderr, "Game center store %s is damaged; kept as %s, starting empty\n", m_File.string().c_str(),
                     aside.string().c_str());
        // Treated as if no store existed, so MakeFirstLocalPlayer may create a new one.
        m_Stored = false;
        return;
    }
    for (const nlohmann::json& p : json.value("players", nlohmann::json::array()))
    {
        Player player;
        player.playerID = p.value("playerID", std::string());
        player.alias = p.value("alias", std::string());
        player.underage = p.value("underage", false);
        player.friendIDs = p.value("friends", std::vector<std::string>());
        player.photo = p.value("photo", std::string());
        // An empty ID is never a key here, so an unset m_LocalPlayerID finds no loaded player and
        // Authenticate refuses it. If an ID occurs twice, the later entry wins.
        if (!player.playerID.empty())
            m_Players[player.playerID] = player;
    }
    // Not checked against the players here; Authenticate does that before anything relies on it.
    m_LocalPlayerID = json.value("localPlayer", std::string());
    m_LeaderboardTitles = json.value("leaderboardTitles", std::map<std::string, std::string>());
    // Held in a named variable because items() only refers to the JSON it is called on. Before
    // C++23, a temporary inside the range-for header would be destroyed before the loop ran.
    const nlohmann::json scores = json.value("scores", nlohmann::json::object());
    // The nesting is category, then player, then reports. A player entry of {"value": 50, "date":
    // 7} is wrapped into a one-element list, and the next Save writes it back as an array.
    for (const auto& [category, players] : scores.items())
        for (const auto& [playerID, reports] : players.items())
        {
            // A single object is one report.
            const nlohmann::json list = reports.is_array() ? reports : nlohmann::json::array({reports});
            for (const nlohmann::json& s : list)
                if (s.is_object())
                    m_Scores[category][playerID].push_back(
                        {s.value("value", std::int64_t(0)), s.value("date", std::int64_t(0))});
        }
    const nlohmann::json achievements = json.value("achievements", nlohmann::json::object());
    for (const auto& [playerID, mine] : achievements.items())
        for (const auto& [identifier, a] : mine.items())
        {
            Achievement& achievement = m_Achievements[playerID][identifier];
            achievement.identifier = identifier;
            achievement.percentComplete = a.value("percent", 0.0);
            // Derived from the percentage and not stored, so the two cannot disagree after
            // loading. ReportAchievement applies the same threshold.
            achievement.completed = achievement.percentComplete >= 100.0;
            achievement.lastReportedDate = a.value("date", std::int64_t(0));
        }
    for (const nlohmann::json& d : json.value("achievementDescriptions", nlohmann::json::array()))
        m_Descriptions.push_back({d.value("identifier", std::string()), d.value("title", std::string()),
                                  d.value("achieved", std::string()), d.value("unachieved", std::string()),
                                  d.value("hidden", false), d.value("points", 0), d.value("image", std::string())});
}

// Rebuilds the document from memory alone, so keys that the constructor does not read are gone
// after the next write. A new stored field therefore has to be added in both places.
bool LocalGameCenter::Save()
{
    nlohmann::json json;
    json["players"] = nlohmann::json::array();
    for (const auto& [id, player] : m_Players)
        json["players"].push_back({{"playerID", player.playerID},
                                   {"alias", player.alias},
                                   {"underage", player.underage},
                                   {"friends", player.friendIDs},
                                   {"photo", player.photo}});
    json["localPlayer"] = m_LocalPlayerID;
    json["leaderboardTitles"] = m_LeaderboardTitles;
    json["scores"] = nlohmann::json::object();
    for (const auto& [category, players] : m_Scores)
        for (const auto& [playerID, reports] : players)
        {
            // Assigning the empty array first fixes the type, so a player with no reports is
            // written as [] and not as null.
            nlohmann::json& list = json["scores"][category][playerID] = nlohmann::json::array();
            for (const StoredScore& score : reports)
                list.push_back({{"value", score.value}, {"date", score.date}});
        }
    json["achievements"] = nlohmann::json::object();
    for (const auto& [playerID, achievements] : m_Achievements)
        for (const auto& [identifier, a] : achievements)
            json["achievements"][playerID][identifier] = {{"percent", a.percentComplete}, {"date", a.lastReportedDate}};
    json["achievementDescriptions"] = nlohmann::json::array();
    for (const AchievementDescription& d : m_Descriptions)
        json["achievementDescriptions"].push_back({{"identifier", d.identifier},
                                                   {"title", d.title},
                                                   {"achieved", d.achievedDescription},
                                                   {"unachieved", d.unachievedDescription},
                                                   {"hidden", d.hidden},
                                                   {"points", d.maximumPoints},
                                                   {"image", d.image}});

    // Written beside the store and renamed over it (a crash leaves the old or
    // the new file), for the user alone: it names the players of this machine.
    if (!EnsureFolder(m_File.parent_path()))
        return false;
    const std::string text = json.dump(2);
    if (!WritePrivateFile(m_File, text.data(), text.size()))
        return false;
    // Set only after the write succeeded; from then on MakeFirstLocalPlayer creates nothing more.
    m_Stored = true;
    return true;
}

// With a store present this changes nothing and just tells whether its local player exists.
// Otherwise it invents a player, adds the given friends with their best scores, and saves. It does
// not sign the player in.
bool LocalGameCenter::MakeFirstLocalPlayer(const std::vector<FirstFriend>& friends)
{
    if (m_Stored)
        return m_Players.count(m_LocalPlayerID) != 0;
    std::random_device random;
    // The bounds give exactly nine digits without leading zeros, for example "G:482910375".
    std::uniform_int_distribution<std::uint32_t> digits(100'000'000u, 999'999'999u);
    Player player;
    player.playerID = "G:" + std::to_string(digits(random));
    player.alias = kFirstPlayerAlias;
    for (const FirstFriend& known : friends)
    {
        // Skips a friend whose ID equals the new player's or is already known. If the list holds
        // an ID twice, the first entry's alias and score stay and the second is ignored.
        if (known.playerID == player.playerID || m_Players.count(known.playerID) != 0)
            continue;
        Player other;
        other.playerID = known.playerID;
        other.alias = known.alias;
        m_Players[other.playerID] = other;
        player.friendIDs.push_back(other.playerID);
        // Dated now, so these scores also count in the day and week scopes at first and drop out
        // of them as they age.
        if (!known.category.empty())
            m_Scores[known.category][other.playerID].push_back({known.best, m_Now()});
    }
    // Stored after the loop because the map takes a copy, and friendIDs is complete only now. The
    // friendship is recorded on this side alone; the friends' own lists stay empty.
    m_Players[player.playerID] = player;
    m_LocalPlayerID = player.playerID;
    return Save();
}

// A non-empty environment variable overrides the default place; one set to an empty string counts
// as unset.
std::filesystem::path LocalGameCenter::SandboxFile()
{
    if (const char* file = std::getenv("ORVEX_SOCIAL_SANDBOX_FILE"); file != nullptr && *file != '\0')
        return file;
    return DataHome() / "SocialNetworks" / "Sandbox.json";
}

// Reads a friend list that can be passed to MakeFirstLocalPlayer. A missing file, bad JSON or an
// unexpected shape gives an empty list and no error, so a first player can still be made without
// friends.
std::vector<FirstFriend> LocalGameCenter::FriendsInSandbox(const std::filesystem::path& file)
{
    std::vector<FirstFriend> friends;
    std::ifstream in(file);
    if (!in)
        return friends;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object() || !json.contains("gameCenter") || !json["gameCenter"].is_object())
        return friends;
    // value returns a new object, and binding it to a const reference keeps it alive to the end of
    // the function.
    const nlohmann::json& listed = json["gameCenter"].value("friends", nlohmann::json::array());
    if (!listed.is_array())
        return friends;
    for (const nlohmann::json& entry : listed)
    {
        if (!entry.is_object())
            continue;
        FirstFriend known;
        // Returns an empty string for a missing field or one of another type, where a plain get
        // would throw on a number. The check on ID and alias below then drops the entry.
        auto text = [&entry](const char* name)
        { return entry.contains(name) && entry[name].is_string() ? entry[name].get<std::string>() : std::string(); };
        known.playerID = text("playerID");
        known.alias = text("alias");
        known.category = text("category");
        // A fraction such as 12.5 or a quoted "12" is not an integer, so best keeps its initial
        // value.
        if (entry.contains("best") && entry["best"].is_number_integer())
            known.best = entry["best"].get<std::int64_t>();
        if (!known.playerID.empty() && !known.alias.empty())
            friends.push_back(known);
    }
    return friends;
}

// Shared guard of the reporting methods; it fills the error text only on failure.
bool LocalGameCenter::SignedIn(std::string& error) const
{
    if (m_Authenticated)
        return true;
    error = "The local player is not signed in.";
    return false;
}

// Succeeds when the local player's ID is among the known players. The flag lives in memory and is
// not saved, so each run has to sign in again.
bool LocalGameCenter::Authenticate(std::string& error)
{
    if (m_Players.count(m_LocalPlayerID) == 0)
    {
        error = "No local player is set up on this machine.";
        return false;
    }
    m_Authenticated = true;
    return true;
}

std::optional<Player> LocalGameCenter::LocalPlayer() const
{
    if (!m_Authenticated)
        return std::nullopt;
    // at cannot throw here: the flag is set only once the ID was found, SetLocalPlayer clears it
    // when the ID changes, and no code here removes a player.
    return m_Players.at(m_LocalPlayerID);
}

// Results follow the order of the request. Unknown IDs are left out, so the result can be shorter
// than the request and must not be matched to it by index.
std::vector<Player> LocalGameCenter::LoadPlayers(const std::vector<std::string>& playerIDs) const
{
    std::vector<Player> players;
    for (const std::string& id : playerIDs)
        if (auto found = m_Players.find(id); found != m_Players.end())
            players.push_back(found->second);
    return players;
}

bool LocalGameCenter::ReportScore(const std::string& category, std::int64_t value, std::string& error)
{
    if (!SignedIn(error))
        return false;
    if (category.empty())
    {
        error = "A score needs a leaderboard.";
        return false;
    }
    // Appended, not compared with earlier reports. The history is needed for the time scopes:
    // after 500 last month and 300 today, the all-time board shows 500 and today's shows 300.
    m_Scores[category][m_LocalPlayerID].push_back({value, m_Now()});
    if (!Save())
    {
        error = "The game center store could not be written.";
        return false;
    }
    return true;
}

// Works in four steps: filter players, pick one best score for each, sort and rank them, then cut
// out the requested range. Sign-in is not required, but without it there is no local score and a
// friends-only board is empty.
Leaderboard LocalGameCenter::LoadScores(const LeaderboardQuery& query) const
{
    Leaderboard board;
    if (auto title = m_LeaderboardTitles.find(query.category); title != m_LeaderboardTitles.end())
        board.title = title->second;
    // Looked up after the title, so a leaderboard that nobody has scored on yet still returns its
    // name.
    const auto category = m_Scores.find(query.category);
    if (category == m_Scores.end())
        return board;
    // Both scopes are sliding windows, not calendar days or weeks. With now at 1,000,000, today
    // starts at 1,000,000 - 86,400 = 913,600, and a score dated exactly then still counts.
    const std::int64_t now = m_Now();
    const std::int64_t oldest = query.timeScope == kTimeScopeToday  ? now - kDay
                                : query.timeScope == kTimeScopeWeek ? now - 7 * kDay
                                                                    : INT64_MIN;
    std::vector<std::string> friends;
    // The local player is added because a friends board includes them, though their own friend
    // list does not name them. When signed out the list stays empty and the scope check below
    // rejects everybody.
    if (query.playerScope == kPlayerScopeFriendsOnly && m_Authenticated)
    {
        friends = m_Players.at(m_LocalPlayerID).friendIDs;
        friends.push_back(m_LocalPlayerID);
    }
    std::vector<Score> all;
    for (const auto& [playerID, reports] : category->second)
    {
        if (!query.playerIDs.empty() &&
            std::find(query.playerIDs.begin(), query.playerIDs.end(), playerID) == query.playerIDs.end())
            continue;
        if (query.playerScope == kPlayerScopeFriendsOnly &&
            std::find(friends.begin(), friends.end(), playerID) == friends.end())
            continue;
        // The player's best within the time scope; the earlier of equal scores.
        const StoredScore* best = nullptr;
        for (const StoredScore& stored : reports)
            if (stored.date >= oldest && (best == nullptr || stored.value > best->value ||
                                          (stored.value == best->value && stored.date < best->date)))
                best = &stored;
        // A player without a report in the window is left out entirely and takes no rank.
        if (best != nullptr)
            all.push_back({query.category, playerID, best->value, best->date, std::to_string(best->value), 0});
    }
    // Best first; on equal scores the earlier one ranks higher.
    std::stable_sort(all.begin(), all.end(),
                     [](const Score& a, const Score& b)
                     { return a.value != b.value ? a.value > b.value : a.date < b.date; });
    // Ranks are positions among the players left after filtering, so ties do not share one: 900,
    // 700, 700 rank 1, 2, 3. The local score is picked here, before the range is cut, so it is
    // returned even when it lies outside the requested page.
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        all[i].rank = static_cast<int>(i + 1);
        if (m_Authenticated && all[i].playerID == m_LocalPlayerID)
            board.localPlayerScore = all[i];
    }
    board.maxRange = static_cast<unsigned>(all.size());
    // rangeLocation counts from 1. Location 11 with length 10 gives first = 10 and count = 10, so
    // indexes 10 to 19, ranks 11 to 20. A location below 1 is taken as 1, a negative length as 0,
    // and a range past the end returns fewer scores or none, while maxRange still holds the full
    // count.
    const std::size_t first = static_cast<std::size_t>(std::max(query.rangeLocation, 1) - 1);
    const std::size_t count = static_cast<std::size_t>(std::max(query.rangeLength, 0));
    for (std::size_t i = first; i < all.size() && i < first + count; ++i)
        board.scores.push_back(all[i]);
    return board;
}

// Returns the signed-in player's progress, or an empty list when signed out, with no error to tell
// that from having none.
std::vector<Achievement> LocalGameCenter::LoadAchievements() const
{
    std::vector<Achievement> achievements;
    if (!m_Authenticated)
        return achievements;
    if (auto mine = m_Achievements.find(m_LocalPlayerID); mine != m_Achievements.end())
        for (const auto& entry : mine->second)
        {
            const Achievement& achievement = entry.second;
            achievements.push_back(achievement);
            const auto description =
                std::find_if(m_Descriptions.begin(), m_Descriptions.end(),
                             [&](const AchievementDescription& d) { return d.identifier == achievement.identifier; });
            // Looked up at each load and set on the copy, because hidden belongs to the
            // description and is not stored with the progress. Without a description the
            // achievement counts as not hidden.
            achievements.back().hidden = description != m_Descriptions.end() && description->hidden;
        }
    return achievements;
}

bool LocalGameCenter::ReportAchievement(const std::string& identifier, double percentComplete, std::string& error)
{
    if (!SignedIn(error))
        return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (identifier.empty() || !(percentComplete >= 0.0 && percentComplete <= 100.0))
    {
        error = "An achievement needs an identifier and a progress from 0 to 100.";
        return false;
    }
    // Creates the entry on the first report. Later reports overwrite its progress and date, unlike
    // scores, which keep each report.
    Achievement& achievement = m_Achievements[m_LocalPlayerID][identifier];
    achievement.identifier = identifier;
    achievement.percentComplete = percentComplete;
    achievement.completed = percentComplete >= 100.0;
    achievement.lastReportedDate = m_Now();
    if (!Save())
    {
        error = "The game center store could not be written.";
        return false;
    }
    return true;
}

bool LocalGameCenter::ResetAchievements(std::string& error)
{
    if (!SignedIn(error))
        return false;
    // Erasing does nothing when the player has no progress; the store is still written and the
    // call succeeds. Descriptions and other players' progress stay.
    m_Achievements.erase(m_LocalPlayerID);
    if (!Save())
    {
        error = "The game center store could not be written.";
        return false;
    }
    return true;
}

std::vector<AchievementDescription> LocalGameCenter::LoadAchievementDescriptions() const
{
    return m_Descriptions;
}

// Adds a player or replaces the whole record under the same ID, friends and photo included. Scores
// and achievements are kept apart by ID and are not touched.
bool LocalGameCenter::AddPlayer(const Player& player)
{
    if (player.playerID.empty())
        return false;
    m_Players[player.playerID] = player;
    return Save();
}

bool LocalGameCenter::SetLocalPlayer(const std::string& playerID)
{
    if (m_Players.count(playerID) == 0)
        return false;
    m_LocalPlayerID = playerID;
    // The sign-in belonged to the previous player. Clearing it makes the new one pass Authenticate
    // before scores can be reported in their name.
    m_Authenticated = false;
    return Save();
}

bool LocalGameCenter::SetLeaderboardTitle(const std::string& category, const std::string& title)
{
    m_LeaderboardTitles[category] = title;
    return Save();
}

bool LocalGameCenter::AddAchievementDescription(const AchievementDescription& description)
{
    if (description.identifier.empty())
        return false;
    // Any earlier description with this identifier goes first, so the call works as an update. The
    // new one is put at the end, which changes its place in the list that
    // LoadAchievementDescriptions returns.
    std::erase_if(m_Descriptions,
                  [&](const AchievementDescription& d) { return d.identifier == description.identifier; });
    m_Descriptions.push_back(description);
    return Save();
}

// Shared by photos and achievement images. On failure bytes is empty and error tells why;
// kNoPicture is given only when no name is set, which lets a caller tell that case from a file
// that cannot be read.
bool LocalGameCenter::ReadPicture(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& error) const
{
    bytes.clear();
    if (name.empty())
    {
        error = kNoPicture;
        return false;
    }
    if (!IsPlainFileName(name))
    {
        error = "the picture's name is not a file name beside the store";
        return false;
    }
    const std::filesystem::path path = m_File.parent_path() / name;
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    // Checked before the buffer is sized, so the limit also bounds the memory used. A file of
    // exactly 16,777,216 bytes is still accepted.
    if (failed || size > kMaximumPictureBytes)
    {
        error = failed ? "the picture cannot be read" : "the picture is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    // read fails if the file yields fewer bytes than file_size reported, so a file that shrank in
    // between is an error and not a partly filled buffer.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    {
        bytes.clear();
        error = "the picture cannot be read";
        return false;
    }
    return true;
}

bool LocalGameCenter::LoadPlayerPhoto(const std::string& playerID, std::vector<std::uint8_t>& bytes,
                                      std::string& error) const
{
    // Cleared here as well because the unknown-player path returns before ReadPicture would do it.
    bytes.clear();
    const auto found = m_Players.find(playerID);
    if (found == m_Players.end())
    {
        error = "unknown player";
        return false;
    }
    return ReadPicture(found->second.photo, bytes, error);
}

// Finds the image name through the description, so it needs neither a sign-in nor any reported
// progress.
bool LocalGameCenter::LoadAchievementImage(const std::string& identifier, std::vector<std::uint8_t>& bytes,
                                           std::string& error) const
{
    bytes.clear();
    const auto found = std::find_if(m_Descriptions.begin(), m_Descriptions.end(),
                                    [&](const AchievementDescription& d) { return d.identifier == identifier; });
    if (found == m_Descriptions.end())
    {
        error = "unknown achievement";
        return false;
    }
    return ReadPicture(found->image, bytes, error);
}

} // namespace platform::gamecenter
