// The Game Center plug-in over a local game center in a temporary folder:
// sign-in, scores, friends, photos and achievements, and the messages the
// scripts receive.

#include "game/plugins/GameCenterPlugin.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <utility>

namespace
{

namespace gc = platform::gamecenter;
using Message = std::pair<std::string, std::string>;

// A plug-in wired to a file-backed game center, with its two outlets recorded: messages to the
// scripts go to sent, URLs to opened. Ann (p1) is the player who signs in; Bo and Cy are her
// friends, Dee is not, and only Ann and Bo have photos.
struct GameCenterPluginTest : ::testing::Test
{
    void SetUp() override
    {
        // Opening an output stream does not create folders, so the folder must exist before the
        // photos are written. They lie beside the JSON file, and the players name them by file
        // name only.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file.parent_path() / "ann.png", std::ios::binary) << "PNGBYTES-ANN";
        std::ofstream(file.parent_path() / "bo.png", std::ios::binary) << "PNGBYTES-BO";
        ASSERT_TRUE(center.AddPlayer({"p1", "Ann", false, {"p2", "p3"}, "ann.png"}));
        ASSERT_TRUE(center.AddPlayer({"p2", "Bo", false, {}, "bo.png"}));
        ASSERT_TRUE(center.AddPlayer({"p3", "Cy", false, {}, ""}));
        ASSERT_TRUE(center.AddPlayer({"p4", "Dee", false, {}, ""}));
    }

    // Chooses the local player first, because setting the handler signs in at once. The messages
    // of that sign-in are then dropped, so a test sees just what its own calls send.
    void SignIn()
    {
        ASSERT_TRUE(center.SetLocalPlayer("p1"));
        plugin.SetAuthenticateHandler();
        sent.clear();
    }

    // A score the store holds for another player.
    void ScoreAs(const std::string& player, std::int64_t value)
    {
        // A second center on the same file signs in as the other player, which leaves the
        // fixture's center signed in as it was. The fixture's center does not take up the new
        // score by itself; the caller has to load it again from the file.
        gc::LocalGameCenter other(file);
        ASSERT_TRUE(other.SetLocalPlayer(player));
        std::string error;
        ASSERT_TRUE(other.Authenticate(error));
        ASSERT_TRUE(other.ReportScore("scores", value, error)) << error;
    }

    // Reads through a new center opened on the file, so the values are those that were saved and
    // not those held in memory by the fixture's center.
    std::vector<std::int64_t> StoredScoresOf(const std::string& player)
    {
        gc::LeaderboardQuery query;
        query.category = "scores";
        query.playerIDs = {player};
        std::vector<std::int64_t> values;
        for (const gc::Score& score : gc::LocalGameCenter(file).LoadScores(query).scores)
            values.push_back(score.value);
        return values;
    }

    Orvex::engine_test::ScopedTempFolder folder;
    // Members are initialised in the order of their declaration: the path needs the folder, the
    // center needs the path and the plug-in needs the center. Keep this order.
    std::filesystem::path file = std::filesystem::path(folder.Path()) / "GameCenter" / "GameCenter.json";
    gc::LocalGameCenter center{file};
    std::vector<Message> sent;
    std::vector<std::string> opened;
    // The callbacks write into sent and opened, which are declared earlier and so outlive the
    // plug-in. The URL callback returns true, which the plug-in takes as the dashboard having
    // opened.
    game_plugins::GameCenterPlugin plugin{
        center, [this](const std::string& method, const std::string& text) { sent.emplace_back(method, text); },
        [this](const std::string& url)
        {
            opened.push_back(url);
            return true;
        }};
};

TEST_F(GameCenterPluginTest, ASignedInPlayerIsAnnouncedWithPhotoAndAchievementsAndAuthenticateAddsNoFailure)
{
    // The achievement is stored through the center before the plug-in has a handler, so the
    // plug-in can know of it only by loading it at sign-in.
    ASSERT_TRUE(center.SetLocalPlayer("p1"));
    std::string error;
    ASSERT_TRUE(center.Authenticate(error));
    ASSERT_TRUE(center.ReportAchievement("lap", 25, error));
    EXPECT_FALSE(plugin.HasAuthenticationView());

    plugin.SetAuthenticateHandler();
    EXPECT_TRUE(plugin.HasAuthenticationView());
    EXPECT_TRUE(plugin.IsAuthenticated());
    // The order is part of the check: player, photo, achievements. Fields are joined by //!!// and
    // the percentage is written with six decimals, so 25 becomes 25.000000.
    EXPECT_EQ(sent, (std::vector<Message>{{"PlayerInformation", "p1//!!//Ann"},
                                          {"PhotoInformationReady", "p1"},
                                          {"AchievementInformation", "lap//!!//25.000000"}}));
    ASSERT_NE(plugin.GetPictureBytesForPlayer("p1"), nullptr);

    sent.clear();
    // The player is signed in already, so a second request must send neither a failure nor the
    // announcements again.
    plugin.Authenticate();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameCenterPluginTest, WithoutALocalPlayerSignInFailsAndTheViewFlagStillTurnsTrue)
{
    plugin.SetAuthenticateHandler();
    EXPECT_TRUE(plugin.HasAuthenticationView());
    EXPECT_FALSE(plugin.IsAuthenticated());
    plugin.Authenticate();
    // One failure comes from setting the handler, which tries to sign in, and one from the
    // explicit request.
    EXPECT_EQ(sent, (std::vector<Message>{{"AuthenticationFailed", ""}, {"AuthenticationFailed", ""}}));
    plugin.RetrieveFriends(); // signed out: nothing
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(GameCenterPluginTest, OnlyAScoreAboveTheCachedLocalScoreIsReported)
{
    SignIn();
    struct Case
    {
        std::int32_t score;
        bool reported;
    };
    // Nothing cached: the bar is 0.
    for (Case c : {Case{0, false}, Case{-3, false}, Case{5, true}})
    {
        plugin.ReportScore(c.score, "scores");
        const auto stored = StoredScoresOf("p1");
        // The emptiness test comes first, so front is not called on an empty list. With a bar of
        // 0, the scores 0 and -3 leave the store empty, while 5 is above it and is stored.
        EXPECT_EQ(!stored.empty() && stored.front() == c.score, c.reported) << c.score;
    }
    // The load caches the local score (5); a report does not change the cache.
    plugin.SendScoresForPlayerIDs({"p1"});
    EXPECT_EQ(sent.back(), (Message{"ScoreForPlayer", "p1//!!//5"}));
    // The cached score is still 5 throughout: 40 is above it and is reported, 5 is not above it,
    // and 6 is, although 40 was reported before. The store still gives 40 first.
    plugin.ReportScore(40, "scores");
    plugin.ReportScore(5, "scores");
    plugin.ReportScore(6, "scores");
    EXPECT_EQ(StoredScoresOf("p1").front(), 40);
}

TEST_F(GameCenterPluginTest, ScoreLoadsAnswerPerPlayerAndNotBelowSystemSeven)
{
    ScoreAs("p2", 120);
    ScoreAs("p3", 80);
    // Loads the scores that ScoreAs wrote to the file. Assigning to the same object keeps the
    // plug-in's center in place, and doing it before SignIn means the sign-in acts on the reloaded
    // data.
    center = gc::LocalGameCenter(file);
    SignIn();

    // Below system version 7 the load for several players does nothing, so it also leaves the
    // cache empty for the single request that follows.
    plugin.SetSystemVersion(6.1f);
    plugin.SendScoresForPlayerIDs(game_plugins::GameCenterPlugin::SplitIDs("p2//!!//p3"));
    EXPECT_TRUE(sent.empty());
    plugin.SendScoreForPlayerID("p2");
    EXPECT_TRUE(sent.empty()); // nothing cached yet

    plugin.SetSystemVersion(7.0f);
    plugin.SendScoresForPlayerIDs(game_plugins::GameCenterPlugin::SplitIDs("p2//!!//p3"));
    EXPECT_EQ(sent, (std::vector<Message>{{"ScoreForPlayer", "p2//!!//120"}, {"ScoreForPlayer", "p3//!!//80"}}));
    sent.clear();
    // The single request answers from the cache that the load filled: p3 is there with 80, while
    // p4 was never loaded and gets no message at all.
    plugin.SendScoreForPlayerID("p3");
    plugin.SendScoreForPlayerID("p4");
    EXPECT_EQ(sent, (std::vector<Message>{{"ScoreForPlayer", "p3//!!//80"}}));
}

TEST_F(GameCenterPluginTest, SplitDropsEmptyParts)
{
    using Split = std::vector<std::string>;
    EXPECT_EQ(game_plugins::GameCenterPlugin::SplitIDs(""), Split{});
    EXPECT_EQ(game_plugins::GameCenterPlugin::SplitIDs("a"), Split{"a"});
    // Splitting at each //!!// gives an empty part, a, an empty part, b and an empty part; only a
    // and b are kept.
    EXPECT_EQ(game_plugins::GameCenterPlugin::SplitIDs("//!!//a//!!////!!//b//!!//"), (Split{"a", "b"}));
}

TEST_F(GameCenterPluginTest, TheFriendListBeginsWithTheRecordSeparatorAndIsEmptyWithoutFriends)
{
    SignIn();
    plugin.RetrieveFriends();
    // Each friend is written as the separator [[]][[ followed by the ID and the name, so the
    // separator also stands before the first friend.
    EXPECT_EQ(sent, (std::vector<Message>{{"FriendsInformation", "[[]][[p2//!!//Bo[[]][[p3//!!//Cy"}}));

    sent.clear();
    // Ann has friends, so the empty list is passed in directly. The scripts still get one message,
    // with an empty text.
    plugin.LoadPlayerData({});
    EXPECT_EQ(sent, (std::vector<Message>{{"FriendsInformation", ""}}));
}

TEST_F(GameCenterPluginTest, FriendPhotosAreCachedAndCopiedOutOnlyWhenThere)
{
    SignIn();
    // An address that is only compared, never read through. It shows that a result of 0 leaves the
    // caller's pointer as it was.
    unsigned char* untouched = reinterpret_cast<unsigned char*>(0x1);
    unsigned char* bytes = untouched;
    EXPECT_EQ(game_plugins::GameCenterPlugin::CopyPhotoBytes(plugin, "p2", &bytes), 0);
    EXPECT_EQ(bytes, untouched);

    plugin.LoadProfilePictureForPlayerID("p2"); // not a known friend yet: nothing
    EXPECT_TRUE(sent.empty());
    // This makes p2 and p3 known to the plug-in, which the photo loads below depend on. Its own
    // message is cleared so that only photo messages are counted.
    plugin.RetrieveFriends();
    sent.clear();
    plugin.LoadProfilePictureForPlayerID("p2");
    {
        Orvex::engine_test::ConsoleCapture console;
        plugin.LoadProfilePictureForPlayerID("p3"); // no photo: nothing sent, and no fault to report
        EXPECT_EQ(console.Text(), "");
    }
    EXPECT_EQ(sent, (std::vector<Message>{{"PhotoInformationReady", "p2"}}));

    // On success the caller gets its own copy, to be released with std::free. The length is that
    // of the file, 11 bytes for PNGBYTES-BO, with no terminator, so the string is built from
    // pointer and length.
    const int length = game_plugins::GameCenterPlugin::CopyPhotoBytes(plugin, "p2", &bytes);
    ASSERT_EQ(length, 11);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length)), "PNGBYTES-BO");
    std::free(bytes);
    EXPECT_EQ(game_plugins::GameCenterPlugin::CopyPhotoBytes(plugin, "p3", &bytes), 0);
}

TEST_F(GameCenterPluginTest, ProgressIsReportedOnlyAboveTheCachedPercentAndClearEmptiesTheCache)
{
    SignIn();
    EXPECT_EQ(plugin.GetAchievementForIdentifier("jump"), nullptr);
    plugin.ReportAchievementProgress("jump", 0.0f); // new and at 0 already: not reported
    // The achievement enters the cache even though nothing was reported, so the next call compares
    // its percentage with a cached 0.
    ASSERT_NE(plugin.GetAchievementForIdentifier("jump"), nullptr);
    EXPECT_TRUE(center.LoadAchievements().empty());

    plugin.ReportAchievementProgress("jump", 50.0f);
    // Equal to the cached 50, so there is nothing more to report.
    plugin.ReportAchievementProgress("jump", 50.0f);
    ASSERT_EQ(center.LoadAchievements().size(), 1u);
    EXPECT_EQ(center.LoadAchievements()[0].percentComplete, 50.0);
    // Unlike a reported score, a reported percentage changes the cached value at once.
    EXPECT_EQ(plugin.GetAchievementForIdentifier("jump")->percentComplete, 50.0);

    // Clears the stored achievements along with the plug-in's cache, as the two checks below show.
    plugin.ClearAchievements();
    EXPECT_EQ(plugin.GetAchievementForIdentifier("jump"), nullptr);
    EXPECT_TRUE(center.LoadAchievements().empty());
    EXPECT_TRUE(sent.empty()); // reports and clears tell the scripts nothing

    EXPECT_TRUE(plugin.CompletionBannerWillShow());
    plugin.ShowCompletionBanner(false);
    EXPECT_FALSE(plugin.CompletionBannerWillShow());
    plugin.OpenDashboard();
    EXPECT_EQ(opened, std::vector<std::string>{"gamecenter:"});
}

// Whether an application opened the dashboard, the console says (a desktop
// has none, and its button must not do nothing silently).
TEST_F(GameCenterPluginTest, TheConsoleSaysWhetherTheDashboardOpened)
{
    for (const bool answered : {true, false})
    {
        // The fixture's opener always returns true, so each round builds its own plug-in with an
        // opener that gives the answer under test.
        game_plugins::GameCenterPlugin asked{center, [](const std::string&, const std::string&) {},
                                             [answered](const std::string&) { return answered; }};
        const Orvex::engine_test::ConsoleCapture console;
        asked.OpenDashboard();
        EXPECT_EQ(console.Text(), answered ? "Game Center: the dashboard (gamecenter:) opened\n"
                                           : "Game Center: no dashboard here: no application opens gamecenter:\n");
    }
}

} // namespace
