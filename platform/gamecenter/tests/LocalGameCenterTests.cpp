// The local game center: sign-in, scores and leaderboards, achievements,
// and what survives a restart.

#include "platform/gamecenter/LocalGameCenter.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace platform::gamecenter
{
namespace
{
// The clock is a global because SetClock takes a plain function pointer, which cannot carry a
// captured value. Tests move it to date their reports, so SetUp puts it back.
std::int64_t g_Now = 1'000'000;
std::int64_t TestNow()
{
    return g_Now;
}

// Starts each test with a store on disk holding three players and p1 as the local one. Nobody is
// signed in yet: a test that needs that calls Authenticate itself.
struct LocalGameCenterTest : ::testing::Test
{
    void SetUp() override
    {
        g_Now = 1'000'000;
        center.SetClock(&TestNow);
        // Friendship is listed on one side only: p1 names p2, p2 names nobody. p3 is no friend of
        // p1, so a friends-only board for p1 must leave it out.
        ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {"p2"}, ""}));
        ASSERT_TRUE(center.AddPlayer({"p2", "Bo", true, {}, ""}));
        ASSERT_TRUE(center.AddPlayer({"p3", "Cy", false, {}, ""}));
        ASSERT_TRUE(center.SetLocalPlayer("p1"));
    }
    // Scores of other players go in as those players.
    void ScoreAs(const std::string& player, std::int64_t value)
    {
        // A second center on the same file does the reporting, so the score reaches the disk but
        // not the fixture's own center. Tests open a new center afterwards to see it. The player
        // given also stays behind as the stored local player.
        LocalGameCenter other(file);
        other.SetClock(&TestNow);
        ASSERT_TRUE(other.SetLocalPlayer(player));
        std::string error;
        // An ASSERT in a helper returns from the helper only; the calling test records the failure
        // and goes on.
        ASSERT_TRUE(other.Authenticate(error));
        ASSERT_TRUE(other.ReportScore("laps", value, error)) << error;
    }

    // The order of these members matters: file is built from folder, and center from file. They
    // are destroyed in reverse, so the folder outlives the center.
    Orvex::engine_test::ScopedTempFolder folder;
    std::filesystem::path file = std::filesystem::path(folder.Path()) / "GameCenter" / "GameCenter.json";
    LocalGameCenter center{file};
};
} // namespace

TEST_F(LocalGameCenterTest, SignInNeedsALocalPlayer)
{
    // This file is never made, so the center starts without a local player to sign in.
    LocalGameCenter empty(std::filesystem::path(folder.Path()) / "none.json");
    std::string error;
    EXPECT_FALSE(empty.Authenticate(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(empty.LocalPlayer());

    EXPECT_FALSE(center.ReportScore("laps", 1, error)); // signed out
    ASSERT_TRUE(center.Authenticate(error));
    // LocalPlayer returns an optional, so it is checked before the next line dereferences it.
    ASSERT_TRUE(center.LocalPlayer());
    EXPECT_EQ(center.LocalPlayer()->alias, "Ann");
}

TEST_F(LocalGameCenterTest, LeaderboardRanksBestScoresAndKeepsThemAcrossRestarts)
{
    ScoreAs("p2", 50);
    ScoreAs("p3", 70);
    // Opened only after both reports, because the constructor is what reads them from the file.
    LocalGameCenter reopened(file);
    reopened.SetClock(&TestNow);
    // The last ScoreAs left p3 as the stored local player; p1 has to be chosen again before
    // signing in.
    ASSERT_TRUE(reopened.SetLocalPlayer("p1"));
    std::string error;
    ASSERT_TRUE(reopened.Authenticate(error));
    ASSERT_TRUE(reopened.ReportScore("laps", 60, error));
    ASSERT_TRUE(reopened.ReportScore("laps", 40, error)); // not better: kept at 60
    ASSERT_TRUE(reopened.SetLeaderboardTitle("laps", "Most laps"));

    LeaderboardQuery query;
    query.category = "laps";
    Leaderboard board = reopened.LoadScores(query);
    // Four reports make three rows, since each player counts once: p3 with 70, p1 with 60, p2 with
    // 50.
    ASSERT_EQ(board.scores.size(), 3u);
    EXPECT_EQ(board.scores[0].playerID, "p3");
    EXPECT_EQ(board.scores[1].value, 60);
    EXPECT_EQ(board.scores[1].rank, 2);
    ASSERT_TRUE(board.localPlayerScore);
    EXPECT_EQ(board.localPlayerScore->rank, 2);
    EXPECT_EQ(board.maxRange, 3u);
    EXPECT_EQ(board.title, "Most laps");

    // The range is 1-based, so location 2 with length 1 gives just the second row, p1.
    query.rangeLocation = 2;
    query.rangeLength = 1;
    board = reopened.LoadScores(query);
    ASSERT_EQ(board.scores.size(), 1u);
    EXPECT_EQ(board.scores[0].playerID, "p1");

    // Assigning an empty query brings back the defaults, here the range of ten from the first row,
    // so the narrow range does not leak into the next check.
    query = {};
    query.category = "laps";
    query.playerScope = kPlayerScopeFriendsOnly;
    board = reopened.LoadScores(query);
    ASSERT_EQ(board.scores.size(), 2u); // p1 and its friend p2
    EXPECT_EQ(board.scores[0].playerID, "p1");

    // Moves the clock 172,800 seconds on. The reports stay dated 1,000,000, two days back, and so
    // fall out of today's board.
    g_Now += 2 * 24 * 60 * 60;
    query = {};
    query.category = "laps";
    query.timeScope = kTimeScopeToday;
    EXPECT_TRUE(reopened.LoadScores(query).scores.empty());
}

TEST_F(LocalGameCenterTest, EachPlayersBestWithinTheTimeScopeRanks)
{
    const std::int64_t now = g_Now;
    // Thirty days before 1,000,000 is -1,592,000, a date before 1970, so dates must stay signed.
    // This 900 can count for all time only.
    g_Now = now - 30 * 86400;
    ScoreAs("p2", 900);
    // Three days back is a Friday, while the clock stands on a Monday. The 300 must still count
    // for the week, so the scope looks back over days; a calendar week starting on Sunday or
    // Monday would drop it.
    g_Now = now - 3 * 86400;
    ScoreAs("p2", 300);
    g_Now = now - 60;
    ScoreAs("p3", 200);
    g_Now = now - 30;
    // By ID p1 would sort before p3, so finding p3 first in the results shows that the earlier
    // date settles a tie.
    ScoreAs("p1", 200); // ties with p3, later
    g_Now = now;
    LocalGameCenter reopened(file);
    reopened.SetClock(&TestNow);
    std::string error;
    // Signs in p1 without SetLocalPlayer, because the last ScoreAs stored p1. The friends-only row
    // depends on that.
    ASSERT_TRUE(reopened.Authenticate(error));

    struct Case
    {
        // The expected rows are written as player:value:rank and joined by commas, so one
        // comparison covers order, scores and ranks.
        int timeScope, playerScope, from, count;
        const char* expected;
        unsigned maxRange;
    };
    // Ranks are counted after the scope's filter and before the range cut. With friends only, p3
    // is gone and p1 moves from rank 3 to 2. In the last row one entry is returned, yet it keeps
    // rank 2 and maxRange stays 3.
    const Case cases[] = {
        {kTimeScopeAllTime, kPlayerScopeGlobal, 1, 10, "p2:900:1,p3:200:2,p1:200:3", 3},
        {kTimeScopeWeek, kPlayerScopeGlobal, 1, 10, "p2:300:1,p3:200:2,p1:200:3", 3},
        {kTimeScopeToday, kPlayerScopeGlobal, 1, 10, "p3:200:1,p1:200:2", 2},
        {kTimeScopeAllTime, kPlayerScopeFriendsOnly, 1, 10, "p2:900:1,p1:200:2", 2},
        {kTimeScopeAllTime, kPlayerScopeGlobal, 2, 1, "p3:200:2", 3},
    };
    for (const Case& c : cases)
    {
        LeaderboardQuery query;
        query.category = "laps";
        query.timeScope = c.timeScope;
        query.playerScope = c.playerScope;
        query.rangeLocation = c.from;
        query.rangeLength = c.count;
        const Leaderboard board = reopened.LoadScores(query);
        std::string entries;
        for (const Score& score : board.scores)
            entries += (entries.empty() ? "" : ",") + score.playerID + ":" + std::to_string(score.value) + ":" +
                       std::to_string(score.rank);
        EXPECT_EQ(entries, c.expected) << c.timeScope << " " << c.playerScope << " " << c.from;
        EXPECT_EQ(board.maxRange, c.maxRange) << c.timeScope << " " << c.playerScope;
    }
}

TEST_F(LocalGameCenterTest, AchievementsAreReportedResetAndChecked)
{
    std::string error;
    ASSERT_TRUE(center.Authenticate(error));
    // The fifth value marks the achievement as hidden. The report below does not pass that flag,
    // so the loaded achievement must take it from this description.
    ASSERT_TRUE(center.AddAchievementDescription({"first", "First", "Done", "Not yet", true, 10, ""}));
    ASSERT_TRUE(center.ReportAchievement("first", 100, error));
    // An achievement without a description can be reported too.
    ASSERT_TRUE(center.ReportAchievement("second", 40, error));
    // Progress above 100 and an empty identifier are both refused. The count of two further down
    // shows that neither left an entry.
    EXPECT_FALSE(center.ReportAchievement("third", 101, error));
    EXPECT_FALSE(center.ReportAchievement("", 10, error));

    // Signing in belongs to one center object and is not stored: a new center on the same file has
    // p1 as local player but returns nothing until it authenticates.
    std::vector<Achievement> achievements = LocalGameCenter(file).LoadAchievements();
    EXPECT_TRUE(achievements.empty()); // signed out
    achievements = center.LoadAchievements();
    ASSERT_EQ(achievements.size(), 2u);
    EXPECT_TRUE(achievements[0].completed);
    EXPECT_TRUE(achievements[0].hidden);
    EXPECT_EQ(achievements[0].lastReportedDate, 1'000'000);
    EXPECT_FALSE(achievements[1].completed);

    // A reset clears the player's progress only; the descriptions belong to the game and stay.
    ASSERT_TRUE(center.ResetAchievements(error));
    EXPECT_TRUE(center.LoadAchievements().empty());
    EXPECT_EQ(center.LoadAchievementDescriptions().size(), 1u);
}

TEST_F(LocalGameCenterTest, DamagedStoreStartsEmpty)
{
    const std::filesystem::path damaged = std::filesystem::path(folder.Path()) / "damaged.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // center below reads it.
    std::ofstream(damaged) << "{ not json";
    // This local center hides the fixture's member of the same name.
    LocalGameCenter center(damaged);
    std::string error;
    EXPECT_FALSE(center.Authenticate(error));
    // Adding a player writes a new store under the old name. The damaged text must outlive that
    // write in the file with the added suffix.
    ASSERT_TRUE(center.AddPlayer({"p9", "Di", false, {}, ""}));
    std::ifstream aside(damaged.string() + ".damaged");
    std::string kept;
    std::getline(aside, kept);
    EXPECT_EQ(kept, "{ not json");
}

} // namespace platform::gamecenter

namespace platform::gamecenter
{
TEST_F(LocalGameCenterTest, PicturesAreReadOnlyFromBesideTheStore)
{
    // The store's folder already exists, because SetUp's writes made it. The second picture goes
    // one level higher, where a name with "../" would lead.
    std::ofstream(file.parent_path() / "ann.png", std::ios::binary) << "PNGDATA";
    std::ofstream(std::filesystem::path(folder.Path()) / "outside.png", std::ios::binary) << "SECRET";
    // Adding a player under a known ID replaces the entry, which is how p1 and p2 get their photos
    // here.
    ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {"p2"}, "ann.png"}));
    // The name is accepted when stored; it is the load that refuses it.
    ASSERT_TRUE(center.AddPlayer({"p2", "Bo", true, {}, "../outside.png"}));
    ASSERT_TRUE(center.AddAchievementDescription({"a1", "First", "done", "to do", false, 10, "missing.png"}));
    ASSERT_TRUE(center.AddAchievementDescription({"a2", "Second", "done", "to do", false, 10, ""}));

    // Read back after a restart: the names are kept in the store.
    LocalGameCenter again(file);
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Pictures load without signing in: this center never authenticates.
    ASSERT_TRUE(again.LoadPlayerPhoto("p1", bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNGDATA");
    struct Case
    {
        bool player;
        const char* id;
        const char* error;
    };
    // Each row gives a different reason for refusal or a different kind of entry. An entry with an
    // empty name gives the text of kNoPicture, which callers can tell apart from a real failure.
    const Case refused[] = {
        {true, "p2", "the picture's name is not a file name beside the store"},
        {true, "p3", "no picture"},
        {true, "nobody", "unknown player"},
        {false, "a1", "the picture cannot be read"},
        {false, "a2", "no picture"},
        {false, "a9", "unknown achievement"},
    };
    for (const Case& c : refused)
    {
        // Puts three bytes in first, so the check for an empty result proves that a failed load
        // clears what the caller passed in.
        bytes.assign(3, 1);
        const bool read =
            c.player ? again.LoadPlayerPhoto(c.id, bytes, error) : again.LoadAchievementImage(c.id, bytes, error);
        EXPECT_FALSE(read) << c.id;
        EXPECT_EQ(error, c.error) << c.id;
        EXPECT_TRUE(bytes.empty()) << c.id;
    }
}

// The store is the user's alone, whatever the umask.
TEST_F(LocalGameCenterTest, TheStoreIsKeptForTheUserAlone)
{
    const std::filesystem::path own = std::filesystem::path(folder.Path()) / "own" / "GameCenter.json";
    // With a umask of 0 the system removes no permission bits, so a private mode can come only
    // from the store's own code. The umask belongs to the whole process and has to be put back.
    const mode_t previous = ::umask(0);
    LocalGameCenter written(own);
    // The result is kept and asserted later: an ASSERT here would return on failure before the
    // umask is restored.
    const bool saved = written.AddPlayer({"p9", "Di", false, {}, ""});
    ::umask(previous);
    ASSERT_TRUE(saved);
    struct stat info = {};
    ASSERT_EQ(::stat(own.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

namespace
{
std::filesystem::perms Mode(const std::filesystem::path& path)
{
    // Masked with all, which covers the set-ID and sticky bits too, so comparing for equality also
    // rules those out.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}
} // namespace

// The machine's first start makes the store with a local player, private to
// the user; later starts sign the same player in; a store that exists keeps
// what it holds.
TEST(LocalGameCenterFirstStart, MakesOnePrivatePlayerOnlyWhenNoStoreExists)
{
    Orvex::engine_test::ScopedTempFolder folder;
    // Neither of the two folders above the file exists yet, so the first write has to create both.
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / "home" / "GameCenter" / "GameCenter.json";
    std::string playerID;
    {
        // The inner scope ends this center's life, so the later one can know the player only from
        // the file.
        LocalGameCenter first(file);
        ASSERT_TRUE(first.MakeFirstLocalPlayer());
        std::string error;
        ASSERT_TRUE(first.Authenticate(error)) << error;
        ASSERT_TRUE(first.LocalPlayer());
        playerID = first.LocalPlayer()->playerID;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(playerID.rfind("G:", 0), 0u) << playerID;
        EXPECT_EQ(first.LocalPlayer()->alias, "Player");
    }
    EXPECT_EQ(Mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Mode(file.parent_path()), std::filesystem::perms::owner_all);

    LocalGameCenter again(file);
    // True here means that a local player is present, not that one was made; the ID compared below
    // is still the first one.
    ASSERT_TRUE(again.MakeFirstLocalPlayer());
    std::string error;
    ASSERT_TRUE(again.Authenticate(error));
    EXPECT_EQ(again.LocalPlayer()->playerID, playerID);
    EXPECT_EQ(again.LoadPlayers({playerID}).size(), 1u);
}

TEST(LocalGameCenterFirstStart, AStoreThatExistsKeepsItsPlayersOrItsLackOfOne)
{
    struct Case
    {
        const char* store;
        bool signsIn;
        const char* localPlayer; // after the first-start step
    };
    // The second store knows a player but names none as local, and the third is an empty object.
    // Both count as existing stores, so the first-start step must neither pick nor make a player.
    const Case cases[] = {
        {R"({"localPlayer": "G:7", "players": [{"playerID": "G:7", "alias": "Sam"}]})", true, "G:7"},
        {R"({"players": [{"playerID": "G:7", "alias": "Sam"}]})", false, ""},
        {R"({})", false, ""},
    };
    for (const Case& c : cases)
    {
        Orvex::engine_test::ScopedTempFolder folder;
        const std::filesystem::path file = std::filesystem::path(folder.Path()) / "GameCenter.json";
        std::ofstream(file) << c.store;
        LocalGameCenter center(file);
        EXPECT_EQ(center.MakeFirstLocalPlayer(), c.signsIn) << c.store;
        std::string error;
        EXPECT_EQ(center.Authenticate(error), c.signsIn) << c.store;
        if (c.signsIn)
        {
            EXPECT_EQ(center.LocalPlayer()->playerID, c.localPlayer);
        }
        // Compares the raw text, so even a save with equal content but other spacing would show
        // up.
        std::ifstream in(file);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.store) << "the store was rewritten";
    }
}

// The device's sandbox gives the first player its friends with their best
// scores, kept in the store; a store that exists takes none; a damaged or
// partial sandbox gives what it names whole, or nothing.
TEST(LocalGameCenterFirstStart, TheFirstPlayerTakesTheSandboxsFriendsAndTheirBests)
{
    Orvex::engine_test::ScopedTempFolder folder;
    const std::filesystem::path sandbox = std::filesystem::path(folder.Path()) / "sandbox.json";
    struct Case
    {
        const char* text;
        std::size_t friends;
    };
    // In the second text the first entry lacks an alias, the next lacks an ID and 7 is no object,
    // which leaves one friend. In the third, friends is an object instead of a list and gives
    // none.
    const Case cases[] = {
        {R"({"gameCenter": {"friends": [{"playerID": "G:2001", "alias": "Robin", "category": "scores", "best": 30},
                                        {"playerID": "G:2002", "alias": "Kim", "category": "scores", "best": 60}]}})", 2},
        {R"({"gameCenter": {"friends": [{"playerID": "G:2001"}, {"alias": "Kim"}, 7,
                                        {"playerID": "G:2002", "alias": "Kim", "category": "scores", "best": 60}]}})", 1},
        {R"({"gameCenter": {"friends": {"playerID": "G:2001"}}})", 0},
        {R"({"info": {}})", 0},
        {"{ not json", 0},
    };
    for (const Case& c : cases)
    {
        std::ofstream(sandbox, std::ios::trunc) << c.text;
        EXPECT_EQ(LocalGameCenter::FriendsInSandbox(sandbox).size(), c.friends) << c.text;
    }
    EXPECT_TRUE(LocalGameCenter::FriendsInSandbox(std::filesystem::path(folder.Path()) / "none.json").empty());

    // The loop left the damaged text in the file, so the first sandbox is written again.
    std::ofstream(sandbox, std::ios::trunc) << cases[0].text;
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / "GameCenter.json";
    {
        LocalGameCenter first(file);
        ASSERT_TRUE(first.MakeFirstLocalPlayer(LocalGameCenter::FriendsInSandbox(sandbox)));
    }
    LocalGameCenter center(file);
    std::string error;
    ASSERT_TRUE(center.Authenticate(error)) << error;
    // The friend IDs keep the order of the sandbox's list.
    EXPECT_EQ(center.LocalPlayer()->friendIDs, (std::vector<std::string>{"G:2001", "G:2002"}));
    LeaderboardQuery query;
    query.category = "scores";
    // Limits the board to the two friends. Robin's 30 comes first in the sandbox but Kim's 60 must
    // rank first, so the order comes from the scores.
    query.playerIDs = {"G:2001", "G:2002"};
    const Leaderboard board = center.LoadScores(query);
    ASSERT_EQ(board.scores.size(), 2u);
    EXPECT_EQ(board.scores[0].playerID, "G:2002");
    EXPECT_EQ(board.scores[0].value, 60);
    EXPECT_EQ(board.scores[1].value, 30);

    // Later starts keep the store as it is.
    std::ofstream(sandbox, std::ios::trunc)
        << R"({"gameCenter": {"friends": [{"playerID": "G:3001", "alias": "Ash", "category": "scores", "best": 5}]}})";
    // The sandbox now names another friend, but the store exists, so the call succeeds without
    // taking G:3001 in.
    LocalGameCenter again(file);
    ASSERT_TRUE(again.MakeFirstLocalPlayer(LocalGameCenter::FriendsInSandbox(sandbox)));
    EXPECT_TRUE(again.LoadPlayers({"G:3001"}).empty());
}

// A damaged store is kept aside; the start goes on as a first start.
TEST(LocalGameCenterFirstStart, ADamagedStoreIsSetAsideAndANewPlayerMade)
{
    Orvex::engine_test::ScopedTempFolder folder;
    const std::filesystem::path file = std::filesystem::path(folder.Path()) / "GameCenter.json";
    std::ofstream(file) << "{ not json";
    LocalGameCenter center(file);
    // Unlike a readable store without a local player, a damaged one does not stop the first-start
    // step from making one.
    ASSERT_TRUE(center.MakeFirstLocalPlayer());
    std::string error;
    EXPECT_TRUE(center.Authenticate(error));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder.Path()) / "GameCenter.json.damaged"));
}

// Every write leaves the store for the user alone, also one an earlier
// version left readable by others.
TEST_F(LocalGameCenterTest, EveryWriteLeavesTheStorePrivate)
{
    // Widens the file that SetUp wrote to mode 0644; the next write must bring it back to 0600.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ASSERT_TRUE(center.SetLeaderboardTitle("laps", "Most laps"));
    EXPECT_EQ(Mode(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
} // namespace platform::gamecenter
